// Tests of the graph windows inside the real main window: the status bar's read-outs, the pop-up menu and its
// commands, where new windows open, the axis of a file without a speed signal and "Copy" (offscreen).
#include "MainFormFixture.h"
#include "SlotTestFiles.h"

#include "app/DriverSlots.h"
#include "app/StatusBar.h"
#include "platform/CommandBar.h"
#include "platform/CommandNames.h"
#include "platform/chart/Chart.h"
#include "session/Session.h"
#include "views/GraphForm.h"
#include "views/GraphPlacement.h"
#include "views/GraphTag.h"
#include "views/ViewManager.h"

#include <QApplication>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QTest>

namespace {

// A lap file of laps with the given times whose wheel sensor never turned (no speed logged).
QByteArray SpeedlessImage(const std::vector<uint16_t>& times)
{
    LapImageBuilder b;
    for (size_t i = 0; i < times.size(); ++i) {
        LapSpec lap = LapImageBuilder::MakeLap(20, 150.0, 1000, 1, int(i));
        lap.lapTime = times[i];
        for (LapSample& s : lap.samples) {
            s.speed = 0;
            s.pulses = 0;
        }
        b.AddLap(lap);
    }
    return b.Build();
}

class GraphWindowsTest : public MainFormTest
{
protected:
    // The main window shown with `files` (in the documents root) opened into slots 1, 2, ...
    void StartWith(const std::vector<std::pair<QString, QByteArray>>& files)
    {
        QStringList names;
        for (const auto& [name, bytes] : files) {
            Touch(Docs(name), bytes);
            names << name;
        }
        Start(names);
        form->show();
        form->TipEnable = false; // the start-up tick would otherwise show the tip of the day modally
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        // The window's own start size (a first start's default layout makes it 1000 by 750 pixels).
        form->resize(1280, 860);
        QCoreApplication::processEvents();
    }
    // Presses a channel command and gives its window.
    TGraphForm* Open(QLatin1StringView button, int channel)
    {
        form->Ribbon()->SetEnabled(button, true);
        form->Ribbon()->Click(button);
        return dynamic_cast<TGraphForm*>(form->Views().GraphForms[size_t(channel)].Form);
    }
    // Snaps the cursor to a sample of a lap as a left click on it would.
    static bool SnapTo(TGraphForm& graph, uint32_t tag)
    {
        const int item = FindItemByTag(graph.RChart(), tag);
        ChartItemParams p;
        if (item < 0 || !graph.RChart().GetItemParams(item, p))
            return false;
        const QPointF px = graph.RChart().R2M(1, p.X, p.Y);
        graph.ChartMouseDown(Qt::LeftButton, Qt::NoModifier, int(std::lround(px.x())), int(std::lround(px.y())));
        return true;
    }
    static QAction* Entry(QMenu& menu, QLatin1StringView name)
    {
        for (QAction* a : menu.actions())
            if (a->objectName() == name)
                return a;
        return nullptr;
    }
    static void Settle()
    {
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QCoreApplication::processEvents();
        }
    }
};

} // namespace

TEST_F(GraphWindowsTest, CursorReadOutsHaveTheirOwnItemsAndLeaveTheMessagesVisible)
{
    StartWith({{"a.lap", SlotTestImage({3100, 2950, 3050})}});
    StatusBar& status = *form->Status();
    EXPECT_FALSE(status.XAxisReadout()->isVisibleTo(&status)); // hidden until the mouse enters a chart
    TGraphForm* rpm = Open(Cmd::RPMToolBtn, 1);
    ASSERT_NE(rpm, nullptr);
    QEnterEvent enter(QPointF(50, 50), QPointF(50, 50), rpm->RChart().mapToGlobal(QPointF(50, 50)));
    QApplication::sendEvent(&rpm->RChart(), &enter);
    EXPECT_TRUE(status.XAxisReadout()->isVisibleTo(&status));
    EXPECT_TRUE(status.YAxisReadout()->isVisibleTo(&status));

    ASSERT_TRUE(SnapTo(*rpm, GraphTag(1, 2, 6)));
    EXPECT_TRUE(status.XAxisReadout()->text().endsWith(" m")) << status.XAxisReadout()->text().toStdString();
    EXPECT_TRUE(status.YAxisReadout()->text().endsWith(" RPM")) << status.YAxisReadout()->text().toStdString();
    // The messages that follow a cursor move are still shown in their own panel.
    EXPECT_TRUE(status.currentMessage().isEmpty());
    form->Status()->StatusBarStatusText("File opened", 63, 3);
    EXPECT_TRUE(status.MessageLabel()->isVisibleTo(&status));
    EXPECT_EQ(status.MessageLabel()->text(), "File opened");
}

