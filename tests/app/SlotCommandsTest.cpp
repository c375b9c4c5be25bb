// Tests of the slot command rules: driver commands, channel commands, driver captions, as tables of flag sets.
#include "app/SlotCommands.h"

#include <gtest/gtest.h>

namespace {

// A missing name fails the test and also reads as false, so one typo both reports itself and
// counts as hidden or disabled.
bool Get(const std::map<QString, bool>& map, const char* name)
{
    const auto it = map.find(QLatin1String(name));
    EXPECT_NE(it, map.end()) << name;
    return it != map.end() && it->second;
}

} // namespace

TEST(SlotCommandsTest, DriverCommandsFollowTheOpenSlots)
{
    // One row per case: open1 and open2 are the reference and first compare slots, graph and chart
    // the active channels, and the rest the expected states.
    struct Case
    {
        bool open1, open2;
        int graph, chart;
        bool save, comp1, comp2, copy, pager1, chart2;
    };
    // The save group and comp1 follow slot 1, comp2 follows slot 2, and chart2 needs both slots.
    // Copy needs slot 1 plus an active graph or chart channel, so the last row with both channels
    // but no slot stays all false.
    const Case cases[] = {
        {false, false, 0, 0, false, false, false, false, false, false},
        {true, false, 0, 0, true, true, false, false, true, false},
        {true, true, 0, 0, true, true, true, false, true, true},
        {true, false, 3, 0, true, true, false, true, true, false},
        {true, true, 0, 2, true, true, true, true, true, true},
        {false, false, 3, 2, false, false, false, false, false, false},
    };
    for (const Case& c : cases) {
        DriverCommandInput in;
        // Entries 1 and 2 are the slots under test; entries 0 and 3 stay closed in every case.
        in.slotOpen = {false, c.open1, c.open2, false};
        in.activeGraphChannel = c.graph;
        in.activeChartChannel = c.chart;
        const CommandState s = DriverCommandStates(in);
        SCOPED_TRACE(testing::Message() << c.open1 << c.open2 << c.graph << c.chart);
        for (const char* name : {"SaveBarBtn", "SaveAsBarBtn", "ExportBtn", "SetupCompareToolBtn"})
            EXPECT_EQ(Get(s.enabled, name), c.save) << name;
        EXPECT_EQ(Get(s.enabled, "OpenComp1BarBtn"), c.comp1);
        EXPECT_EQ(Get(s.enabled, "OpenComp2BarBtn"), c.comp2);
        EXPECT_EQ(Get(s.enabled, "CopyClipboardToolBtn"), c.copy);
        EXPECT_EQ(Get(s.visible, "AdvOfficePager1"), c.pager1);
        EXPECT_EQ(Get(s.visible, "RChart2"), c.chart2);
        // The report commands follow slot 1 alone.
        EXPECT_EQ(ReportCommandsEnabled(in), c.open1);
    }
}

TEST(SlotCommandsTest, ChannelCommandsShowWhatAnyOpenFileLogged)
{
    // Three lap file profiles: plain logs nothing extra and ends at lap 12, lambda adds lambda and
    // speed and ends at lap 30, and gforce adds g-force and splits but keeps plain's last lap.
    LapFileChannelFlags plain;
    plain.lastLap = 12;
    LapFileChannelFlags lambda = plain;
    lambda.lambda = true;
    lambda.speed = true;
    lambda.lastLap = 30;
    LapFileChannelFlags gforce = plain;
    gforce.gForce = true;
    gforce.hasSplits = true;

    struct Case
    {
        int slot, open;
        std::array<LapFileChannelFlags, 4> files;
        bool lambdaShown, speedShown, gforceShown, splits;
        int spinMax;
    };
    // A command shows when any open file among the counted slots logged its channel, but the spin
    // maximum is the selected slot's last lap: slot 1 gives 12, slot 2 gives 30.
    const Case cases[] = {
        // Slot 2's lambda shows the lambda command although slot 1 has none.
        {1, 2, {LapFileChannelFlags{}, plain, lambda, LapFileChannelFlags{}}, true, true, false, false, 12},
        {2, 2, {LapFileChannelFlags{}, plain, lambda, LapFileChannelFlags{}}, true, true, false, false, 30},
        // With one open slot, only slot 1 counts, whatever the other entries hold.
        {1, 1, {LapFileChannelFlags{}, plain, lambda, gforce}, false, false, false, false, 12},
        {3, 3, {LapFileChannelFlags{}, plain, plain, gforce}, false, false, true, true, 12},
    };
    for (const Case& c : cases) {
        ChannelCommandInput in;
        in.slot = c.slot;
        in.openDriverCount = c.open;
        in.files = c.files;
        // Only the name part of this path is expected back as the document name.
        in.slotFileName = "/data/run.lap";
        const ChannelCommandResult r = ChannelCommandStates(in);
        SCOPED_TRACE(testing::Message() << "slot " << c.slot << " open " << c.open);
        ASSERT_TRUE(r.applies);
        EXPECT_EQ(Get(r.main.visible, "LambdaToolBtn"), c.lambdaShown);
        // The lambda popup is shown exactly when the lambda command is.
        EXPECT_EQ(r.lambdaPopupVisible, c.lambdaShown);
        for (const char* name : {"SpeedToolBtn", "SlipToolBtn", "BrakeToolBtn", "SpeedRPMToolBtn"})
            EXPECT_EQ(Get(r.main.visible, name), c.speedShown) << name;
        // The time command is enabled, not shown, by the speed channel.
        EXPECT_EQ(Get(r.main.enabled, "TimeToolBtn"), c.speedShown);
        EXPECT_EQ(Get(r.trackMap.visible, "SpeedToolBtn"), c.speedShown);
        EXPECT_EQ(Get(r.main.visible, "LongitudeToolBtn"), c.gforceShown);
        EXPECT_EQ(Get(r.main.visible, "SplitTableToolBtn"), c.splits);
        EXPECT_EQ(r.lapSpinMax, c.spinMax);
        EXPECT_EQ(r.documentName, "run.lap");
    }
}

