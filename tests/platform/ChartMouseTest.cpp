// Tests of the chart widget's mouse actions and events, driven with QTest on the offscreen platform.
#include "platform/chart/Chart.h"

#include <QApplication>
#include <QEnterEvent>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace {

class ChartMouse : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // SetUp runs before each test on a fresh widget, so no range, label or zoom history
        // carries over between tests.
        chart = std::make_unique<Chart>();
        chart->resize(480, 360);
        // With x 0 to 100 and y 0 to 30 on a 400 x 300 area, one unit is 4 pixels across and 10
        // pixels down, and y grows upward from pixel row 320. Every pixel figure below rests on
        // this.
        chart->SetMargins(60, 20, 20, 40); // chart area 400 x 300 at (60, 20)
        chart->show();
        // Events and pixel sums mean nothing until the window is exposed at its full size, so the
        // test stops here if it is not.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(chart.get()));
        ASSERT_EQ(chart->ViewSize(), QSize(480, 360));
        chart->SetRange(1, 0, 0, 100, 30);
    }

    // A move with buttons held, as the window system sends it.
    void Move(QPoint at, Qt::MouseButtons buttons = Qt::LeftButton, Qt::KeyboardModifiers mods = {})
    {
        // The held buttons go in buttons() while button() stays NoButton, as for a real move. Mode
        // and drag logic read the held buttons.
        QMouseEvent event(QEvent::MouseMove, QPointF(at), chart->mapToGlobal(QPointF(at)), Qt::NoButton, buttons, mods);
        QApplication::sendEvent(chart.get(), &event);
    }

    // Press, midway move, final move, release: two moves per drag, which is why move-reporting
    // signals count two per drag.
    void Drag(QPoint from, QPoint to, Qt::MouseButton button = Qt::LeftButton)
    {
        QTest::mousePress(chart.get(), button, {}, from);
        Move((from + to) / 2, button);
        Move(to, button);
        QTest::mouseRelease(chart.get(), button, {}, to);
    }

    std::unique_ptr<Chart> chart;
};

TEST_F(ChartMouse, PanMovesTheRangesAndReportsOnce)
{
    chart->SetMouseAction(ChartMouseAction::Pan);
    QSignalSpy zoomPan(chart.get(), &Chart::ZoomPan);
    // The drag covers 100 pixels, 25 units, right and 50 pixels, 5 units, down. Dragging the data
    // right and down shows lower x and higher y.
    Drag(QPoint(200, 100), QPoint(300, 150)); // a quarter of the width right, a sixth of the height down
    EXPECT_EQ(chart->RangeX(1), (ChartRange{-25, 75}));
    EXPECT_DOUBLE_EQ(chart->RangeY(1).Lo, 5);
    EXPECT_DOUBLE_EQ(chart->RangeY(1).Hi, 35);
    EXPECT_EQ(zoomPan.count(), 1);
    // The pan went into the zoom history.
    EXPECT_TRUE(chart->ZoomHistory(-1));
    EXPECT_EQ(chart->RangeX(1), (ChartRange{0, 100}));
    EXPECT_EQ(chart->RangeY(1), (ChartRange{0, 30}));
}

TEST_F(ChartMouse, HorizontalPanMovesOnlyTheLayersThatPanInX)
{
    chart->JoinLayer(5, false, true);
    chart->SetRange(5, 0, 0, 100, 30);
    for (int l = 1; l <= ChartMaxLayers; ++l)
        chart->SetMouseAffectsLayer(l, l == 5, true);
    chart->SetMouseAction(ChartMouseAction::PanHorizontal);
    // The 40 pixel x move is 10 units. The 150 pixel y move must change nothing in this mode.
    Drag(QPoint(100, 100), QPoint(140, 250));
    EXPECT_EQ(chart->RangeX(5), (ChartRange{-10, 90}));
    EXPECT_EQ(chart->RangeY(5), (ChartRange{0, 30}));
    EXPECT_EQ(chart->RangeX(1), (ChartRange{0, 100}));
}

TEST_F(ChartMouse, ZoomWindowTakesTheRectangleAsDrawn)
{
    chart->SetMouseAction(ChartMouseAction::ZoomWindow);
    QSignalSpy zoomPan(chart.get(), &Chart::ZoomPan);
    struct Case
    {
        QPoint from, to;
        ChartRange x, y;
    };
    // From (160, 20) to (260, 170): x (160-60)/4 = 25 to (260-60)/4 = 50, y 30 - 0 = 30 down to 30
    // - 150/10 = 15.
    const Case cases[] = {
        {{160, 20}, {260, 170}, {25, 50}, {15, 30}}, // left to right, top to bottom
        {{260, 170}, {160, 20}, {50, 25}, {30, 15}}, // right to left: reversed, as the view expects
    };
    for (const Case& c : cases) {
        chart->SetRange(1, 0, 0, 100, 30);
        Drag(c.from, c.to);
        EXPECT_DOUBLE_EQ(chart->RangeX(1).Lo, c.x.Lo);
        EXPECT_DOUBLE_EQ(chart->RangeX(1).Hi, c.x.Hi);
        EXPECT_DOUBLE_EQ(chart->RangeY(1).Lo, c.y.Lo);
        EXPECT_DOUBLE_EQ(chart->RangeY(1).Hi, c.y.Hi);
    }
    EXPECT_EQ(zoomPan.count(), 2);
    // A click without a drag does not zoom.
    chart->SetRange(1, 0, 0, 100, 30);
    // A one pixel drag must not count as a zoom: neither range nor signal count may change.
    Drag(QPoint(200, 100), QPoint(201, 101));
    EXPECT_EQ(chart->RangeX(1), (ChartRange{0, 100}));
    EXPECT_EQ(zoomPan.count(), 2);
}

