// Listing the Drivers folder and the driver look-ups of the setup sheet, the save-lap dialog and the download.
#include "library/driver/DriverList.h"

#include "model/files/FileNames.h"
#include "model/files/StdRutines.h"

namespace {

// Appends one slash unless the folder already ends in one: "Drivers" gives "Drivers/". An empty
// folder stays empty instead of turning into "/", the file-system root.
QString WithSlash(const QString& folder)
{
    if (folder.isEmpty() || folder.endsWith(QLatin1Char('/')))
        return folder;
    return folder + QLatin1Char('/');
}

} // namespace

DriverList SearchDrivers(const QString& driversFolder)
{
    DriverList list;
    // An empty folder gives an empty list, so no unrelated folder is ever searched.
    if (driversFolder.isEmpty())
        return list;
    const QString folder = WithSlash(driversFolder);
    for (const QString& fileName : TStdRutines::GetFolderContent(folder)) {
        // The limit is checked before the extension, so it counts listed drivers, not files seen:
        // other files and unreadable driver files never use up one of the 50 places.
        if (int(list.size()) >= kMaxDriverCount)
            break;
        if (!HasExt(fileName, DriverFile::Extension()))
            continue;
        const std::optional<DriverRecord> driver = DriverFile::ReadNameAndSerial(folder + fileName);
        if (!driver || driver->Name.isEmpty())
            continue;
        // Name and serial are cut to 100 characters for listing only; the file keeps them whole.
        list.push_back({driver->Name.left(kMaxDriverListText), fileName, driver->Serial.left(kMaxDriverListText)});
    }
    return list;
}

std::optional<DriverRecord> GetDriver(const QString& driversFolder, const TDriverListEntry& entry, bool loadPicture,
                                      QString* error)
{
    // A listed file name has no folder; anything else could lead out of the Drivers folder.
    const QString& name = entry.FileName;
    if (driversFolder.isEmpty() || name.isEmpty() || name.contains(QLatin1Char('/')) || name == QStringLiteral(".")
        || name == QStringLiteral(".."))
        return std::nullopt;
    return DriverFile::Read(WithSlash(driversFolder) + entry.FileName, loadPicture, error);
}

std::optional<DriverRecord> FindDriverForSheet(const DriverList& list, const QString& driversFolder,
                                               const QString& name)
{
    // Walking backwards makes the last matching entry win. With "ann" listed before "Ann" and the
    // name "ANN", "Ann" is read first, and "ann" only when "Ann" cannot be read.
    for (auto it = list.rbegin(); it != list.rend(); ++it) {
        if (it->Name.compare(name, Qt::CaseInsensitive) != 0)
            continue;
        if (std::optional<DriverRecord> driver = GetDriver(driversFolder, *it, false))
            return driver;
    }
    return std::nullopt;
}

std::optional<DriverRecord> FindDriverForDownload(const DriverList& list, const QString& driversFolder,
                                                  const QString& name)
{
    // Backwards as for the sheet, but the comparison is exact, so "ann" never matches "Ann".
    for (auto it = list.rbegin(); it != list.rend(); ++it) {
        if (it->Name != name)
            continue;
        if (std::optional<DriverRecord> driver = GetDriver(driversFolder, *it, false))
            return driver;
    }
    return std::nullopt;
}

std::optional<DriverRecord> FindDriverForSaveLap(const DriverList& list, const QString& driversFolder,
                                                 const QString& name)
{
    // Forwards, so the first readable match wins; this is the only look-up that loads the picture.
    for (const TDriverListEntry& entry : list) {
        if (entry.Name != name)
            continue;
        if (std::optional<DriverRecord> driver = GetDriver(driversFolder, entry, true))
            return driver;
    }
    return std::nullopt;
}

std::optional<TDriverListEntry> ProposeDriverBySerial(const DriverList& list, uint16_t timerSerialNo)
{
    // The serial is compared as text in decimal: serial 4660 gives "4660", which a stored "04660"
    // or " 4660" does not equal.
    const QString serial = QString::number(timerSerialNo);
    for (auto it = list.rbegin(); it != list.rend(); ++it) {
        if (it->Serial == serial)
            return *it;
    }
    return std::nullopt;
}
