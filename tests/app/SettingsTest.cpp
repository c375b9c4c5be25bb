// Tests of the settings: defaults without a file, a round trip of every key, recent files, language.
#include "app/Settings.h"

#include "platform/IniFile.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <random>

namespace {

// Returns an empty array when the file cannot be opened, so a missing file and an empty file
// compare the same in the byte checks below.
QByteArray ReadAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The path is in a fresh folder and never written, so every value comes from the loader's
// fallbacks; the last check ties each literal here to what a default-made TrelvikSettings holds,
// so changing a default in the structure means changing it here too.
TEST(Settings, NoFileGivesEveryDefault)
{
    QTemporaryDir dir;
    const TrelvikSettings s = LoadSettingsFile(dir.filePath("Trelvik.ini"));
    EXPECT_TRUE(s.m_TipEnable);
    EXPECT_TRUE(s.m_SplashEnable);
    EXPECT_FALSE(s.m_UpdateEnable);
    EXPECT_FALSE(s.m_LaptimerMirel);
    EXPECT_TRUE(s.m_LaptimerSovan);
    EXPECT_FALSE(s.m_LaptimerTiber);
    EXPECT_FALSE(s.m_LaptimerUlvar);
    EXPECT_TRUE(s.m_LoadWindowLayoutCheck && s.m_LoadMenuLayoutCheck && s.m_SaveWindowLayoutCheck
                && s.m_SaveMenuLayoutCheck);
    EXPECT_TRUE(s.m_RibbonForm && s.m_ApplicationButton && s.m_VisibleButton);
    EXPECT_EQ(s.m_QuickAccess, 0);
    EXPECT_FALSE(s.m_ColorScaleCheck);
    EXPECT_TRUE(s.m_ShowStatusbarCheck);
    EXPECT_FALSE(s.m_ShowDataCheck);
    EXPECT_TRUE(s.m_AutoBlendCheck);
    EXPECT_FALSE(s.m_DivideTrackCheck);
    EXPECT_TRUE(s.m_ShowPValvePercent);
    EXPECT_TRUE(s.m_ClearQuorva);
    EXPECT_FALSE(s.m_MultiGridX || s.m_MultiGridY || s.m_MultiZeroline);
    EXPECT_EQ(s.m_TrackMapAlpha, 180);
    EXPECT_EQ(s.m_TrackWidth, 10);
    EXPECT_EQ(s.m_TrackDataWidth, 6);
    EXPECT_EQ(s.m_RefDriverColor, (SchemeColour{65280, 65280, 65280}));
    EXPECT_EQ(s.m_Comp1DriverColor, (SchemeColour{255, 255, 255}));
    EXPECT_EQ(s.m_Comp2DriverColor, (SchemeColour{16711680, 16711680, 16711680}));
    EXPECT_EQ(s.m_TrackColor, (SchemeColour{0, 0, 0}));
    EXPECT_EQ(s.m_StraitColor, (SchemeColour{255, 255, 255}));
    EXPECT_EQ(s.m_RightColor, (SchemeColour{16711680, 16711680, 16711680}));
    EXPECT_EQ(s.m_LeftColor, (SchemeColour{32768, 32768, 32768}));
    EXPECT_EQ(s.m_TipNumber, 0);
    EXPECT_EQ(s.m_XYMark, 26);
    EXPECT_FALSE(s.m_XYUseLines);
    EXPECT_TRUE(s.m_ShowMainTabs && s.m_ShowTrackMapTabs);
    for (const QString* text : {&s.m_SaveLapDriverName, &s.m_SaveLapTrackName, &s.m_SelectedTrack, &s.m_TrackGFCPath,
                                &s.m_TrackFilePath, &s.m_LapFilePath[0], &s.m_LapFilePath[1], &s.m_LapFilePath[2],
                                &s.m_TrackBMPPath, &s.m_SelectedLayout, &s.m_TrackAuthor, &s.m_SelectedReport})
        EXPECT_TRUE(text->isEmpty());
    EXPECT_EQ(s.m_Setup, (WindowPlacement{300, 200, 0, 0}));
    EXPECT_EQ(s.m_Channels, (WindowPlacement{300, 200, 500, 500}));
    EXPECT_EQ(s.m_SetupCompare, (WindowPlacement{300, 100, 500, 600}));
    EXPECT_EQ(s.m_TrackManager, (WindowPlacement{100, 200, 800, 600}));
    EXPECT_EQ(s.m_TrackFontSize, "10");
    EXPECT_EQ(s.m_TrackFontName, "Arial");
    EXPECT_EQ(s.m_TrackLabel, "label");
    EXPECT_EQ(s.m_TrackLabelMode, 0);
    EXPECT_FALSE(s.m_TrackLabelTransparent || s.m_TrackLabelFixed);
    EXPECT_TRUE(s.m_RecentFiles.isEmpty());
    EXPECT_TRUE(s.m_LapsRollOutLeft);
    EXPECT_FALSE(s.m_LapsRollOut);
    // ReadShowSplash on a missing file gives true, the same as the m_SplashEnable default checked
    // above.
    EXPECT_TRUE(ReadShowSplash(dir.filePath("Trelvik.ini")));
    // And the defaults are what a default-made structure holds.
    EXPECT_EQ(s, TrelvikSettings{});
}

// Every field set away from its default.
TrelvikSettings Changed()
{
    // Each value differs from its default, so a key that is not written or not read back shows up
    // as an inequality in the round trip test.
    TrelvikSettings s;
    s.m_TipEnable = false;
    s.m_SplashEnable = false;
    s.m_UpdateEnable = true;
    s.m_LaptimerMirel = true;
    s.m_LaptimerSovan = false;
    s.m_LaptimerTiber = true;
    s.m_LaptimerUlvar = true;
    s.m_LoadWindowLayoutCheck = false;
    s.m_LoadMenuLayoutCheck = false;
    s.m_SaveWindowLayoutCheck = false;
    s.m_SaveMenuLayoutCheck = false;
    s.m_RibbonForm = false;
    s.m_ApplicationButton = false;
    s.m_VisibleButton = false;
    s.m_QuickAccess = 1;
    s.m_ColorScaleCheck = true;
    s.m_ShowStatusbarCheck = false;
    s.m_ShowDataCheck = true;
    s.m_AutoBlendCheck = false;
    s.m_DivideTrackCheck = true;
    s.m_ShowPValvePercent = false;
    s.m_ClearQuorva = false;
    s.m_MultiGridX = true;
    s.m_MultiGridY = true;
    s.m_MultiZeroline = true;
    s.m_TrackMapAlpha = 200;
    s.m_TrackWidth = 3;
    s.m_TrackDataWidth = 4;
    s.m_RefDriverColor = {1, 2, 3};
    s.m_Comp1DriverColor = {4, 5, 6};
    s.m_Comp2DriverColor = {7, 8, 9};
    s.m_TrackColor = {10, 11, 12};
    s.m_StraitColor = {13, 14, 15};
    // 0xFFFFFF is the largest 24-bit value, so the round trip also covers a colour at the top of
    // that range.
    s.m_RightColor = {16, 17, 0xFFFFFF};
    s.m_LeftColor = {19, 20, 21};
    s.m_TipNumber = 17;
    s.m_XYMark = 5;
    s.m_XYUseLines = true;
    s.m_ShowMainTabs = false;
    s.m_ShowTrackMapTabs = false;
    // Non-ASCII letters check that text keeps its characters through save and load.
    s.m_SaveLapDriverName = "Driver Ø";
    s.m_SaveLapTrackName = "Track";
    s.m_SelectedTrack = "Rødby";
    s.m_TrackGFCPath = "/g";
    s.m_TrackFilePath = "/t";
    s.m_LapFilePath[0] = "/l1";
    s.m_LapFilePath[1] = "/l2";
    s.m_LapFilePath[2] = "/l3";
    s.m_TrackBMPPath = "/b";
    s.m_Setup = {1, 2, 0, 0};
    s.m_Channels = {3, 4, 5, 6};
    s.m_SetupCompare = {7, 8, 9, 10};
    // A negative left position checks that signed values round-trip.
    s.m_TrackManager = {-11, 12, 13, 14};
    s.m_SelectedLayout = "race";
    s.m_TrackAuthor = "me";
    s.m_TrackFontSize = "12";
    s.m_TrackFontName = "Sans";
    s.m_TrackLabel = "T1";
    s.m_TrackLabelMode = 2;
    s.m_TrackLabelTransparent = true;
    s.m_TrackLabelFixed = true;
    s.m_RecentFiles = {"/a.lap", "/b.lap", "/c.lap"};
    s.m_SelectedReport = "Laps.fr3";
    s.m_LapsRollOutLeft = false;
    s.m_LapsRollOut = true;
    s.m_ExeVersion = "2.0.0";
    return s;
}

// The file already holds a comment, an unknown key in a known section and a whole unknown section;
// the save must merge into it, not replace it.
TEST(Settings, EveryKeyRoundTripsAndUnknownKeysStay)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("Trelvik.ini");
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("; kept comment\n[Setup]\nFutureKey=42\n[Unknown]\nX=y\n");
    }
    const TrelvikSettings written = Changed();
    QString error;
    ASSERT_TRUE(SaveSettingsFile(path, written, &error)) << error.toStdString();
    // Loading the saved file must give back every changed field, as compared by the structure's
    // equality.
    EXPECT_EQ(LoadSettingsFile(path), written);

    const IniFile ini(path);
    EXPECT_EQ(ini.ReadInteger("Setup", "FutureKey", 0), 42);
    EXPECT_EQ(ini.ReadString("Unknown", "X", ""), "y");
    // The hand-written comment stays at the very start of the file after the save.
    EXPECT_TRUE(ReadAll(path).startsWith("; kept comment\n"));
    // A second save of the same values changes nothing.
    const QByteArray first = ReadAll(path);
    // Saving the same values over the file must leave its bytes identical, so a save with no
    // change rewrites nothing different.
    ASSERT_TRUE(SaveSettingsFile(path, written));
    EXPECT_EQ(ReadAll(path), first);
}

