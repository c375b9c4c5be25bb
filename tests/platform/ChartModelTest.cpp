// Tests of ChartModel without a window: items, ranges, joins, zoom history, conversions, search, labels.
#include "platform/chart/ChartModel.h"

#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <limits>

namespace {

// Counts the paints the model asks for.
class CountingModel : public ChartModel
{
public:
    int Requests = 0;

protected:
    void RequestRepaint() override { ++Requests; }
};

ChartModel& Sized(ChartModel& m)
{
    m.SetViewSize(QSize(480, 360));
    m.SetMargins(60, 20, 20, 40); // chart area 400 x 300 at (60, 20)
    return m;
}

// The plot area lies inside the view whatever its size: with room, the margins as set; in a view too small for them
// (a graph window tiled about 70 pixels wide among many), the margins give way and the plot keeps a strip the curves
// are drawn in, never a single column at or beyond the view's edge.
TEST(ChartModel, ThePlotAreaStaysInsideAViewTooSmallForItsMargins)
{
    struct Case
    {
        QSize view;
        QRectF expected;
    };
    const Case cases[] = {
        {{480, 360}, {60, 20, 400, 300}}, // room: the margins as set
        {{104, 84}, {60, 20, 24, 24}}, // exactly the least plot
        {{60, 200}, {27, 20, 24, 140}}, // narrow: the margins shrink in proportion (60 : 20 of 36 pixels)
        {{10, 10}, {0, 0, 10, 10}}, // smaller than the least plot: the whole view
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.view.width());
        ChartModel m;
        m.SetViewSize(c.view);
        m.SetMargins(60, 20, 20, 40);
        const QRectF r = m.ChartRect();
        EXPECT_EQ(r, c.expected);
        EXPECT_TRUE(QRectF(QPointF(0, 0), QSizeF(c.view)).contains(r));
    }
}

TEST(ChartModel, EveryItemKeepsTheStateCurrentWhenItWasDrawn)
{
    ChartModel m;
    m.SetActiveLayer(3);
    m.SetItemClass(2);
    m.SetDataColour(Qt::red);
    m.SetFillColour(Qt::blue);
    m.SetPenStyle(Qt::DashLine);
    m.SetPenWidth(2);
    m.SetDataTag((2u << 30) | (7u << 16));
    m.MoveTo(0, 1);
    m.SetDataTag((2u << 30) | (7u << 16) | 0xFFFFu);
    m.SetDataColour(Qt::green);
    m.DrawTo(1, 2);
    m.SetItemClass(200);
    m.SetActiveLayer(1);
    m.MarkAt(5, 6, 25);
    m.SetPenStyle(Qt::SolidLine);
    m.Line(1, 2, 3, 4);

    ASSERT_EQ(m.ItemCount(), 4);
    struct Expect
    {
        ChartItemKind kind;
        double x, y, x2, y2;
        QColor colour;
        Qt::PenStyle pen;
        uint32_t tag;
        int cls, layer, mark;
    };
    const Expect expect[] = {
        {ChartItemKind::MoveTo, 0, 1, 0, 1, Qt::red, Qt::DashLine, (2u << 30) | (7u << 16), 2, 3, 0},
        {ChartItemKind::DrawTo, 1, 2, 1, 2, Qt::green, Qt::DashLine, (2u << 30) | (7u << 16) | 0xFFFFu, 2, 3, 0},
        {ChartItemKind::Mark, 5, 6, 5, 6, Qt::green, Qt::DashLine, (2u << 30) | (7u << 16) | 0xFFFFu, 200, 1, 25},
        {ChartItemKind::Line, 1, 2, 3, 4, Qt::green, Qt::SolidLine, (2u << 30) | (7u << 16) | 0xFFFFu, 200, 1, 0},
    };
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        ChartItemParams p;
        ASSERT_TRUE(m.GetItemParams(i, p));
        EXPECT_EQ(p.Kind, expect[i].kind);
        EXPECT_EQ(p.X, expect[i].x);
        EXPECT_EQ(p.Y, expect[i].y);
        EXPECT_EQ(p.X2, expect[i].x2);
        EXPECT_EQ(p.Y2, expect[i].y2);
        EXPECT_EQ(p.DataColour, expect[i].colour);
        EXPECT_EQ(p.FillColour, QColor(Qt::blue));
        EXPECT_EQ(p.PenStyle, expect[i].pen);
        EXPECT_EQ(p.PenWidth, 2);
        EXPECT_EQ(p.Tag, expect[i].tag);
        EXPECT_EQ(p.ItemClass, expect[i].cls);
        EXPECT_EQ(p.Layer, expect[i].layer);
        EXPECT_EQ(p.MarkStyle, expect[i].mark);
    }
    ChartItemParams none;
    EXPECT_FALSE(m.GetItemParams(-1, none));
    EXPECT_FALSE(m.GetItemParams(4, none));
}

