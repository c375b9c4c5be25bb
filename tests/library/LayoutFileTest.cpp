// Layout files: every key written and read back, defaults, maximised windows, both spellings of the autoscale key,
// values kept within their fields, the description, and files too large to be a layout.
#include "library/layout/LayoutFile.h"
#include "library/layout/LayoutBars.h"
#include "library/layout/LayoutSave.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QRect>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// `text` in UTF-16 behind its byte order mark, as Notepad saves "Unicode".
QByteArray Utf16(const QByteArray& text, bool bigEndian = false)
{
    // The byte order mark comes first, FE FF for big-endian and FF FE for little-endian.
    QByteArray bytes = bigEndian ? QByteArray("\xFE\xFF") : QByteArray("\xFF\xFE");
    // Each byte becomes one 16-bit unit with a zero high byte, so only ASCII text comes out as the
    // same characters; "A" gives 41 00 little-endian and 00 41 big-endian.
    for (const char c : text)
        bigEndian ? bytes.append('\0').append(c) : bytes.append(c).append('\0');
    return bytes;
}


// A layout in which every value differs from its default and from the others of its kind.
ScreenLayout EveryValueSet()
{
    ScreenLayout l;
    int n = 1;
    // `next` adds 7 to n and returns the sum, so calls give 8, 15, 22, 29 and so on, and no two
    // fields share a value. A value read into the wrong field would therefore show. There are 147
    // calls below, so the largest value is 1 + 147 × 7 = 1030. That is well inside the 0 to 65535
    // range the reader keeps sizes in.
    const auto next = [&n] { return n += 7; };
    l.ColorScheme = QStringLiteral("Silver");
    // MainLeft becomes -8, which checks that a negative place reads back. The first size,
    // MainWidth = 22, stays above the smallest side of 20 that
    // ValuesOutsideTheirFieldsReadAsTheirDefaults accepts.
    l.MainLeft = -next();
    l.MainTop = next();
    l.MainWidth = next();
    l.MainHeight = next();
    l.MainState = 1;
    // Every tool window is shown, the opposite of the default Show false seen for Magnify in
    // MissingKeysReadAsTheirDefaults.
    for (LayoutToolWindow* w : {&l.Magnify, &l.TrackMap, &l.Compare, &l.DataInfo, &l.SetupCompare}) {
        w->Left = next();
        w->Top = next();
        w->Width = next();
        w->Height = next();
        w->Show = true;
    }
    l.MagnifyZoom = next();
    // The alphas 111 and 122 differ from the default 230 and from each other, so swapped keys
    // would fail the comparison.
    l.MagnifyAlpha = 111;
    l.TrackMapAlpha = 122;
    l.TrackWidth = 13;
    l.TyreButtons = {true, false, true, true};
    l.MultiGraphZoomMode = 4;
    l.MultiLeftPanelWidth = next();
    l.MultiBottomPanelHeight = next();
    l.MultiGraphShow = true;
    // The flags follow different moduli of i, so neighbouring graphs differ in several fields at
    // once. A key written under the wrong graph number would not read back equal.
    for (int i = 1; i <= LayoutGraphWindows; ++i) {
        LayoutGraphWindow& g = l.Graphs[size_t(i)];
        g.Enable = i % 2 == 0;
        // State is only 0 or 1 here, never maximised. A maximised window's place is not written,
        // so it would read as the default place instead of the values set below.
        g.State = i % 3 == 1 ? 1 : 0;
        g.Left = next();
        g.Top = next();
        g.Width = next();
        g.Height = next();
        g.Grid = i % 4;
        // ZoomMode runs from 1 to 7 and SmoothFactor from 100 to 2400, both inside the bounds
        // ExpectWithinBounds checks.
        g.ZoomMode = 1 + i % 7;
        g.XAuto = i % 3 != 0;
        g.YAuto = i % 5 != 0;
        g.SmoothEnable = i % 2 == 1;
        g.SmoothFactor = 100 * i;
        g.Accelerating = i % 4 == 0;
        g.Zeroline = i % 3 == 2;
    }
    for (int j = 1; j <= LayoutTableWindows; ++j) {
        LayoutTableWindow& t = l.Tables[size_t(j)];
        // The four next() calls run left to right, as braced lists guarantee. Only table 2 is
        // disabled, and only table 3 has state 1.
        t = {j != 2, j == 3 ? 1 : 0, next(), next(), next(), next()};
    }
    for (int k = 1; k <= LayoutChartWindows; ++k) {
        LayoutChartWindow& c = l.Charts[size_t(k)];
        c.Enable = k == 2;
        c.Left = next();
        c.Top = next();
        c.Width = next();
        c.Height = next();
        // ChartType values 31 to 33 differ from the default 24. Only chart 1 keeps Autoscale on,
        // the default, so charts 2 and 3 test the off value.
        c.ChartType = 30 + k;
        c.DataType = k;
        c.Bars = 100 * k;
        c.ShowLines = k != 1;
        c.ShowValues = k != 2;
        c.ShowAverage = k != 3;
        c.ShowMarkers = false;
        c.Accelerating = false;
        c.Autoscale = k == 1;
    }
    return l;
}

