// Tests of the lap lists: item texts, building by run, the lap-check matrix and the click, key and pop-up rules.
#include "app/LapList.h"
#include "app/LapListWidget.h"
#include "SlotTestFiles.h"
#include "model/lapfile/LapFile.h"
#include "support/RecordingSlotsHost.h"
#include "support/ScopedMessages.h"

#include <gtest/gtest.h>

#include <map>

namespace {

// A session whose slots hold test files, with a main-window stand-in that records what the lists ask of it.
class RecordingHost : public RecordingSlotsHost
{
public:
    // Filled by the ViewedLapChanged handler below, and only for slot 1: it reads the session's
    // reference lap at that moment, so the last entry is the reference lap after the latest view
    // change.
    std::vector<uint16_t> referenceLaps; // slot 1's reference lap each time it was viewed

    RecordingHost()
    {
        // The handler is bound to the notifier itself as context, so it lives as long as the
        // host's notifier and sees every view change the lists report during a test.
        QObject::connect(&notifier, &SessionNotifier::ViewedLapChanged, &notifier, [this](int slot) {
            if (slot == 1)
                referenceLaps.push_back(uint16_t(session.Laps().ReferenceLap()));
        });
        // Every fixture starts with driver 1 selected before any list is built.
        session.SetSelectedDriver(1);
    }
    // Puts a lap file into an open slot.
    TLapFile& Put(int slot, TLapFile file)
    {
        // The slot takes ownership of the file. A second Put on the same slot destroys the file an
        // earlier call returned a reference to.
        DriverSlot* s = session.Slot(slot);
        s->LapFile = std::make_unique<TLapFile>(std::move(file));
        s->Open = true;
        // The count is recomputed only after Open is set, so it includes this slot.
        session.RecomputeOpenDriverCount();
        // The returned reference stays valid while the slot keeps this file, which lets the
        // fixture and the tests hold it as a member or a local.
        return *s->LapFile;
    }
};

// Runs 1 (laps 1 to 4) and 2 (laps 5 to 9), lap 3 hidden; lap 6 is the best.
TLapFile TwoRunFile()
{
    // Nine lap times; the {4} ends run 1 after lap 4, so run 2 holds laps 5 to 9.
    TLapFile f;
    EXPECT_TRUE(f.LoadImage(SlotTestImage({3100, 3050, 3200, 3080, 3120, 2990, 3010, 3070, 3090}, {4})));
    f.SetEnabled(3, false);
    // CalcMinMax runs after lap 3 is hidden. m_BestLap, which SetUp reads, comes out as 6, since
    // 2990 is the lowest of the nine times.
    f.CalcMinMax();
    return f;
}

// The members are built in declaration order: the host first, then file, which is put into slot 1
// through it, then the lists on the host's session. Reordering them would hand the lists a session
// that does not exist yet.
struct ListFixture : ::testing::Test
{
    RecordingHost host;
    TLapFile& file = host.Put(1, TwoRunFile());
    LapLists lists{host.session, host};

    void SetUp() override
    {
        // Builds slot 1's list and then checks the best lap, as opening a file does. So every test
        // starts with lap 6 as the reference and the only check.
        lists.UpdateLapParam(1, file, true);
        lists.SetLapCheck(1, file.m_BestLap);
    }
    // Returns the list index of a lap's item, skipping the run headings, or -1 when the lap has no
    // item, as for hidden lap 3. Example: in the two-run list, lap 5 sits at index 5 (heading, 1,
    // 2, 4, heading, 5).
    int ItemOfLap(int slot, int lap) const
    {
        const auto& items = lists.List(slot).items;
        for (size_t i = 0; i < items.size(); ++i)
            if (!items[i].heading && items[i].lap == lap)
                return int(i);
        return -1;
    }
    // Reads the check matrix from lap 1 up to LapCheckedSize - 1. Index 0 is never a lap, so it is
    // skipped.
    std::vector<int> CheckedLaps(int slot) const
    {
        std::vector<int> laps;
        for (int l = 1; l < host.session.Laps().LapCheckedSize(slot); ++l)
            if (host.session.Laps().LapChecked(slot, l))
                laps.push_back(l);
        return laps;
    }
    // Presses and releases in one go. The default x of 60 lies past the check box, so the press
    // acts as a click on the line's text, not on its box.
    void Click(int slot, int lap, Qt::KeyboardModifiers mods = Qt::NoModifier, int x = 60)
    {
        lists.MouseDown(slot, Qt::LeftButton, mods, ItemOfLap(slot, lap), x);
        lists.MouseUp(slot);
    }
};

} // namespace