TEST(ChartModel, FullThirtyTwoBitTagsSurvive)
{
    ChartModel m;
    const uint32_t tags[] = {0u, 1u, 0xFFFFu, 0x3FFFu << 16, 3u << 30, 0xFFFFFFFFu};
    for (uint32_t tag : tags) {
        m.SetDataTag(tag);
        m.DrawTo(0, 0);
    }
    for (int i = 0; i < 6; ++i) {
        ChartItemParams p;
        ASSERT_TRUE(m.GetItemParams(i, p));
        EXPECT_EQ(p.Tag, tags[i]);
    }
}

TEST(ChartModel, RemoveItemsByClassClosesUpIndexesAndKeepsLineEnds)
{
    ChartModel m;
    for (int i = 0; i < 9; ++i) {
        m.SetItemClass(1 + i % 3); // classes 1, 2, 3, 1, 2, 3, ...
        m.SetDataTag(static_cast<uint32_t>(i));
        if (i % 2)
            m.Line(i, i, i + 100, i + 200);
        else
            m.DrawTo(i, -i);
    }
    EXPECT_EQ(m.RemoveItemsByClass(2), 3);
    ASSERT_EQ(m.ItemCount(), 6);
    const uint32_t left[] = {0, 2, 3, 5, 6, 8};
    for (int k = 0; k < 6; ++k) {
        ChartItemParams p;
        ASSERT_TRUE(m.GetItemParams(k, p));
        EXPECT_EQ(p.Tag, left[k]);
        EXPECT_NE(p.ItemClass, 2);
        if (p.Kind == ChartItemKind::Line) {
            EXPECT_EQ(p.X2, left[k] + 100.0);
            EXPECT_EQ(p.Y2, left[k] + 200.0);
        }
    }
    EXPECT_EQ(m.RemoveItemsByClass(2), 0);
    EXPECT_EQ(m.RemoveItemsByClass(ChartAnyClass), 6);
    EXPECT_EQ(m.ItemCount(), 0);
    m.DrawTo(1, 1);
    m.ClearGraf();
    EXPECT_EQ(m.ItemCount(), 0);
}

TEST(ChartModel, CopiedItemsKeepTheirParamsAndNewItemsTheirOwnStyle)
{
    ChartModel source;
    source.SetDataColour(Qt::red);
    source.SetItemClass(1);
    source.SetDataTag(42);
    source.MoveTo(1, 2);
    source.Line(0, 0, 5, 6);
    ChartModel copy;
    copy.SetDataColour(Qt::blue);
    copy.DrawTo(9, 9);
    copy.CopyItemsFrom(source);
    source.ClearGraf(); // the copy does not share the source's storage
    ASSERT_EQ(copy.ItemCount(), 2);
    ChartItemParams p;
    ASSERT_TRUE(copy.GetItemParams(1, p));
    EXPECT_EQ(p.DataColour, QColor(Qt::red));
    EXPECT_EQ(p.Tag, 42u);
    EXPECT_EQ(p.X2, 5);
    EXPECT_EQ(p.Y2, 6);
    copy.DrawTo(3, 3); // drawn with the copy's own colour, which the copied style table must not hide
    ASSERT_TRUE(copy.GetItemParams(2, p));
    EXPECT_EQ(p.DataColour, QColor(Qt::blue));
}