// Parses text into an IniFile with an empty path. Tests use it to compare what a written file
// holds once it is read again.
IniFile FromText(const QByteArray& text)
{
    IniFile ini{QString()};
    ini.LoadFromBytes(text);
    return ini;
}

TEST(LayoutFile, EveryKeyIsWrittenAndReadBack)
{
    const ScreenLayout written = EveryValueSet();
    IniFile ini{QString()};
    LayoutFile::WriteSetup(ini, written);
    // Going through ToBytes and back makes the check cover the text form, not just the object that
    // was written to.
    const IniFile again = FromText(ini.ToBytes());
    EXPECT_EQ(LayoutFile::ReadSetup(again), written);
    // Section "SETUP" starts with the main window and ends with the last chart window's options.
    const QStringList keys = again.ReadSection("SETUP");
    ASSERT_FALSE(keys.isEmpty());
    EXPECT_EQ(keys.mid(0, 6),
              QStringList({"ColorScheme", "MainLeft", "MainTop", "MainWidth", "MainHeight", "MainState"}));
    EXPECT_EQ(keys.back(), "Chart3Autoscale");
    // The multi-graph keys come before the graphs, and the last graph's last key comes before the
    // first table's.
    EXPECT_LT(keys.indexOf("MultiGraphShow"), keys.indexOf("Ch1Enable"));
    EXPECT_LT(keys.indexOf("Ch24Zeroline"), keys.indexOf("Tb1Enable"));
    // Each graph's fourteen keys stand together, in this order.
    EXPECT_EQ(
        keys.mid(keys.indexOf("Ch2Enable"), 14),
        QStringList({"Ch2Enable", "Ch2State", "Ch2Left", "Ch2Top", "Ch2Width", "Ch2Height", "Ch2Grid", "Ch2ZoomMode",
                     "Ch2XAuto", "Ch2YAuto", "Ch2SmoothEnable", "Ch2SmoothFactor", "Ch2Accelerating", "Ch2Zeroline"}));
}

// Spells out all 442 names. That is 6 for the main window, 7 each for Magnify and TrackMap, 5 for
// each of three tools, 8 buttons and multi-graph keys, 14 per graph, 6 per table and 15 per chart.
TEST(LayoutFile, SectionSetupHoldsEveryKeyByItsNameInItsOrder)
{
    // The names other copies of the program read: spelled out here, not built by the code under test.
    QStringList expected = {"ColorScheme", "MainLeft", "MainTop", "MainWidth", "MainHeight", "MainState"};
    // `place` appends a prefix's four place keys in the order Left, Top, Width, Height.
    const auto place = [&expected](const QString& prefix) {
        for (const char* suffix : {"Left", "Top", "Width", "Height"})
            expected.append(prefix + suffix);
    };
    place("Magnify");
    expected << "MagnifyShow"
             << "MagnifyZoom"
             << "MagnifyAlpha";
    place("TrackMap");
    expected << "TrackMapAlpha"
             << "TrackWidth"
             << "TrackMapShow";
    for (const char* tool : {"Compare", "DataInfo", "SetupCompare"}) {
        place(tool);
        expected.append(QString(tool) + "Show");
    }
    expected << "FRButton"
             << "FLButton"
             << "RRButton"
             << "RLButton"
             << "MultiGraphZoomMode"
             << "MultiLeftPanelWidth"
             << "MultiBottomPanelHeight"
             << "MultiGraphShow";
    for (int i = 1; i <= 24; ++i) {
        const QString p = QString("Ch%1").arg(i);
        expected << p + "Enable" << p + "State";
        place(p);
        for (const char* suffix :
             {"Grid", "ZoomMode", "XAuto", "YAuto", "SmoothEnable", "SmoothFactor", "Accelerating", "Zeroline"})
            expected.append(p + suffix);
    }
    for (int j = 1; j <= 3; ++j) {
        const QString p = QString("Tb%1").arg(j);
        expected << p + "Enable" << p + "State";
        place(p);
    }
    for (int k = 1; k <= 3; ++k) {
        const QString p = QString("Chart%1").arg(k);
        expected << p + "Enable" << p + "State";
        place(p);
        for (const char* suffix : {"ChartType", "DataType", "Bars", "ShowLines", "ShowValues", "ShowAverage",
                                   "ShowMarkers", "Accelerating", "Autoscale"})
            expected.append(p + suffix);
    }
    // The default layout is written. Since every window's place is expected, the check also relies
    // on no window being maximised by default.
    IniFile ini{QString()};
    LayoutFile::WriteSetup(ini, ScreenLayout());
    EXPECT_EQ(FromText(ini.ToBytes()).ReadSection("SETUP"), expected);
}

