// The draw sequence of the view manager, window creation and closing, and message delivery in child order.
#include "support/FakeViewHost.h"
#include "support/ScopedMessages.h"

#include "views/ChannelSetup.h"
#include "views/GraphChannelTable.h"
#include "views/ViewManager.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// A graph window that records every call it receives into a shared log, in order.
class RecordingGraphView : public GraphView
{
public:
    // The manager pointer is optional. When given, closing the view reports back to it, which is
    // how windows made by the factory leave the manager's count.
    RecordingGraphView(int channel, QStringList& log, ViewManager* manager = nullptr)
        : m_Channel(channel), m_Log(log), m_Manager(manager)
    {}
    int Channel() const override { return m_Channel; }
    void DrawGraph(int driver, int lap, bool clear, bool scale) override
    {
        // A clear logs "clear w<channel> s<slot>". A draw logs "draw w<channel> s<slot>:<lap>"
        // with " noscale" added when scale is false, for example "draw w2 s1:2 noscale".
        m_Log << (clear ? QStringLiteral("clear w%1 s%2").arg(m_Channel).arg(driver)
                        : QStringLiteral("draw w%1 s%2:%3%4")
                              .arg(m_Channel)
                              .arg(driver)
                              .arg(lap)
                              .arg(scale ? "" : " noscale"));
    }
    // The manager passes this as the scale flag. A window with xAuto false logs its draws as
    // noscale.
    bool XAutoScale() const override { return xAuto; }
    bool SmoothEnable() const override { return false; }
    int ViewChannel() const override { return 0; }
    int SmoothFactor() const override { return 0; }
    void EndPaintSuppression() override { m_Log << QStringLiteral("end w%1").arg(m_Channel); }
    // Kept rather than logged, so the setup test can read the last row applied to each window.
    void ApplySetupRow(const QString& title, uint32_t from, uint32_t to) override
    {
        lastTitle = title;
        lastFrom = from;
        lastTo = to;
    }
    void RemoveSlotItems(int slot) override { m_Log << QStringLiteral("remove w%1 s%2").arg(m_Channel).arg(slot); }
    void UpdateCaptions() override { m_Log << QStringLiteral("captions w%1").arg(m_Channel); }
    void CloseView() override
    {
        // Set before notifying the manager, so a test can see the close even if the manager drops
        // the window.
        closed = true;
        if (m_Manager)
            m_Manager->GraphClosed(m_Channel);
    }
    void SetCursor(int position, uint32_t tag) override
    {
        // The tag is printed in decimal, so 0xC0050007 appears as 3221553159.
        m_Log << QStringLiteral("cursor w%1 %2 %3").arg(m_Channel).arg(position).arg(tag);
    }

    bool xAuto = true;
    bool closed = false;
    QString lastTitle;
    uint32_t lastFrom = 0, lastTo = 0;

private:
    int m_Channel;
    QStringList& m_Log;
    // Null for windows the fixture opens directly. Those never call back on close.
    ViewManager* m_Manager;
};

// Records the arguments of every window the manager asks for and owns the views it returns. Each
// view is wired back to the manager so that closing reaches GraphClosed.
class RecordingFactory : public GraphWindowFactory
{
public:
    RecordingFactory(QStringList& log, ViewManager& manager) : m_Log(log), m_Manager(manager) {}
    GraphView* CreateGraphWindow(const GraphCreateArgs& args, TGraphWindowRec&) override
    {
        created.push_back(args);
        views.push_back(std::make_unique<RecordingGraphView>(args.Channel, m_Log, &m_Manager));
        return views.back().get();
    }
    std::vector<GraphCreateArgs> created;
    std::vector<std::unique_ptr<RecordingGraphView>> views;

private:
    QStringList& m_Log;
    ViewManager& m_Manager;
};

struct ManagerFixture : ::testing::Test
{
    FakeViewHost host;
    ChannelSetup setup;
    ViewManager manager{host.session, host, setup};
    QStringList& log = host.log; // loads and window calls in one sequence
    std::vector<std::unique_ptr<RecordingGraphView>> windows;

    // The fakes may be gone before the manager: it must not reach them on its way out.
    void TearDown() override { manager.GraphForms = {}; }

    // Registers a window through GraphCreated without the factory. The fixture keeps ownership in
    // `windows`.
    RecordingGraphView& Open(int channel)
    {
        windows.push_back(std::make_unique<RecordingGraphView>(channel, log));
        manager.GraphCreated(channel, windows.back().get());
        return *windows.back();
    }
};