TEST(Settings, FirstWriteFollowsTheWriteOrder)
{
    // An IniFile with an empty path is used only in memory here; ToBytes gives the text that a
    // save would write.
    IniFile ini{QString()};
    WriteSettings(ini, TrelvikSettings{});
    const QString text = QString::fromUtf8(ini.ToBytes());
    const QStringList expectedOrder = {
        "LaptimerMirel=", "SaveMenuLayoutCheck=", "QuickAccess=",       "DivideTrackCheck=", "TipOfDay=",
        "CheckUpdate=",   "MultiZeroline=",       "TrackDataWidth=",    "LeftColorSilver=",  "XYMark=",
        "TipNumber=",     "SelectedTrack=",       "SaveLapDriverName=", "TrackLabelFixed=",  "TrackBMPPath=",
        "LapsRollOut=",   "LapsRollOutLeft="};
    qsizetype last = -1;
    for (const QString& key : expectedOrder) {
        // Searching for a newline before the key matches it only at the start of a line. A key
        // that is absent gives -1, which fails the check against the previous position, so a
        // missing key is caught as well as a misplaced one.
        const qsizetype at = text.indexOf("\n" + key);
        EXPECT_GT(at, last) << key.toStdString();
        last = at;
    }
    // With no recent files no ExtraPane section is written, so exactly these five sections appear,
    // in this order.
    EXPECT_EQ(ini.ReadSections(), (QStringList{"Setup", "Layout", "Version", "Position", "Report"}));
    // The Position section holds 14 keys for a default-made structure.
    EXPECT_EQ(ini.ReadSection("Position").size(), 14);
    // No recent files: the section is left alone.
    EXPECT_FALSE(ini.SectionExists("ExtraPane"));
}