TEST(LayoutFile, MissingKeysReadAsTheirDefaults)
{
    // An empty text has no SETUP section at all, so every field takes its default.
    const ScreenLayout l = LayoutFile::ReadSetup(FromText(""));
    EXPECT_EQ(l.ColorScheme, "Blue");
    EXPECT_EQ(QRect(l.MainLeft, l.MainTop, l.MainWidth, l.MainHeight), QRect(10, 10, 900, 600));
    EXPECT_EQ(l.Magnify, (LayoutToolWindow{10, 10, 300, 300, false}));
    EXPECT_EQ(l.MagnifyZoom, 400);
    EXPECT_EQ(l.MagnifyAlpha, 230);
    EXPECT_EQ(l.TrackMapAlpha, 230);
    EXPECT_EQ(l.TrackWidth, 10);
    EXPECT_EQ(l.MultiGraphZoomMode, 2);
    EXPECT_EQ(l.MultiLeftPanelWidth, 300);
    EXPECT_EQ(l.MultiBottomPanelHeight, 20);
    const LayoutGraphWindow& g = l.Graphs[7];
    EXPECT_FALSE(g.Enable);
    // This is the same default place that a maximised window reads in
    // AMaximisedWindowHasNoPlaceAndReadsTheDefaultPlace.
    EXPECT_EQ(QRect(g.Left, g.Top, g.Width, g.Height), QRect(10, 10, 300, 300));
    EXPECT_EQ(g.ZoomMode, 1);
    EXPECT_TRUE(g.XAuto && g.YAuto);
    const LayoutChartWindow& c = l.Charts[3];
    EXPECT_EQ(c.ChartType, 24);
    EXPECT_EQ(c.DataType, 0);
    EXPECT_EQ(c.Bars, 500);
    // Every chart option flag defaults to on.
    EXPECT_TRUE(c.ShowLines && c.ShowValues && c.ShowAverage && c.ShowMarkers && c.Accelerating && c.Autoscale);
}

TEST(LayoutFile, AMaximisedWindowHasNoPlaceAndReadsTheDefaultPlace)
{
    ScreenLayout l = EveryValueSet();
    // One window of each kind is maximised: a graph, a table and a chart, each keeping the place
    // EveryValueSet gave it.
    l.Graphs[5].State = LayoutStateMaximised;
    l.Tables[1].State = LayoutStateMaximised;
    l.Charts[2].State = LayoutStateMaximised;
    IniFile ini{QString()};
    LayoutFile::WriteSetup(ini, l);
    // The writer leaves out all four place keys of each maximised window.
    for (const char* prefix : {"Ch5", "Tb1", "Chart2"})
        for (const char* what : {"Left", "Top", "Width", "Height"})
            EXPECT_FALSE(ini.ValueExists("SETUP", QLatin1String(prefix) + QLatin1String(what))) << prefix << what;
    // Graph 6 is not maximised and keeps its place keys, so the omission is made per window.
    EXPECT_TRUE(ini.ValueExists("SETUP", "Ch6Left"));
    const ScreenLayout read = LayoutFile::ReadSetup(FromText(ini.ToBytes()));
    const LayoutGraphWindow& g = read.Graphs[5];
    EXPECT_EQ(g.State, LayoutStateMaximised);
    // With no place keys, the maximised graph reads the default place 10, 10, 300, 300 instead of
    // what it held. The table and chart are sampled by Width and Left.
    EXPECT_EQ(QRect(g.Left, g.Top, g.Width, g.Height), QRect(10, 10, 300, 300));
    EXPECT_EQ(read.Tables[1].Width, 300);
    EXPECT_EQ(read.Charts[2].Left, 10);
}

