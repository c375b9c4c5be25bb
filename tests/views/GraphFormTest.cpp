// The graph window's cursor: a click sends the sample position and tag to every open view (offscreen Qt).
#include "support/FakeViewHost.h"
#include "support/GraphFormFactory.h"

#include "model/text/DelphiFormat.h"
#include "platform/chart/Chart.h"
#include "views/ChannelSetup.h"
#include "views/GraphChannelTable.h"
#include "views/GraphForm.h"
#include "views/GraphTag.h"
#include "views/ViewManager.h"

#include <QApplication>
#include <QFocusEvent>
#include <QMouseEvent>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <memory>

namespace {

struct FormFixture : ::testing::Test
{
    FakeViewHost host;
    ChannelSetup setup;
    ViewManager manager{host.session, host, setup};
    GraphFormFactory factory{manager, host, setup};

    void SetUp() override
    {
        manager.SetFactory(&factory);
        host.Open(1, 2);
        host.Open(2, 2);
        host.Check(1, {1});
        host.Check(2, {2});
        manager.GraphButton(1, true);
        manager.GraphButton(2, true);
        ASSERT_EQ(factory.forms.size(), 2u);
    }
    void TearDown() override
    {
        manager.GraphForms = {};
        factory.forms.clear();
    }
};

TEST_F(FormFixture, SnapClickSendsTheCurvesSlotLapAndSampleToEveryView)
{
    TGraphForm& rpm = *factory.forms[0];
    // The pixel of slot 2's lap 2, sample 4 in the RPM window.
    const int item = FindItemByTag(rpm.RChart(), GraphTag(2, 2, 4));
    ASSERT_GE(item, 0);
    ChartItemParams p;
    ASSERT_TRUE(rpm.RChart().GetItemParams(item, p));
    const QPointF px = rpm.RChart().R2M(1, p.X, p.Y);

    rpm.ChartMouseDown(Qt::LeftButton, Qt::NoModifier, int(std::lround(px.x())), int(std::lround(px.y())));

    EXPECT_EQ(manager.SnapDriver, 2);
    EXPECT_EQ(manager.SnapLap, 2);
    for (const auto& form : factory.forms) {
        EXPECT_EQ(form->CursorTag(), GraphTag(2, 2, 4)) << form->Channel();
        EXPECT_EQ(form->DataContainerIndex(), 4);
        ASSERT_TRUE(form->CursorMarkShown());
        EXPECT_DOUBLE_EQ(form->CursorMark().x(), 4 * 0.5);
        EXPECT_DOUBLE_EQ(form->RChart().CrossHair(1).X, 4 * 0.5);
    }
    // Window 2 marks its own curve's value at that sample (its lap 2 holds 200 + sample).
    EXPECT_DOUBLE_EQ(factory.forms[1]->CursorMark().y(), 204);
    // The magnifier follows in hundredths of chart units; a snap click leaves the data window alone.
    EXPECT_EQ(host.magnified, QStringList{QStringLiteral("200,20400")});
    EXPECT_EQ(host.dataTableUpdates, 0);
}

TEST_F(FormFixture, FreeClickSendsTheClampedPositionWithoutATag)
{
    host.session.SetTimeAxis(true);
    for (const auto& form : factory.forms)
        form->SetZoomMode(ZoomModeFree);
    TGraphForm& speed = *factory.forms[1];
    struct Case
    {
        double x;
        double expectedX;
    };
    // 0.43 s is sample 4; left of 0 goes to 0; beyond the lap to the last sample (9).
    for (const Case c : {Case{0.43, 0.4}, Case{-3, 0}, Case{50, 0.9}}) {
        const QPointF px = speed.RChart().R2M(1, c.x, 100);
        speed.ChartMouseDown(Qt::LeftButton, Qt::NoModifier, int(std::lround(px.x())), int(std::lround(px.y())));
        for (const auto& form : factory.forms) {
            EXPECT_NEAR(form->RChart().CrossHair(1).X, c.expectedX, 1e-9) << c.x;
            EXPECT_FALSE(form->CursorMarkShown());
        }
        EXPECT_EQ(manager.SnapDriver, 0);
    }
}

TEST_F(FormFixture, ClosingAWindowWritesItsRecordAndReleasesItsPlace)
{
    TGraphForm& rpm = *factory.forms[0];
    rpm.SetZoomMode(ZoomModePan);
    rpm.State().Zeroline = true;
    rpm.close();
    EXPECT_EQ(manager.GraphForms[1].Form, nullptr);
    EXPECT_EQ(manager.GraphForms[1].ZoomMode, ZoomModePan);
    EXPECT_TRUE(manager.GraphForms[1].Zeroline);
    EXPECT_EQ(manager.GraphWindowCount, 1);
    host.receivers.erase(host.receivers.begin());
    factory.forms.erase(factory.forms.begin()); // the pending delete-on-close goes with the object
}

} // namespace

