// Reading and writing driver files through the named-value ZIP container, with the older container as read fallback.
#include "library/driver/DriverFile.h"

#include "model/containers/SfdsReader.h"
#include "model/containers/SingleFileWrapper.h"
#include "model/files/FileNames.h"
#include "model/text/Tr.h"
#include "model/text/Win1252.h"

#include <QFileInfo>

namespace {

const char* const kName = "Name";
const char* const kHeight = "Height";
const char* const kWeight = "Weight";
const char* const kExtraWeight = "ExtraWeight";
const char* const kSerial = "Serial";
const char* const kPicture = "Picture";

// The text entries in the order of writing; `listed`: read by the driver list's scan too.
struct TextEntry
{
    const char* name;
    QString DriverRecord::*field;
    bool listed;
};
const TextEntry kTextEntries[] = {{kName, &DriverRecord::Name, true},
                                  {kHeight, &DriverRecord::Height, false},
                                  {kWeight, &DriverRecord::Weight, false},
                                  {kExtraWeight, &DriverRecord::ExtraWeight, false},
                                  {kSerial, &DriverRecord::Serial, true}};

QString WithSlash(const QString& folder)
{
    if (folder.isEmpty() || folder.endsWith(QLatin1Char('/')))
        return folder;
    return folder + QLatin1Char('/');
}

// What a failed read says: the reason in `error`, and no driver.
std::optional<DriverRecord> Refuse(QString* error, const QString& reason)
{
    if (error)
        *error = reason;
    return std::nullopt;
}

QString DamagedEntry(const QString& fileName, const char* entry, QString why)
{
    if (why.endsWith(QLatin1Char('.')))
        why.chop(1);
    return Tr("The entry \"%1\" of \"%2\" is damaged: %3.")
        .arg(QLatin1String(entry), QFileInfo(fileName).fileName(), why);
}

// The ZIP form. A missing entry gives its empty value; one that is there but cannot be read
// refuses the whole file, so that no driver is ever taken with a value silently emptied (a save
// from the driver manager would make that loss permanent). The list's scan (`strict` false)
// reads the name and serial as the container gives them: an unreadable one counts as empty.
std::optional<DriverRecord> FromArchive(const TSingleFileWrapper& archive, bool texts, bool loadPicture, bool strict,
                                        QString* error)
{
    DriverRecord driver;
    for (const TextEntry& entry : kTextEntries) {
        if (!entry.listed && !texts)
            continue;
        QString why;
        const std::optional<QByteArray> bytes = archive.ReadFile(QLatin1String(entry.name), &why);
        if (!bytes && strict && archive.HasEntry(QLatin1String(entry.name)))
            return Refuse(error, DamagedEntry(archive.FileName(), entry.name, why));
        driver.*entry.field = bytes ? FromWin1252(*bytes) : QString();
    }
    // The picture is read also when it is not wanted, so that a driver is refused alike whatever asks for it.
    if (loadPicture || strict) {
        QString why;
        std::optional<QByteArray> bytes = archive.ReadFile(QLatin1String(kPicture), &why);
        if (!bytes && strict && archive.HasEntry(QLatin1String(kPicture)))
            return Refuse(error, DamagedEntry(archive.FileName(), kPicture, why));
        if (loadPicture)
            driver.Picture = bytes.value_or(QByteArray());
    }
    return driver;
}

// An older container's text entry: its bytes in the Windows code page.
std::optional<QString> SfdsText(const TSFDSFileReader& reader, const char* name, QString* why)
{
    const std::optional<QByteArray> bytes = reader.OpenStream(QLatin1String(name), nullptr, why);
    if (!bytes)
        return std::nullopt;
    return FromWin1252(*bytes);
}

std::optional<DriverRecord> FromSfds(const QString& fileName, bool texts, bool loadPicture, bool strict, QString* error)
{
    const std::unique_ptr<TSFDSFileReader> reader = TSFDSFileReader::Create(fileName);
    if (!reader)
        return Refuse(error, Tr("\"%1\" is no driver file that can be read.").arg(fileName));
    DriverRecord driver;
    for (const TextEntry& entry : kTextEntries) {
        if (!entry.listed && !texts)
            continue;
        if (reader->FindEntry(QLatin1String(entry.name)) < 0)
            return Refuse(error,
                          Tr("\"%1\" is no driver file that can be read: it has no entry \"%2\".")
                              .arg(fileName, QLatin1String(entry.name)));
        QString why;
        std::optional<QString> text = SfdsText(*reader, entry.name, &why);
        if (!text)
            return Refuse(error, DamagedEntry(fileName, entry.name, why));
        driver.*entry.field = *text;
    }
    if ((loadPicture || strict) && reader->FindEntry(QLatin1String(kPicture)) >= 0) {
        // A driver without a picture entry is a driver without a picture; one that cannot be read is damage.
        QString why;
        std::optional<QByteArray> bytes = reader->OpenStream(QLatin1String(kPicture), nullptr, &why);
        if (!bytes)
            return Refuse(error, DamagedEntry(fileName, kPicture, why));
        if (loadPicture)
            driver.Picture = *bytes;
    }
    return driver;
}

std::optional<DriverRecord> ReadDriver(const QString& fileName, bool texts, bool loadPicture, bool strict,
                                       QString* error)
{
    if (const auto archive = TSingleFileWrapper::Initialize(fileName, false))
        return FromArchive(*archive, texts, loadPicture, strict, error);
    return FromSfds(fileName, texts, loadPicture, strict, error);
}

} // namespace

namespace DriverFile {

QString Extension()
{
    return QStringLiteral(".vdr");
}

std::optional<DriverRecord> Read(const QString& fileName, bool loadPicture, QString* error)
{
    return ReadDriver(fileName, true, loadPicture, true, error);
}

std::optional<DriverRecord> ReadNameAndSerial(const QString& fileName)
{
    return ReadDriver(fileName, false, false, false, nullptr);
}

bool Write(const QString& fileName, const DriverRecord& driver, QString* error)
{
    if (driver.Name.isEmpty()) {
        if (error)
            *error = Tr("A driver without a name is not saved.");
        return false;
    }
    // The texts are stored in the Windows code page: one it cannot hold is refused, not stored changed.
    const std::pair<const char*, const QString*> texts[] = {
        {TrNoop("The driver's name \"%1\" holds characters a driver file cannot store."), &driver.Name},
        {TrNoop("The driver's height \"%1\" holds characters a driver file cannot store."), &driver.Height},
        {TrNoop("The driver's weight \"%1\" holds characters a driver file cannot store."), &driver.Weight},
        {TrNoop("The driver's extra weight \"%1\" holds characters a driver file cannot store."), &driver.ExtraWeight},
        {TrNoop("The driver's laptimer serial \"%1\" holds characters a driver file cannot store."), &driver.Serial}};
    for (const auto& [refusal, text] : texts) {
        if (!FitsWin1252(*text)) {
            if (error)
                *error = TrFrom(refusal).arg(*text);
            return false;
        }
    }
    const auto archive = TSingleFileWrapper::Initialize(fileName, true);
    if (!archive) {
        if (error)
            *error = Tr("The driver file \"%1\" cannot be written.").arg(fileName);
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