TEST_F(GraphWindowsTest, ARightClickOpensThePopupMenuWhoseEntriesActOnThatWindow)
{
    StartWith({{"a.lap", SlotTestImage({3100, 2950, 3050})}});
    TGraphForm* rpm = Open(Cmd::RPMToolBtn, 1);
    TGraphForm* speed = Open(Cmd::SpeedToolBtn, 2);
    ASSERT_TRUE(rpm && speed);
    ASSERT_EQ(form->Views().ActiveGraphChannel, 2);

    const QPoint at(120, 80);
    QTest::mousePress(&rpm->RChart(), Qt::RightButton, Qt::NoModifier, at);
    QMenu& menu = *form->GraphPopupMenu();
    ASSERT_TRUE(QTest::qWaitFor([&] { return menu.isVisible(); }, 2000));
    EXPECT_EQ(form->Views().ActiveGraphChannel, 1); // the window clicked became the active one
    for (QLatin1StringView name :
         {Cmd::MeasurePopup, Cmd::AddLabelPopup, Cmd::DeleteLabelPopup, Cmd::ModifyLabelPopup, Cmd::MoveLabelPopup,
          Cmd::HighlightPopup, Cmd::GraphXLockPopup, Cmd::GraphYLockPopup, Cmd::GridXPopup, Cmd::ZerolineCheck})
        EXPECT_NE(Entry(menu, name), nullptr) << name.data();
    // The entries show the window: snap mode, auto-scaled axes, no labels to delete.
    EXPECT_TRUE(Entry(menu, Cmd::GraphSnapPopup)->isChecked());
    EXPECT_TRUE(Entry(menu, Cmd::GraphXAutoPopup)->isChecked());
    EXPECT_FALSE(Entry(menu, Cmd::DeleteLabelPopup)->isEnabled());
    menu.hide();

    struct Case
    {
        QLatin1StringView entry;
        std::function<bool()> done;
    };
    const Case cases[] = {
        {Cmd::GraphXLockPopup, [&] { return !rpm->State().XAutoScale && form->Ribbon()->Down(Cmd::btnLockXAxis); }},
        {Cmd::GraphXAutoPopup, [&] { return rpm->State().XAutoScale && !form->Ribbon()->Down(Cmd::btnLockXAxis); }},
        {Cmd::GridXPopup, [&] { return rpm->GridX() && !rpm->GridY(); }},
        {Cmd::ZerolineCheck, [&] { return rpm->State().Zeroline; }},
        {Cmd::MeasurePopup, [&] { return rpm->ZoomMode() == ZoomModeMeasure; }},
        {Cmd::MeasurePopup, [&] { return rpm->ZoomMode() == ZoomModeSnap; }}, // measuring ends, snap again
        {Cmd::GraphPanPopup, [&] { return rpm->ZoomMode() == ZoomModePan; }},
        {Cmd::GraphSnapPopup, [&] { return rpm->ZoomMode() == ZoomModeSnap; }},
    };
    for (const Case& c : cases) {
        QAction* entry = Entry(menu, c.entry);
        ASSERT_NE(entry, nullptr) << c.entry.data();
        entry->trigger();
        EXPECT_TRUE(c.done()) << c.entry.data();
    }
    EXPECT_FALSE(speed->GridX()); // only the window the menu was opened on
    EXPECT_EQ(speed->ZoomMode(), ZoomModeSnap);
}