TEST_F(FormFixture, CtrlPansTheActiveWindowUnderTheMouseUntilCtrlOrTheButtonIsReleased)
{
    TGraphForm& rpm = *factory.forms[0];
    TGraphForm& speed = *factory.forms[1];
    rpm.SetZoomMode(ZoomModeWindow);
    // Not over the active window: nothing pans.
    manager.GraphActivated(1);
    manager.InChartGraphChannel = 2;
    manager.StartCtrlPan();
    EXPECT_FALSE(manager.CtrlPan);
    EXPECT_EQ(speed.RChart().MouseAction(), ChartMouseAction::None);

    // Released without the button held: the window's own action comes back at once.
    manager.InChartGraphChannel = 1;
    manager.StartCtrlPan();
    EXPECT_TRUE(manager.CtrlPan);
    EXPECT_EQ(manager.PanActivatedGraph, 1);
    EXPECT_EQ(rpm.RChart().MouseAction(), ChartMouseAction::Pan);
    manager.StartCtrlPan(); // a repeated key keeps the saved action
    manager.EndCtrlPan();
    EXPECT_FALSE(manager.CtrlPan);
    EXPECT_EQ(manager.PanActivatedGraph, 0);
    EXPECT_EQ(rpm.RChart().MouseAction(), ChartMouseAction::ZoomWindow);

    // Released while the button is held: panning goes on until the button comes up.
    manager.StartCtrlPan();
    rpm.ChartMouseDown(Qt::LeftButton, Qt::NoModifier, 100, 100);
    EXPECT_TRUE(manager.LeftDown);
    manager.EndCtrlPan();
    EXPECT_EQ(rpm.RChart().MouseAction(), ChartMouseAction::Pan);
    rpm.ChartMouseUp(Qt::LeftButton);
    EXPECT_FALSE(manager.LeftDown);
    EXPECT_EQ(rpm.RChart().MouseAction(), ChartMouseAction::ZoomWindow);
    EXPECT_EQ(manager.PanActivatedGraph, 0);

    // Leaving the chart ends panning and forgets the window under the mouse.
    manager.StartCtrlPan();
    rpm.ChartMouseLeave();
    EXPECT_FALSE(manager.CtrlPan);
    EXPECT_EQ(rpm.RChart().MouseAction(), ChartMouseAction::ZoomWindow);
    EXPECT_EQ(manager.InChartGraphChannel, 0);
    EXPECT_EQ(manager.GraphUnderMouse(), nullptr);
}

namespace {

// Real mouse events on a shown window's chart, at chart units of layer 1.
struct MouseFixture : FormFixture
{
    TGraphForm& Shown(int index)
    {
        TGraphForm& form = *factory.forms[size_t(index)];
        form.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&form));
        return form;
    }
    static QPoint Pixel(TGraphForm& form, double x, double y) { return form.RChart().R2M(1, x, y).toPoint(); }
    static void Click(TGraphForm& form, QPoint at)
    {
        QTest::mouseClick(&form.RChart(), Qt::LeftButton, Qt::NoModifier, at);
    }
    // Press, move with the button held, release.
    static void Drag(TGraphForm& form, QPoint from, QPoint to)
    {
        Chart& chart = form.RChart();
        QTest::mousePress(&chart, Qt::LeftButton, Qt::NoModifier, from);
        QMouseEvent move(QEvent::MouseMove, QPointF(to), chart.mapToGlobal(QPointF(to)), Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        QApplication::sendEvent(&chart, &move);
        QTest::mouseRelease(&chart, Qt::LeftButton, Qt::NoModifier, to);
    }
};

} // namespace

