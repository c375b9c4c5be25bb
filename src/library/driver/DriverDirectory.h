// The driver list the program keeps from start to end: rebuilt from the Drivers folder, read by the sheets and dialogs.
#pragma once

#include "library/driver/DriverList.h"

#include <QString>
#include <QStringList>

#include <utility>

// The list is empty until the first `SearchDrivers` (the first showing of a setup sheet, "Close" of the driver
// manager, or a download) and is rebuilt whole each time.
class DriverDirectory
{
public:
    explicit DriverDirectory(QString driversFolder) : m_Folder(std::move(driversFolder)) {}

    const QString& Folder() const { return m_Folder; }

    // Rebuilds the list from the folder's "*.vdr" files (at most 50 drivers).
    void SearchDrivers();
    // True once a list is complete; the driver name boxes look nothing up before.
    bool DriverUpdate() const { return m_DriverUpdate; }
    int DriverCount() const { return int(m_List.size()); }
    const DriverList& List() const { return m_List; }
    // The listed names, in list order (two files with the same name give it twice).
    QStringList Names() const;

private:
    QString m_Folder;
    DriverList m_List;
    bool m_DriverUpdate = false;
};