TEST(Settings, RecentFilesCountAndKeys)
{
    struct Case
    {
        const char* text;
        QStringList expected;
    };
    // The cases show the rules: Count limits how many keys are read; it defaults to 1 when absent;
    // zero or a negative Count gives no files; a huge Count reads only the keys that are present;
    // /last at index 299 is not returned when keys 1 to 298 are absent; an empty ExtraPane1
    // between two present keys is skipped.
    const Case cases[] = {
        {"[ExtraPane]\nCount=2\nExtraPane0=/a\nExtraPane1=/b\nExtraPane2=/c\n", {"/a", "/b"}},
        {"[ExtraPane]\nExtraPane0=/only\n", {"/only"}}, // Count defaults to 1
        {"[ExtraPane]\nCount=0\nExtraPane0=/a\n", {}}, // no 8-bit wrap to 256
        {"[ExtraPane]\nCount=-3\nExtraPane0=/a\n", {}},
        {"[ExtraPane]\nCount=2147483647\nExtraPane0=/a\nExtraPane1=/b\n", {"/a", "/b"}},
        {"[ExtraPane]\nCount=300\n"
         "ExtraPane0=/first\nExtraPane299=/last\n",
         {"/first"}},
        {"[ExtraPane]\nCount=3\nExtraPane0=/a\nExtraPane1=\nExtraPane2=/c\n", {"/a", "/c"}},
    };
    for (const Case& c : cases) {
        IniFile ini{QString()};
        // LoadFromBytes parses the text in memory, so each case reads from its own string with no
        // file.
        ini.LoadFromBytes(c.text);
        EXPECT_EQ(ReadSettings(ini).m_RecentFiles, c.expected) << c.text;
    }
}