TEST_F(MouseFixture, MeasuringPlacesTwoCrossHairsThenEnablesCalculateAndFollowsTheirDrags)
{
    TGraphForm& rpm = Shown(0);
    host.popupDown[QStringLiteral("MeasurePopup")] = true;
    // Distance axis, 0.5 m per sample: 1.0 m is sample 2, 3.5 m sample 7.
    Click(rpm, Pixel(rpm, 1.0, 150));
    EXPECT_EQ(rpm.CrossHairs(), 1);
    EXPECT_NEAR(rpm.Measure1X(), 1.0, 0.05);
    EXPECT_EQ(rpm.Measure1Offs(), 2);
    EXPECT_EQ(rpm.RChart().CrossHair(2).Mode, ChartCrossHairMode::Vertical);
    EXPECT_NE(rpm.RChart().CrossHair(1).Mode, ChartCrossHairMode::Off);
    ASSERT_TRUE(host.popupEnabled.count(QStringLiteral("CalculatePopup")));
    EXPECT_FALSE(host.popupEnabled[QStringLiteral("CalculatePopup")]);

    Click(rpm, Pixel(rpm, 3.5, 150));
    EXPECT_EQ(rpm.CrossHairs(), 2);
    EXPECT_NEAR(rpm.Measure2X(), 3.5, 0.05);
    EXPECT_EQ(rpm.Measure2Offs(), 7);
    EXPECT_EQ(rpm.RChart().CrossHair(3).Mode, ChartCrossHairMode::Vertical);
    EXPECT_EQ(rpm.RChart().CrossHair(1).Mode, ChartCrossHairMode::Off);
    EXPECT_TRUE(host.popupEnabled[QStringLiteral("CalculatePopup")]);
    // Measuring does not stop the snap cursor.
    EXPECT_NE(manager.SnapDriver, 0);

    // A third click places nothing more.
    Click(rpm, Pixel(rpm, 2.0, 150));
    EXPECT_EQ(rpm.CrossHairs(), 2);
    EXPECT_EQ(rpm.Measure1Offs(), 2);
    EXPECT_EQ(rpm.Measure2Offs(), 7);

    // Dragging a measuring cross-hair moves its end of the stretch.
    rpm.SetZoomMode(ZoomModeMeasure);
    Drag(rpm, Pixel(rpm, 3.5, 150), Pixel(rpm, 4.5, 150));
    EXPECT_NEAR(rpm.Measure2X(), 4.5, 0.05);
    EXPECT_EQ(rpm.Measure2Offs(), 9);
    Drag(rpm, Pixel(rpm, 1.0, 150), Pixel(rpm, 0.5, 150));
    EXPECT_NEAR(rpm.Measure1X(), 0.5, 0.05);
    EXPECT_EQ(rpm.Measure1Offs(), 1);
    EXPECT_EQ(rpm.Measure2Offs(), 9);
}

TEST_F(MouseFixture, ClicksOutsideTheCursorModesRebuildTheDataWindowAndMoveNoCursor)
{
    TGraphForm& rpm = Shown(0);
    struct Case
    {
        int mode;
        int updates; // data window rebuilds per click
        bool cursorSent;
    };
    for (const Case c : {Case{ZoomModePan, 1, false}, Case{ZoomModeWindow, 1, false}, Case{ZoomModeDrag, 1, false},
                         Case{ZoomModeFree, 1, true}, Case{ZoomModeSnap, 0, true}}) {
        rpm.SetZoomMode(c.mode);
        for (const auto& form : factory.forms)
            form->RChart().CrossHairSetPos(1, -7, 0);
        host.dataTableUpdates = 0;
        Click(rpm, Pixel(rpm, 2.0, 150));
        EXPECT_EQ(host.dataTableUpdates, c.updates) << c.mode;
        EXPECT_EQ(factory.forms[1]->RChart().CrossHair(1).X != -7, c.cursorSent) << c.mode;
    }
}

TEST_F(MouseFixture, LabelPicksDeleteOrRenameTheNearestLabelAndEndTheClick)
{
    TGraphForm& rpm = Shown(0);
    Chart& chart = rpm.RChart();
    struct Case
    {
        const char* popup;
        int dx; // pixels right of the label's place
        bool answer; // the label dialog's OK
        bool picked;
        bool visibleAfter;
        const char* captionAfter;
    };
    for (const Case c : {Case{"DeleteLabelPopup", 5, false, true, false, "Apex"},
                         Case{"ModifyLabelPopup", 5, true, true, true, "Apex 2"},
                         Case{"ModifyLabelPopup", 5, false, true, true, "Apex"},
                         Case{"DeleteLabelPopup", 120, false, false, true, "Apex"}}) {
        chart.RemoveAllTextLabels();
        const int n = chart.AddTextLabel(2.0, 150, QStringLiteral("Apex"));
        ASSERT_GE(n, 1);
        host.popupDown = {{QString::fromLatin1(c.popup), true}};
        host.editLabel = [&](QString& caption) {
            EXPECT_EQ(caption, "Apex");
            caption = QStringLiteral("Apex 2");
            return c.answer;
        };
        manager.SnapDriver = 0;
        const QPoint at = chart.TextLabelPixelPos(n).toPoint() + QPoint(c.dx, 0);
        Click(rpm, at);
        EXPECT_EQ(chart.TextLabel(n).Visible, c.visibleAfter) << c.popup << c.dx;
        EXPECT_EQ(chart.TextLabel(n).Caption, QString::fromLatin1(c.captionAfter)) << c.popup << c.dx;
        // A pick releases its command and ends the click; a miss leaves the command down and moves the cursor.
        EXPECT_EQ(host.PopupDown(QString::fromLatin1(c.popup)), !c.picked) << c.popup << c.dx;
        EXPECT_EQ(manager.SnapDriver != 0, !c.picked) << c.popup << c.dx;
    }
}

