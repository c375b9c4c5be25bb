// The user settings of "Trelvik.ini" and "Sprog.ini" as plain data with read and write routines.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <optional>
#include <utility>

class IniFile;

inline const QString MainSettingsFileName = QStringLiteral("Trelvik.ini");
inline const QString LanguageSettingsFileName = QStringLiteral("Sprog.ini");
inline const QString ChannelsFileName = QStringLiteral("Channels.ini");

// A colour that depends on the colour scheme: one Windows colour value ($BBGGRR) per scheme.
struct SchemeColour
{
    std::uint32_t m_Blue = 0;
    std::uint32_t m_Black = 0;
    std::uint32_t m_Silver = 0;
    bool operator==(const SchemeColour&) const = default;
};

// Position and size of a tool window, in pixels.
struct WindowPlacement
{
    int m_Left = 0;
    int m_Top = 0;
    int m_Width = 0; // unused for windows whose size is not stored
    int m_Height = 0;
    bool operator==(const WindowPlacement&) const = default;
};

// Every setting of "Trelvik.ini", with its default. The fields hold what the file holds;
// values out of range are clamped where they are used (see the Clamped* helpers below).
struct TrelvikSettings
{
    // Section "Setup"
    bool m_TipEnable = true; // "TipOfDay"
    bool m_SplashEnable = true; // "ShowSplash"
    bool m_UpdateEnable = false; // "CheckUpdate"
    bool m_LaptimerMirel = false;
    bool m_LaptimerSovan = true;
    bool m_LaptimerTiber = false;
    bool m_LaptimerUlvar = false;
    bool m_LoadWindowLayoutCheck = true;
    bool m_LoadMenuLayoutCheck = true;
    bool m_SaveWindowLayoutCheck = true;
    bool m_SaveMenuLayoutCheck = true;
    bool m_RibbonForm = true;
    bool m_ApplicationButton = true;
    bool m_VisibleButton = true;
    int m_QuickAccess = 0; // 0 above the ribbon, 1 below
    bool m_ColorScaleCheck = false;
    bool m_ShowStatusbarCheck = true;
    bool m_ShowDataCheck = false;
    bool m_AutoBlendCheck = true;
    bool m_DivideTrackCheck = false;
    bool m_ShowPValvePercent = true;
    bool m_ClearQuorva = true;
    bool m_MultiGridX = false;
    bool m_MultiGridY = false;
    bool m_MultiZeroline = false;
    int m_TrackMapAlpha = 180; // opacity 0..255
    int m_TrackWidth = 10; // px
    int m_TrackDataWidth = 6; // px
    SchemeColour m_RefDriverColor{0x00FF00, 0x00FF00, 0x00FF00};
    SchemeColour m_Comp1DriverColor{0x0000FF, 0x0000FF, 0x0000FF};
    SchemeColour m_Comp2DriverColor{0xFF0000, 0xFF0000, 0xFF0000};
    SchemeColour m_TrackColor{0, 0, 0};
    SchemeColour m_StraitColor{0x0000FF, 0x0000FF, 0x0000FF};
    SchemeColour m_RightColor{0xFF0000, 0xFF0000, 0xFF0000};
    SchemeColour m_LeftColor{0x008000, 0x008000, 0x008000};
    int m_TipNumber = 0; // as stored; the reader does not add the start's step
    int m_XYMark = 26;
    bool m_XYUseLines = false;
    bool m_ShowMainTabs = true;
    bool m_ShowTrackMapTabs = true;
    QString m_SaveLapDriverName;
    QString m_SaveLapTrackName;
    QString m_SelectedTrack;
    QString m_TrackGFCPath;
    QString m_TrackFilePath;
    QString m_LapFilePath[3]; // "LapFilePath1".."LapFilePath3"
    QString m_TrackBMPPath;
    // Section "Position"
    WindowPlacement m_Setup{300, 200, 0, 0};
    WindowPlacement m_Channels{300, 200, 500, 500};
    WindowPlacement m_SetupCompare{300, 100, 500, 600};
    WindowPlacement m_TrackManager{100, 200, 800, 600};
    // Section "Layout"
    QString m_SelectedLayout; // "SelectedText"; empty on the very first start
    // Section "Setup", track manager
    QString m_TrackAuthor;
    QString m_TrackFontSize = QStringLiteral("10");
    QString m_TrackFontName = QStringLiteral("Arial");
    QString m_TrackLabel = QStringLiteral("label");
    int m_TrackLabelMode = 0;
    bool m_TrackLabelTransparent = false;
    bool m_TrackLabelFixed = false;
    // Section "ExtraPane": the recent lap files in key order, as stored (existing or not)
    QStringList m_RecentFiles;
    // Section "Report"
    QString m_SelectedReport; // "Selected"
    // Section "Setup", laps panel
    bool m_LapsRollOutLeft = true;
    bool m_LapsRollOut = false;
    // Section "Version": written at close, never read
    QString m_ExeVersion; // "EXEVer"

