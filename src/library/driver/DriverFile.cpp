// Reading and writing driver files through the named-value ZIP container, with the older container as read fallback.
#include "library/driver/DriverFile.h"

#include "model/containers/SfdsReader.h"
#include "model/containers/SingleFileWrapper.h"
#include "model/files/FileNames.h"
#include "model/text/Win1252.h"

#include <QFileInfo>

namespace {

const char* const kName = "Name";
const char* const kHeight = "Height";
const char* const kWeight = "Weight";
const char* const kExtraWeight = "ExtraWeight";
const char* const kSerial = "Serial";
const char* const kPicture = "Picture";

QString WithSlash(const QString& folder)
{
    if (folder.isEmpty() || folder.endsWith(QLatin1Char('/')))
        return folder;
    return folder + QLatin1Char('/');
}

DriverRecord FromArchive(const TSingleFileWrapper& archive, bool texts, bool loadPicture)
{
    DriverRecord driver;
    driver.Name = archive.ReadString(QLatin1String(kName));
    driver.Serial = archive.ReadString(QLatin1String(kSerial));
    if (texts) {
        driver.Height = archive.ReadString(QLatin1String(kHeight));
        driver.Weight = archive.ReadString(QLatin1String(kWeight));
        driver.ExtraWeight = archive.ReadString(QLatin1String(kExtraWeight));
    }
    if (loadPicture)
        driver.Picture = archive.ReadFile(QLatin1String(kPicture)).value_or(QByteArray());
    return driver;
}

// An older container's text entry: its bytes in the Windows code page.
std::optional<QString> SfdsText(const TSFDSFileReader& reader, const char* name)
{
    const std::optional<QByteArray> bytes = reader.OpenStream(QLatin1String(name));
    if (!bytes)
        return std::nullopt;
    return FromWin1252(*bytes);
}

std::optional<DriverRecord> FromSfds(const QString& fileName, bool texts, bool loadPicture)
{
    const std::unique_ptr<TSFDSFileReader> reader = TSFDSFileReader::Create(fileName);
    if (!reader)
        return std::nullopt;
    DriverRecord driver;
    struct Entry
    {
        const char* name;
        QString* field;
        bool wanted;
    };
    const Entry entries[] = {{kName, &driver.Name, true},
                             {kHeight, &driver.Height, texts},
                             {kWeight, &driver.Weight, texts},
                             {kExtraWeight, &driver.ExtraWeight, texts},
                             {kSerial, &driver.Serial, true}};
    for (const Entry& entry : entries) {
        if (!entry.wanted)
            continue;
        std::optional<QString> text = SfdsText(*reader, entry.name);
        if (!text)
            return std::nullopt;
        *entry.field = *text;
    }
    if (loadPicture) {
        // A driver without a picture entry is a driver without a picture.
        driver.Picture = reader->OpenStream(QLatin1String(kPicture)).value_or(QByteArray());
    }
    return driver;
}

std::optional<DriverRecord> ReadDriver(const QString& fileName, bool texts, bool loadPicture)
{
    if (const auto archive = TSingleFileWrapper::Initialize(fileName, false))
        return FromArchive(*archive, texts, loadPicture);
    return FromSfds(fileName, texts, loadPicture);
}

} // namespace

namespace DriverFile {

QString Extension()
{
    return QStringLiteral(".vdr");
}

std::optional<DriverRecord> Read(const QString& fileName, bool loadPicture)
{
    return ReadDriver(fileName, true, loadPicture);
}

std::optional<DriverRecord> ReadNameAndSerial(const QString& fileName)
{
    return ReadDriver(fileName, false, false);
}

bool Write(const QString& fileName, const DriverRecord& driver, QString* error)
{
    if (driver.Name.isEmpty()) {
        if (error)
            *error = QStringLiteral("A driver without a name is not saved.");
        return false;
    }
    // The texts are stored in the Windows code page: one it cannot hold is refused, not stored changed.
    const std::pair<const char*, const QString*> texts[] = {{"name", &driver.Name},
                                                            {"height", &driver.Height},
                                                            {"weight", &driver.Weight},
                                                            {"extra weight", &driver.ExtraWeight},
                                                            {"laptimer serial", &driver.Serial}};
    for (const auto& [what, text] : texts) {
        if (!FitsWin1252(*text)) {
            if (error)
                *error = QStringLiteral("The driver's %1 \"%2\" holds characters a driver file cannot store.")
                             .arg(QLatin1String(what), *text);
            return false;
        }
    }
    const auto archive = TSingleFileWrapper::Initialize(fileName, true);
    if (!archive) {
        if (error)
            *error = QStringLiteral("The driver file \"%1\" cannot be written.").arg(fileName);
        return false;
    }
    archive->WriteString(QLatin1String(kName), driver.Name);
    archive->WriteString(QLatin1String(kHeight), driver.Height);
    archive->WriteString(QLatin1String(kWeight), driver.Weight);
    archive->WriteString(QLatin1String(kExtraWeight), driver.ExtraWeight);
    archive->WriteString(QLatin1String(kSerial), driver.Serial);
    archive->WriteFile(QLatin1String(kPicture), driver.Picture);
    return archive->Close(error);
}

QString PathForName(const QString& driversFolder, const QString& name)
{
    if (!IsSafeUserFileName(name) || driversFolder.isEmpty())
        return QString();
    return WithSlash(driversFolder) + name + Extension();
}

QString DialogStartName(const QString& driversFolder, const QString& lastFileName)
{
    const QString name = QFileInfo(lastFileName).fileName();
    if (name.isEmpty() || name == QStringLiteral(".") || name == QStringLiteral(".."))
        return WithSlash(driversFolder);
    return WithSlash(driversFolder) + ChangeExt(name, Extension());
}

} // namespace DriverFile