TEST_F(MouseFixture, MovingALabelSelectsIt)
{
    TGraphForm& rpm = Shown(0);
    Chart& chart = rpm.RChart();
    rpm.SetZoomMode(ZoomModeLabel);
    const int first = chart.AddTextLabel(1.0, 120, QStringLiteral("One"));
    const int second = chart.AddTextLabel(3.5, 180, QStringLiteral("Two"));
    ASSERT_EQ(second, first + 1);
    EXPECT_EQ(rpm.SelectedLabel(), 0);
    const QPoint at = chart.TextLabelPixelPos(second).toPoint();
    Drag(rpm, at, at + QPoint(30, 20));
    EXPECT_EQ(rpm.SelectedLabel(), second);
    const QPoint at1 = chart.TextLabelPixelPos(first).toPoint();
    Drag(rpm, at1, at1 + QPoint(-20, 10));
    EXPECT_EQ(rpm.SelectedLabel(), first);
}

TEST_F(MouseFixture, DraggingTheHighlightedLapSetsTheGraphOffset)
{
    TGraphForm& rpm = Shown(0);
    Chart& chart = rpm.RChart();
    const ChartRange x = chart.RangeX(1);
    // "Move Highlighted": only the highlighted lap's layer moves, sideways.
    chart.SetRangeX(GraphLayerHighlight, x.Lo, x.Hi);
    for (int layer = 1; layer <= 5; ++layer)
        chart.SetMouseAffectsLayer(layer, layer == GraphLayerHighlight, false);
    chart.SetMouseAction(ChartMouseAction::PanHorizontal);
    const QPoint from = Pixel(rpm, 2.0, 150);
    Drag(rpm, from, from + QPoint(60, 0));
    const double moved = 60 * (x.Hi - x.Lo) / chart.ChartRect().width();
    EXPECT_NEAR(host.session.GraphOffset(), moved, 1e-6);
    EXPECT_NEAR(host.session.GraphOffset(), -chart.RangeX(GraphLayerHighlight).Lo, 1e-12);
    EXPECT_DOUBLE_EQ(chart.RangeX(1).Lo, x.Lo);

    // A plain pan leaves the offset alone.
    host.session.SetGraphOffset(0);
    chart.SetMouseAction(ChartMouseAction::Pan);
    Drag(rpm, from, from + QPoint(40, 0));
    EXPECT_EQ(host.session.GraphOffset(), 0);
}

TEST_F(MouseFixture, ActivatingAWindowShowsItsAxisLocksZerolineAndAcceleratingSettings)
{
    TGraphForm& rpm = Shown(0);
    TGraphForm& speed = Shown(1);
    rpm.State().XAutoScale = false;
    rpm.State().Zeroline = true;
    speed.State().YAutoScale = false;
    speed.State().Accelerating = true;
    struct Case
    {
        TGraphForm* form;
        bool xAuto, yAuto, zeroline, accelerating;
    };
    for (const Case c : {Case{&rpm, false, true, true, false}, Case{&speed, true, false, false, true}}) {
        host.shownSettings.clear();
        QFocusEvent focus(QEvent::FocusIn, Qt::MouseFocusReason);
        QApplication::sendEvent(c.form, &focus);
        EXPECT_EQ(manager.ActiveGraphChannel, c.form->Channel());
        ASSERT_EQ(host.shownSettings.size(), 1u);
        const GraphWindowSettings& s = host.shownSettings.front();
        EXPECT_EQ(s.Channel, c.form->Channel());
        EXPECT_EQ(s.XAutoScale, c.xAuto);
        EXPECT_EQ(s.YAutoScale, c.yAuto);
        EXPECT_EQ(s.Zeroline, c.zeroline);
        EXPECT_EQ(s.Accelerating, c.accelerating);
    }
}