TEST_F(ChartMouse, ZoomAndDragZoomsWithTheLeftButtonAndPansWithTheRight)
{
    chart->SetMouseAction(ChartMouseAction::ZoomDrag);
    // From the area's top left corner to (260, 170) gives x 0 to 50, so one unit is now 8 pixels.
    Drag(QPoint(60, 20), QPoint(260, 170));
    EXPECT_EQ(chart->RangeX(1), (ChartRange{0, 50}));
    // 200 pixels at 8 pixels a unit is 25 units, so x goes from 0..50 to 25..75.
    Drag(QPoint(260, 100), QPoint(60, 100), Qt::RightButton); // half the width left: half the span on
    EXPECT_EQ(chart->RangeX(1), (ChartRange{25, 75}));
    // Both the zoom and the pan went into the history.
    EXPECT_EQ(chart->ZoomHistoryCount(), 2);
}

TEST_F(ChartMouse, NoActionLeavesTheRangesAlone)
{
    chart->SetMouseAction(ChartMouseAction::None);
    QSignalSpy zoomPan(chart.get(), &Chart::ZoomPan);
    Drag(QPoint(100, 100), QPoint(300, 200));
    EXPECT_EQ(chart->RangeX(1), (ChartRange{0, 100}));
    EXPECT_EQ(zoomPan.count(), 0);
}

TEST_F(ChartMouse, DraggingALabelMovesItAndReportsEveryMove)
{
    chart->JoinLayer(2, true, true);
    // Attached to layer 2, which joined layer 1's scale: 100 pixels right is 25 units (50 to 75)
    // and 50 pixels up is 5 units (15 to 20).
    const int attached = chart->AddTextLabel(50, 15, "Hairpin", ChartLabelAttach::Both, 2);
    // An unattached label moves in pixels: 30 left and 10 up takes it from (400, 330) to (370,
    // 320).
    const int fixed = chart->AddTextLabel(400, 330, "Note", ChartLabelAttach::None, 2);
    chart->SetMouseAction(ChartMouseAction::DragLabel);
    QSignalSpy moved(chart.get(), &Chart::TextLabelMove);

    const QPoint start = chart->TextLabelPixelPos(attached).toPoint();
    Drag(start, start + QPoint(100, -50));
    EXPECT_EQ(moved.count(), 2);
    EXPECT_EQ(moved.at(0).at(0).toInt(), attached);
    EXPECT_NEAR(chart->TextLabel(attached).PosX, 75, 1e-9);
    EXPECT_NEAR(chart->TextLabel(attached).PosY, 20, 1e-9);

    const QPoint fixedAt = chart->TextLabelPixelPos(fixed).toPoint();
    Drag(fixedAt, fixedAt - QPoint(30, 10));
    EXPECT_EQ(chart->TextLabel(fixed).PosX, 370);
    EXPECT_EQ(chart->TextLabel(fixed).PosY, 320);
    EXPECT_EQ(moved.count(), 4);
    // A press away from every label drags nothing.
    Drag(QPoint(100, 250), QPoint(120, 260));
    EXPECT_EQ(moved.count(), 4);
    EXPECT_EQ(chart->RangeX(1), (ChartRange{0, 100}));
}

TEST_F(ChartMouse, AMouseDownHandlerCanStartALabelDrag)
{
    const int label = chart->AddTextLabel(20, 20, "Icon", ChartLabelAttach::Both);
    QSignalSpy moved(chart.get(), &Chart::TextLabelMove);
    // The handler switches to label dragging during the press, and the drag that press starts must
    // already use the new mode.
    QObject::connect(chart.get(), &Chart::MouseDown, [&](Qt::MouseButton, Qt::KeyboardModifiers, int, int) {
        chart->SetMouseAction(ChartMouseAction::DragLabel);
    });
    const QPoint at = chart->TextLabelPixelPos(label).toPoint();
    Drag(at, at + QPoint(40, 0));
    EXPECT_EQ(moved.count(), 2);
    // 40 pixels at 4 pixels a unit moves the label from 20 to 30.
    EXPECT_NEAR(chart->TextLabel(label).PosX, 30, 1e-9);
}

