// Setup templates: the sheet's values written to and read from an INI file through the platform's IniFile.
#include "library/setup/SetupTemplate.h"

#include "model/files/FileNames.h"
#include "platform/IniFile.h"

#include <QFileInfo>
#include <algorithm>

namespace {

const QString kSetup = QStringLiteral("Setup");
const QString kMemo = QStringLiteral("Memo");
const QString kEngineComment = QStringLiteral("EngineComment");
const QString kMemoCount = QStringLiteral("MemoCount");

// A value as one INI line holds it: a line break inside it would end the line, so each
// CR and LF becomes a blank (in writing and in reading, so a loaded sheet saves as it reads).
QString SingleLine(QString text)
{
    for (QChar& c : text) {
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n'))
            c = QLatin1Char(' ');
    }
    return text;
}

// A memo's lines: none for an empty text; a line break at the end starts an empty last line,
// so the text reads back as it was.
QStringList MemoLines(const QString& text)
{
    if (text.isEmpty())
        return {};
    QString plain = text;
    plain.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return plain.split(QLatin1Char('\n'));
}

void WriteMemo(IniFile& ini, const QString& section, const QString& text)
{
    const QStringList lines = MemoLines(text);
    ini.WriteInteger(section, kMemoCount, int(lines.size()));
    for (qsizetype i = 0; i < lines.size(); ++i)
        ini.WriteString(section, kMemo + QString::number(i), SingleLine(lines[i]));
}

QString ReadMemo(const IniFile& ini, const QString& section)
{
    const int count = std::clamp(ini.ReadInteger(section, kMemoCount, 1), 0, SetupTemplate::kMaxMemoLines);
    QStringList lines;
    for (int i = 0; i < count; ++i)
        lines.append(SingleLine(ini.ReadString(section, kMemo + QString::number(i), QString())));
    return lines.join(QLatin1Char('\n'));
}

// The reason an existing file cannot be taken as a template, or empty when it can.
QString Unusable(const QFileInfo& info)
{
    if (!info.isFile())
        return QStringLiteral("The setup file \"%1\" does not exist.").arg(info.filePath());
    if (!info.isReadable())
        return QStringLiteral("The setup file \"%1\" cannot be read.").arg(info.filePath());
    if (info.size() > SetupTemplate::kMaxFileSize)
        return QStringLiteral("The setup file \"%1\" is too large to be a setup file.").arg(info.filePath());
    return QString();
}

// Whether `word` can stand as a key in an INI line.
bool UsableKey(const QString& word)
{
    const QString key = word.trimmed();
    return !key.isEmpty() && !key.contains(QLatin1Char('=')) && !key.contains(QLatin1Char('\n'))
        && !key.contains(QLatin1Char('\r')) && !key.startsWith(QLatin1Char('[')) && !key.startsWith(QLatin1Char(';'));
}

void SetError(QString* error, const QString& text)
{
    if (error)
        *error = text;
}

} // namespace