namespace {

// Whether a window shows a cursor: its mark, or cross-hair 1 standing inside the chart's X range.
bool CursorOnChart(TGraphForm& form)
{
    const ChartRange x = form.RChart().RangeX(1);
    const double at = form.RChart().CrossHair(1).X;
    return form.CursorMarkShown() || (at >= x.Lo && at <= x.Hi);
}

} // namespace

TEST_F(MouseFixture, AWindowShowsNoCursorOfALapThatIsNoLongerDrawn)
{
    TGraphForm& rpm = Shown(0);
    struct Case
    {
        int cursorSlot; // the slot whose curve was clicked (slot 1 draws lap 1, slot 2 lap 2)
        std::vector<int> uncheckedIn; // slots whose laps are all unchecked afterwards
        bool clearAll; // the windows are cleared as a whole instead
        bool cursorStays;
    };
    for (const Case& c : {Case{2, {1, 2}, false, false}, Case{1, {1, 2}, false, false}, Case{2, {2}, false, false},
                          Case{1, {2}, false, true}, Case{1, {}, true, false}}) {
        host.Check(1, {1});
        host.Check(2, {2});
        manager.DrawAllChecked(1);
        manager.DrawAllChecked(2);
        const int lap = c.cursorSlot;
        const int item = FindItemByTag(rpm.RChart(), GraphTag(c.cursorSlot, lap, 4));
        ASSERT_GE(item, 0);
        ChartItemParams p;
        ASSERT_TRUE(rpm.RChart().GetItemParams(item, p));
        Click(rpm, Pixel(rpm, p.X, p.Y));
        for (const auto& form : factory.forms) {
            ASSERT_EQ(form->CursorTag(), GraphTag(c.cursorSlot, lap, 4)) << c.cursorSlot;
            ASSERT_TRUE(CursorOnChart(*form));
        }

        // "All" then "Clear" in a slot's laps panel unchecks its laps and redraws the slot.
        for (int s : c.uncheckedIn) {
            host.Check(s, {});
            manager.DrawAllChecked(s);
        }
        if (c.clearAll)
            manager.SendToAllChildren(ViewMessage::ClearAll, 0, 0);

        for (const auto& form : factory.forms) {
            const QString where = QStringLiteral("cursor on slot %1, window %2").arg(c.cursorSlot).arg(form->Channel());
            EXPECT_EQ(CursorOnChart(*form), c.cursorStays) << where.toStdString();
            if (c.cursorStays) {
                EXPECT_DOUBLE_EQ(form->RChart().CrossHair(1).X, 4 * 0.5) << where.toStdString();
            }
        }
        // A cursor message reaching an emptied window brings no cursor back.
        if (!c.cursorStays && rpm.RChart().ItemCount() == 0) {
            manager.SendToAllChildren(ViewMessage::SetCursor, 4, GraphTag(c.cursorSlot, lap, 4));
            for (const auto& form : factory.forms)
                EXPECT_FALSE(CursorOnChart(*form)) << form->Channel();
        }
    }
}