TEST(LayoutFile, TheAutoscaleKeyIsFoundInEitherSpelling)
{
    // Finding the mixed-case and all-capitals spellings alike means the key is looked up in any
    // letter case.
    for (const char* key : {"Chart1Autoscale", "Chart1AutoScale", "CHART1AUTOSCALE"}) {
        const IniFile ini = FromText(QByteArray("[SETUP]\n") + key + "=0\n");
        EXPECT_FALSE(LayoutFile::ReadSetup(ini).Charts[1].Autoscale) << key;
        // Chart 2 keeps the default on, so the key reaches only the chart it names.
        EXPECT_TRUE(LayoutFile::ReadSetup(ini).Charts[2].Autoscale) << key;
    }
}

TEST(LayoutFile, ValuesOutsideTheirFieldsReadAsTheirDefaults)
{
    struct Case
    {
        const char* line;
        // `get` is a plain function pointer, which the captureless lambdas in the table convert
        // to.
        int (*get)(const ScreenLayout&);
        int expected;
    };
    // The cases mark the boundaries. Sides are kept from 20 to 65535, so 19 and 70000 read 300. A
    // place of -1200 is kept but the lowest int is not. The texts abc, 1e9 and $FFFFFF read the
    // default.
    const Case cases[] = {
        {"Ch1Width=70000", [](const ScreenLayout& l) { return l.Graphs[1].Width; }, 300},
        {"Ch1Width=65535", [](const ScreenLayout& l) { return l.Graphs[1].Width; }, 65535},
        {"Ch1Height=-4", [](const ScreenLayout& l) { return l.Graphs[1].Height; }, 300},
        {"Ch1Height=0", [](const ScreenLayout& l) { return l.Graphs[1].Height; }, 300},
        {"Ch1Height=19", [](const ScreenLayout& l) { return l.Graphs[1].Height; }, 300},
        {"Ch1Height=20", [](const ScreenLayout& l) { return l.Graphs[1].Height; }, 20},
        {"Ch2State=7", [](const ScreenLayout& l) { return l.Graphs[2].State; }, 0},
        {"Ch2State=-1", [](const ScreenLayout& l) { return l.Graphs[2].State; }, 0},
        {"Ch3Grid=9", [](const ScreenLayout& l) { return l.Graphs[3].Grid; }, 0},
        {"Ch3SmoothFactor=99999", [](const ScreenLayout& l) { return l.Graphs[3].SmoothFactor; }, 0},
        {"Ch3ZoomMode=300", [](const ScreenLayout& l) { return l.Graphs[3].ZoomMode; }, 1},
        {"Ch4Left=-2147483648", [](const ScreenLayout& l) { return l.Graphs[4].Left; }, 10},
        {"Ch4Left=-1200", [](const ScreenLayout& l) { return l.Graphs[4].Left; }, -1200},
        {"Chart1Bars=$FFFFFF", [](const ScreenLayout& l) { return l.Charts[1].Bars; }, 500},
        {"Chart1ChartType=256", [](const ScreenLayout& l) { return l.Charts[1].ChartType; }, 24},
        {"MainState=2", [](const ScreenLayout& l) { return l.MainState; }, 2},
        // Any state but 0 and 2 leaves the main window as it is, as the minimised state 1 does.
        {"MainState=3", [](const ScreenLayout& l) { return l.MainState; }, 1},
        {"MainState=-1", [](const ScreenLayout& l) { return l.MainState; }, 1},
        {"MainWidth=0", [](const ScreenLayout& l) { return l.MainWidth; }, 900},
        {"MainHeight=-600", [](const ScreenLayout& l) { return l.MainHeight; }, 600},
        {"MainTop=99999", [](const ScreenLayout& l) { return l.MainTop; }, 10},
        {"TrackMapAlpha=1000", [](const ScreenLayout& l) { return l.TrackMapAlpha; }, 230},
        {"DataInfoWidth=-300", [](const ScreenLayout& l) { return l.DataInfo.Width; }, 300},
        {"MagnifyWidth=abc", [](const ScreenLayout& l) { return l.Magnify.Width; }, 300},
        {"Tb2Width=1e9", [](const ScreenLayout& l) { return l.Tables[2].Width; }, 300},
    };
    // Each case is its own one-key SETUP section, so every other field stays at its default and
    // only the named one is compared.
    for (const Case& c : cases)
        EXPECT_EQ(c.get(LayoutFile::ReadSetup(FromText(QByteArray("[SETUP]\n") + c.line + "\n"))), c.expected)
            << c.line;
}