TEST_F(GraphWindowsTest, HighlightFromThePopupDrawsTheSnappedLapOnTopUntilReleased)
{
    StartWith({{"a.lap", SlotTestImage({3100, 2950, 3050})}});
    form->Slots().Laps().AllLaps(1);
    TGraphForm* rpm = Open(Cmd::RPMToolBtn, 1);
    ASSERT_NE(rpm, nullptr);
    form->Views().SnapDriver = 1; // the cursor was snapped to lap 3 of slot 1
    form->Views().SnapLap = 3;
    rpm->ChartRightClick(100, 100, rpm->RChart().mapToGlobal(QPoint(100, 100)));
    QMenu& menu = *form->GraphPopupMenu();
    ASSERT_TRUE(Entry(menu, Cmd::HighlightPopup)->isEnabled()); // three laps checked
    Entry(menu, Cmd::HighlightPopup)->trigger();
    menu.hide();
    EXPECT_EQ(form->Data().Laps().HighlightedLap(1), 3);
    EXPECT_EQ(form->Data().Laps().HighLightDriver(), 1);
    EXPECT_TRUE(form->Ribbon()->IsEnabled(Cmd::MoveHighlightPopup));
    // The highlighted lap lies on top: it is drawn once more, last.
    ASSERT_GT(rpm->RChart().ItemCount(), 0);
    EXPECT_EQ(TagLap(rpm->RChart().Item(rpm->RChart().ItemCount() - 1).Tag), 3);

    Entry(menu, Cmd::HighlightPopup)->trigger();
    EXPECT_EQ(form->Data().Laps().HighlightedLap(1), 0);
    EXPECT_EQ(form->Data().Laps().HighLightDriver(), 0);
    EXPECT_FALSE(form->Ribbon()->IsEnabled(Cmd::MoveHighlightPopup));
}

TEST_F(GraphWindowsTest, AFileWithoutASpeedSignalTurnsTheOpenWindowsToTheTimeAxis)
{
    StartWith({});
    TGraphForm* rpm = Open(Cmd::RPMToolBtn, 1);
    ASSERT_NE(rpm, nullptr);
    EXPECT_EQ(rpm->RChart().ScaleX(1).Caption, "Lap Distance [m]");
    Touch(Docs("nospeed.lap"), SpeedlessImage({3100, 2950}));
    ASSERT_TRUE(form->Slots().OpenFile(Docs("nospeed.lap"), 1));
    EXPECT_EQ(dialog.Count("Speed Missing..."), 1);
    EXPECT_TRUE(form->Ribbon()->Down(Cmd::TimeToolBtn));
    EXPECT_TRUE(form->Data().TimeAxis());
    EXPECT_EQ(rpm->RChart().ScaleX(1).Caption, "Lap Time [sec.]");
    EXPECT_EQ(rpm->State().XStr, "%1.2n s");
    // The lap is drawn over time: its last point lies at the lap's time, not at a distance.
    // The best lap (2, 29.50 s) is drawn over time: its 20 samples 29.50 / 20 s apart.
    const int last = FindItemByTag(rpm->RChart(), GraphTag(1, 2, 19));
    ChartItemParams p;
    ASSERT_TRUE(rpm->RChart().GetItemParams(last, p));
    EXPECT_NEAR(p.X, 19 * 29.5 / 20, 1e-3);
}