TEST_F(MouseFixture, ACtrlPanPressMovesTheCursorAsTheModeSaysAndTheDragOnlyPans)
{
    TGraphForm& rpm = Shown(0);
    Chart& chart = rpm.RChart();
    struct Case
    {
        int mode;
        bool ctrlReleasedMidDrag; // the drag goes on panning without Ctrl
    };
    for (const Case c :
         {Case{ZoomModeSnap, false}, Case{ZoomModeSnap, true}, Case{ZoomModeFree, false}, Case{ZoomModeFree, true}}) {
        const std::string where = std::to_string(c.mode) + (c.ctrlReleasedMidDrag ? " released" : " held");
        // The cursor stands on slot 1's lap 1, sample 2.
        rpm.SetZoomMode(ZoomModeSnap);
        Click(rpm, Pixel(rpm, 1.0, 102));
        ASSERT_EQ(rpm.CursorTag(), GraphTag(1, 1, 2));
        rpm.SetZoomMode(c.mode);
        const QStringList loads = host.log;
        const int tableUpdates = host.dataTableUpdates;

        // Ctrl pressed over the active window, then the button goes down on slot 2's curve and drags.
        manager.GraphActivated(1);
        manager.InChartGraphChannel = 1;
        manager.StartCtrlPan();
        ASSERT_TRUE(manager.CtrlPan);
        const ChartRange before = chart.RangeX(1);
        const QPoint from = Pixel(rpm, 3.5, 207);
        const QPoint to = from + QPoint(-60, 0);
        QTest::mousePress(&chart, Qt::LeftButton, Qt::ControlModifier, from);
        EXPECT_TRUE(manager.LeftDown) << where;
        // The press put the cursor where the window's mode says: on slot 2's sample 7, or free at 3.5 m.
        for (const auto& form : factory.forms)
            EXPECT_DOUBLE_EQ(form->RChart().CrossHair(1).X, 3.5) << where << " window " << form->Channel();
        if (c.mode == ZoomModeSnap) {
            EXPECT_EQ(rpm.CursorTag(), GraphTag(2, 2, 7)) << where;
            EXPECT_EQ(manager.SnapDriver, 2) << where;
            EXPECT_EQ(manager.SnapLap, 2) << where;
            EXPECT_EQ(host.dataTableUpdates, tableUpdates) << where;
        } else {
            EXPECT_FALSE(rpm.CursorMarkShown()) << where;
            EXPECT_EQ(manager.SnapDriver, 0) << where;
            EXPECT_EQ(host.dataTableUpdates, tableUpdates + 1) << where;
        }
        const QStringList magnified = host.magnified;

        if (c.ctrlReleasedMidDrag)
            manager.EndCtrlPan();
        const Qt::KeyboardModifiers held = c.ctrlReleasedMidDrag ? Qt::NoModifier : Qt::ControlModifier;
        QMouseEvent move(QEvent::MouseMove, QPointF(to), chart.mapToGlobal(QPointF(to)), Qt::NoButton, Qt::LeftButton,
                         held);
        QApplication::sendEvent(&chart, &move);
        QTest::mouseRelease(&chart, Qt::LeftButton, held, to);
        if (!c.ctrlReleasedMidDrag)
            manager.EndCtrlPan();

        // The drag panned and left the cursor where the press put it; no lap was loaded.
        const double moved = 60 * (before.Hi - before.Lo) / chart.ChartRect().width();
        EXPECT_NEAR(chart.RangeX(1).Lo - before.Lo, moved, 1e-6) << where;
        for (const auto& form : factory.forms)
            EXPECT_DOUBLE_EQ(form->RChart().CrossHair(1).X, 3.5) << where << " window " << form->Channel();
        EXPECT_EQ(host.magnified, magnified) << where;
        EXPECT_EQ(host.log, loads) << where;
        // The pan is over: the window's own mouse action is back.
        EXPECT_FALSE(manager.LeftDown);
        EXPECT_EQ(chart.MouseAction(), ChartMouseAction::None);
        chart.SetRangeX(1, before.Lo, before.Hi);
    }
}

TEST_F(FormFixture, TheSnapCursorTakesTheNearestDataPointNeverASplitLine)
{
    // Slot 1's file has a split point at 3 m: every lap of the slot draws a vertical line there.
    host.LapFile(1).m_SplitCount = 1;
    host.LapFile(1).m_SplitMeter[0] = 3;
    manager.DrawAllChecked(1);
    TGraphForm& rpm = *factory.forms[0];
    std::optional<ChartStoredItem> line;
    for (int i = 0; i < rpm.RChart().ItemCount() && !line; ++i)
        if (rpm.RChart().Item(i).Kind == ChartItemKind::Line)
            line = rpm.RChart().Item(i);
    ASSERT_TRUE(line.has_value());
    const uint32_t lineTag = line->Tag;
    ASSERT_EQ(TagSlot(lineTag), 1u);

    // At the top of the chart above 3 m the line is nearer than any curve point, yet the cursor takes a curve's
    // sample: the line holds none, and its ends at -100000 and 100000 would be read out as values.
    const QPointF px = rpm.RChart().R2M(1, 3.0, rpm.RChart().RangeY(1).Hi);
    rpm.ChartMouseDown(Qt::LeftButton, Qt::NoModifier, int(std::lround(px.x())), int(std::lround(px.y())));
    const int picked = FindItemByTag(rpm.RChart(), rpm.CursorTag());
    ASSERT_GE(picked, 0);
    const ChartStoredItem item = rpm.RChart().Item(picked);
    EXPECT_NE(item.Kind, ChartItemKind::Line);
    EXPECT_NE(manager.SnapDriver, 0);
    EXPECT_EQ(host.readoutX, DelphiFormat(rpm.State().XStr, {item.X}));
    EXPECT_EQ(host.readoutY, DelphiFormat(rpm.State().YStr, {item.Y}));
    EXPECT_NE(host.readoutY, DelphiFormat(rpm.State().YStr, {100000.0}));
    EXPECT_NE(host.readoutY, DelphiFormat(rpm.State().YStr, {-100000.0}));
}