// Each case pairs bytes with a phrase that the error must contain beside the path.
TEST(LayoutFile, AFileThatIsNoLayoutIsRefusedToBeLoadedWithItsNameAndTheReason)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("broken.lay");
    struct Case
    {
        QByteArray bytes;
        const char* reason;
    };
    // The smallest text that loads: a Layout section with Name and Version, and a SETUP section.
    const QByteArray layout = "[Layout]\nName=race\nVersion=1.0\n[SETUP]\nMainState=2\n";
    const Case cases[] = {
        {"", "no [SETUP] section"},
        {"[Layout]\nName=race\nVersion=1.0\n", "no [SETUP] section"},
        {"[SETUP]\nMainState=2\n", "no Name and no Version"},
        {"[SETUP]\nMainState=2\n[Layout]\nName=race\n", "no Version"},
        {"[setup]\n[LAYOUT]\nversion=2\n", "no Name"},
        {layout + QByteArray(1, '\0'), "binary data"},
        // A setup template: its section matches "SETUP" (names match in any case), but it names no layout.
        {"[Setup]\nRaceNameCombo=Kart Cup\n", "no Name and no Version"},
        // UTF-16 cut in a character, or holding half a surrogate pair.
        {Utf16(layout).chopped(1), "middle of a character"},
        {Utf16(layout) + QByteArray("\x00\xDC", 2), "half a surrogate pair"},
        {Utf16(QByteArray(layout).append('\0')), "binary data"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes.toStdString());
        ASSERT_TRUE(WriteFileBytes(path, c.bytes));
        QString error;
        EXPECT_FALSE(LayoutFile::OpenToLoad(path, &error).has_value());
        EXPECT_TRUE(error.contains(path)) << error.toStdString();
        EXPECT_TRUE(error.contains(QLatin1String(c.reason))) << error.toStdString();
        // Problem gives the same message as OpenToLoad for the same file, so either can explain a
        // refusal.
        EXPECT_EQ(LayoutFile::Problem(path), error);
    }
    QString error;
    // A missing file is refused for loading, whereas Open takes it as empty (see
    // AFileTooLargeToBeALayoutIsRefused).
    EXPECT_FALSE(LayoutFile::OpenToLoad(dir.filePath("missing.lay"), &error).has_value());
    EXPECT_TRUE(error.contains("does not exist"));
    // The layout as its own text, in UTF-16 of either byte order and with old Macintosh line ends alike.
    for (const QByteArray& form : {layout, Utf16(layout), Utf16(layout, true), QByteArray(layout).replace('\n', '\r')}) {
        ASSERT_TRUE(WriteFileBytes(path, form));
        const std::optional<IniFile> ini = LayoutFile::OpenToLoad(path);
        ASSERT_TRUE(ini.has_value());
        EXPECT_EQ(LayoutFile::ReadSetup(*ini).MainState, 2);
        EXPECT_EQ(LayoutFile::Problem(path), QString());
    }
    // Damaged UTF-16 is not saved over either: the layout file is kept as it is.
    const QByteArray cut = Utf16(layout).chopped(1);
    ASSERT_TRUE(WriteFileBytes(path, cut));
    // Open refuses the cut UTF-16 text too, not just OpenToLoad, and its error names both the file
    // and the reason.
    EXPECT_FALSE(LayoutFile::Open(path, &error).has_value());
    EXPECT_TRUE(error.contains(path) && error.contains("middle of a character")) << error.toStdString();
}