TEST_F(GraphWindowsTest, CopyIsOfferedWhileSlotOneIsOpenAndAGraphWindowIsActive)
{
    StartWith({{"a.lap", SlotTestImage({3100, 2950})}});
    CommandBar& ribbon = *form->Ribbon();
    EXPECT_FALSE(ribbon.IsEnabled(Cmd::CopyClipboardToolBtn));
    ASSERT_NE(Open(Cmd::RPMToolBtn, 1), nullptr);
    EXPECT_TRUE(ribbon.IsEnabled(Cmd::CopyClipboardToolBtn));
    // Opening another slot keeps it while the window stays active.
    Touch(Docs("b.lap"), SlotTestImage({3000, 3050}));
    ASSERT_TRUE(form->Slots().OpenFile(Docs("b.lap"), 2));
    EXPECT_TRUE(ribbon.IsEnabled(Cmd::CopyClipboardToolBtn));
    ribbon.Click(Cmd::CloseAllToolBtn);
    Settle();
    EXPECT_FALSE(ribbon.IsEnabled(Cmd::CopyClipboardToolBtn));
}

TEST_F(GraphWindowsTest, NewWindowsOpenWhereTheyCanBeSeenAndPlacedOnesComeIntoView)
{
    StartWith({{"a.lap", SlotTestImage({3100, 2950})}});
    // No layout placed the windows (the first start's default layout fills every record).
    for (TGraphWindowRec& rec : form->Views().GraphForms)
        rec = TGraphWindowRec{};
    QMdiArea& area = *form->ChildArea();
    const QRect visible(QPoint(0, 0), area.viewport()->size());
    const std::pair<QLatin1StringView, int> commands[] = {
        {Cmd::RPMToolBtn, 1},   {Cmd::SpeedToolBtn, 2},  {Cmd::Temp1ToolBtn, 3},
        {Cmd::GearToolBtn, 20}, {Cmd::blbICR, 24},       {Cmd::TempEnvToolBtn, 6},
        {Cmd::SlipToolBtn, 9},  {Cmd::BrakeToolBtn, 10}, {Cmd::Temp2ToolBtn, 4}};
    std::vector<QRect> frames;
    for (const auto& [button, channel] : commands) {
        ASSERT_NE(Open(button, channel), nullptr) << button.data();
        const QRect frame = area.subWindowList(QMdiArea::CreationOrder).back()->geometry();
        EXPECT_TRUE(visible.contains(frame)) << button.data();
        EXPECT_GE(frame.width(), std::min(GraphWindowMinWidth, visible.width())) << button.data();
        EXPECT_GE(frame.height(), std::min(GraphWindowMinHeight, visible.height())) << button.data();
        for (const QRect& other : frames)
            EXPECT_NE(frame.topLeft(), other.topLeft()) << button.data();
        frames.push_back(frame);
    }
    // The first windows share the area without covering one another.
    EXPECT_FALSE(frames[0].intersects(frames[1]));

    // A record that places a window (a layout, or the window's last close) keeps its size; a place off the
    // area is brought into view.
    form->Ribbon()->Click(Cmd::CloseAllToolBtn);
    Settle();
    TGraphWindowRec& rec = form->Views().GraphForms[1];
    rec.Left = visible.width() + 500;
    rec.Top = -300;
    rec.Width = 500;
    rec.Height = 280;
    ASSERT_NE(Open(Cmd::RPMToolBtn, 1), nullptr);
    const QRect placed = area.subWindowList().back()->geometry();
    EXPECT_EQ(placed.size(), QSize(500, 280));
    EXPECT_TRUE(visible.contains(placed));
}

TEST_F(GraphWindowsTest, EveryGraphWindowCarriesTheIconOfItsChannel)
{
    StartWith({});
    TGraphForm* rpm = Open(Cmd::RPMToolBtn, 1);
    TGraphForm* speed = Open(Cmd::SpeedToolBtn, 2);
    ASSERT_TRUE(rpm && speed);
    const QImage rpmIcon = rpm->parentWidget()->windowIcon().pixmap(16, 16).toImage();
    const QImage speedIcon = speed->parentWidget()->windowIcon().pixmap(16, 16).toImage();
    const QImage appIcon = QApplication::windowIcon().pixmap(16, 16).toImage();
    EXPECT_FALSE(rpmIcon.isNull());
    EXPECT_NE(rpmIcon, appIcon);
    EXPECT_NE(rpmIcon, speedIcon); // each in its channel's colour
}