// Three hundred entries take the index past what a byte can hold; each entry must keep its own key
// number on write and come back in the same order on read.
TEST(Settings, RecentFilesPastTwoHundredFiftySixKeepTheirIndex)
{
    TrelvikSettings s;
    for (int i = 0; i < 300; ++i)
        s.m_RecentFiles.append(QStringLiteral("/f%1.lap").arg(i));
    IniFile ini{QString()};
    WriteSettings(ini, s);
    EXPECT_EQ(ini.ReadString("ExtraPane", "ExtraPane299", ""), "/f299.lap");
    EXPECT_EQ(ini.ReadString("ExtraPane", "ExtraPane0", ""), "/f0.lap");
    EXPECT_EQ(ReadSettings(ini).m_RecentFiles, s.m_RecentFiles);
}

TEST(Settings, ShorterRecentListKeepsOldKeysButReadsTheNewCount)
{
    IniFile ini{QString()};
    ini.LoadFromBytes("[ExtraPane]\nCount=3\nExtraPane0=/a\nExtraPane1=/b\nExtraPane2=/c\n");
    TrelvikSettings s = ReadSettings(ini);
    // The predicate stands in for a file check: every name except /b counts as existing, so the
    // list shrinks from three entries to two.
    s.m_RecentFiles = ExistingRecentFiles(s.m_RecentFiles, [](const QString& f) { return f != "/b"; });
    EXPECT_EQ(s.m_RecentFiles, (QStringList{"/a", "/c"}));
    // Writing over the same IniFile updates Count and the first two keys but does not delete
    // ExtraPane2.
    WriteSettings(ini, s);
    EXPECT_EQ(ini.ReadInteger("ExtraPane", "Count", 0), 2);
    EXPECT_EQ(ini.ReadString("ExtraPane", "ExtraPane1", ""), "/c");
    EXPECT_EQ(ini.ReadString("ExtraPane", "ExtraPane2", ""), "/c"); // left as it was
    // The stale ExtraPane2 is not read back because Count now says 2.
    EXPECT_EQ(ReadSettings(ini).m_RecentFiles, (QStringList{"/a", "/c"}));
}