TEST(LayoutFile, DescriptionLinesRoundTripAndAnEmptiedMemoHasNone)
{
    IniFile ini{QString()};
    LayoutInfo info{"Race", "2.1", {"first", "", "third"}};
    // The empty middle line must survive the round trip as its own line.
    LayoutFile::WriteInfo(ini, info);
    EXPECT_EQ(LayoutFile::ReadInfo(FromText(ini.ToBytes())), info);
    // Emptied: "MemoCount" 0 and the earlier lines' keys gone.
    LayoutFile::WriteInfo(ini, LayoutInfo{"Race", "2.2", {}});
    EXPECT_EQ(ini.ReadInteger("Layout", "MemoCount", -1), 0);
    EXPECT_FALSE(ini.ValueExists("Layout", "Description0"));
    EXPECT_FALSE(ini.ValueExists("Layout", "Description2"));
    EXPECT_TRUE(LayoutFile::ReadInfo(ini).Description.isEmpty());
    // Without "MemoCount" one line is read; the version's default is the caller's.
    const LayoutInfo bare = LayoutFile::ReadInfo(FromText("[Layout]\nName=x\n"), "1.0.0");
    EXPECT_EQ(bare.Description, QStringList({""}));
    EXPECT_EQ(bare.Version, "1.0.0");
    // A damaged count reads no more lines than a layout may have.
    EXPECT_EQ(LayoutFile::ReadInfo(FromText("[Layout]\nMemoCount=2000000000\n")).Description.size(),
              LayoutFile::kMaxDescriptionLines);
    // A negative count reads no lines.
    EXPECT_TRUE(LayoutFile::ReadInfo(FromText("[Layout]\nMemoCount=-3\n")).Description.isEmpty());
}

TEST(LayoutFile, AFileTooLargeToBeALayoutIsRefused)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("big.lay");
    // The semicolons alone fill kMaxFileSize bytes, so with the header in front the file is past
    // the limit.
    ASSERT_TRUE(WriteFileBytes(path, "[SETUP]\nColorScheme=Black\n" + QByteArray(LayoutFile::kMaxFileSize, ';')));
    QString error;
    EXPECT_FALSE(LayoutFile::Open(path, &error).has_value());
    EXPECT_TRUE(error.contains("too large"));
    // A missing file opens empty (it is about to be written).
    EXPECT_TRUE(LayoutFile::Open(dir.filePath("new.lay")).has_value());
}

TEST(LayoutSave, WritingKeepsKeysOfOtherNamesAndRefusesUnsafeNames)
{
    QTemporaryDir dir;
    // The keys Owner and Extra are not layout keys, and the save must keep them beside the ones it
    // writes.
    ASSERT_TRUE(WriteFileBytes(dir.filePath("Race.lay"), "[Layout]\nName=Race\nOwner=me\n[SETUP]\nExtra=1\n"));
    const ScreenLayout l = EveryValueSet();
    // A null info is accepted here; Owner still reads back after the save.
    ASSERT_TRUE(LayoutSave::WriteLayout(dir.path(), "Race", nullptr, l));
    std::optional<IniFile> ini = LayoutFile::Open(dir.filePath("Race.lay"));
    ASSERT_TRUE(ini);
    EXPECT_EQ(ini->ReadString("Layout", "Owner", ""), "me");
    EXPECT_EQ(ini->ReadString("SETUP", "Extra", ""), "1");
    EXPECT_EQ(LayoutFile::ReadSetup(*ini), l);
    // The refused names are an empty one, one that climbs out of the folder, one with each path
    // separator and one holding a tab. Each must fail with a message.
    for (const char* name : {"", "../Race", "a/b", "a\\b", "tab\there"}) {
        QString error;
        EXPECT_FALSE(LayoutSave::WriteLayout(dir.path(), QString::fromUtf8(name), nullptr, l, &error)) << name;
        EXPECT_FALSE(error.isEmpty());
    }
    // A layout file that cannot be replaced (a folder stands in its place) is a failure, said so.
    ASSERT_TRUE(QDir(dir.path()).mkdir("Blocked.lay"));
    QString error;
    EXPECT_FALSE(LayoutSave::WriteLayout(dir.path(), "Blocked", nullptr, l, &error));
    EXPECT_FALSE(error.isEmpty());
}

