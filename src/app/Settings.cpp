// Reading and writing the user settings of "Trelvik.ini" and "Sprog.ini".
#include "app/Settings.h"
#include "platform/CommandNames.h"

#include "model/text/Tr.h"
#include "platform/IniFile.h"
#include "platform/PlainText.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace {

// Section names of the two files: [Setup], [Position], [Layout], [ExtraPane], [Report] and
// [Version] in "Trelvik.ini", and [Sprog] with its key Valg in "Sprog.ini".
const QString kSetup = QStringLiteral("Setup");
const QString kPosition = QStringLiteral("Position");
const QString kLayout = QStringLiteral("Layout");
const QString kExtraPane = QStringLiteral("ExtraPane");
const QString kReport = QStringLiteral("Report");
const QString kVersion = QStringLiteral("Version");
const QString kSprog = QStringLiteral("Sprog");
const QString kValg = QStringLiteral("Valg");

// Whether the file's text holds a line that is neither blank nor a comment, though not one of its lines is a section.
bool HoldsTextWithoutSection(const IniFile& ini)
{
    // A file with any section line is accepted here at once, whatever else it holds.
    if (!ini.ReadSections().isEmpty())
        return false;
    const QString text = ini.ToText();
    qsizetype start = 0;
    // Running i up to size includes a last line that has no line break after it; a "\r\n" pair
    // yields an empty line between the two characters, which is skipped as blank.
    for (qsizetype i = 0; i <= text.size(); ++i) {
        if (i < text.size() && text[i] != u'\n' && text[i] != u'\r')
            continue;
        const QStringView line = QStringView(text).mid(start, i - start).trimmed();
        // For example, "a=1" with no section gives true, while "; note" and blank lines give
        // false.
        if (!line.isEmpty() && !line.startsWith(u';'))
            return true;
        start = i + 1;
    }
    return false;
}

// "Trelvik.ini" as read and written: besides the INI reader's own refusals, a file holding a NUL character is binary
// data (or damaged) and refused, and so is one that holds text but not one section line ("[Setup]"): every setting
// lies in a section, and random bytes hold "=" on most lines. Read, such a file would be taken for one without a
// layout name (a first start), and the close would append every key to whatever it was. An empty file, or one with
// only blank and comment lines, holds no settings to lose: it reads as missing keys and is written whole at the close.
IniFile OpenMainSettings(const QString& settingsFile)
{
    IniFile ini(settingsFile);
    // The section test runs only when the reader has not refused the file and RefuseBinaryData
    // answers false, so it adds a reason only to a file that passed both checks.
    if (!ini.Refused() && !ini.RefuseBinaryData() && HoldsTextWithoutSection(ini))
        ini.Refuse(Tr("it holds no section, so it is no INI text"));
    return ini;
}

// Pairs a key stem with the member it fills, so one table drives both reading and writing.
struct ColourKey
{
    const char* base;
    SchemeColour TrelvikSettings::*field;
};

// In the order of reading and writing.
constexpr ColourKey kColourKeys[] = {
    {"RefDriverColor", &TrelvikSettings::m_RefDriverColor},
    {"Comp1DriverColor", &TrelvikSettings::m_Comp1DriverColor},
    {"Comp2DriverColor", &TrelvikSettings::m_Comp2DriverColor},
    {"TrackColor", &TrelvikSettings::m_TrackColor},
    {"StraitColor", &TrelvikSettings::m_StraitColor},
    {"RightColor", &TrelvikSettings::m_RightColor},
    {"LeftColor", &TrelvikSettings::m_LeftColor},
};

// Works like ColourKey, for window placements; hasSize false means that window has only Left and
// Top keys ("SetupLeft", "SetupTop").
struct PlacementKey
{
    const char* base;
    WindowPlacement TrelvikSettings::*field;
    bool hasSize;
};

constexpr PlacementKey kPlacementKeys[] = {
    {"Setup", &TrelvikSettings::m_Setup, false},
    {"Channels", &TrelvikSettings::m_Channels, true},
    {"SetupCompare", &TrelvikSettings::m_SetupCompare, true},
    {"TrackManager", &TrelvikSettings::m_TrackManager, true},
};

// Builds the key by plain concatenation: Key("TrackColor", "Blue") gives "TrackColorBlue".
QString Key(const char* base, const char* suffix = "")
{
    return QString::fromLatin1(base) + QString::fromLatin1(suffix);
}

std::uint32_t ReadColour(const IniFile& ini, const QString& key, std::uint32_t defaultValue)
{
    // The INI file holds signed integers, and the casts carry all 32 bits through: 0xFFFFFFFF is
    // written as -1 and read back as 0xFFFFFFFF.
    return static_cast<std::uint32_t>(ini.ReadInteger(kSetup, key, static_cast<int>(defaultValue)));
}