TEST(SlotCommandsTest, SlotZeroClearsTheDocumentAndNoOpenSlotChangesNothing)
{
    ChannelCommandInput in;
    in.slot = 0;
    in.openDriverCount = 2;
    // Slot 0 asks for the document name to be cleared and applies no command states.
    ChannelCommandResult r = ChannelCommandStates(in);
    EXPECT_TRUE(r.clearDocumentName);
    EXPECT_FALSE(r.applies);
    in.slot = 1;
    in.openDriverCount = 0;
    // With no open driver nothing is applied and the name is not cleared, so the visible map stays
    // empty.
    r = ChannelCommandStates(in);
    EXPECT_FALSE(r.applies);
    EXPECT_FALSE(r.clearDocumentName);
    EXPECT_TRUE(r.main.visible.empty());
}

TEST(SlotCommandsTest, AllChannelCommandsIncludeTheTrackMap)
{
    const CommandState s = AllChannelCommandsVisible();
    // The map holds one entry per channel command name, and every one of them is shown, the track
    // map included.
    EXPECT_EQ(s.visible.size(), size_t(ChannelCommandNames().size()));
    EXPECT_TRUE(Get(s.visible, "TrackToolBtn"));
    EXPECT_TRUE(Get(s.visible, "LambdaToolBtn"));
}

TEST(SlotCommandsTest, DriverInfoCaptionsAndCloseCommands)
{
    struct Case
    {
        int slot;
        QString name, shownName;
        std::vector<std::pair<const char*, bool>> close;
    };
    // Slot n gives n close commands with only the nth shown, and an empty name is replaced by the
    // slot's role caption.
    const Case cases[] = {
        {1, "", "Reference Driver", {{"CloseDriver1BarBtn", true}}},
        {2, "", "Compare Driver 1", {{"CloseDriver1BarBtn", false}, {"CloseDriver2BarBtn", true}}},
        {3, "Ana", "Ana", {{"CloseDriver1BarBtn", false}, {"CloseDriver2BarBtn", false}, {"CloseDriver3BarBtn", true}}},
    };
    for (const Case& c : cases) {
        // The lap 7 and the best time 6234 are the same in every case, so only the name and the
        // close commands vary between slots.
        const DriverInfoCaptions info = DriverInfo(c.slot, c.name, 7, 6234);
        EXPECT_EQ(info.name, c.shownName);
        EXPECT_EQ(info.lap, "7");
        EXPECT_EQ(info.best, "1:02:34");
        EXPECT_EQ(info.useDriverCommand, QString("UseDriver%1Btn").arg(c.slot));
        EXPECT_EQ(info.closeCommands.visible.size(), c.close.size());
        for (const auto& [name, shown] : c.close)
            EXPECT_EQ(Get(info.closeCommands.visible, name), shown) << name;
    }
    EXPECT_EQ(DriverLapCaption(0), "???");
    EXPECT_EQ(DriverLapCaption(15), "15");
}
