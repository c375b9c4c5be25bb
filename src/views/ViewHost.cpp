// Default answers of the view host.
#include "views/ViewHost.h"

QString ViewHost::TyreCaption(int tyre) const
{
    static const char* const Names[] = {"FR", "FL", "RR", "RL"};
    // An index outside 0..3 gives an empty string instead of reading past the four names.
    return tyre >= 0 && tyre < 4 ? QString::fromLatin1(Names[tyre]) : QString();
}

QString ViewHost::DriverName(int slot) const
{
    // Slot 2, for example, gives "Driver 2".
    return QStringLiteral("Driver %1").arg(slot);
}

QString ViewHost::ColorScheme() const
{
    return QStringLiteral("Blue");
}