namespace SetupTemplate {

QString DefaultCamberBottomKey()
{
    return QStringLiteral("Bottom");
}

QStringList CamberBottomKeysToRead(const QStringList& camberBottomKeys)
{
    QStringList ordered;
    if (!camberBottomKeys.isEmpty())
        ordered.append(camberBottomKeys.first());
    ordered.append(DefaultCamberBottomKey());
    ordered.append(camberBottomKeys.mid(1));
    QStringList keys;
    for (const QString& word : std::as_const(ordered)) {
        if (UsableKey(word) && !keys.contains(word.trimmed(), Qt::CaseInsensitive))
            keys.append(word.trimmed());
    }
    return keys;
}

QString Extension()
{
    return QStringLiteral(".set");
}

QString BackupFileName()
{
    return QStringLiteral("backup.set");
}

QString DefaultSaveName()
{
    return QStringLiteral("defaultsetup.set");
}

bool Save(const QString& fileName, const KartSetupData& data, const QStringList& camberBottomKeys, QString* error)
{
    const QFileInfo info(fileName);
    if (info.exists()) {
        // The file is updated, so it must be read whole first; one that cannot be is kept.
        const QString reason = Unusable(info);
        if (!reason.isEmpty()) {
            SetError(error, reason);
            return false;
        }
    }
    IniFile ini(fileName);
    for (const SetupField& field : SetupFields()) {
        if (field.kind == SetupFieldKind::Combo)
            ini.WriteString(kSetup, QLatin1String(field.name), SingleLine(data.Combo(field.id)));
    }
    WriteMemo(ini, kMemo, data.notes);
    WriteMemo(ini, kEngineComment, data.engineComment);
    ini.WriteInteger(QStringLiteral("Date"), QStringLiteral("Year"), data.date.isValid() ? data.date.year() : 0);
    ini.WriteInteger(QStringLiteral("Date"), QStringLiteral("Month"), data.date.isValid() ? data.date.month() : 0);
    ini.WriteInteger(QStringLiteral("Date"), QStringLiteral("Day"), data.date.isValid() ? data.date.day() : 0);
    ini.WriteInteger(QStringLiteral("Time"), QStringLiteral("Hour"), data.time.isValid() ? data.time.hour() : 0);
    ini.WriteInteger(QStringLiteral("Time"), QStringLiteral("Min"), data.time.isValid() ? data.time.minute() : 0);
    ini.WriteInteger(QStringLiteral("Time"), QStringLiteral("Sec"), data.time.isValid() ? data.time.second() : 0);
    ini.WriteInteger(QStringLiteral("Caster"), QStringLiteral("Top"), ValidCamberIndex(data.camberTop));
    // The interface language's word (or "Bottom" when it cannot be a key); the other words go.
    const QStringList camberKeys = CamberBottomKeysToRead(camberBottomKeys);
    const QString camberKey = camberKeys.first();
    for (const QString& other : camberKeys.mid(1))
        ini.DeleteKey(QStringLiteral("Camber"), other);
    ini.WriteInteger(QStringLiteral("Camber"), camberKey, ValidCamberIndex(data.camberBottom));
    ini.WriteString(QStringLiteral("Toe-in"), QStringLiteral("Position"), QString::number(ClampToeIn(data.toeIn)));
    return ini.UpdateFile(error);
}

bool Load(const QString& fileName, KartSetupData& data, const QStringList& camberBottomKeys, QString* error)
{
    const QString reason = Unusable(QFileInfo(fileName));
    if (!reason.isEmpty()) {
        SetError(error, reason);
        return false;
    }
    const IniFile ini(fileName);
    KartSetupData loaded = data; // the date and the time stay as they are
    for (const SetupField& field : SetupFields()) {
        if (field.kind == SetupFieldKind::Combo)
            loaded.SetCombo(field.id, SingleLine(ini.ReadString(kSetup, QLatin1String(field.name), QString())));
    }
    loaded.notes = ReadMemo(ini, kMemo);
    loaded.engineComment = ReadMemo(ini, kEngineComment);
    loaded.camberTop = ValidCamberIndex(ini.ReadInteger(QStringLiteral("Caster"), QStringLiteral("Top"), 0));
    loaded.camberBottom = 0;
    for (const QString& key : CamberBottomKeysToRead(camberBottomKeys)) {
        if (ini.ValueExists(QStringLiteral("Camber"), key)) {
            loaded.camberBottom = ValidCamberIndex(ini.ReadInteger(QStringLiteral("Camber"), key, 0));
            break;
        }
    }
    int toeIn = 0;
    if (!IniFile::ParseInteger(
            ini.ReadString(QStringLiteral("Toe-in"), QStringLiteral("Position"), QStringLiteral("0")), &toeIn))
        toeIn = 0;
    loaded.toeIn = ClampToeIn(toeIn);
    data = loaded;
    return true;
}

QString BackupPath(const QString& settingsFolder)
{
    QString folder = settingsFolder;
    if (!folder.isEmpty() && !folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return folder + BackupFileName();
}

QString DialogStartName(const QString& folder, const QString& lastFileName)
{
    QString start = folder;
    if (!start.isEmpty() && !start.endsWith(QLatin1Char('/')))
        start += QLatin1Char('/');
    const QString name = QFileInfo(lastFileName).fileName();
    if (name.isEmpty() || name == QStringLiteral(".") || name == QStringLiteral(".."))
        return start;
    return start + ChangeExt(name, Extension());
}

QString WithTemplateExtension(const QString& fileName)
{
    return ChangeExt(fileName, Extension());
}

} // namespace SetupTemplate
