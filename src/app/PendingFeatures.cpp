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
    static const QStringList names = {"SetupCompareToolBtn",
                                      "AdvOfficePager1",
                                      "AdvOfficePager2",
                                      "AdvOfficePager3",
                                      "AdvOfficePager4",
                                      "RChart1",
                                      "RChart2",
                                      "RChart3",
                                      "RChart4"};
    return names.contains(name);
}