TEST(LapListTextTest, ItemTextsAndTheirLaps)
{
    EXPECT_EQ(BestLapText(12, "1:02:34"), "<FONT color=\"clGreen\"><B>LAP 12:  1:02:34</B></FONT><A href=\"12\"></A>");
    EXPECT_EQ(LapLineText(7, "0:59:99"), "<B>LAP 7:</B>  0:59:99<A href=\"7\"></A>");
    EXPECT_EQ(ReferenceMark.size(), 30);
    RunHeadingColors colors{0x0000FF, 0x00FF00, 0xFF0000};
    EXPECT_EQ(RunHeadingText(colors, 3),
              "<FONT color=\"#FF0000\"><p align=\"center\" bgcolor=\"#00FF00\" bgcolorto=\"#0000FF\">"
              "<IMG src=\"idx:0\" align=\"top\"> <b>RUN #3</b></FONT>");

    // String2Lap takes the lap from the href that ends each line. A heading, a non-numeric href,
    // 70000 (too large for uint16_t), an unclosed href and an empty text all give 0.
    const struct
    {
        QString text;
        uint16_t lap;
    } cases[] = {
        {LapLineText(5, "0:30:00"), 5},
        {ReferenceMark + BestLapText(1999, "0:30:00"), 1999},
        {RunHeadingText(colors, 2), 0},
        {"<A href=\"x\"></A>", 0},
        {"<A href=\"70000\"></A>", 0},
        {"<A href=\"12", 0},
        {"", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(String2Lap(c.text), c.lap) << c.text.toStdString();
}

TEST(LapListTextTest, ColorToHexPutsRedFirstAndDropsTheTopByte)
{
    // 0x00123456 splits into the bytes 12, 34 and 56. Its low byte 56 comes first and the top byte
    // is dropped, giving "563412".
    EXPECT_EQ(ColorToHex(0x00123456), "563412");
    EXPECT_EQ(ColorToHex(0xFF0000FF), "FF0000");
    EXPECT_EQ(ColorToHex(0), "000000");
}

TEST_F(ListFixture, TwoRunsWithAHiddenLapListHeadingsAndShownLaps)
{
    const auto& items = lists.List(1).items;
    // heading 1, laps 1 2 4, heading 2, laps 5..9
    const std::vector<int> expected = {0, 1, 2, 4, 0, 5, 6, 7, 8, 9};
    ASSERT_EQ(items.size(), expected.size());
    for (size_t i = 0; i < items.size(); ++i) {
        EXPECT_EQ(items[i].heading, expected[i] == 0) << i;
        EXPECT_EQ(String2Lap(items[i].text), expected[i]) << i;
    }
    EXPECT_EQ(items[4].run, 2);
    // The matrix has one entry per lap plus the unused index 0.
    EXPECT_EQ(host.session.Laps().LapCheckedSize(1), file.m_LastLap + 1);
}

// The run and lap words are the language's: a German user reads "LAUF #2" and "RUNDE 5:", in the item texts and in
// the list the main window shows, and the link each lap item ends with still names its lap.
TEST_F(ListFixture, RunAndLapWordsAreTheInterfaceLanguages)
{
    // The German texts apply only while this object lives. The list is rebuilt under them, so the
    // item texts take the new words.
    ScopedMessages german({{"RUN #", "LAUF #"}, {"LAP %1", "RUNDE %1"}});
    lists.UpdateLapParam(1, file, true);
    const auto& items = lists.List(1).items;
    ASSERT_GE(items.size(), 6u);
    EXPECT_TRUE(items[4].text.contains("<b>LAUF #2</b>")) << items[4].text.toStdString();
    EXPECT_TRUE(items[5].text.contains("RUNDE 5:")) << items[5].text.toStdString();
    // The href still carries the plain number, so the lap is found whatever the language.
    EXPECT_EQ(String2Lap(items[5].text), 5);

    LapListWidget widget(lists, 1);
    widget.Refresh();
    // The widget shows plain texts without the markup of the model's items.
    ASSERT_EQ(widget.count(), int(items.size()));
    EXPECT_EQ(widget.item(0)->text(), "LAUF #1");
    EXPECT_TRUE(widget.item(1)->text().startsWith("RUNDE 1:  ")) << widget.item(1)->text().toStdString();
    for (int row = 0; row < widget.count(); ++row) {
        EXPECT_FALSE(widget.item(row)->text().contains("RUN #")) << row;
        EXPECT_FALSE(widget.item(row)->text().contains("LAP ")) << row;
    }
}

TEST_F(ListFixture, OpeningMakesTheBestLapGreenTheReferenceAndTheOnlyCheck)
{
    ASSERT_EQ(file.m_BestLap, 6);
    // With the heading, laps 1, 2 and 4 and the second heading before it, lap 6 sits at index 6.
    const int item = ItemOfLap(1, 6);
    const LapListItem& best = lists.List(1).items[size_t(item)];
    EXPECT_TRUE(best.best);
    EXPECT_TRUE(best.text.startsWith(ReferenceMark + "<FONT color=\"clGreen\">"));
    EXPECT_EQ(host.session.Laps().ReferenceLap(), 6);
    EXPECT_EQ(host.session.Laps().ReferenceItem(), item);
    EXPECT_EQ(CheckedLaps(1), std::vector<int>{6});
    EXPECT_EQ(host.session.Laps().CheckedLapCount(1), 1);
    EXPECT_EQ(host.driverLap[1], "6");
}

TEST_F(ListFixture, PlainClickChecksTheLapNumberNotTheListPosition)
{
    Click(1, 5);
    EXPECT_EQ(CheckedLaps(1), std::vector<int>{5});
    EXPECT_EQ(host.session.Laps().CurrentLapNo(1), 5);
    EXPECT_EQ(host.driverLap[1], "5");
    EXPECT_EQ(lists.LapSelectMode(1), LapLists::ModeIdle);
    // A plain click on the checked current lap unchecks it.
    Click(1, 5);
    EXPECT_TRUE(CheckedLaps(1).empty());
    EXPECT_EQ(host.driverLap[1], "???");
    EXPECT_EQ(host.session.Laps().CheckedLapCount(1), 0);
}

TEST_F(ListFixture, ClickOnAHeadingOrNearTheLeftEdgeChangesNothingByItself)
{
    host.drawn.clear();
    // Index 4 is run 2's heading, which has no lap to check.
    lists.MouseDown(1, Qt::LeftButton, Qt::NoModifier, 4, 60); // the heading of run 2
    lists.MouseUp(1);
    EXPECT_EQ(CheckedLaps(1), std::vector<int>{6});
    // Within the check box's width the list control toggles the box and reports it.
    lists.MouseDown(1, Qt::LeftButton, Qt::NoModifier, ItemOfLap(1, 2), 10);
    EXPECT_EQ(CheckedLaps(1), std::vector<int>{6});
    lists.CheckClick(1, ItemOfLap(1, 2));
    lists.MouseUp(1);
    EXPECT_EQ(CheckedLaps(1), std::vector<int>{2});
}

TEST_F(ListFixture, AllThenCtrlUncheckingSevenLeavesOneWithNavigation)
{
    lists.AllLaps(1);
    EXPECT_EQ(host.session.Laps().CheckedLapCount(1), 8);
    EXPECT_FALSE(host.navigationShown);
    EXPECT_EQ(host.driverLap[1], "???");
    for (int lap : {1, 2, 4, 5, 6, 8, 9})
        Click(1, lap, Qt::ControlModifier);
    EXPECT_EQ(CheckedLaps(1), std::vector<int>{7});
    EXPECT_EQ(host.session.Laps().CheckedLapCount(1), 1);
    EXPECT_TRUE(host.navigationShown);
    EXPECT_EQ(host.driverLap[1], "7");
    EXPECT_EQ(lists.List(1).tag, 7);
    // Hidden lap 3 was never checked.
    EXPECT_FALSE(host.session.Laps().LapChecked(1, 3));
}

TEST_F(ListFixture, PlainClickWithSeveralCheckedKeepsOnlyTheClickedLap)
{
    Click(1, 1, Qt::ControlModifier);
    Click(1, 2, Qt::ControlModifier);
    // Laps 1 and 2 are added to the best lap 6 already checked.
    ASSERT_EQ(host.session.Laps().CheckedLapCount(1), 3);
    Click(1, 8);
    EXPECT_EQ(CheckedLaps(1), std::vector<int>{8});
    EXPECT_TRUE(host.navigationShown);
}

TEST_F(ListFixture, ClearUnchecksEveryLapAndShowsTheNavigation)
{
    lists.AllLaps(1);
    lists.ClearLaps(1);
    EXPECT_TRUE(CheckedLaps(1).empty());
    EXPECT_EQ(host.session.Laps().CheckedLapCount(1), 0);
    EXPECT_TRUE(host.navigationShown);
    for (const auto& item : lists.List(1).items)
        EXPECT_FALSE(item.checked);
}

TEST_F(ListFixture, AltClickMovesTheReferenceMarkInSlotOneOnly)
{
    Click(1, 8, Qt::AltModifier);
    EXPECT_EQ(host.session.Laps().ReferenceLap(), 8);
    const auto& items = lists.List(1).items;
    EXPECT_TRUE(items[size_t(ItemOfLap(1, 8))].text.startsWith(ReferenceMark));
    EXPECT_FALSE(items[size_t(ItemOfLap(1, 6))].text.contains(ReferenceMark));
    ASSERT_FALSE(host.referenceLaps.empty());
    EXPECT_EQ(host.referenceLaps.back(), 8);

    // Slot 2's list sets no reference lap.
    TLapFile& second = host.Put(2, TwoRunFile());
    // Slot 2 gets its own list over a second copy of the file, so an Alt click there can be told
    // apart from slot 1.
    lists.UpdateLapParam(2, second, true);
    lists.MouseDown(2, Qt::LeftButton, Qt::AltModifier, ItemOfLap(2, 2), 60);
    lists.MouseUp(2);
    EXPECT_EQ(host.session.Laps().ReferenceLap(), 8);
    EXPECT_TRUE(items[size_t(ItemOfLap(1, 8))].text.startsWith(ReferenceMark));
    for (const auto& item : lists.List(2).items)
        EXPECT_FALSE(item.text.contains(ReferenceMark));
}

TEST_F(ListFixture, ShiftAndOtherCombinationsSetNoMode)
{
    lists.MouseDown(1, Qt::LeftButton, Qt::ShiftModifier, ItemOfLap(1, 2), 60);
    EXPECT_EQ(lists.LapSelectMode(1), LapLists::ModeIdle);
    lists.MouseDown(1, Qt::LeftButton, Qt::ControlModifier | Qt::AltModifier, ItemOfLap(1, 2), 60);
    EXPECT_EQ(lists.LapSelectMode(1), LapLists::ModeIdle);
    EXPECT_EQ(CheckedLaps(1), std::vector<int>{6});
    // KeyDown returns false for keys it does not handle, such as Return and Shift+Space.
    EXPECT_FALSE(lists.KeyDown(1, Qt::Key_Return, Qt::NoModifier));
    EXPECT_FALSE(lists.KeyDown(1, Qt::Key_Space, Qt::ShiftModifier));
}

TEST_F(ListFixture, HeldSpaceTogglesTheCurrentItemOnce)
{
    lists.List(1).currentItem = ItemOfLap(1, 2);
    // Auto-repeat sends many KeyDowns before the one KeyUp. Only the first toggles, so lap 2 ends
    // checked rather than flipping five times, and the plain Space drops lap 6 as a plain click
    // would.
    for (int repeat = 0; repeat < 5; ++repeat)
        EXPECT_TRUE(lists.KeyDown(1, Qt::Key_Space, Qt::NoModifier));
    lists.KeyUp(1);
    EXPECT_EQ(CheckedLaps(1), std::vector<int>{2});
    // Ctrl+Space adds the next lap without dropping the first.
    lists.List(1).currentItem = ItemOfLap(1, 9);
    lists.KeyDown(1, Qt::Key_Space, Qt::ControlModifier);
    // Two Ctrl+Space presses before the KeyUp still add lap 9 only once.
    lists.KeyDown(1, Qt::Key_Space, Qt::ControlModifier);
    lists.KeyUp(1);
    EXPECT_EQ(CheckedLaps(1), (std::vector<int>{2, 9}));
}

TEST_F(ListFixture, RunSelectAndClearActOnTheListTheMenuOpenedOn)
{
    // Slot 2 holds the same file; the menu opens on slot 2's list, whose current item is lap 7 (run 2), over lap 1:
    // the right click leaves the current item, and the menu acts on its run.
    TLapFile& second = host.Put(2, TwoRunFile());
    lists.UpdateLapParam(2, second, true);
    lists.List(2).currentItem = ItemOfLap(2, 7);
    lists.MouseDown(2, Qt::RightButton, Qt::NoModifier, ItemOfLap(2, 1), 60);
    EXPECT_EQ(host.popups, 1);
    EXPECT_EQ(lists.List(2).currentItem, ItemOfLap(2, 7));
    // Lap 7's run is run 2, so laps 5 to 9 are checked.
    lists.SelectRun(true);
    lists.MouseUp(2);
    EXPECT_EQ(CheckedLaps(2), (std::vector<int>{5, 6, 7, 8, 9}));
    EXPECT_EQ(host.session.Laps().CheckedLapCount(2), 5);
    EXPECT_EQ(CheckedLaps(1), std::vector<int>{6}); // slot 1 untouched

    lists.List(2).currentItem = ItemOfLap(2, 5);
    lists.MouseDown(2, Qt::RightButton, Qt::NoModifier, ItemOfLap(2, 5), 60);
    lists.SelectRun(false);
    lists.MouseUp(2);
    EXPECT_TRUE(CheckedLaps(2).empty());

    // "All Runs" acts on the list the menu was opened on too.
    lists.MouseDown(2, Qt::RightButton, Qt::NoModifier, ItemOfLap(2, 1), 60);
    // AllRunsPopup checks all eight shown laps of slot 2.
    lists.AllRunsPopup(true);
    lists.MouseUp(2);
    EXPECT_EQ(host.session.Laps().CheckedLapCount(2), 8);
    EXPECT_EQ(CheckedLaps(1), std::vector<int>{6});

    // A heading as current item changes nothing.
    lists.List(2).currentItem = 0;
    lists.MouseDown(2, Qt::RightButton, Qt::NoModifier, ItemOfLap(2, 5), 60);
    lists.SelectRun(false);
    lists.MouseUp(2);
    EXPECT_EQ(host.session.Laps().CheckedLapCount(2), 8);
}

TEST_F(ListFixture, SecondRightClickClosesTheModeWithoutAMenu)
{
    // The first right press opens the menu and its mode. The second, with the mode still open,
    // closes it instead of opening another menu.
    lists.MouseDown(1, Qt::RightButton, Qt::NoModifier, 1, 60);
    lists.MouseDown(1, Qt::RightButton, Qt::NoModifier, 1, 60);
    EXPECT_EQ(host.popups, 1);
    EXPECT_EQ(lists.LapSelectMode(1), LapLists::ModeIdle);
}

TEST_F(ListFixture, RebuildAfterHidingKeepsChecksAndTheReference)
{
    Click(1, 2, Qt::ControlModifier);
    file.SetEnabled(4, false);
    file.CalcMinMax();
    // The false argument rebuilds the list without unchecking, after lap 4 has been hidden.
    lists.UpdateLapParam(1, file, false);
    // Without unchecking, every lap keeps its check and the best lap gets an ordinary line with the mark.
    EXPECT_EQ((CheckedLaps(1)), (std::vector<int>{2, 6}));
    EXPECT_EQ(host.session.Laps().CheckedLapCount(1), 2);
    EXPECT_EQ(host.session.Laps().ReferenceLap(), 6);
    const LapListItem& reference = lists.List(1).items[size_t(ItemOfLap(1, 6))];
    EXPECT_EQ(reference.text, ReferenceMark + LapLineText(6, reference.time));
    // The reference item moves with the rebuild: lap 4's line is gone, so lap 6 now sits at index
    // 5.
    EXPECT_EQ(host.session.Laps().ReferenceItem(), ItemOfLap(1, 6));
    EXPECT_EQ(ItemOfLap(1, 4), -1);
}

TEST_F(ListFixture, RunColoursChangeInPlaceForOpenSlots)
{
    const size_t count = lists.List(1).items.size();
    // Only the heading texts are rewritten. The item count and the checks stay, and items 0 and 4
    // are still run 1's and run 2's headings.
    lists.UpdateRunColor({0x000001, 0x000002, 0x000003});
    ASSERT_EQ(lists.List(1).items.size(), count);
    EXPECT_EQ(lists.List(1).items[0].text, RunHeadingText({0x000001, 0x000002, 0x000003}, 1));
    EXPECT_EQ(lists.List(1).items[4].text, RunHeadingText({0x000001, 0x000002, 0x000003}, 2));
    EXPECT_EQ(CheckedLaps(1), std::vector<int>{6});
}

TEST_F(ListFixture, MatrixOutsideTheFileReadsFalseAndIgnoresWrites)
{
    // Lap 5000 lies past this file's last lap 9, so the write is dropped and the read gives false.
    host.session.Laps().SetLapChecked(1, 5000, true);
    EXPECT_FALSE(host.session.Laps().LapChecked(1, 5000));
    // Slots 0 and 4 hold no file. The write to slot 0 must not fail, and slot 4 reads false after
    // its write.
    host.session.Laps().SetLapChecked(0, 1, true);
    host.session.Laps().SetLapChecked(4, 1, true);
    EXPECT_FALSE(host.session.Laps().LapChecked(4, 1));
    EXPECT_FALSE(host.session.Laps().LapChecked(1, 0));
    // A press on slot 7 and AllLaps on empty slot 3 must change nothing.
    lists.MouseDown(7, Qt::LeftButton, Qt::NoModifier, 1, 60);
    lists.AllLaps(3); // an empty slot: nothing happens
    EXPECT_EQ(host.session.Laps().CheckedLapCount(3), 0);
}

TEST_F(ListFixture, EachChoiceDrawsItsSlotOnceAndTheLowestOtherSlotWhenItsLastLapGoes)
{
    // Slots 1 to 3 hold the file; slots 2 and 3 each have a checked lap, slot 1 its best lap 6.
    TLapFile& second = host.Put(2, TwoRunFile());
    TLapFile& third = host.Put(3, TwoRunFile());
    lists.UpdateLapParam(2, second, true);
    lists.SetLapCheck(2, 2);
    lists.UpdateLapParam(3, third, true);
    lists.SetLapCheck(3, 4);
    struct Case
    {
        const char* what;
        int lap;
        Qt::KeyboardModifiers mods;
        std::vector<int> drawn;
    };
    // The cases run in order on slot 1: {6} becomes {5}, then {5, 8}, then {8}, then none, then
    // {9}. Only the click that removes slot 1's last check also draws slot 2, the lowest other
    // slot with a checked lap.
    const Case cases[] = {
        {"plain click on another lap", 5, Qt::NoModifier, {1}},
        {"Ctrl click adds a lap", 8, Qt::ControlModifier, {1}},
        {"plain click keeps one lap", 8, Qt::NoModifier, {1}},
        {"plain click unchecks the last lap", 8, Qt::NoModifier, {1, 2}},
        {"plain click on an empty slot's lap", 9, Qt::NoModifier, {1}},
    };
    for (const Case& c : cases) {
        host.drawn.clear();
        Click(1, c.lap, c.mods);
        EXPECT_EQ(host.drawn, c.drawn) << c.what;
    }
    // With slot 2 cleared, the lowest other slot with laps is slot 3.
    lists.ClearLaps(2);
    host.drawn.clear();
    // Lap 9 is slot 1's only check, so this click unchecks it. With slot 2 now empty, slot 3 is
    // the slot drawn beside slot 1.
    Click(1, 9);
    EXPECT_EQ(host.drawn, (std::vector<int>{1, 3}));
}