// Windows opened as 14, 1, 2 appear in the log as w1, w2, w14, and laps checked as 5, 2, 4 load as
// 2, 4, 5. The manager clears every window first, then loads each lap once and draws it into each
// window, and ends paint suppression last.
TEST_F(ManagerFixture, ClearPassReachesEveryWindowBeforeAnyLapAndEachLapIsLoadedOnceInLapOrder)
{
    host.Open(1, 6);
    host.Check(1, {5, 2, 4});
    Open(14);
    Open(1);
    Open(2).xAuto = false;

    manager.DrawAllChecked(1);

    const QStringList expected = {
        "clear w1 s1",   "clear w2 s1",
        "clear w14 s1",  "load 1:2",
        "draw w1 s1:2",  "draw w2 s1:2 noscale",
        "draw w14 s1:2", "load 1:4",
        "draw w1 s1:4",  "draw w2 s1:4 noscale",
        "draw w14 s1:4", "load 1:5",
        "draw w1 s1:5",  "draw w2 s1:5 noscale",
        "draw w14 s1:5", "end w1",
        "end w2",        "end w14",
    };
    EXPECT_EQ(log, expected);
}

TEST_F(ManagerFixture, HighlightedLapIsDrawnOnceMoreAfterAllOthers)
{
    host.Open(2, 4);
    host.Check(2, {1, 3, 4});
    host.Highlight(2, 3);
    Open(1);
    Open(9);

    manager.DrawAllChecked(2);

    // Lap 3 is highlighted, so after laps 1, 3 and 4 it is loaded and drawn a second time, after
    // the others.
    const QStringList expected = {
        "clear w1 s2",  "clear w9 s2",  "load 2:1", "draw w1 s2:1", "draw w9 s2:1", "load 2:3",
        "draw w1 s2:3", "draw w9 s2:3", "load 2:4", "draw w1 s2:4", "draw w9 s2:4", "load 2:3",
        "draw w1 s2:3", "draw w9 s2:3", "end w1",   "end w9",
    };
    EXPECT_EQ(log, expected);
}

TEST_F(ManagerFixture, SlotWithoutCheckedLapsIsOnlyClearedAndAnEmptySlotIsSafe)
{
    host.Open(1, 3);
    Open(2);
    manager.DrawAllChecked(1);
    EXPECT_EQ(log, QStringList({"clear w2 s1", "end w2"}));

    log.clear();
    // A slot that was never opened is still cleared. Slots 0 and 4 fall outside the range and
    // produce nothing at all.
    manager.DrawAllChecked(3); // never opened
    EXPECT_EQ(log, QStringList({"clear w2 s3", "end w2"}));
    log.clear();
    manager.DrawAllChecked(0);
    manager.DrawAllChecked(4);
    EXPECT_TRUE(log.isEmpty());
}

TEST_F(ManagerFixture, DrawOneGraphTouchesOnlyThatWindowButStillLoadsTheLaps)
{
    host.Open(1, 2);
    host.Check(1, {1, 2});
    Open(1);
    Open(2);
    manager.DrawOneGraph(1, 2);
    // Only window 2 is cleared and drawn, but each checked lap is still loaded in order.
    EXPECT_EQ(log, QStringList({"clear w2 s1", "load 1:1", "draw w2 s1:1", "load 1:2", "draw w2 s1:2", "end w2"}));

    log.clear();
    // The last checked lap is still loaded, which leaves the slot viewing lap 2.
    manager.DrawOneGraph(1, 5); // not open: nothing drawn, the slot left viewing its last checked lap
    EXPECT_EQ(log, QStringList({"load 1:2"}));
}

TEST_F(ManagerFixture, WithNoWindowOnlyTheLapTheSlotIsLeftViewingIsLoaded)
{
    host.Open(1, 8);
    host.Check(1, {2, 5, 7});
    manager.DrawAllChecked(1);
    // With nothing to draw into, only the last checked lap is loaded, and the slot's view records
    // it.
    EXPECT_EQ(log, QStringList({"load 1:7"}));
    EXPECT_EQ(host.View(1).m_LapNumber, 7);

    log.clear();
    host.Highlight(1, 5);
    manager.DrawAllChecked(1);
    // A highlighted lap takes the place of the last checked lap as the one viewed.
    EXPECT_EQ(log, QStringList({"load 1:5"}));
    EXPECT_EQ(host.View(1).m_LapNumber, 5);

    // No checked lap: nothing to view, nothing loaded.
    log.clear();
    host.Check(1, {});
    manager.DrawAllChecked(1);
    EXPECT_TRUE(log.isEmpty());
}