TEST_F(FormFixture, OnlyAZoomWindowPutsAnEmptyOrReversedRangeRight)
{
    TGraphForm& rpm = *factory.forms[0];
    Chart& chart = rpm.RChart();
    chart.AutoRangeXOnly(1, 0);
    chart.AutoRangeYOnly(1, 2);
    const ChartRange allX = chart.RangeX(1);
    struct Case
    {
        int mode;
        bool xReversed; // else Y
    };
    for (const Case c : {Case{ZoomModeWindow, true}, Case{ZoomModeWindow, false}, Case{ZoomModeDrag, true},
                         Case{ZoomModeDrag, false}, Case{ZoomModePan, true}}) {
        const std::string where = std::to_string(c.mode) + (c.xReversed ? " x" : " y");
        rpm.SetZoomMode(c.mode);
        if (c.xReversed)
            chart.SetRange(1, 3, 100, 1, 200);
        else
            chart.SetRange(1, 1, 200, 3, 100);
        rpm.ChartZoomPan();
        const ChartRange x = chart.RangeX(1);
        const ChartRange y = chart.RangeY(1);
        if (c.mode != ZoomModeWindow) {
            EXPECT_EQ(x.Lo, c.xReversed ? 3 : 1) << where;
            EXPECT_EQ(x.Hi, c.xReversed ? 1 : 3) << where;
            EXPECT_EQ(y.Lo, c.xReversed ? 100 : 200) << where;
            EXPECT_EQ(y.Hi, c.xReversed ? 200 : 100) << where;
        } else if (c.xReversed) {
            // A rectangle drawn right to left shows everything again.
            EXPECT_DOUBLE_EQ(x.Lo, allX.Lo) << where;
            EXPECT_DOUBLE_EQ(x.Hi, allX.Hi) << where;
        } else {
            EXPECT_EQ(x.Lo, 1) << where;
            EXPECT_EQ(x.Hi, 3) << where;
            EXPECT_EQ(y.Lo, 100) << where;
            EXPECT_EQ(y.Hi, 200) << where;
        }
    }
}

TEST_F(MouseFixture, ASnapDragLoadsTheSnappedLapAloneWithoutTheReferenceTrack)
{
    TGraphForm& rpm = Shown(0);
    // Slot 1's lap 1 is the reference lap: both slots view it on its track.
    host.session.ViewReferenceLap(1);
    ASSERT_NE(host.session.RefLapTrack(), nullptr);
    host.View(1).m_RefTrack.m_TurnMeterScanOffset = 42; // marks the reference track
    host.log.clear();

    // From slot 1's curve onto slot 2's lap 2: slot 2 views that lap from now on.
    Drag(rpm, Pixel(rpm, 1.0, 102), Pixel(rpm, 3.5, 207));
    EXPECT_EQ(rpm.CursorTag(), GraphTag(2, 2, 7));
    EXPECT_EQ(host.log, QStringList{QStringLiteral("load 2:2")});
    EXPECT_EQ(host.View(2).m_LapNumber, 2);
    // The lap was not given the reference lap's track.
    EXPECT_NE(host.View(2).m_RefTrack.m_TurnMeterScanOffset, 42);
}

TEST_F(FormFixture, AltWheelStepsTheCursorAlongItsCurveAsX11ReportsIt)
{
    TGraphForm& rpm = *factory.forms[0];
    const auto wheel = [&](QPoint angle, Qt::KeyboardModifiers mods) {
        QWheelEvent event(QPointF(50, 50), rpm.RChart().mapToGlobal(QPointF(50, 50)), QPoint(), angle, Qt::NoButton,
                          mods, Qt::NoScrollPhase, false);
        QApplication::sendEvent(&rpm.RChart(), &event);
    };
    manager.GraphActivated(rpm.Channel());
    rpm.SetCursor(4, GraphTag(2, 2, 4)); // snapped to sample 4 of slot 2's lap 2
    ASSERT_EQ(rpm.DataContainerIndex(), 4);
    // X11 reports a turn of the wheel with Alt held as a sideways turn.
    wheel(QPoint(120, 0), Qt::AltModifier);
    EXPECT_EQ(rpm.CursorTag(), GraphTag(2, 2, 5));
    EXPECT_EQ(factory.forms[1]->CursorTag(), GraphTag(2, 2, 5));
    EXPECT_EQ(host.readoutX, "2.5 m");
    wheel(QPoint(0, 120), Qt::AltModifier);
    EXPECT_EQ(rpm.CursorTag(), GraphTag(2, 2, 6));

    struct Case
    {
        int delta; // one notch is 120
        int expectedSample;
    };
    // Steps are delta / 120 rounded half to even; the cursor never steps onto sample 0 nor past the last (9).
    const Case cases[] = {{180, 8}, {60, 8}, {300, 8}, {-840, 1}, {-120, 1}, {1200, 1}, {960, 9}};
    for (const Case& c : cases) {
        wheel(QPoint(0, c.delta), Qt::AltModifier);
        EXPECT_EQ(TagSample(rpm.CursorTag()), c.expectedSample) << c.delta;
    }
}