TEST(Settings, UnreadableValuesGiveDefaults)
{
    IniFile ini{QString()};
    // Section names are written in lower case here, yet TipOfDay and SetupTop are still read from
    // them.
    ini.LoadFromBytes("[setup]\nlaptimersovan=no\nTrackMapAlpha=$C8\nXYMark=abc\nTipOfDay=0\n"
                      "[position]\nsetupleft=1.5\nSetupTop=-20\n");
    const TrelvikSettings s = ReadSettings(ini);
    // "no" is not read as false, so the default of true stays.
    EXPECT_TRUE(s.m_LaptimerSovan);
    // A "$" prefix is read as hexadecimal: $C8 is 200.
    EXPECT_EQ(s.m_TrackMapAlpha, 200);
    EXPECT_EQ(s.m_XYMark, 26);
    EXPECT_FALSE(s.m_TipEnable);
    // "1.5" is not an integer, so the left position falls back to its default of 300, while -20
    // for the top is read as given.
    EXPECT_EQ(s.m_Setup.m_Left, 300);
    EXPECT_EQ(s.m_Setup.m_Top, -20);
}

TEST(Settings, ValuesAreClampedWhereUsed)
{
    // Out-of-range values are handled differently per setting: alpha, track width and label mode
    // are pulled to the nearest bound; quick access and XY mark fall back to 0; the tip number
    // gives 0 above 31 and 31 below 0.
    EXPECT_EQ(ClampedQuickAccess(1), 1);
    EXPECT_EQ(ClampedQuickAccess(2), 0);
    EXPECT_EQ(ClampedQuickAccess(-1), 0);
    EXPECT_EQ(ClampedTrackMapAlpha(0), 90);
    EXPECT_EQ(ClampedTrackMapAlpha(180), 180);
    EXPECT_EQ(ClampedTrackMapAlpha(1000), 255);
    EXPECT_EQ(ClampedTrackWidth(0), 1);
    EXPECT_EQ(ClampedTrackWidth(99), 15);
    EXPECT_EQ(ClampedXYMark(47), 47);
    EXPECT_EQ(ClampedXYMark(48), 0);
    EXPECT_EQ(ClampedXYMark(-1), 0);
    EXPECT_EQ(ClampedTrackLabelMode(9), 3);
    EXPECT_EQ(WrappedTipNumber(40), 0);
    EXPECT_EQ(WrappedTipNumber(-1), 31);
    EXPECT_EQ(WrappedTipNumber(31), 31);
}

TEST(Settings, SaveFailureIsReported)
{
    QTemporaryDir dir;
    // A plain file named "plain" makes the path "plain/Trelvik.ini" impossible to create, so the
    // save must fail and fill in the error text.
    QFile plain(dir.filePath("plain"));
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();
    QString error;
    EXPECT_FALSE(SaveSettingsFile(dir.filePath("plain/Trelvik.ini"), TrelvikSettings{}, &error));
    EXPECT_FALSE(error.isEmpty());
}