TEST_F(ManagerFixture, MessagesReachEveryReceiverInChildOrder)
{
    RecordingGraphView& a = Open(20);
    RecordingGraphView& b = Open(1);
    // The receiver list sets the order: w20 is reached before w1, unlike the channel order the
    // draw passes use.
    host.receivers = {&a, &b};
    manager.SendToAllChildren(ViewMessage::SetCursor, 123, 0xC0050007u);
    manager.SendToAllChildren(ViewMessage::Refresh, 0, 0); // ignored by graph windows
    EXPECT_EQ(log, QStringList({"cursor w20 123 3221553159", "cursor w1 123 3221553159"}));
}

TEST_F(ManagerFixture, CreatingAWindowDrawsEveryOpenSlotIntoEveryOpenWindow)
{
    RecordingFactory factory(log, manager);
    manager.SetFactory(&factory);
    host.Open(1, 1);
    host.Open(2, 1);
    host.Check(1, {1});
    host.Check(2, {1});
    Open(1);

    manager.GraphButton(2, true);

    ASSERT_EQ(factory.created.size(), 1u);
    // The new window's title and end colour come from the manager. Opening it draws slot 2 into
    // the old window and both slots into the new one.
    EXPECT_EQ(factory.created[0].Title, "Speed Graph");
    EXPECT_EQ(factory.created[0].ToColor, 0x0000FFu);
    EXPECT_EQ(manager.GraphWindowCount, 2);
    EXPECT_EQ(manager.ActiveGraphChannel, 2);
    EXPECT_TRUE(log.contains("draw w1 s2:1"));
    EXPECT_TRUE(log.contains("draw w2 s1:1"));
    EXPECT_TRUE(log.contains("draw w2 s2:1"));

    // Pressing again while it is open creates nothing; releasing closes it and the count falls.
    manager.GraphButton(2, true);
    EXPECT_EQ(factory.created.size(), 1u);
    manager.GraphButton(2, false);
    EXPECT_TRUE(factory.views[0]->closed);
    EXPECT_EQ(manager.GraphForms[2].Form, nullptr);
    EXPECT_EQ(manager.GraphWindowCount, 1);
}

// Nested begins are counted, so windows opened inside the batch are drawn only when the outermost
// batch ends.
TEST_F(ManagerFixture, WindowsOpenedInABatchAreDrawnOnceAtItsEnd)
{
    RecordingFactory factory(log, manager);
    manager.SetFactory(&factory);
    host.Open(1, 2);
    host.Open(2, 1);
    host.Check(1, {2});
    host.Check(2, {1});
    manager.BeginWindowBatch();
    manager.BeginWindowBatch(); // nested: only the outer end draws
    for (int ch : {1, 2, 20})
        manager.GraphButton(ch, true);
    manager.EndWindowBatch();
    EXPECT_EQ(factory.created.size(), 3u);
    EXPECT_FALSE(log.join(' ').contains("draw"));
    manager.EndWindowBatch();
    // Each slot's lap once into each window: one pass per slot, not one per window opened.
    EXPECT_EQ(log.count("load 1:2"), 1);
    EXPECT_EQ(log.count("load 2:1"), 1);
    // Window 2 opens without a record of slot 2's lap 1 being drawn into it here, so only the
    // listed draws are counted.
    for (const char* draw : {"draw w1 s1:2", "draw w2 s1:2", "draw w20 s1:2", "draw w1 s2:1", "draw w20 s2:1"})
        EXPECT_EQ(log.count(draw), 1) << draw;
    // An end without a batch, or a batch without a window opened, draws nothing.
    log.clear();
    manager.EndWindowBatch();
    manager.BeginWindowBatch();
    manager.EndWindowBatch();
    EXPECT_TRUE(log.isEmpty());
}

TEST_F(ManagerFixture, CommandsFollowTheFirstAndLastGraphWindow)
{
    RecordingFactory factory(log, manager);
    manager.SetFactory(&factory);
    manager.GraphButton(1, true);
    // Commands are enabled while at least one graph window is open and are disabled when the last
    // one closes, whatever order the windows are opened and closed in.
    EXPECT_TRUE(manager.CommandsEnabled);
    manager.GraphButton(2, true);
    manager.GraphButton(1, false);
    EXPECT_TRUE(manager.CommandsEnabled);
    manager.GraphButton(2, false);
    EXPECT_FALSE(manager.CommandsEnabled);
    EXPECT_EQ(manager.GraphWindowCount, 0);
    // Channels without a window are never opened.
    manager.GraphButton(12, true);
    manager.GraphButton(17, true);
    EXPECT_EQ(manager.GraphWindowCount, 0);
}