void WriteColour(IniFile& ini, const QString& key, std::uint32_t value)
{
    ini.WriteInteger(kSetup, key, static_cast<int>(value));
}

} // namespace

// Compares every member in declaration order, so a field added to TrelvikSettings is compared
// without any change here.
bool TrelvikSettings::operator==(const TrelvikSettings& other) const = default;

// Starts from the defaults of TrelvikSettings; each read passes the field's current value as the
// fallback, so a missing key leaves the default in place.
TrelvikSettings ReadSettings(const IniFile& ini)
{
    TrelvikSettings s;
    auto readBool = [&](const char* key, bool& field) { field = ini.ReadBool(kSetup, Key(key), field); };
    auto readInt = [&](const char* key, int& field) { field = ini.ReadInteger(kSetup, Key(key), field); };
    auto readString = [&](const char* key, QString& field) { field = ini.ReadString(kSetup, Key(key), field); };

    readBool("TipOfDay", s.m_TipEnable);
    readBool("ShowSplash", s.m_SplashEnable);
    readBool("CheckUpdate", s.m_UpdateEnable);
    readBool("LaptimerMirel", s.m_LaptimerMirel);
    readBool("LaptimerSovan", s.m_LaptimerSovan);
    readBool("LaptimerTiber", s.m_LaptimerTiber);
    readBool("LaptimerUlvar", s.m_LaptimerUlvar);
    readBool("LoadWindowLayoutCheck", s.m_LoadWindowLayoutCheck);
    readBool("LoadMenuLayoutCheck", s.m_LoadMenuLayoutCheck);
    readBool("SaveWindowLayoutCheck", s.m_SaveWindowLayoutCheck);
    readBool("SaveMenuLayoutCheck", s.m_SaveMenuLayoutCheck);
    readBool("RibbonForm", s.m_RibbonForm);
    readBool("ApplicationButton", s.m_ApplicationButton);
    readBool("VisibleButton", s.m_VisibleButton);
    readInt("QuickAccess", s.m_QuickAccess);
    readBool("ColorScaleCheck", s.m_ColorScaleCheck);
    readBool("ShowStatusbarCheck", s.m_ShowStatusbarCheck);
    readBool("ShowDataCheck", s.m_ShowDataCheck);
    readBool("AutoBlendCheck", s.m_AutoBlendCheck);
    readBool("DivideTrackCheck", s.m_DivideTrackCheck);
    readBool("ShowPValvePercent", s.m_ShowPValvePercent);
    readBool("ClearQuorva", s.m_ClearQuorva);
    readBool("MultiGridX", s.m_MultiGridX);
    readBool("MultiGridY", s.m_MultiGridY);
    readBool("MultiZeroline", s.m_MultiZeroline);
    readInt("TrackMapAlpha", s.m_TrackMapAlpha);
    readInt("TrackWidth", s.m_TrackWidth);
    readInt("TrackDataWidth", s.m_TrackDataWidth);
    // Each colour has three keys, one per scheme, for example "RefDriverColorBlue",
    // "RefDriverColorBlack" and "RefDriverColorSilver".
    for (const ColourKey& c : kColourKeys) {
        SchemeColour& colour = s.*(c.field);
        colour.m_Blue = ReadColour(ini, Key(c.base, "Blue"), colour.m_Blue);
        colour.m_Black = ReadColour(ini, Key(c.base, "Black"), colour.m_Black);
        colour.m_Silver = ReadColour(ini, Key(c.base, "Silver"), colour.m_Silver);
    }
    readInt("TipNumber", s.m_TipNumber);
    readInt("XYMark", s.m_XYMark);
    readBool("XYUseLines", s.m_XYUseLines);
    readBool("ShowMainTabs", s.m_ShowMainTabs);
    readBool("ShowTrackMapTabs", s.m_ShowTrackMapTabs);
    readString("SaveLapDriverName", s.m_SaveLapDriverName);
    readString("SaveLapTrackName", s.m_SaveLapTrackName);
    readString("SelectedTrack", s.m_SelectedTrack);
    readString("TrackGFCPath", s.m_TrackGFCPath);
    readString("TrackFilePath", s.m_TrackFilePath);
    readString("LapFilePath1", s.m_LapFilePath[0]);
    readString("LapFilePath2", s.m_LapFilePath[1]);
    readString("LapFilePath3", s.m_LapFilePath[2]);
    readString("TrackBMPPath", s.m_TrackBMPPath);

    // Placement keys are read from [Position], not from [Setup].
    for (const PlacementKey& p : kPlacementKeys) {
        WindowPlacement& w = s.*(p.field);
        w.m_Left = ini.ReadInteger(kPosition, Key(p.base, "Left"), w.m_Left);
        w.m_Top = ini.ReadInteger(kPosition, Key(p.base, "Top"), w.m_Top);
        if (p.hasSize) {
            w.m_Width = ini.ReadInteger(kPosition, Key(p.base, "Width"), w.m_Width);
            w.m_Height = ini.ReadInteger(kPosition, Key(p.base, "Height"), w.m_Height);
        }
    }

    // Read from [Layout] rather than [Setup]; when the key is missing, the default of
    // TrelvikSettings stays.
    s.m_SelectedLayout = ini.ReadString(kLayout, QStringLiteral("SelectedText"), s.m_SelectedLayout);
    readString("TrackAuthor", s.m_TrackAuthor);
    readString("TrackFontSize", s.m_TrackFontSize);
    readString("TrackFontName", s.m_TrackFontName);
    readString("TrackLabel", s.m_TrackLabel);
    readInt("TrackLabelMode", s.m_TrackLabelMode);
    readBool("TrackLabelTransparent", s.m_TrackLabelTransparent);
    readBool("TrackLabelFixed", s.m_TrackLabelFixed);

    // Recent files: "Count" keys, but never more than the section holds, so that a damaged
    // count cannot make the start loop over billions of missing keys.
    const int count = ini.ReadInteger(kExtraPane, QStringLiteral("Count"), 1);
    const int present = static_cast<int>(ini.ReadSection(kExtraPane).size());
    // For example, a Count of 5 with a section of three entries reads indices 0 to 2 only; a
    // negative count reads none, and so does a missing section.
    const int toRead = std::clamp(count, 0, present);
    for (int i = 0; i < toRead; ++i) {
        const QString file = ini.ReadString(kExtraPane, QStringLiteral("ExtraPane%1").arg(i), QString());
        // Empty entries are dropped, so the list can be shorter than the number read; whether the
        // files exist is not checked here.
        if (!file.isEmpty())
            s.m_RecentFiles.append(file);
    }

    s.m_SelectedReport = ini.ReadString(kReport, QStringLiteral("Selected"), s.m_SelectedReport);
    readBool("LapsRollOutLeft", s.m_LapsRollOutLeft);
    readBool("LapsRollOut", s.m_LapsRollOut);
    // Unlike the other keys, the version falls back to an empty string, not to the default in s.
    s.m_ExeVersion = ini.ReadString(kVersion, QStringLiteral("EXEVer"), QString());
    return s;
}