// A "Trelvik.ini" holding text but not one section line is no settings file (random bytes hold "=" on most lines):
// refused whole, named with its reason and never written over. An empty file, blank and comment lines, and a file cut
// short after its first section stay readable, their missing keys giving the defaults, and are written at the close.
TEST(Settings, TextWithoutASectionIsRefusedAnEmptyOrCutFileIsRead)
{
    // Seeded random bytes without a NUL (refused as binary data already) and without "[", so no line is a section.
    std::mt19937 random(57);
    // Each of the 4096 bytes is drawn again until it is neither NUL nor "[".
    QByteArray noise(4096, 'x');
    for (char& b : noise)
        do
            b = char(random());
        while (b == '\0' || b == '[');
    // At least nine "=" signs make some noise lines look like key lines, so refusal must rest on
    // the missing section line, not on the absence of keys.
    ASSERT_GT(noise.count('='), 8);
    struct Case
    {
        const char* what;
        QByteArray bytes;
        bool refused;
    };
    const Case cases[] = {
        {"empty", "", false},
        {"blank lines and a comment", "\r\n  \r\n; kept by hand\r\n", false},
        {"a UTF-8 byte order mark alone", "\xEF\xBB\xBF", false},
        {"cut before [Layout]", "[Setup]\r\nTipOfDay=0\r\nShowSplash=1\r\nQuick", false},
        {"cut inside the first section line", "[Set", true},
        {"keys without a section", "TipOfDay=0\r\nLaptimerTiber=1\r\n", true},
        {"keys between carriage returns alone", "TipOfDay=0\rLaptimerTiber=1\r", true},
        {"4 KB of bytes without a NUL", noise, true},
        {"a section after lines of noise", noise + "\r\n[Setup]\r\nTipOfDay=0\r\n", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir dir;
        const QString path = dir.filePath(MainSettingsFileName);
        {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            ASSERT_EQ(file.write(c.bytes), c.bytes.size());
        }
        QString refusal;
        // The second argument receives the reason for a refusal and stays empty when the file is
        // read.
        const TrelvikSettings read = LoadSettingsFile(path, &refusal);
        // RefusedSettingsFiles lists each refused file in the folder with its reason.
        const QList<std::pair<QString, QString>> named = RefusedSettingsFiles(dir.path());
        TrelvikSettings edited;
        edited.m_SelectedLayout = QStringLiteral("Racing");
        QString error;
        if (c.refused) {
            EXPECT_EQ(refusal, "it holds no section, so it is no INI text");
            ASSERT_EQ(named.size(), 1);
            EXPECT_EQ(named[0].first, path);
            EXPECT_TRUE(read == TrelvikSettings());
            EXPECT_TRUE(ReadShowSplash(path));
            // The save refuses a refused file and leaves its bytes exactly as they were.
            EXPECT_FALSE(SaveSettingsFile(path, edited, &error));
            EXPECT_EQ(ReadAll(path), c.bytes);
        } else {
            EXPECT_TRUE(refusal.isEmpty()) << refusal.toStdString();
            EXPECT_TRUE(named.isEmpty());
            EXPECT_TRUE(SaveSettingsFile(path, edited, &error)) << error.toStdString();
            EXPECT_EQ(LoadSettingsFile(path).m_SelectedLayout, "Racing");
        }
    }
    // The cut file keeps what it held.
    QTemporaryDir dir;
    const QString path = dir.filePath(MainSettingsFileName);
    QFile cut(path);
    ASSERT_TRUE(cut.open(QIODevice::WriteOnly));
    // The trailing "Quick" has no "=" and no line end; the two complete keys before it must still
    // be read.
    cut.write("[Setup]\r\nTipOfDay=0\r\nLaptimerTiber=1\r\nQuick");
    cut.close();
    EXPECT_FALSE(LoadSettingsFile(path).m_TipEnable);
    EXPECT_TRUE(LoadSettingsFile(path).m_LaptimerTiber);
}

TEST(LanguageSettings, CodesAndDefault)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("Sprog.ini");
    // A missing Sprog.ini gives the code "EN".
    EXPECT_EQ(ReadLanguageCode(path), "EN");
    ASSERT_TRUE(WriteLanguageCode(path, "DE"));
    EXPECT_EQ(ReadLanguageCode(path), "DE");
    // The written file is exactly one section and one key, each ended by CR LF.
    EXPECT_EQ(ReadAll(path), QByteArray("[Sprog]\r\nValg=DE\r\n")); // as Windows writes it

    struct Case
    {
        const char* code;
        const char* extension; // nullptr: no language
        const char* command;
    };
    // English maps to the extension "NTV". Codes are case-sensitive, so "en" has no language; "FR"
    // and the empty code have none either.
    const Case cases[] = {{"EN", "NTV", "EnglishToolBtn"}, {"DK", "DAN", "DanishToolBtn"},
                          {"DE", "DE", "GermanToolBtn"},   {"ITA", "ITA", "ItalianToolBtn"},
                          {"FR", nullptr, nullptr},        {"en", nullptr, nullptr},
                          {"", nullptr, nullptr}};
    for (const Case& c : cases) {
        const auto language = LanguageForCode(c.code);
        ASSERT_EQ(language.has_value(), c.extension != nullptr) << c.code;
        if (language) {
            EXPECT_EQ(language->m_Extension, c.extension);
            EXPECT_EQ(language->m_Command, c.command);
        }
    }
}

} // namespace
