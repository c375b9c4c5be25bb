// Setup templates: the sheet's values written to and read from an INI file through the platform's IniFile.
#include "library/setup/SetupTemplate.h"
#include "model/text/Tr.h"

#include "model/files/BoundedRead.h"
#include "model/files/FileNames.h"
#include "platform/IniFile.h"

#include <QFile>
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

void WriteMemo(IniFile& ini, const QString& section, const QString& text)
{
    const QStringList lines = SetupTemplate::MemoLines(text);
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
    // The text whose lines (MemoLines) are these: an empty last line after others needs the break that
    // closes it; a single empty line is an empty memo.
    QString text = lines.join(QLatin1Char('\n'));
    if (lines.size() > 1 && lines.last().isEmpty())
        text += QLatin1Char('\n');
    return text;
}

// The reason an existing file cannot be taken as a template, or empty when it can.
QString Unusable(const QFileInfo& info)
{
    if (!info.isFile())
        return Tr("The setup file \"%1\" does not exist.").arg(info.filePath());
    if (!info.isReadable())
        return Tr("The setup file \"%1\" cannot be read.").arg(info.filePath());
    if (info.size() > SetupTemplate::kMaxFileSize)
        return Tr("The setup file \"%1\" is too large to be a setup file.").arg(info.filePath());
    return QString();
}

// The reason the file `fileName` read into `ini` is no template, or empty when it is one: a template is INI text (a
// NUL character never stands in text) with the section "Setup" that every saved sheet writes.
QString NotATemplate(const QString& fileName, const IniFile& ini)
{
    if (ini.Refused())
        return Tr("The file \"%1\" is not a setup file: %2.").arg(fileName, ini.Refusal());
    if (ini.ToText().contains(QChar(0)))
        return Tr("The file \"%1\" is not a setup file: it holds binary data, not text.").arg(fileName);
    if (!ini.SectionExists(kSetup))
        return Tr("The file \"%1\" is not a setup file: it has no [Setup] section.").arg(fileName);
    // Section names match in any letter case, so another file's section of that name (a screen layout's "SETUP")
    // is found too: a section with keys, none of them a box of the sheet, is not a template's.
    const QStringList keys = ini.ReadSection(kSetup);
    const bool sheetKey = std::any_of(keys.begin(), keys.end(), [](const QString& key) {
        const auto& fields = SetupFields();
        return std::any_of(fields.begin(), fields.end(), [&key](const SetupField& field) {
            return field.kind == SetupFieldKind::Combo
                && key.compare(QLatin1String(field.name), Qt::CaseInsensitive) == 0;
        });
    });
    if (!keys.isEmpty() && !sheetKey)
        return Tr("The file \"%1\" is not a setup file: its [Setup] section holds none of a setup "
                  "sheet's values.")
            .arg(fileName);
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

QStringList MemoLines(const QString& text)
{
    QString plain = text;
    plain.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    if (plain.endsWith(QLatin1Char('\n')))
        plain.chop(1);
    if (plain.isEmpty() && text.isEmpty())
        return {};
    return plain.split(QLatin1Char('\n'));
}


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
    // Something at the path that is no readable file (a folder, a file without read permission) is left alone.
    if (info.exists() && (!info.isFile() || !info.isReadable())) {
        SetError(error, Unusable(info));
        return false;
    }
    IniFile ini(fileName);
    // Only a template that loads is updated. Any other file (binary data, text that is no template such as a web page,
    // damaged UTF-16, a file too large to be one) is replaced whole: its lines merged with the sheet's would give a
    // file that is still refused when it is loaded, and would keep growing at every save.
    if (info.exists() && (info.size() > SetupTemplate::kMaxFileSize || !NotATemplate(fileName, ini).isEmpty()))
        ini.LoadFromBytes(QByteArray());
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
    ini.WriteString(QStringLiteral("Toe-in"), QStringLiteral("Position"),
                    data.toeInEmpty ? QString() : QString::number(ClampToeIn(data.toeIn)));
    return ini.UpdateFile(error);
}

bool Load(const QString& fileName, KartSetupData& data, const QStringList& camberBottomKeys, QString* error)
{
    const QString reason = Unusable(QFileInfo(fileName));
    if (!reason.isEmpty()) {
        SetError(error, reason);
        return false;
    }
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        SetError(error, Tr("The setup file \"%1\" cannot be read.").arg(fileName));
        return false;
    }
    const QByteArray bytes = ReadAtMost(file, SetupTemplate::kMaxFileSize);
    IniFile ini{QString()};
    ini.LoadFromBytes(bytes);
    if (const QString notTemplate = NotATemplate(fileName, ini); !notTemplate.isEmpty()) {
        SetError(error, notTemplate);
        return false;
    }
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
    // An empty position leaves the toe-in box empty, as a cleared sheet saved it.
    const QString position = ini.ReadString(QStringLiteral("Toe-in"), QStringLiteral("Position"), QStringLiteral("0"));
    int toeIn = 0;
    if (!IniFile::ParseInteger(position, &toeIn))
        toeIn = 0;
    loaded.toeIn = ClampToeIn(toeIn);
    loaded.toeInEmpty = position.isEmpty();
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