// Writes the same keys that ReadSettings reads, in another order; each key is found by its section
// and name, not by its position.
void WriteSettings(IniFile& ini, const TrelvikSettings& s)
{
    auto writeBool = [&](const char* key, bool value) { ini.WriteBool(kSetup, Key(key), value); };
    auto writeInt = [&](const char* key, int value) { ini.WriteInteger(kSetup, Key(key), value); };
    auto writeString = [&](const char* key, const QString& value) { ini.WriteString(kSetup, Key(key), value); };

    writeBool("LaptimerMirel", s.m_LaptimerMirel);
    writeBool("LaptimerSovan", s.m_LaptimerSovan);
    writeBool("LaptimerTiber", s.m_LaptimerTiber);
    writeBool("LaptimerUlvar", s.m_LaptimerUlvar);
    writeBool("LoadWindowLayoutCheck", s.m_LoadWindowLayoutCheck);
    writeBool("LoadMenuLayoutCheck", s.m_LoadMenuLayoutCheck);
    writeBool("SaveWindowLayoutCheck", s.m_SaveWindowLayoutCheck);
    writeBool("SaveMenuLayoutCheck", s.m_SaveMenuLayoutCheck);
    writeBool("RibbonForm", s.m_RibbonForm);
    writeBool("ApplicationButton", s.m_ApplicationButton);
    writeBool("VisibleButton", s.m_VisibleButton);
    writeInt("QuickAccess", s.m_QuickAccess);
    writeBool("ColorScaleCheck", s.m_ColorScaleCheck);
    writeBool("ShowStatusbarCheck", s.m_ShowStatusbarCheck);
    writeBool("ShowDataCheck", s.m_ShowDataCheck);
    writeBool("AutoBlendCheck", s.m_AutoBlendCheck);
    writeBool("DivideTrackCheck", s.m_DivideTrackCheck);
    writeBool("TipOfDay", s.m_TipEnable);
    writeBool("ShowSplash", s.m_SplashEnable);
    writeBool("CheckUpdate", s.m_UpdateEnable);
    writeBool("ShowPValvePercent", s.m_ShowPValvePercent);
    writeBool("ClearQuorva", s.m_ClearQuorva);
    writeBool("MultiGridX", s.m_MultiGridX);
    writeBool("MultiGridY", s.m_MultiGridY);
    writeBool("MultiZeroline", s.m_MultiZeroline);
    writeInt("TrackMapAlpha", s.m_TrackMapAlpha);
    writeInt("TrackWidth", s.m_TrackWidth);
    writeInt("TrackDataWidth", s.m_TrackDataWidth);
    for (const ColourKey& c : kColourKeys) {
        const SchemeColour& colour = s.*(c.field);
        WriteColour(ini, Key(c.base, "Blue"), colour.m_Blue);
        WriteColour(ini, Key(c.base, "Black"), colour.m_Black);
        WriteColour(ini, Key(c.base, "Silver"), colour.m_Silver);
    }
    writeInt("XYMark", s.m_XYMark);
    writeInt("TipNumber", s.m_TipNumber);
    writeBool("XYUseLines", s.m_XYUseLines);
    writeBool("ShowMainTabs", s.m_ShowMainTabs);
    writeBool("ShowTrackMapTabs", s.m_ShowTrackMapTabs);
    writeString("SelectedTrack", s.m_SelectedTrack);
    ini.WriteString(kLayout, QStringLiteral("SelectedText"), s.m_SelectedLayout);
    writeString("SaveLapDriverName", s.m_SaveLapDriverName);
    writeString("SaveLapTrackName", s.m_SaveLapTrackName);
    writeString("TrackAuthor", s.m_TrackAuthor);
    writeString("TrackFontSize", s.m_TrackFontSize);
    writeString("TrackFontName", s.m_TrackFontName);
    writeString("TrackLabel", s.m_TrackLabel);
    writeInt("TrackLabelMode", s.m_TrackLabelMode);
    writeBool("TrackLabelTransparent", s.m_TrackLabelTransparent);
    writeBool("TrackLabelFixed", s.m_TrackLabelFixed);
    writeString("TrackGFCPath", s.m_TrackGFCPath);
    writeString("TrackFilePath", s.m_TrackFilePath);
    writeString("LapFilePath1", s.m_LapFilePath[0]);
    writeString("LapFilePath2", s.m_LapFilePath[1]);
    writeString("LapFilePath3", s.m_LapFilePath[2]);
    writeString("TrackBMPPath", s.m_TrackBMPPath);
    ini.WriteString(kVersion, QStringLiteral("EXEVer"), s.m_ExeVersion);
    for (const PlacementKey& p : kPlacementKeys) {
        const WindowPlacement& w = s.*(p.field);
        ini.WriteInteger(kPosition, Key(p.base, "Left"), w.m_Left);
        ini.WriteInteger(kPosition, Key(p.base, "Top"), w.m_Top);
        if (p.hasSize) {
            ini.WriteInteger(kPosition, Key(p.base, "Width"), w.m_Width);
            ini.WriteInteger(kPosition, Key(p.base, "Height"), w.m_Height);
        }
    }
    // An empty list writes neither Count nor any entry. With n files, Count is n and the keys
    // ExtraPane0 to ExtraPane(n-1) follow, matching what ReadSettings looks up.
    if (!s.m_RecentFiles.isEmpty()) {
        ini.WriteInteger(kExtraPane, QStringLiteral("Count"), static_cast<int>(s.m_RecentFiles.size()));
        for (int i = 0; i < s.m_RecentFiles.size(); ++i)
            ini.WriteString(kExtraPane, QStringLiteral("ExtraPane%1").arg(i), s.m_RecentFiles[i]);
    }
    ini.WriteString(kReport, QStringLiteral("Selected"), s.m_SelectedReport);
    writeBool("LapsRollOut", s.m_LapsRollOut);
    writeBool("LapsRollOutLeft", s.m_LapsRollOutLeft);
}