    bool operator==(const TrelvikSettings&) const;
};

// Reads every key of "Trelvik.ini"; a missing file, key or unreadable number gives the default.
TrelvikSettings ReadSettings(const IniFile& ini);
// Writes every key in the program's write order (changes the lines in memory only). The
// recent files are written only when there is at least one; keys beyond the count stay.
void WriteSettings(IniFile& ini, const TrelvikSettings& settings);

// Reads "ShowSplash" alone, as the program start does before any window exists.
bool ReadShowSplash(const QString& settingsFile);
// Loads `settingsFile` (missing: every default). A file that is there but refused gives every default too, and its
// reason in `refusal` (empty when the file was read or is missing), so that the start tells it from a first start.
TrelvikSettings LoadSettingsFile(const QString& settingsFile, QString* refusal = nullptr);
// Writes `settings` into `settingsFile`, keeping every line it does not own, atomically.
// A failure returns false with the reason in `error` (for the error log). A refused file is never written over: it
// stays as it is, the settings of the run are not kept, and `refusal` gets the reason it was refused (as
// IniFile::Refusal words it; empty for every other outcome).
bool SaveSettingsFile(const QString& settingsFile, const TrelvikSettings& settings, QString* error = nullptr,
                      QString* refusal = nullptr);

// The settings files of the settings folder ("Trelvik.ini", "Sprog.ini", "Channels.ini") that are refused, each as
// its path and the reason (IniFile::Refusal): the program runs on their defaults and never writes over them.
QList<std::pair<QString, QString>> RefusedSettingsFiles(const QString& settingsFolder);
// The message that names a refused file and gives the reason (`reason` as IniFile::Refusal words it), as plain text
// in the message dialog's markup.
QString RefusedFileMessage(const QString& file, const QString& reason);

// The recent files that exist as files, in order; `exists` defaults to a file check.
QStringList ExistingRecentFiles(const QStringList& files, const std::function<bool(const QString&)>& exists = {});

// Values as their controls accept them.
int ClampedQuickAccess(int value); // 0 or 1 (anything but 1 is above)
int ClampedTrackMapAlpha(int value); // 90..255
int ClampedTrackWidth(int value); // 1..15, also the data width
int ClampedXYMark(int value); // 0..47, anything else 0
int ClampedTrackLabelMode(int value); // 0..3
int WrappedTipNumber(int value); // above 31 gives 0, below 0 gives 31

// "Sprog.ini": the language code ("EN", "DK", "DE", "ITA"; default "EN").
struct LanguageChoice
{
    QString m_Code; // as written to "Sprog.ini"
    QString m_Extension; // the language files' extension ("NTV" is built-in English)
    QString m_Command; // the language command pressed for it
};
QString ReadLanguageCode(const QString& languageFile);
bool WriteLanguageCode(const QString& languageFile, const QString& code, QString* error = nullptr);
// The language of a stored code (exact, case-sensitive); none for any other value.
std::optional<LanguageChoice> LanguageForCode(const QString& code);