TEST(ChartModel, JoinedLayersUseAndSetLayerOnesRange)
{
    ChartModel m;
    m.JoinLayer(2, true, true);
    m.JoinLayer(3, true, false);
    m.JoinLayer(4, false, true);
    m.SetRange(1, 0, -5, 100, 5);
    m.SetRange(3, 7, 0, 8, 1000); // X goes to layer 1
    m.SetRange(4, 20, 2, 30, 3); // Y goes to layer 1

    EXPECT_EQ(m.RangeX(1), (ChartRange{7, 8}));
    EXPECT_EQ(m.RangeY(1), (ChartRange{2, 3}));
    EXPECT_EQ(m.RangeX(2), m.RangeX(1));
    EXPECT_EQ(m.RangeY(2), m.RangeY(1));
    EXPECT_EQ(m.RangeX(3), m.RangeX(1));
    EXPECT_EQ(m.RangeY(3), (ChartRange{0, 1000}));
    EXPECT_EQ(m.RangeX(4), (ChartRange{20, 30}));
    EXPECT_EQ(m.RangeY(4), m.RangeY(1));
    EXPECT_TRUE(m.IsJoinedX(3));
    EXPECT_FALSE(m.IsJoinedY(3));

    // Unjoined again, layer 3 shows its own (untouched) X range; layer 1 cannot be joined to itself.
    m.JoinLayer(3, false, false);
    EXPECT_EQ(m.RangeX(3), (ChartRange{0, 1}));
    m.JoinLayer(1, true, true);
    EXPECT_FALSE(m.IsJoinedX(1));
    // Non-finite ranges and invalid layers are refused.
    m.SetRangeX(1, std::nan(""), 1);
    m.SetRangeX(0, 1, 2);
    m.SetRangeX(ChartMaxLayers + 1, 1, 2);
    EXPECT_EQ(m.RangeX(1), (ChartRange{7, 8}));
}

TEST(ChartModel, AutoRangeWithMarginEmptyAndZeroSpan)
{
    ChartModel m;
    m.SetRange(1, -1, -1, 1, 1);
    EXPECT_FALSE(m.AutoRange(1, 2)); // no items: range kept
    EXPECT_EQ(m.RangeX(1), (ChartRange{-1, 1}));

    m.MoveTo(0, 10);
    m.DrawTo(50, 20);
    m.SetActiveLayer(3);
    m.DrawTo(1000, -1000); // other layer: not part of layer 1's extent
    m.SetActiveLayer(1);
    m.Line(100, 15, 100, std::numeric_limits<double>::quiet_NaN()); // non-finite ends are ignored
    EXPECT_TRUE(m.AutoRangeXOnly(1, 0));
    EXPECT_EQ(m.RangeX(1), (ChartRange{0, 100}));
    EXPECT_EQ(m.RangeY(1), (ChartRange{-1, 1}));
    EXPECT_TRUE(m.AutoRangeYOnly(1, 2));
    EXPECT_DOUBLE_EQ(m.RangeY(1).Lo, 10 - 0.2);
    EXPECT_DOUBLE_EQ(m.RangeY(1).Hi, 20 + 0.2);

    struct Case
    {
        double v;
        ChartRange expect;
    };
    for (const Case& c : {Case{5, {4.5, 5.5}}, Case{0, {-1, 1}}, Case{-20, {-22, -18}}}) {
        ChartModel z;
        z.MoveTo(3, c.v);
        z.DrawTo(3, c.v);
        EXPECT_TRUE(z.AutoRange(1, 0));
        EXPECT_DOUBLE_EQ(z.RangeY(1).Lo, c.expect.Lo);
        EXPECT_DOUBLE_EQ(z.RangeY(1).Hi, c.expect.Hi);
        EXPECT_LT(z.RangeX(1).Lo, 3);
        EXPECT_GT(z.RangeX(1).Hi, 3);
    }
}

TEST(ChartModel, AutoRangeOfAJoinedAxisSetsLayerOne)
{
    ChartModel m;
    m.JoinLayer(4, false, true);
    m.SetRange(1, 0, -3, 10, 3);
    m.SetActiveLayer(4);
    m.MoveTo(0, 0);
    m.DrawTo(1, 0);
    EXPECT_TRUE(m.AutoRangeXOnly(4, 0));
    EXPECT_EQ(m.RangeX(4), (ChartRange{0, 1}));
    EXPECT_EQ(m.RangeX(1), (ChartRange{0, 10}));
    EXPECT_EQ(m.RangeY(4), (ChartRange{-3, 3}));
}