// Reads only the splash flag, which is true when the key is missing.
bool ReadShowSplash(const QString& settingsFile)
{
    const IniFile ini = OpenMainSettings(settingsFile);
    return ini.ReadBool(kSetup, QStringLiteral("ShowSplash"), true);
}

TrelvikSettings LoadSettingsFile(const QString& settingsFile, QString* refusal)
{
    // Opened through OpenMainSettings, as the save is, so loading and saving meet the same
    // refusals.
    const IniFile ini = OpenMainSettings(settingsFile);
    // The refusal is handed back only when a pointer is given; the settings are read either way.
    if (refusal)
        *refusal = ini.Refusal();
    return ReadSettings(ini);
}

bool SaveSettingsFile(const QString& settingsFile, const TrelvikSettings& settings, QString* error, QString* refusal)
{
    IniFile ini = OpenMainSettings(settingsFile);
    if (refusal)
        *refusal = ini.Refusal();
    WriteSettings(ini, settings);
    // Answers whatever UpdateFile answers; a failure is described through error when that pointer
    // is given.
    return ini.UpdateFile(error);
}

QList<std::pair<QString, QString>> RefusedSettingsFiles(const QString& settingsFolder)
{
    QList<std::pair<QString, QString>> refused;
    for (const QString& name : {MainSettingsFileName, LanguageSettingsFileName, ChannelsFileName}) {
        const QString path = QDir(settingsFolder).filePath(name);
        // Only the main settings file gets the extra checks of OpenMainSettings; the language and
        // channel files get only the INI reader's own refusals. Each refused file is listed with
        // its path and reason, in the order of the names.
        if (const IniFile file = name == MainSettingsFileName ? OpenMainSettings(path) : IniFile(path); file.Refused())
            refused.append({path, file.Refusal()});
    }
    return refused;
}

