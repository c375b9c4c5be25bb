// The notice for what the program does not do yet.
#include "app/PendingFeatures.h"

#include "app/Notices.h"

#include <QStringList>

void PendingFeatures::NotImplemented()
{
    ::NotImplemented(m_Dialog);
}

bool PendingFeatures::OwnsControl(const QString& name)
{
    // Every window the slot command rules reach is built.
    static const QStringList names;
    return names.contains(name);
}
