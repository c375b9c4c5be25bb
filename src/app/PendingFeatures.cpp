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
    static const QStringList names = {"MultiTemp1Btn", "MultiTemp2Btn", "MultiTemp3Btn"};
    return names.contains(name);
}