TEST(ChartModel, R2MAndM2RRoundTripOnEveryLayer)
{
    ChartModel m;
    Sized(m);
    m.JoinLayer(2, true, true);
    m.SetRange(1, 0, 0, 100, 50);
    m.SetRange(3, -10, 1000, 10, 3000);
    m.SetRange(5, 5, 5, -5, -5); // reversed ranges are allowed

    EXPECT_EQ(m.R2M(1, 0, 0), QPointF(60, 320));
    EXPECT_EQ(m.R2M(1, 100, 50), QPointF(460, 20));
    EXPECT_EQ(m.R2M(2, 50, 25), QPointF(260, 170));
    EXPECT_EQ(m.R2M(5, 5, 5), QPointF(60, 320));
    for (int layer : {1, 2, 3, 5})
        for (QPointF px : {QPointF(60, 20), QPointF(123.5, 301.25), QPointF(-40, 900), QPointF(460, 320)}) {
            const QPointF r = m.M2R(layer, px.x(), px.y());
            const QPointF back = m.R2M(layer, r.x(), r.y());
            EXPECT_NEAR(back.x(), px.x(), 1e-9) << layer;
            EXPECT_NEAR(back.y(), px.y(), 1e-9) << layer;
        }
    // A zero-span range maps to the middle and back to its value, without dividing by zero.
    m.SetRange(6, 3, 4, 3, 4);
    EXPECT_EQ(m.R2M(6, 3, 4), QPointF(260, 170));
    EXPECT_EQ(m.M2R(6, 0, 0), QPointF(3, 4));
}

TEST(ChartModel, FindNearestItemScreenWithFilters)
{
    ChartModel m;
    Sized(m);
    m.JoinLayer(2, true, true);
    m.SetRange(1, 0, 0, 100, 100);
    m.SetItemClass(1);
    m.MoveTo(10, 10); // 0
    m.DrawTo(20, 20); // 1
    m.SetItemClass(2);
    m.MarkAt(50, 50, 25); // 2
    m.SetActiveLayer(3); // layer 3 has its own range 0..1
    m.MoveTo(0.5, 0.5); // 3, on screen in the middle like item 2
    m.SetActiveLayer(1);
    m.SetItemClass(200);
    m.Line(0, 90, 100, 90); // 4

    const QPointF mid = m.R2M(1, 50, 50);
    const QPointF nearLine = m.R2M(1, 70, 89);
    struct Case
    {
        QPointF at;
        unsigned kinds;
        int cls, layer;
        double max;
        int expect;
    };
    const Case cases[] = {
        {mid, ChartKindAny, ChartAnyClass, 1, -1, 2},
        {mid, ChartKindAny, ChartAnyClass, 3, -1, 3},
        {mid, ChartKindAny, 1, 0, -1, 1},
        {mid, ChartKindMoveTo, 1, 0, -1, 0},
        {mid, ChartKindCurve, 2, 0, -1, 3},
        {mid, ChartKindLine, ChartAnyClass, 0, -1, 4},
        {nearLine, ChartKindAny, ChartAnyClass, 0, -1, 4}, // distance to the segment, not its ends
        {nearLine, ChartKindAny, 200, 0, 2, -1}, // 3 pixels away with a 2-pixel limit
        {nearLine, ChartKindAny, 200, 0, 4, 4},
        {mid, ChartKindAny, 7, 0, -1, -1}, // no item of class 7
    };
    for (const Case& c : cases) {
        double d = 0;
        EXPECT_EQ(m.FindNearestItemScreen(c.at.x(), c.at.y(), c.kinds, c.cls, c.layer, c.max, &d), c.expect)
            << c.kinds << " " << c.cls << " " << c.layer;
    }
    ChartModel empty;
    EXPECT_EQ(empty.FindNearestItemScreen(0, 0), -1);
}

TEST(ChartModel, ZoomHistoryStepsBackThroughRecordedRanges)
{
    ChartModel m;
    m.SetRange(1, 0, 0, 10, 10);
    m.SetRange(3, 0, 0, 1, 1);
    m.PushZoomHistory();
    m.PushZoomHistory(); // the same ranges again are not a new entry
    EXPECT_EQ(m.ZoomHistoryCount(), 1);
    m.SetRange(1, 2, 2, 4, 4);
    m.SetRange(3, 5, 5, 6, 6);
    m.PushZoomHistory();
    m.SetRange(1, 3, 3, 3.5, 3.5);
    EXPECT_EQ(m.ZoomHistoryCount(), 2);

    EXPECT_TRUE(m.ZoomHistory(-1));
    EXPECT_EQ(m.RangeX(1), (ChartRange{2, 4}));
    EXPECT_EQ(m.RangeY(3), (ChartRange{5, 6}));
    EXPECT_TRUE(m.ZoomHistory(-5)); // more than recorded: back to the oldest
    EXPECT_EQ(m.RangeX(1), (ChartRange{0, 10}));
    EXPECT_EQ(m.RangeX(3), (ChartRange{0, 1}));
    EXPECT_FALSE(m.ZoomHistory(-1));
    EXPECT_EQ(m.RangeX(1), (ChartRange{0, 10}));

    m.PushZoomHistory();
    EXPECT_TRUE(m.ZoomHistory(0));
    EXPECT_EQ(m.ZoomHistoryCount(), 0);
}

