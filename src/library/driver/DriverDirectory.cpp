// The program's driver list: rebuilt from the Drivers folder on request.
#include "library/driver/DriverDirectory.h"

void DriverDirectory::SearchDrivers()
{
    m_DriverUpdate = false;
    m_List = ::SearchDrivers(m_Folder);
    m_DriverUpdate = true;
}

QStringList DriverDirectory::Names() const
{
    QStringList names;
    for (const TDriverListEntry& entry : m_List)
        names.append(entry.Name);
    return names;
}