QString RefusedFileMessage(const QString& file, const QString& reason)
{
    // For example, "it holds no section, so it is no INI text" becomes "It holds no section, so it
    // is no INI text."; an empty reason gives only ".".
    QString sentence = reason;
    if (!sentence.isEmpty())
        sentence[0] = sentence[0].toUpper();
    // Both parts are escaped with PlainHtml because the message is rich text, with the two parts
    // joined by "<br>".
    return Tr("The file \"%1\" could not be opened.<br>%2").arg(PlainHtml(file), PlainHtml(sentence + u'.'));
}

QStringList ExistingRecentFiles(const QStringList& files, const std::function<bool(const QString&)>& exists)
{
    QStringList result;
    for (const QString& file : files) {
        // An empty exists function falls back to QFileInfo::isFile, so folders and missing paths
        // are dropped; the order is kept and duplicates are not removed.
        const bool present = exists ? exists(file) : QFileInfo(file).isFile();
        if (present)
            result.append(file);
    }
    return result;
}

int ClampedQuickAccess(int value)
{
    // Only 1 survives; every other value, 2 and -1 included, becomes 0.
    return value == 1 ? 1 : 0;
}

int ClampedTrackMapAlpha(int value)
{
    // For example, 40 becomes 90 and 300 becomes 255.
    return std::clamp(value, 90, 255);
}

int ClampedTrackWidth(int value)
{
    // For example, 0 becomes 1 and 20 becomes 15.
    return std::clamp(value, 1, 15);
}

int ClampedXYMark(int value)
{
    // A value out of range resets to 0 instead of going to the nearest bound: 48 gives 0, not 47.
    return value >= 0 && value <= 47 ? value : 0;
}

int ClampedTrackLabelMode(int value)
{
    // For example, -1 gives 0 and 7 gives 3.
    return std::clamp(value, 0, 3);
}

// Wraps at the ends of 0..31 instead of clamping: 32 gives 0 and -1 gives 31, and so do 100 and
// -5, each a single step to the other end.
int WrappedTipNumber(int value)
{
    if (value > 31)
        return 0;
    if (value < 0)
        return 31;
    return value;
}

QString ReadLanguageCode(const QString& languageFile)
{
    const IniFile ini(languageFile);
    // A missing file, section or key gives "EN".
    return ini.ReadString(kSprog, kValg, QStringLiteral("EN"));
}

bool WriteLanguageCode(const QString& languageFile, const QString& code, QString* error)
{
    IniFile ini(languageFile);
    ini.WriteString(kSprog, kValg, code);
    // Answers whatever UpdateFile answers; a failure is described through error.
    return ini.UpdateFile(error);
}

std::optional<LanguageChoice> LanguageForCode(const QString& code)
{
    // The table is built once, on the first call.
    static const LanguageChoice kLanguages[] = {
        {QStringLiteral("EN"), QStringLiteral("NTV"), Cmd::EnglishToolBtn},
        {QStringLiteral("DK"), QStringLiteral("DAN"), Cmd::DanishToolBtn},
        {QStringLiteral("DE"), QStringLiteral("DE"), Cmd::GermanToolBtn},
        {QStringLiteral("ITA"), QStringLiteral("ITA"), Cmd::ItalianToolBtn},
    };
    for (const LanguageChoice& language : kLanguages) {
        // The match is exact and case-sensitive: "en" or "Ita" gives nullopt.
        if (language.m_Code == code)
            return language;
    }
    return std::nullopt;
}