TEST(ChartModel, SuppressPaintNestsAndPaintsOnceAtTheEnd)
{
    CountingModel m;
    m.MoveTo(0, 0);
    EXPECT_EQ(m.Requests, 1);
    m.SuppressPaint(true);
    m.SuppressPaint(true);
    for (int i = 0; i < 100; ++i)
        m.DrawTo(i, i);
    m.ShowGraf();
    m.SuppressPaint(false);
    EXPECT_TRUE(m.IsPaintSuppressed());
    EXPECT_EQ(m.Requests, 1);
    m.SuppressPaint(false);
    EXPECT_FALSE(m.IsPaintSuppressed());
    EXPECT_EQ(m.Requests, 2);
    // An unmatched release does not go below zero, and a suppression without changes paints nothing.
    m.SuppressPaint(false);
    m.SuppressPaint(true);
    m.SuppressPaint(false);
    EXPECT_EQ(m.Requests, 2);
    m.ShowGraf();
    EXPECT_EQ(m.Requests, 3);
}

TEST(ChartModel, AttachedLabelsFollowAZoomAndFixedOnesStay)
{
    ChartModel m;
    Sized(m);
    m.JoinLayer(2, true, true);
    m.SetRange(1, 0, 0, 100, 100);
    const int attached = m.AddTextLabel(50, 50, "Corner 1", ChartLabelAttach::Both, 2);
    const int fixed = m.AddTextLabel(100, 40, "Fixed", ChartLabelAttach::None, 2);
    const int xOnly = m.AddTextLabel(25, 30, "X only", ChartLabelAttach::XOnly, 1);
    EXPECT_EQ(attached, 1);
    EXPECT_EQ(fixed, 2);
    EXPECT_EQ(xOnly, 3);
    EXPECT_EQ(m.TextLabelPixelPos(attached), QPointF(260, 170));

    m.SetRange(1, 25, 25, 75, 75); // zoom in twice around the middle
    EXPECT_EQ(m.TextLabelPixelPos(attached), QPointF(260, 170));
    m.SetRange(1, 50, 50, 150, 150);
    EXPECT_EQ(m.TextLabelPixelPos(attached), QPointF(60, 320));
    EXPECT_EQ(m.TextLabelPixelPos(fixed), QPointF(100, 40));
    EXPECT_EQ(m.TextLabelPixelPos(xOnly), QPointF(m.R2M(1, 25, 0).x(), 30));

    // Moving by pixels stores chart units for attached axes and pixels for the others.
    m.SetTextLabelPixelPos(attached, QPointF(260, 170));
    EXPECT_DOUBLE_EQ(m.TextLabel(attached).PosX, 100);
    EXPECT_DOUBLE_EQ(m.TextLabel(attached).PosY, 100);
    m.SetTextLabelPixelPos(fixed, QPointF(7, 9));
    EXPECT_EQ(m.TextLabel(fixed).PosX, 7);
    EXPECT_EQ(m.TextLabel(fixed).PosY, 9);

    // All thirty in use: no more; switching one off frees its number.
    for (int i = 4; i <= ChartMaxLabels; ++i)
        EXPECT_EQ(m.AddTextLabel(0, 0, "x"), i);
    EXPECT_EQ(m.AddTextLabel(0, 0, "x"), 0);
    m.TextLabel(4).Mode = ChartLabelMode::Off;
    EXPECT_EQ(m.AddTextLabel(0, 0, "again"), 4);
}