TEST_F(ChartMouse, DraggingACrossHairMovesItAlongItsAxis)
{
    chart->CrossHair(2).Mode = ChartCrossHairMode::Vertical;
    chart->CrossHairSetPos(2, 25, 10);
    chart->CrossHair(3).Mode = ChartCrossHairMode::Vertical;
    chart->CrossHairSetPos(3, 75, 10);
    chart->SetMouseAction(ChartMouseAction::DragCrossHair);
    QSignalSpy moved(chart.get(), &Chart::CrossHairMove);
    // Cross-hair 3 at x 75 sits at pixel 60 + 75*4 = 360. The end pixel 300 gives (300-60)/4 = 60.
    // A vertical hair keeps its y.
    Drag(QPoint(363, 200), QPoint(300, 50)); // 3 pixels right of cross-hair 3 (x 360)
    ASSERT_EQ(moved.count(), 2);
    EXPECT_EQ(moved.at(1).at(0).toInt(), 3);
    EXPECT_NEAR(chart->CrossHair(3).X, 60, 1e-9);
    EXPECT_EQ(chart->CrossHair(3).Y, 10);
    EXPECT_EQ(chart->CrossHair(2).X, 25);
    // Pixel 200 is 40 pixels from cross-hair 2 (160) and 160 from cross-hair 3, so nothing is
    // grabbed.
    Drag(QPoint(200, 200), QPoint(220, 200)); // far from both
    EXPECT_EQ(moved.count(), 2);
}

TEST_F(ChartMouse, ButtonMoveEnterLeaveAndDoubleClickEvents)
{
    chart->SetActiveLayer(3);
    // Layer 3 spans 0 to 1 on both axes, so positions are reported as fractions of the area.
    chart->SetRange(3, 0, 0, 1, 1);
    QSignalSpy down(chart.get(), &Chart::MouseDown);
    QSignalSpy up(chart.get(), &Chart::MouseUp);
    QSignalSpy move(chart.get(), &Chart::MouseMoveInChart);
    QSignalSpy enter(chart.get(), &Chart::MouseEnter);
    QSignalSpy leave(chart.get(), &Chart::MouseLeave);
    QSignalSpy dbl(chart.get(), &Chart::DblClick);

    QTest::mousePress(chart.get(), Qt::LeftButton, Qt::ControlModifier, QPoint(160, 95));
    ASSERT_EQ(down.count(), 1);
    EXPECT_EQ(down.at(0).at(0).value<Qt::MouseButton>(), Qt::LeftButton);
    EXPECT_EQ(down.at(0).at(1).value<Qt::KeyboardModifiers>(), Qt::ControlModifier);
    EXPECT_EQ(down.at(0).at(2).toInt(), 160);
    EXPECT_EQ(down.at(0).at(3).toInt(), 95);

    // (260, 170) is (200/400, 1 - 150/300) = (0.5, 0.5) in layer 3. (10, 10) lies in the left
    // margin.
    Move(QPoint(260, 170));
    Move(QPoint(10, 10), Qt::NoButton);
    ASSERT_EQ(move.count(), 2);
    EXPECT_TRUE(move.at(0).at(0).toBool());
    EXPECT_EQ(move.at(0).at(1).value<Qt::MouseButtons>(), Qt::LeftButton);
    EXPECT_DOUBLE_EQ(move.at(0).at(3).toDouble(), 0.5); // units of the active layer
    EXPECT_DOUBLE_EQ(move.at(0).at(4).toDouble(), 0.5);
    EXPECT_FALSE(move.at(1).at(0).toBool()); // outside the chart area

    QTest::mouseRelease(chart.get(), Qt::LeftButton, {}, QPoint(260, 170));
    EXPECT_EQ(up.count(), 1);

    // Enter and leave are sent directly. Moves alone do not bring these events here.
    QEnterEvent enterEvent(QPointF(5, 5), QPointF(5, 5), chart->mapToGlobal(QPointF(5, 5)));
    QApplication::sendEvent(chart.get(), &enterEvent);
    QEvent leaveEvent(QEvent::Leave);
    QApplication::sendEvent(chart.get(), &leaveEvent);
    EXPECT_EQ(enter.count(), 1);
    EXPECT_EQ(leave.count(), 1);

    QTest::mouseDClick(chart.get(), Qt::LeftButton, {}, QPoint(200, 100));
    EXPECT_EQ(dbl.count(), 1);
}

TEST_F(ChartMouse, PaintingTheWidgetUsesTheRenderPath)
{
    chart->SetDataColour(Qt::red);
    chart->SetPenWidth(3);
    chart->MoveTo(0, 15);
    chart->DrawTo(100, 15);
    const QImage shown = chart->grab().toImage();
    // The line at y 15 across the middle of the range lands at pixel (260, 170). Pixel (5, 5) is
    // in the margin, which shows the window colour.
    const QPointF at = chart->R2M(1, 50, 15);
    EXPECT_EQ(shown.pixelColor(at.toPoint()).rgb(), QColor(Qt::red).rgb());
    EXPECT_EQ(shown.pixelColor(5, 5).rgb(), chart->WindowColour().rgb());
}

} // namespace
