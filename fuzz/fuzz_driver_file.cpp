// libFuzzer target: arbitrary bytes read as a driver file (either container form), listed, looked up and saved again.
// Covers: src/library/driver/DriverFile.cpp src/library/driver/DriverList.cpp
#include "FuzzRequire.h"
#include "library/driver/DriverFile.h"
#include "library/driver/DriverList.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const QString folder =
        QDir::tempPath() + QStringLiteral("/trelvik-fuzz-drivers-%1").arg(QCoreApplication::applicationPid());
    static const QString saved = folder + QStringLiteral("-saved");
    // A file that is no driver file lies in the folder too: the list passes over it.
    static const bool made = QDir().mkpath(folder) && QDir().mkpath(saved) && [] {
        QFile other(folder + QStringLiteral("/notes.txt"));
        return other.open(QIODevice::WriteOnly) && other.write("[Driver]\r\nName=Not listed\r\n") > 0;
    }();
    if (!made)
        return 0;
    const QString path = folder + QStringLiteral("/driver.vdr");
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 0;
        file.write(reinterpret_cast<const char*>(data), qint64(size));
    }
    const std::optional<DriverRecord> driver = DriverFile::Read(path, true);
    const std::optional<DriverRecord> listed = DriverFile::ReadNameAndSerial(path);
    // The listing reads only the name and the serial, so it also takes an older file that lacks
    // one of the other texts; a file read whole is listed alike.
    FuzzRequire(!driver || (listed && listed->Name == driver->Name && listed->Serial == driver->Serial),
                "the listing reads the same name and serial");

    // The list and the look-ups of the setup sheet, the save-lap dialog and the download: a
    // listed driver that cannot be read whole is found by none of them.
    const DriverList list = SearchDrivers(folder);
    FuzzRequire(list.size() == (listed && !listed->Name.isEmpty() ? 1u : 0u), "a named driver is listed");
    for (const TDriverListEntry& entry : list) {
        FuzzRequire(GetDriver(folder, entry, true) == driver, "a listed driver reads as the file");
        FuzzRequire(FindDriverForSaveLap(list, folder, entry.Name) == driver, "the save-lap dialog finds the driver");
        const std::optional<DriverRecord> sheet = FindDriverForSheet(list, folder, entry.Name);
        FuzzRequire(sheet.has_value() == driver.has_value()
                        && (!sheet || (sheet->Name == driver->Name && sheet->Picture.isEmpty())),
                    "the sheet finds the driver");
        FuzzRequire(FindDriverForDownload(list, folder, entry.Name).has_value() == driver.has_value(),
                    "the download finds the driver");
        bool number = false;
        const uint16_t serial = entry.Serial.toUShort(&number);
        if (number && QString::number(serial) == entry.Serial) {
            FuzzRequire(ProposeDriverBySerial(list, serial) == entry, "the download proposes the driver");
            FuzzRequire(!ProposeDriverBySerial(list, uint16_t(serial + 1)), "another serial proposes nobody");
        }
        // A name no driver has finds nobody; a file name with a folder in it, or no folder, reads nothing.
        const QString other = entry.Name + QStringLiteral("\x01");
        FuzzRequire(!FindDriverForSheet(list, folder, other) && !FindDriverForSaveLap(list, folder, other)
                        && !FindDriverForDownload(list, folder, other),
                    "a name no driver has finds nobody");
        FuzzRequire(!GetDriver(folder, {entry.Name, QStringLiteral("../") + entry.FileName, entry.Serial}, false)
                        && !GetDriver(QString(), entry, false),
                    "a listed name never leads out of the Drivers folder");
    }
    FuzzRequire(SearchDrivers(QString()).empty(), "no folder lists no driver");

    // The driver manager saves a driver under its name: the file stays in the folder and reads
    // back as the driver it was read from.
    if (driver && !driver->Name.isEmpty()) {
        const QString target = DriverFile::PathForName(saved, driver->Name);
        if (target.isEmpty())
            return 0;
        FuzzRequire(QFileInfo(target).absolutePath() == QFileInfo(saved).absoluteFilePath(),
                    "a driver's file stays in the Drivers folder");
        // A name too long for the file system is a save that fails and says so.
        QString error;
        if (!DriverFile::Write(target, *driver, &error)) {
            FuzzRequire(!error.isEmpty(), "a failed save says why");
            return 0;
        }
        FuzzRequire(DriverFile::Read(target, true) == driver, "a saved driver reads back as it was");
        QFile::remove(target);
    }
    return 0;
}