TEST(ChartModel, PanAndZoomAffectOnlyTheLayersThatAllowIt)
{
    ChartModel m;
    Sized(m);
    m.JoinLayer(4, false, true);
    m.JoinLayer(5, false, true);
    m.SetRange(1, 0, 0, 100, 30);
    m.SetRange(4, 0, 0, 1, 30);
    m.SetRange(5, 0, 0, 200, 30);
    for (int l = 1; l <= ChartMaxLayers; ++l)
        m.SetMouseAffectsLayer(l, l == 5, l != 4);

    m.PanByPixels(100, 50, true); // a quarter of the width to the right
    EXPECT_EQ(m.RangeX(5), (ChartRange{-50, 150}));
    EXPECT_EQ(m.RangeX(1), (ChartRange{0, 100}));
    EXPECT_EQ(m.RangeY(1), (ChartRange{0, 30}));

    m.SetMouseAffectsLayer(1, true, true);
    m.PanByPixels(-200, 150, false); // half the width left, half the height down
    EXPECT_EQ(m.RangeX(1), (ChartRange{50, 150}));
    EXPECT_EQ(m.RangeY(1), (ChartRange{15, 45}));
    EXPECT_EQ(m.RangeY(5), m.RangeY(1)); // joined Y follows layer 1

    m.SetRange(1, 0, 0, 100, 30);
    m.SetRange(5, 0, 0, 200, 30);
    m.ZoomToPixelRect(QPointF(160, 20), QPointF(260, 170)); // x 25..50, y 15..30 on layer 1
    EXPECT_EQ(m.RangeX(1), (ChartRange{25, 50}));
    EXPECT_EQ(m.RangeY(1), (ChartRange{15, 30}));
    EXPECT_EQ(m.RangeX(5), (ChartRange{50, 100}));
    EXPECT_EQ(m.RangeX(4), (ChartRange{0, 1}));
}

} // namespace

// A redraw that puts back the same items in the same ranges leaves the painted base valid; anything else does not.
TEST(ChartModel, APaintedBaseStaysValidOnlyWhileARedrawPutsBackWhatItShowed)
{
    // A redraw from kept values gives the curves the same values object.
    const auto kept = ChartCurveValues::Make({1.0f, 2.0f});
    const auto draw = [&kept](ChartModel& m, int itemClass, double y) {
        m.SetItemClass(itemClass);
        m.MoveTo(0, y);
        m.DrawTo(1, y + 1);
        m.Line(0, -1, 1, -1);
        m.AddCurve(ChartCurve{kept, 0.0, 0.5, 0});
    };
    struct Case
    {
        const char* name;
        std::function<void(ChartModel&)> redraw;
        bool stillValid;
    };
    const auto values = ChartCurveValues::Make({3.0f, 4.0f});
    const Case cases[] = {
        {"both classes drawn again in their order",
         [&](ChartModel& m) {
             m.RemoveItemsByClass(1);
             m.RemoveItemsByClass(2);
             draw(m, 1, 5);
             draw(m, 2, 6);
         },
         true},
        {"a range changed and put back",
         [](ChartModel& m) {
             const ChartRangeState ranges = m.SaveRanges();
             m.SetRangeX(1, -7, 7);
             m.RestoreRanges(ranges);
         },
         true},
        {"one class drawn again: now on top",
         [&](ChartModel& m) {
             m.RemoveItemsByClass(1);
             draw(m, 1, 5);
         },
         false},
        {"other values", [&](ChartModel& m) { m.AddCurve(ChartCurve{values, 0.0, 0.5, 0}); }, false},
        {"a range changed", [](ChartModel& m) { m.SetRangeY(1, -3, 3); }, false},
        {"another chart colour, then the items drawn again",
         [&](ChartModel& m) {
             m.SetChartColour(Qt::yellow);
             m.RemoveItemsByClass(1);
             m.RemoveItemsByClass(2);
             draw(m, 1, 5);
             draw(m, 2, 6);
         },
         false},
        {"a pen of another colour",
         [&](ChartModel& m) {
             m.RemoveItemsByClass(2);
             m.SetDataColour(Qt::red);
             draw(m, 2, 6);
         },
         false},
    };
    for (const Case& c : cases) {
        ChartModel m;
        Sized(m);
        draw(m, 1, 5);
        draw(m, 2, 6);
        m.SetRange(1, -1, -2, 2, 8);
        EXPECT_FALSE(m.BaseStillAsPainted(m.BaseRevision() + 1)) << c.name; // nothing painted yet
        m.NoteBasePainted();
        const uint64_t painted = m.BaseRevision();
        EXPECT_TRUE(m.BaseStillAsPainted(painted)) << c.name;
        c.redraw(m);
        EXPECT_NE(m.BaseRevision(), painted) << c.name;
        EXPECT_EQ(m.BaseStillAsPainted(painted), c.stillValid) << c.name;
        // A picture found still valid counts as painted now.
        if (c.stillValid)
            EXPECT_TRUE(m.BaseStillAsPainted(m.BaseRevision())) << c.name;
    }
}