TEST(LayoutSave, SavingOverAFileThatHoldsBinaryDataGivesALayoutThatLoads)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("Race.lay");
    // The noise holds a control byte, four NULs and a 0xFF byte before a SETUP section. Problem
    // reports that as not loadable.
    QByteArray noise = "junk\x01";
    noise += QByteArray(4, '\0');
    noise += "\xFF[SETUP]\nCh1Enable=1\n";
    ASSERT_TRUE(WriteFileBytes(path, noise));
    ASSERT_FALSE(LayoutFile::Problem(path).isEmpty());
    const ScreenLayout l = EveryValueSet();
    const LayoutInfo info{"Race", "2", {"wet"}};
    // The save must give a loadable file both with an info and with none.
    for (const LayoutInfo* given : {&info, static_cast<const LayoutInfo*>(nullptr)}) {
        // The noise is written again each round, so the second save also starts from a damaged
        // file and not from the first save's result.
        ASSERT_TRUE(WriteFileBytes(path, noise));
        ASSERT_TRUE(LayoutSave::WriteLayout(dir.path(), "Race", given, l));
        EXPECT_EQ(LayoutFile::Problem(path), QString());
        QString error;
        const std::optional<IniFile> ini = LayoutFile::OpenToLoad(path, &error);
        ASSERT_TRUE(ini) << error.toStdString();
        EXPECT_EQ(LayoutFile::ReadSetup(*ini), l);
    }
}

// A save over a file the layout loader refuses for what it holds writes the layout whole, as into a new file: merged
// into a web page's lines it would still be refused at its next load (and grow at every save). A layout text that
// only lacks "Name" or "Version" keeps its lines (see WritingKeepsKeysOfOtherNamesAndRefusesUnsafeNames).
TEST(LayoutSave, SavingOverAFileThatIsNoLayoutWritesTheLayoutWhole)
{
    QTemporaryDir dir;
    const ScreenLayout l = EveryValueSet();
    const LayoutInfo info{"Race", "2", {"wet"}};
    // "Fresh" is saved into an empty folder. Its bytes are what a save over any refused file must
    // give.
    ASSERT_TRUE(LayoutSave::WriteLayout(dir.path(), "Fresh", &info, l));
    const QByteArray whole = ReadFileBytes(dir.filePath("Fresh.lay"));
    // These are three different refusals: an HTML page holding a Layout section, UTF-16 text cut
    // inside a character, and a file past kMaxFileSize.
    const QByteArray cases[] = {
        "<!DOCTYPE html>\r\n<html><body>\r\n<p>Ch1Enable=1</p>\r\n[Layout]\r\nName=web\r\nOwner=me\r\n"
        "</body></html>\r\n",
        Utf16CutInACharacter("[Layout]\r\nName=Race\r\nVersion=1\r\n[SETUP]\r\nCh1Enable=1\r\n"),
        "[SETUP]\nColorScheme=Black\n" + QByteArray(LayoutFile::kMaxFileSize, ';'),
    };
    const QString path = dir.filePath("Race.lay");
    for (const QByteArray& bytes : cases) {
        SCOPED_TRACE(bytes.left(30).toStdString());
        ASSERT_TRUE(WriteFileBytes(path, bytes));
        ASSERT_FALSE(LayoutFile::Problem(path).isEmpty());
        QString error;
        ASSERT_TRUE(LayoutSave::WriteLayout(dir.path(), "Race", &info, l, &error)) << error.toStdString();
        // The file is byte-equal to the fresh one, so nothing of the old content is merged in, not
        // even the Owner key.
        EXPECT_EQ(ReadFileBytes(path), whole);
        const std::optional<IniFile> ini = LayoutFile::OpenToLoad(path, &error);
        ASSERT_TRUE(ini) << error.toStdString();
        EXPECT_EQ(LayoutFile::ReadSetup(*ini), l);
        EXPECT_EQ(LayoutFile::ReadInfo(*ini), info);
    }
}

// The bar state goes through the text form and back unchanged.
TEST(LayoutBars, TheBarsStateRoundTrips)
{
    const LayoutBarState bars{true, false, false, false, "Appearance"};
    IniFile ini{QString()};
    LayoutBars::Write(ini, bars);
    EXPECT_EQ(LayoutBars::Read(FromText(ini.ToBytes())), bars);
    // An empty text reads the default bar state.
    EXPECT_EQ(LayoutBars::Read(FromText("")), LayoutBarState{});
}

} // namespace