// The X-Y windows plot one channel against another: both axis captions name a channel and are in the interface
// language, in both axis modes; a unit alone ("[km/h]") stays as it is.
TEST_F(ManagerFixture, TheXYWindowsAxisCaptionsAreInTheInterfaceLanguage)
{
    // Gives the messages these translations for the life of this object, so the captions come out
    // in that language.
    const ScopedMessages danish({{"RPM", "Omdr."},
                                 {"Power Valve", "Powerventil"},
                                 {"Accel Lateral (g)", "Acceleration tværs (g)"},
                                 {"Accel Longitude (g)", "Acceleration langs (g)"}});
    const struct
    {
        int channel;
        const char* x;
        const char* y;
    } cases[] = {{GraphChSpeedRpm, "Omdr.", "[km/h]"},
                 {GraphChPValveRpm, "Omdr.", "Powerventil"},
                 {GraphChFriction, "Acceleration tværs (g)", "Acceleration langs (g)"}};
    for (const auto& c : cases) {
        // Computes a window's creation arguments without opening it. The X caption must match in
        // both the distance and the time mode.
        const GraphCreateArgs args = manager.ArgsFor(c.channel);
        EXPECT_EQ(args.XTxtDist, QString::fromUtf8(c.x)) << c.channel;
        EXPECT_EQ(args.XTxtTime, QString::fromUtf8(c.x)) << c.channel;
        EXPECT_EQ(args.YTxt, QString::fromUtf8(c.y)) << c.channel;
    }
}

// A record never filled by a layout gets a positive size, snap zoom and both axes scaled
// automatically.
TEST_F(ManagerFixture, AWindowWithoutALayoutRecordGetsUsableDefaults)
{
    RecordingFactory factory(log, manager);
    manager.SetFactory(&factory);
    manager.GraphButton(10, true);
    const TGraphWindowRec& rec = manager.GraphForms[10];
    EXPECT_GT(rec.Width, 0);
    EXPECT_GT(rec.Height, 0);
    EXPECT_EQ(rec.ZoomMode, ZoomModeSnap);
    EXPECT_TRUE(rec.XAutoScale);
    EXPECT_TRUE(rec.YAutoScale);

    // A record a layout filled is kept as it is.
    manager.GraphForms[1].Width = 300;
    manager.GraphForms[1].ZoomMode = ZoomModePan;
    manager.GraphButton(1, true);
    EXPECT_EQ(manager.GraphForms[1].Width, 300);
    EXPECT_EQ(manager.GraphForms[1].ZoomMode, ZoomModePan);
    EXPECT_FALSE(manager.GraphForms[1].XAutoScale);
}

TEST_F(ManagerFixture, ChannelSetupRenamesAndRecoloursOpenWindowsAndTheTyreWindowTakesTheLastTyreRow)
{
    RecordingGraphView& speed = Open(2);
    RecordingGraphView& tyres = Open(13);
    setup.At(1).ShortName = "Velocity";
    setup.At(1).From = 0x010203;
    setup.At(1).To = 0x040506;
    // Only open windows are touched. Window 2 takes setup row 1's new name and colours, while the
    // tyre window takes no title.
    manager.ApplyChannelSetup(false);
    EXPECT_EQ(speed.lastTitle, "Velocity Graph");
    EXPECT_EQ(speed.lastFrom, 0x010203u);
    EXPECT_EQ(speed.lastTo, 0x040506u);
    EXPECT_TRUE(tyres.lastTitle.isEmpty());
    EXPECT_EQ(tyres.lastTo, setup.GetColor(8, false)); // "RL Temp"
}

} // namespace

// One checked-laps announcement gives one drawing pass over that slot. A slot-closed announcement
// removes the slot's items from every window. Switching to the time axis first updates the
// captions of each window, then clears and redraws each slot once.
TEST_F(ManagerFixture, SessionAnnouncementsDrawRemoveAndSwitchTheAxis)
{
    host.Open(1, 3);
    host.Open(2, 3);
    host.Check(1, {2});
    host.Check(2, {1});
    Open(1);
    Open(2);
    log.clear();
    // One announcement of a slot's checks is one drawing pass of that slot.
    host.session.NotifyLapsChecked(2);
    EXPECT_EQ(
        log,
        QStringList({"clear w1 s2", "clear w2 s2", "load 2:1", "draw w1 s2:1", "draw w2 s2:1", "end w1", "end w2"}));
    log.clear();
    host.session.NotifySlotClosed(2);
    EXPECT_EQ(log, QStringList({"remove w1 s2", "remove w2 s2"}));
    log.clear();
    host.session.SetTimeAxis(true);
    EXPECT_EQ(log.mid(0, 2), QStringList({"captions w1", "captions w2"}));
    EXPECT_EQ(log.count("clear w1 s1"), 1);
    EXPECT_EQ(log.count("clear w1 s2"), 1);
}