TEST_F(FormFixture, AltWheelOverAnotherWindowStepsTheActiveWindowsCursor)
{
    TGraphForm& rpm = *factory.forms[0];
    TGraphForm& other = *factory.forms[1];
    rpm.SetCursor(4, GraphTag(2, 2, 4));
    other.SetCursor(6, GraphTag(2, 2, 6));
    manager.GraphActivated(other.Channel());
    QWheelEvent event(QPointF(50, 50), rpm.RChart().mapToGlobal(QPointF(50, 50)), QPoint(), QPoint(120, 0),
                      Qt::NoButton, Qt::AltModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(&rpm.RChart(), &event); // the mouse is over the RPM window, the other one is active
    for (const auto& form : factory.forms)
        EXPECT_EQ(form->CursorTag(), GraphTag(2, 2, 7)) << form->Channel();
}

TEST_F(FormFixture, AltWheelStepsAFreeCursorAlongTheFirstCurve)
{
    for (const auto& form : factory.forms)
        form->SetZoomMode(ZoomModeFree);
    TGraphForm& rpm = *factory.forms[0];
    manager.GraphActivated(rpm.Channel());
    const QPointF px = rpm.RChart().R2M(1, 1.5, 100); // sample 3 at 0.5 m a sample
    rpm.ChartMouseDown(Qt::LeftButton, Qt::NoModifier, int(std::lround(px.x())), int(std::lround(px.y())));
    ASSERT_EQ(rpm.DataContainerIndex(), 3);
    rpm.ChartWheel(Qt::AltModifier, 240);
    for (const auto& form : factory.forms) {
        EXPECT_DOUBLE_EQ(form->RChart().CrossHair(1).X, 5 * 0.5) << form->Channel();
        EXPECT_EQ(form->DataContainerIndex(), 5) << form->Channel();
    }
    EXPECT_EQ(host.readoutY, ""); // a free cursor shows no Y read-out
}

TEST_F(FormFixture, TheDeltaWindowMarksACursorOnEitherLapAndNamesTheFasterDriver)
{
    struct Case
    {
        int firstTime; // channel 20 of slot 1's lap 1 at sample 0: the time it reached the position
        uint32_t cursorTag; // the cursor as another window sends it
        const char* text;
        int image;
    };
    const Case cases[] = {
        // Slot 2 behind: slot 1's driver (named on its setup sheet) is faster.
        {100, GraphTag(1, 1, 3), "Ann [1] is 100.000 sec. faster", 131 + 1},
        // Slot 2 ahead, the cursor on slot 2's lap: slot 2's driver, named by its role, is faster.
        {300, GraphTag(2, 2, 3), "Compare Driver 1 [2] is 100.000 sec. faster", 131 + 2},
    };
    KartSetupData ann;
    ann.SetCombo(SetupFieldId::DriverNameCombo, "Ann");
    host.session.SetSlotSetup(1, ann);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        host.fill = [&](int slot, int lap, TViewingLap& v) {
            for (int ch = 0; ch < kDisplayChannelCount; ++ch) {
                v.m_GraphData[size_t(ch)].SetSize(10);
                for (int i = 0; i < 10; ++i)
                    v.m_GraphData[size_t(ch)].SetValue(uint32_t(i), float((slot == 1 ? c.firstTime : 200) + i));
            }
            (void)lap;
        };
        manager.GraphButton(GraphChDelta, false);
        manager.GraphButton(GraphChDelta, true);
        TGraphForm& delta = *factory.forms.back();
        ASSERT_EQ(delta.Channel(), GraphChDelta);
        host.status.Clear();
        delta.SetCursor(3, c.cursorTag);
        ASSERT_TRUE(delta.CursorMarkShown());
        EXPECT_DOUBLE_EQ(delta.CursorMark().y(), 200.0 - c.firstTime);
        EXPECT_EQ(delta.DataContainerIndex(), 3);
        EXPECT_EQ(host.status.Last().text, c.text);
        EXPECT_EQ(host.status.Last().image, c.image);
        EXPECT_EQ(host.status.Last().seconds, 3);
    }
}
