// Tests of the split point wizard's logic: placing, sorting and deleting points, the active set, the list lines, the pages, a whole run.
#include "LinkTestDoubles.h"
#include "LinkTestImage.h"
#include "link/SplitWizardPages.h"
#include "link/SplitWizardPoints.h"
#include "model/lapfile/LapFile.h"
#include "support/FakeClock.h"
#include "support/FakeTransferClock.h"
#include "support/SimulatedLaptimer.h"
#include "support/ScopedMessages.h"
#include "support/StatusRecorder.h"

#include <QTemporaryDir>

#include <cmath>
#include <gtest/gtest.h>

namespace {

using Slots = std::array<uint16_t, 8>;
// E fills every unused distance slot in these tests. Each list of eight keeps its points first and
// E in every slot after them.
constexpr uint16_t E = 0xFFFF;

// Sets only the split count and the eight stored meter slots. The count may exceed eight (12 and
// 255 are used below) so that clamping to the buffer size can be checked.
TLapFile LapFileWithSplits(uint8_t count, Slots meters)
{
    TLapFile lapFile;
    lapFile.m_SplitCount = count;
    lapFile.m_SplitMeter = meters;
    return lapFile;
}

// Every non-empty point list ends with an empty line and then this line. That is why a list of n
// points has n + 2 lines.
const QString Closing = QStringLiteral("<FONT color=\"clBlue\">all points are distances from the finish line</FONT>");

// Show takes only the first `count` slots of the lap file and sorts them. With count 3 and slots
// {853, 284, 569, ...}, the buffer becomes {284, 569, 853, E, ...}. Counts of 12 and 255 are
// capped at all eight slots.
TEST(SplitWizardPoints, ShownFromSlotOnesLapFile)
{
    struct Case
    {
        uint8_t count;
        uint8_t points;
    };
    for (const Case c : {Case{3, 3}, Case{0, 0}, Case{8, 8}, Case{12, 8}, Case{255, 8}}) {
        SCOPED_TRACE(int(c.count));
        const TLapFile lapFile = LapFileWithSplits(c.count, {853, 284, 569, 1000, 1100, 1200, 1300, 1400});
        SplitWizardPoints points;
        // Starting from 2 shows that Show replaces the old count rather than keeping or adding to
        // it.
        points.fManualSplitNo = 2; // left from an earlier showing
        points.Show(&lapFile);
        EXPECT_TRUE(points.HasLapFile());
        EXPECT_EQ(points.fManualSplitNo, c.points);
        Slots expected{E, E, E, E, E, E, E, E};
        const Slots stored{284, 569, 853, 1000, 1100, 1200, 1300, 1400}; // sorted
        const Slots firstThree{284, 569, 853, E, E, E, E, E};
        if (c.points == 3)
            expected = firstThree;
        else if (c.points == 8)
            expected = stored;
        EXPECT_EQ(points.fManualSplitBuf, expected);
        // Even with no points, SplitListLines gives the empty line and the closing line, so a
        // count of 0 yields 2 lines.
        EXPECT_EQ(points.SplitListLines().size(), c.points + 2);
    }
}

// Without a lap file nothing is placed, so the active set has a count of 0 and all eight slots are
// E.
TEST(SplitWizardPoints, WithoutALapFileTheEndMarkIsEmpty)
{
    SplitWizardPoints points;
    points.Show(nullptr);
    EXPECT_FALSE(points.HasLapFile());
    EXPECT_EQ(points.fManualSplitNo, 0);
    const SplitPointSet set = points.ActiveSet();
    EXPECT_EQ(set.count, 0);
    EXPECT_EQ(set.distances, (Slots{E, E, E, E, E, E, E, E}));
    // So writing it sends a count of 0 and 0xFFFF as the list's end.
    const std::vector<LaptimerCommand> commands = SplitPointWriteCommands(set);
    // Indexes 3 and 4 write the two bytes at 0x7E4A and 0x7E4B. The run test below reads 0x7E4A
    // back as the first split word, so here that first word becomes 0xFFFF.
    ASSERT_EQ(commands.size(), 6u);
    EXPECT_EQ(commands[3], LaptimerSetupByteWriteCommand(0x7E4A, 0xFF));
    EXPECT_EQ(commands[4], LaptimerSetupByteWriteCommand(0x7E4B, 0xFF));
}

// The buffer holds at most eight points. A ninth point makes AddPoint return false and is dropped,
// even though 50 would sort before every stored point.
TEST(SplitWizardPoints, PlacedPointsAreSortedAndANinthIsIgnored)
{
    SplitWizardPoints points;
    points.Show(nullptr);
    EXPECT_TRUE(points.AddPoint(300));
    points.UpdateSplitList();
    EXPECT_TRUE(points.AddPoint(100.4));
    points.UpdateSplitList();
    EXPECT_EQ(points.fManualSplitBuf, (Slots{100, 300, E, E, E, E, E, E}));
    EXPECT_EQ(points.SplitListLines(),
              (QStringList{"<B>Split 1:</B>       100 m", "<B>Split 2:</B>       300 m", QString(), Closing}));
    for (int i = 3; i <= 8; ++i)
        EXPECT_TRUE(points.AddPoint(1000 + i));
    EXPECT_FALSE(points.AddPoint(50));
    points.UpdateSplitList();
    EXPECT_EQ(points.fManualSplitNo, 8);
    EXPECT_EQ(points.fManualSplitBuf, (Slots{100, 300, 1003, 1004, 1005, 1006, 1007, 1008}));
}

// A split's line is built in one step, so whatever the language's text holds ("%2", "%1" twice) stays as it is and the
// distance is shown once, after it.
TEST(SplitWizardPoints, ASplitLineShowsTheLanguagesTextAsItIsAndTheDistanceOnce)
{
    struct Case
    {
        const char* translation;
        const char* line;
    };
    // "%2" is left unreplaced. A "%1" that appears twice becomes the split number both times. The
    // distance still appears once, at the end.
    const Case cases[] = {
        {"Zwischenzeit %1:", "<B>Zwischenzeit 1:</B>       285 m"},
        {"Split %1 (%2):", "<B>Split 1 (%2):</B>       285 m"},
        {"%1. Split %1:", "<B>1. Split 1:</B>       285 m"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.translation);
        // The text for "Split %1:" is swapped in before the points are shown, so SplitListLines
        // builds its first line from the translation.
        const ScopedMessages language({{"Split %1:", QString::fromUtf8(c.translation)}});
        SplitWizardPoints points;
        points.Show(nullptr);
        ASSERT_TRUE(points.AddPoint(285));
        EXPECT_EQ(points.SplitListLines().value(0).toStdString(), c.line);
    }
}

TEST(SplitWizardPoints, PositionsRoundToWholeMetresWithinTheWordRange)
{
    struct Case
    {
        double x;
        bool taken;
        uint16_t metres;
    };
    // Positions round half to even (12.5 gives 12, 13.5 gives 14). They are clamped to 0 through
    // 65534, so 65535 and 70000 both give 65534 and E can never be a stored point. NaN is refused,
    // while -infinity clamps to 0.
    const Case cases[] = {
        {12.4, true, 12},       {12.5, true, 12},         {13.5, true, 14}, // halves to even
        {-40.0, true, 0},       {70000.0, true, 65534},   {65535.0, true, 65534},
        {65534.4, true, 65534}, {std::nan(""), false, 0}, {-INFINITY, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        SplitWizardPoints points;
        points.Show(nullptr);
        EXPECT_EQ(points.AddPoint(c.x), c.taken);
        EXPECT_EQ(points.fManualSplitNo, c.taken ? 1 : 0);
        if (c.taken)
            EXPECT_EQ(points.fManualSplitBuf[0], c.metres);
        // A dragged point takes the same rules.
        ASSERT_TRUE(points.AddPoint(5));
        // fManualSplitNo is the number of the newest point, so MovePoint moves the 5 just added.
        // That number is 2 when c.x was taken and 1 when it was refused.
        EXPECT_EQ(points.MovePoint(points.fManualSplitNo, c.x), c.taken);
    }
}

TEST(SplitWizardPoints, DeleteMovesTheLaterPointsDown)
{
    struct Case
    {
        int n;
        uint8_t count;
        Slots left;
    };
    // Point numbers start at 1 and the slots after the removed point shift down one. For example,
    // deleting 1 from {100, 200, 300} leaves {200, 300, E, ...}. A number above the count removes
    // the last point, and 0 removes nothing.
    const Case cases[] = {
        {2, 2, {100, 300, E, E, E, E, E, E}},   {1, 2, {200, 300, E, E, E, E, E, E}},
        {3, 2, {100, 200, E, E, E, E, E, E}},   {7, 2, {100, 200, E, E, E, E, E, E}}, // above the count: the last one
        {0, 3, {100, 200, 300, E, E, E, E, E}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.n);
        // Each case starts again from the same three points, so the deletions do not add up across
        // cases.
        const TLapFile lapFile = LapFileWithSplits(3, {100, 200, 300, E, E, E, E, E});
        SplitWizardPoints points;
        points.Show(&lapFile);
        points.DelSplit(c.n);
        EXPECT_EQ(points.fManualSplitNo, c.count);
        EXPECT_EQ(points.fManualSplitBuf, c.left);
    }
    SplitWizardPoints none;
    none.Show(nullptr);
    // Deleting from an empty buffer leaves the count at 0 and the slots empty.
    none.DelSplit(1);
    EXPECT_EQ(none.fManualSplitNo, 0);
    EXPECT_EQ(none.fManualSplitBuf, (Slots{E, E, E, E, E, E, E, E}));

    const TLapFile lapFile = LapFileWithSplits(4, {1, 2, 3, 4, E, E, E, E});
    SplitWizardPoints all;
    all.Show(&lapFile);
    // DeleteAll clears both the count and all eight slots, whatever was placed before.
    all.DeleteAll();
    EXPECT_EQ(all.fManualSplitNo, 0);
    EXPECT_EQ(all.fManualSplitBuf, (Slots{E, E, E, E, E, E, E, E}));
}

// The placed points are saved and written until a split point file is loaded; entering the
// Save page makes them active again. The active set always ends with empty slots.
TEST(SplitWizardPoints, ManualSplitsActiveChoosesTheSet)
{
    // The placed points are sorted from the lap file, giving {100, 400}.
    const TLapFile lapFile = LapFileWithSplits(2, {400, 100, E, E, E, E, E, E});
    SplitWizardPoints points;
    points.Show(&lapFile);
    SplitPointSet placed;
    placed.count = 2;
    placed.distances = {100, 400, E, E, E, E, E, E};
    EXPECT_EQ(points.ActiveSet(), placed);

    SplitPointSet file;
    file.count = 3;
    file.distances = {900, 300, 600, 5, 7, E, E, E}; // stray words after the count
    // LoadFile sorts the loaded points and turns the words after the count into E. The stray 5 and
    // 7 are gone from `loaded`, and ManualSplitsActive becomes false.
    points.LoadFile(file);
    EXPECT_FALSE(points.ManualSplitsActive);
    SplitPointSet loaded;
    loaded.count = 3;
    loaded.distances = {300, 600, 900, E, E, E, E, E};
    EXPECT_EQ(points.ActiveSet(), loaded);
    // The bytes built for a split point file are checked against a fixed image of this loaded set.
    EXPECT_EQ(SplitPointFileBytes(points.ActiveSet()),
              QByteArray::fromHex("03002c0158028403ffffffffffffffffffff0300030003000300030003000300"));

    points.EnterSavePage();
    EXPECT_EQ(points.ActiveSet(), placed);
    // EnterSavePage switches back to the placed points without clearing the loaded set.
    EXPECT_EQ(points.fFileSplitNo, 3); // the loaded set is kept
}

TEST(SplitWizardPoints, ListLines)
{
    const TLapFile lapFile = LapFileWithSplits(2, {284, 1569, E, E, E, E, E, E});
    SplitWizardPoints points;
    points.Show(&lapFile);
    // The wizard lists use green text and "meters", with the number right-aligned in seven
    // characters: "    284" and "   1569".
    const QString first = QStringLiteral("<B>Split point no. 1:</B>   <FONT color=\"clGreen\">    284 meters</FONT>");
    const QString second = QStringLiteral("<B>Split point no. 2:</B>   <FONT color=\"clGreen\">   1569 meters</FONT>");
    EXPECT_EQ(points.NewListPlaced(false), (QStringList{first, second, QString(), Closing}));
    EXPECT_EQ(points.NewListActive(), (QStringList{first, second, QString(), Closing}));
    points.DeleteAll();
    // The flag decides whether an empty set still gets the empty and closing lines. With false the
    // list is empty; with true it has just those two lines.
    EXPECT_EQ(points.NewListPlaced(false), QStringList());
    EXPECT_EQ(points.NewListPlaced(true), (QStringList{QString(), Closing}));

    SplitPointSet timerSet;
    timerSet.count = 1;
    timerSet.distances = {77, 5, 5, 5, 5, 5, 5, 5};
    // OldListTimer lists only `count` points, so the 5s after the first slot do not appear.
    EXPECT_EQ(
        SplitWizardPoints::OldListTimer(timerSet),
        (QStringList{"<B>Split point no. 1:</B>   <FONT color=\"clGreen\">     77 meters</FONT>", QString(), Closing}));
    EXPECT_EQ(SplitWizardPoints::OldListNotFound(), QStringList{"<FONT color=\"clRED\">Laptimer NOT found!</FONT>"});
    EXPECT_EQ(SplitWizardPoints::OldListNoResponse(),
              QStringList{"<FONT color=\"clRED\">No response from Laptimer!<br>Please check if it is turned on.<br>"
                          "Otherwise, try to power off and on again!</FONT>"});
}

// The save page's answers when no timer answers are read by a user of any language: they come in the interface
// language, still in red.
TEST(SplitWizardPoints, TheTimersAbsenceIsToldInTheInterfaceLanguage)
{
    // Both fixed texts are swapped for Danish. The red font wrapper stays around the translated
    // text.
    const ScopedMessages danish(
        {{"Laptimer NOT found!", "Laptimer IKKE fundet!"},
         {"No response from Laptimer!<br>Please check if it is turned on.<br>Otherwise, try to power off and on again!",
          "Intet svar fra laptimeren!<br>Kontroller, at den er t\u00e6ndt.<br>Ellers sluk den, og t\u00e6nd den igen!"}});
    EXPECT_EQ(SplitWizardPoints::OldListNotFound(), QStringList{"<FONT color=\"clRED\">Laptimer IKKE fundet!</FONT>"});
    EXPECT_EQ(SplitWizardPoints::OldListNoResponse(),
              QStringList{QString::fromUtf8("<FONT color=\"clRED\">Intet svar fra laptimeren!<br>Kontroller, at den er "
                                            "t\u00e6ndt.<br>Ellers sluk den, og t\u00e6nd den igen!</FONT>")});
}

TEST(SplitWizardPages, PagesAndButtons)
{
    const TLapFile lapFile = LapFileWithSplits(1, {500, E, E, E, E, E, E, E});
    SplitWizardPoints points;
    points.Show(&lapFile);
    // The pages read and change the points object they are given. Later calls to points.LoadFile
    // therefore show up in the pages' lists.
    SplitWizardPages pages(points);
    pages.Show();
    EXPECT_EQ(pages.Page(), SplitWizardPage::Welcome);
    EXPECT_FALSE(pages.backVisible);
    EXPECT_TRUE(pages.nextEnabled);
    EXPECT_EQ(pages.lap, 2);

    EXPECT_EQ(pages.Next(), SplitWizardPages::NextResult::Moved);
    EXPECT_EQ(pages.Page(), SplitWizardPage::SelectLap);
    EXPECT_TRUE(pages.backVisible);
    pages.Next();
    EXPECT_EQ(pages.Page(), SplitWizardPage::SetPoints);
    pages.Next();
    EXPECT_EQ(pages.Page(), SplitWizardPage::Save);
    EXPECT_FALSE(pages.nextEnabled); // until the timer is read
    EXPECT_EQ(pages.nextCaption, QStringLiteral("Next"));
    // On the Save page newList holds the one placed point, the empty line and the closing line.
    EXPECT_EQ(pages.newList.size(), 3);
    EXPECT_TRUE(pages.oldList.isEmpty());

    // A cancelled open still fills newList from the last loaded set, which here is empty. Back
    // stays enabled.
    pages.FileLoaded(false); // the open dialog cancelled: the last loaded points (none) are listed
    EXPECT_EQ(pages.newList, (QStringList{QString(), Closing}));
    EXPECT_TRUE(pages.backEnabled);

    SplitReadResult read;
    read.outcome = SplitReadResult::Outcome::NoResponse;
    // With no answer from the timer, Next stays disabled and oldList shows the red no-response
    // text.
    pages.TimerRead(read);
    EXPECT_FALSE(pages.nextEnabled);
    EXPECT_EQ(pages.oldList, SplitWizardPoints::OldListNoResponse());

    read.outcome = SplitReadResult::Outcome::Received;
    // A received 512-byte setup enables Next. Byte 0x104 set to 0x82 turns on magnetWarning, and
    // oldList gets two point lines plus the empty and closing lines.
    read.setup.assign(512, 0xFF);
    read.setup[0x104] = 0x82; // the timer splits at its magnets
    pages.TimerRead(read);
    EXPECT_TRUE(pages.nextEnabled);
    EXPECT_TRUE(pages.magnetWarning);
    EXPECT_EQ(pages.oldList.size(), 2 + 2);
    EXPECT_EQ(pages.Next(), SplitWizardPages::NextResult::Moved);
    EXPECT_EQ(pages.Page(), SplitWizardPage::Update);
    EXPECT_EQ(pages.nextCaption, QStringLiteral("Finish"));
    // On the Update page Next reports Finish instead of moving, and the caption reads "Finish".
    EXPECT_EQ(pages.Next(), SplitWizardPages::NextResult::Finish);

    // Going back to Save disables Next and restores the "Next" caption, as on the first entry.
    pages.Back();
    EXPECT_EQ(pages.Page(), SplitWizardPage::Save);
    EXPECT_FALSE(pages.nextEnabled);
    EXPECT_EQ(pages.nextCaption, QStringLiteral("Next"));
}

// Without a lap file the wizard opens on Save with Back hidden. The three lap-based tabs are
// disabled, and selecting one leaves the page where it is.
TEST(SplitWizardPages, WithoutALapFileOnlyTheTransferPagesOpen)
{
    SplitWizardPoints points;
    points.Show(nullptr);
    SplitWizardPages pages(points);
    pages.Show();
    EXPECT_EQ(pages.Page(), SplitWizardPage::Save);
    EXPECT_FALSE(pages.TabEnabled(SplitWizardPage::Welcome));
    EXPECT_FALSE(pages.TabEnabled(SplitWizardPage::SelectLap));
    EXPECT_FALSE(pages.TabEnabled(SplitWizardPage::SetPoints));
    EXPECT_TRUE(pages.TabEnabled(SplitWizardPage::Update));
    EXPECT_FALSE(pages.backVisible);
    EXPECT_FALSE(pages.nextEnabled);
    pages.SelectPage(SplitWizardPage::SetPoints);
    EXPECT_EQ(pages.Page(), SplitWizardPage::Save);

    SplitPointSet file;
    file.count = 2;
    file.distances = {250, 750, E, E, E, E, E, E};
    points.LoadFile(file);
    // A successful load disables Back. newList shows both loaded points plus two lines, and the
    // active set is now the file's set.
    pages.FileLoaded(true);
    EXPECT_FALSE(pages.backEnabled);
    EXPECT_EQ(pages.newList.size(), 4);
    EXPECT_EQ(points.ActiveSet(), file);
}

// A wizard closed on the Update page, or after a file load disabled Back, opens again with a
// "Next" button and a Back that works; "Finish" shows on the Update page only, however it is reached.
TEST(SplitWizardPages, ShowingAgainStartsWithNextAndAWorkingBack)
{
    const TLapFile lapFile = LapFileWithSplits(1, {500, E, E, E, E, E, E, E});
    SplitWizardPoints points;
    points.Show(&lapFile);
    SplitWizardPages pages(points);
    pages.Show();
    pages.Next();
    pages.Next();
    pages.Next();
    ASSERT_EQ(pages.Page(), SplitWizardPage::Save);
    SplitPointSet file;
    file.count = 1;
    file.distances = {250, E, E, E, E, E, E, E};
    points.LoadFile(file);
    pages.FileLoaded(true);
    ASSERT_FALSE(pages.backEnabled);
    SplitReadResult read;
    read.outcome = SplitReadResult::Outcome::Received;
    // An all-zero setup still counts as received, so Next is enabled and the move to Update
    // succeeds.
    read.setup.assign(512, 0);
    pages.TimerRead(read);
    ASSERT_EQ(pages.Next(), SplitWizardPages::NextResult::Moved);
    ASSERT_EQ(pages.nextCaption, QStringLiteral("Finish"));

    // Tabs jump from the Update page straight to the first pages.
    for (const SplitWizardPage page :
         {SplitWizardPage::Welcome, SplitWizardPage::SelectLap, SplitWizardPage::SetPoints}) {
        pages.SelectPage(SplitWizardPage::Update);
        ASSERT_EQ(pages.nextCaption, QStringLiteral("Finish"));
        // Selecting an earlier tab from Update puts the caption back to "Next", and Next then
        // moves on from that page.
        pages.SelectPage(page);
        EXPECT_EQ(pages.nextCaption, QStringLiteral("Next")) << int(page);
        EXPECT_EQ(pages.Next(), SplitWizardPages::NextResult::Moved) << int(page);
    }

    // Cancelled on the Update page, then shown again.
    pages.SelectPage(SplitWizardPage::Update);
    points.Show(&lapFile);
    // Showing again resets the page to Welcome and the caption to "Next". It also re-enables Back,
    // which the earlier file load had disabled.
    pages.Show();
    EXPECT_EQ(pages.Page(), SplitWizardPage::Welcome);
    EXPECT_EQ(pages.nextCaption, QStringLiteral("Next"));
    EXPECT_TRUE(pages.backEnabled);
    pages.Next();
    EXPECT_TRUE(pages.backVisible);
    EXPECT_TRUE(pages.backEnabled);
}

// The whole wizard against the simulated timer: points from slot 1's lap file, one more
// placed, the timer read, "Finish" writes the sorted set.
TEST(SplitWizardRun, PlacedPointsEndUpInTheTimer)
{
    QTemporaryDir dir;
    FakeClock clock;
    // Everything with time or storage in this run is a test double: the clock, the timeout timer,
    // the transfer clock and a scratch folder in a temporary directory. The simulated timer starts
    // from a prepared link test image.
    FakeTimer timeoutTimer(clock, 0);
    UsbTimeout usbTimeout(timeoutTimer);
    FakeTransferClock tclock(clock);
    SimulatedLaptimer timer(MakeLinkTestImage(98304));
    timer.SetTime(&tclock);
    LaptimerLink link(timer);
    FolderScratchStore store(dir.path());
    RecordingProgress bar;
    StatusRecorder status;
    LaptimerSplitExchange exchange(link, tclock, store, usbTimeout, bar, status);

    // The lap file's {600, 200} are sorted to {200, 600} when Show runs.
    const TLapFile lapFile = LapFileWithSplits(2, {600, 200, E, E, E, E, E, E});
    SplitWizardPoints points;
    points.Show(&lapFile);
    SplitWizardPages pages(points);
    pages.Show();
    pages.Next();
    pages.Next();
    // 410.2 rounds to 410 and sorts between the two lap file points.
    ASSERT_TRUE(points.AddPoint(410.2));
    points.UpdateSplitList();
    pages.Next();
    ASSERT_EQ(pages.Page(), SplitWizardPage::Save);

    // The exchange's search result is handed to the Save page just as a read result would be.
    pages.TimerRead(exchange.FindLaptimer());
    ASSERT_TRUE(pages.nextEnabled);
    EXPECT_EQ(pages.oldList.size(), 3 + 2); // the timer's 150, 420, 777
    EXPECT_FALSE(pages.magnetWarning);
    pages.Next();
    // The pages only report Finish. The test itself then checks that the exchange can write and
    // writes the active set.
    ASSERT_EQ(pages.Next(), SplitWizardPages::NextResult::Finish);
    ASSERT_TRUE(exchange.CanWrite());
    ASSERT_TRUE(exchange.WriteSplitPoints(points.ActiveSet()));

    // The timer's byte at 0x7F04 holds the count of 3. The sorted points sit in consecutive words
    // from 0x7E4A, and the word after the last point is 0xFFFF.
    EXPECT_EQ(timer.SetupByte(0x7F04), 3);
    EXPECT_EQ(timer.SetupWord(0x7E4A), 200);
    EXPECT_EQ(timer.SetupWord(0x7E4C), 410);
    EXPECT_EQ(timer.SetupWord(0x7E4E), 600);
    EXPECT_EQ(timer.SetupWord(0x7E50), 0xFFFF);
    // One split point write ends exactly one update on the simulated timer.
    EXPECT_EQ(timer.SplitUpdatesEnded(), 1);
}

} // namespace
