// Graph drawing into a real chart model: lap colours, data tags, delta, zero and split lines, X-Y and ICR windows.
#include "support/FakeViewHost.h"

#include "platform/ColourScheme.h"
#include "platform/chart/ChartModel.h"
#include "views/ChannelSetup.h"
#include "views/GraphDrawer.h"
#include "views/GraphTag.h"
#include "views/ViewManager.h"

#include <gtest/gtest.h>

namespace {

// A graph window made of a chart model and the drawer, as the manager sees it.
class ModelGraphView : public GraphView
{
public:
    // The drawer is handed references to chart and state, which is sound because both are declared
    // before it and so are built first.
    ModelGraphView(int channel, FakeViewHost& host, const ChannelSetup& setup, uint32_t from, uint32_t to)
        : drawer(chart, state, host.session, host, setup)
    {
        SetupGraphChart(chart);
        state.Channel = channel;
        state.FromColor = from;
        state.ToColor = to;
    }
    int Channel() const override { return state.Channel; }
    // Drawing goes straight to the drawer, so these tests exercise the real drawing code without a
    // window.
    void DrawGraph(int d, int l, bool c, bool s) override { drawer.DrawGraph(d, l, c, s); }
    bool XAutoScale() const override { return state.XAutoScale; }
    bool SmoothEnable() const override { return false; }
    int ViewChannel() const override { return -1; }
    int SmoothFactor() const override { return 0; }
    // Drawing is finished before painting is turned back on, so the chart never paints a
    // half-built item list.
    void EndPaintSuppression() override
    {
        drawer.FinishDrawing();
        chart.SuppressPaint(false);
    }
    void ApplySetupRow(const QString&, uint32_t, uint32_t) override {}
    // Items carry their slot number as item class, so this removes one slot's curves and leaves
    // the other slots' alone.
    void RemoveSlotItems(int slot) override { chart.RemoveItemsByClass(slot); }
    void UpdateCaptions() override {}
    void CloseView() override {}

    // Colours ($BBGGRR) of the MoveTo items on layer 1, one per curve, in drawing order.
    std::vector<uint32_t> CurveColours() const
    {
        std::vector<uint32_t> out;
        ChartItemParams p;
        // Each curve starts with one MoveTo, so counting layer-1 MoveTo items yields one colour
        // per curve.
        for (int i = 0; i < chart.ItemCount(); ++i)
            if (chart.GetItemParams(i, p) && p.Kind == ChartItemKind::MoveTo && p.Layer == 1)
                out.push_back(ToWindowsColour(p.DataColour));
        return out;
    }
    int CountItems(ChartItemKind kind, int layer) const
    {
        int n = 0;
        ChartItemParams p;
        for (int i = 0; i < chart.ItemCount(); ++i)
            if (chart.GetItemParams(i, p) && p.Kind == kind && p.Layer == layer)
                ++n;
        return n;
    }

    // Declaration order matters here: `drawer` must stay after `chart` and `state`.
    ChartModel chart;
    GraphState state;
    GraphDrawer drawer;
};

struct DrawFixture : ::testing::Test
{
    FakeViewHost host;
    ChannelSetup setup;
    ViewManager manager{host.session, host, setup};
    std::vector<std::unique_ptr<ModelGraphView>> views;

    // TearDown runs before the members are destroyed; `views`, declared last, is destroyed before
    // `manager`, so the manager's window list is emptied first and holds no pointers to destroyed
    // views.
    void TearDown() override { manager.GraphForms = {}; }

    // The default colours run from black to 0x0000FF, which in $BBGGRR order is red; the window is
    // registered with the manager so DrawAllChecked reaches it.
    ModelGraphView& Open(int channel, uint32_t from = 0x000000, uint32_t to = 0x0000FF)
    {
        views.push_back(std::make_unique<ModelGraphView>(channel, host, setup, from, to));
        manager.GraphCreated(channel, views.back().get());
        return *views.back();
    }
};

TEST_F(DrawFixture, LapColoursRunFromTheWindowsFromToItsToColour)
{
    struct Case
    {
        std::set<int> checked;
        int highlighted;
        std::vector<uint32_t> colours; // in drawing order
    };
    // Three checked laps spread evenly from 0x000000 to 0x0000C8 (0, 0x64, 0xC8); a single lap
    // takes the to colour; highlighting lap 2 gives it the highlight colour, keeps lap 3 at 0xC8
    // and adds one more highlight-coloured curve at the end.
    const uint32_t hl = setup.GetColor(SetupRowHighlight, false);
    const Case cases[] = {
        {{2}, 0, {0x0000C8}},
        {{1, 2, 3}, 0, {0x000000, 0x000064, 0x0000C8}},
        {{1, 2, 3}, 2, {0x000000, hl, 0x0000C8, hl}},
        {{1, 2}, 0, {0x000000, 0x0000C8}},
    };
    for (const Case& c : cases) {
        // A fresh host, window and manager per case, so curves from an earlier case are not
        // counted.
        FakeViewHost h;
        ModelGraphView v(1, h, setup, 0x000000, 0x0000C8);
        ViewManager m(h.session, h, setup);
        m.GraphCreated(1, &v);
        h.Open(1, 3);
        h.Check(1, c.checked);
        h.Highlight(1, c.highlighted);
        m.DrawAllChecked(1);
        EXPECT_EQ(v.CurveColours(), c.colours) << c.checked.size() << " laps, highlight " << c.highlighted;
    }
}

TEST_F(DrawFixture, WithTwoOpenSlotsEachSlotUsesItsDriverRow)
{
    ModelGraphView& v = Open(2, 0x111111, 0x222222);
    host.Open(1, 1);
    host.Open(2, 2);
    host.Check(1, {1});
    host.Check(2, {1, 2});
    manager.DrawAllChecked(1);
    manager.DrawAllChecked(2);
    // With two slots open the window's own from/to colours are not used: slot 1's lap takes setup
    // row 31 and slot 2's two laps take row 32, first with true then with false.
    const std::vector<uint32_t> expected = {setup.GetColor(31, false), setup.GetColor(32, true),
                                            setup.GetColor(32, false)};
    EXPECT_EQ(v.CurveColours(), expected);

    // Redrawing slot 1 replaces only slot 1's curve.
    manager.DrawAllChecked(1);
    // Still three curves: the redraw removed slot 1's old curve before adding the new one.
    EXPECT_EQ(v.CurveColours().size(), 3u);
}

TEST_F(DrawFixture, HighlightedLapIsShiftedByTheGraphOffset)
{
    ModelGraphView& v = Open(1);
    host.Open(1, 2);
    host.Check(1, {1, 2});
    host.Highlight(1, 2);
    host.session.SetGraphOffset(1.5);
    manager.DrawAllChecked(1);
    ChartItemParams p;
    std::vector<double> startX;
    for (int i = 0; i < v.chart.ItemCount(); ++i)
        if (v.chart.GetItemParams(i, p) && p.Kind == ChartItemKind::MoveTo && p.Layer == 1)
            startX.push_back(p.X);
    // Lap 1 starts at 0; the highlighted lap 2 and its extra highlight curve both start at the 1.5
    // offset.
    EXPECT_EQ(startX, (std::vector<double>{0.0, 1.5, 1.5}));
}

TEST_F(DrawFixture, EveryPointCarriesSlotLapAndSampleInItsTag)
{
    ModelGraphView& v = Open(1);
    host.Open(3, 7);
    host.Check(3, {7});
    manager.DrawAllChecked(3);
    // One chart item per sample, so item i is sample i.
    ASSERT_EQ(v.chart.ItemCount(), host.samples);
    ChartItemParams p;
    for (int i = 0; i < v.chart.ItemCount(); ++i) {
        ASSERT_TRUE(v.chart.GetItemParams(i, p));
        // X is sample × 0.5 m from the slot's resolution and Y is 700 + sample from the default
        // fill for lap 7.
        EXPECT_EQ(p.Tag, GraphTag(3, 7, i));
        EXPECT_EQ(p.ItemClass, 3);
        EXPECT_DOUBLE_EQ(p.X, i * 0.5);
        EXPECT_DOUBLE_EQ(p.Y, 700 + i);
    }
}

TEST(GraphTagTest, RoundTripsTheLargestFieldsAndSamplePositionsRound)
{
    const uint32_t tag = GraphTag(3, 16383, 65535);
    // The largest slot, lap and sample together fill every bit of the tag, and each still reads
    // back unchanged.
    EXPECT_EQ(tag, 0xFFFFFFFFu);
    EXPECT_EQ(TagSlot(tag), 3);
    EXPECT_EQ(TagLap(tag), 16383);
    EXPECT_EQ(TagSample(tag), 65535);
    const uint32_t small = GraphTag(1, 2, 3);
    EXPECT_EQ(TagSlot(small), 1);
    EXPECT_EQ(TagLap(small), 2);
    EXPECT_EQ(TagSample(small), 3);

    // Time axis: 12.34 s is 123.4 steps of 0.1 s, giving 123; distance axis: 10.3 m / 0.5 m is
    // 20.6, giving 21.
    EXPECT_EQ(SamplePosition(12.34, true, 0.5), 123);
    EXPECT_EQ(SamplePosition(10.3, false, 0.5), 21);
    // A NaN position below also yields sample 0.
    EXPECT_EQ(SamplePosition(5.0, false, 0.0), 0); // no resolution: no division
    EXPECT_EQ(SamplePosition(std::nan(""), true, 0.5), 0);
}

TEST(GraphTagTest, SamplePositionsRoundHalfToEven)
{
    struct Case
    {
        double x;
        bool timeAxis;
        double resolution; // distance axis, metres
        int expected;
    };
    // A position exactly half-way between two samples goes to the even one, as every rounding of the
    // program does.
    const Case cases[] = {
        {0.25, true, 0.5, 2}, // 2.5 steps of 0.1 s
        {0.45, true, 0.5, 4}, // 4.5
        {0.05, true, 0.5, 0}, // 0.5
        {-0.05, true, 0.5, 0}, // -0.5
        {1.25, false, 0.5, 2}, // 2.5 steps of 0.5 m
        {0.75, false, 0.5, 2}, // 1.5
        {12.34, true, 0.5, 123},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SamplePosition(c.x, c.timeAxis, c.resolution), c.expected) << c.x << " " << c.timeAxis;
}

TEST_F(DrawFixture, DeltaWindowDrawsOneCurveOnlyForExactlyTwoCheckedLaps)
{
    host.fill = [](int, int lap, TViewingLap& v) {
        TViewingData& t = v.m_GraphData[kChannelPosition];
        // Lap 1 has 8 samples and lap 2 has 6, so the delta can only cover the first 6.
        const int n = lap == 2 ? 6 : 8; // lap 2 is shorter
        t.SetSize(uint32_t(n));
        for (int i = 0; i < n; ++i)
            t.SetValue(uint32_t(i), float(i * lap)); // lap L reaches position i at time i * L
    };
    ModelGraphView& delta = Open(15);
    host.Open(1, 3);
    host.Check(1, {1, 2});
    // Reset to 0 so the check below proves the draw itself loaded lap 2.
    host.View(1).m_LapNumber = 0;
    manager.DrawAllChecked(1);

    // One curve, second minus first, over the samples both laps have.
    ASSERT_EQ(delta.CountItems(ChartItemKind::MoveTo, 1), 1);
    // Six shared samples make one MoveTo and five DrawTo items; each Y is lap 2's i × 2 minus lap
    // 1's i × 1, so sample i gives i.
    ASSERT_EQ(delta.CountItems(ChartItemKind::DrawTo, 1), 5);
    ChartItemParams p;
    for (int i = 0; i < 6; ++i) {
        ASSERT_TRUE(delta.chart.GetItemParams(i, p));
        EXPECT_DOUBLE_EQ(p.Y, double(i * 2 - i * 1));
    }
    // The slot's viewing lap holds the lap the draw sequence loaded last.
    EXPECT_EQ(host.View(1).m_LapNumber, 2);

    host.Check(1, {1, 2, 3});
    manager.DrawAllChecked(1);
    // Three checked laps leave the delta window empty.
    EXPECT_EQ(delta.chart.ItemCount(), 0);
}

TEST_F(DrawFixture, DeltaAcrossTwoSlotsSurvivesARedrawOfAThirdSlotWithoutCheckedLaps)
{
    host.fill = [](int slot, int, TViewingLap& v) {
        TViewingData& t = v.m_GraphData[kChannelPosition];
        t.SetSize(4);
        for (int i = 0; i < 4; ++i)
            t.SetValue(uint32_t(i), float(i * slot));
    };
    ModelGraphView& delta = Open(15);
    host.Open(1, 2);
    host.Open(2, 2);
    host.Open(3, 2);
    // One lap in each of two slots: slot 1 lap 2 and slot 2 lap 1, with values i × slot, so the
    // delta at sample 3 is 6 − 3.
    host.Check(1, {2});
    host.Check(2, {1});
    manager.DrawAllChecked(1);
    manager.DrawAllChecked(2);
    ASSERT_EQ(delta.CountItems(ChartItemKind::MoveTo, 1), 1);

    // Slot 3 has no checked lap; its redraw must not drop the delta curve built from slots 1 and
    // 2.
    manager.DrawAllChecked(3);
    EXPECT_EQ(delta.CountItems(ChartItemKind::MoveTo, 1), 1);
    ChartItemParams p;
    ASSERT_TRUE(delta.chart.GetItemParams(3, p));
    EXPECT_DOUBLE_EQ(p.Y, 3.0); // 3 * 2 - 3 * 1
    // The delta curve's items carry slot 1's lap 2 in their tags.
    EXPECT_EQ(TagSlot(p.Tag), 1);
    EXPECT_EQ(TagLap(p.Tag), 2);
}

TEST_F(DrawFixture, ZeroLineOnlyWhenTheChannelCrossesZero)
{
    struct Case
    {
        float lo, hi;
        int lines;
    };
    // A zero line appears only when the range strictly straddles 0; a range that merely touches 0
    // at either end gets none.
    for (const Case c : {Case{-1, 1, 1}, Case{0, 5, 0}, Case{-5, 0, 0}, Case{-3, -1, 0}, Case{2, 4, 0}}) {
        FakeViewHost h;
        ModelGraphView v(10, h, setup, 0, 0xFF);
        ViewManager m(h.session, h, setup);
        v.state.Zeroline = true;
        m.GraphCreated(10, &v);
        h.Open(1, 1);
        h.Check(1, {1});
        h.fill = [c](int, int, TViewingLap& view) {
            TViewingData& d = view.m_GraphData[kChannelAccBrake];
            d.SetSize(2);
            d.SetValue(0, c.lo);
            d.SetValue(1, c.hi);
        };
        m.DrawAllChecked(1);
        EXPECT_EQ(v.CountItems(ChartItemKind::MoveTo, GraphLayerZero), c.lines) << c.lo << ".." << c.hi;
    }
}

TEST_F(DrawFixture, SplitLinesAreAddedForEveryLapDrawn)
{
    ModelGraphView& v = Open(2);
    host.Open(1, 3);
    // Two split distances on each of the two checked laps give four lines, at 120 and 340 for each
    // lap.
    host.LapFile(1).m_SplitCount = 2;
    host.LapFile(1).m_SplitMeter = {120, 340, 0, 0, 0, 0, 0, 0};
    host.Check(1, {1, 3});
    manager.DrawAllChecked(1);
    EXPECT_EQ(v.CountItems(ChartItemKind::Line, GraphLayerSplits), 4);
    ChartItemParams p;
    std::vector<double> xs;
    for (int i = 0; i < v.chart.ItemCount(); ++i)
        if (v.chart.GetItemParams(i, p) && p.Kind == ChartItemKind::Line)
            xs.push_back(p.X);
    EXPECT_EQ(xs, (std::vector<double>{120, 340, 120, 340}));

    // A split count beyond the split table draws no more lines than there are distances.
    host.LapFile(1).m_SplitCount = 200;
    host.Check(1, {1});
    manager.DrawAllChecked(1);
    EXPECT_EQ(v.CountItems(ChartItemKind::Line, GraphLayerSplits), 8);
}

TEST_F(DrawFixture, OnlyAcceleratingLeavesOutSamplesThatAreNotAccelerating)
{
    host.fill = [](int, int, TViewingLap& v) {
        const float acc[] = {1, -2, 0, 3, 0.5f, -1};
        for (int ch : {int(kChannelRpm), int(kChannelSpeed), int(kChannelAccBrake)})
            v.m_GraphData[size_t(ch)].SetSize(6);
        for (int i = 0; i < 6; ++i) {
            v.m_GraphData[kChannelRpm].SetValue(uint32_t(i), float(1000 * i));
            v.m_GraphData[kChannelSpeed].SetValue(uint32_t(i), float(10 * i));
            v.m_GraphData[kChannelAccBrake].SetValue(uint32_t(i), acc[i]);
        }
    };
    ModelGraphView& xy = Open(19);
    host.Open(1, 1);
    host.Check(1, {1});
    // With lines off the X-Y window draws one mark per sample, 6 here, with RPM as X.
    host.useLines = false;
    manager.DrawAllChecked(1);
    EXPECT_EQ(xy.CountItems(ChartItemKind::Mark, 1), 6);

    // Only samples with acceleration above 0 stay: 1, 3 and 0.5 at samples 0, 3 and 4, so X is 0,
    // 3000 and 4000; the 0 and negative samples go.
    xy.state.Accelerating = true;
    manager.DrawAllChecked(1);
    ASSERT_EQ(xy.CountItems(ChartItemKind::Mark, 1), 3);
    ChartItemParams p;
    std::vector<double> xs;
    for (int i = 0; i < xy.chart.ItemCount(); ++i)
        if (xy.chart.GetItemParams(i, p) && p.Kind == ChartItemKind::Mark)
            xs.push_back(p.X);
    EXPECT_EQ(xs, (std::vector<double>{0, 3000, 4000}));
}

TEST_F(DrawFixture, XYAndIcrWindowsReadNoChannelPastItsEndAndIcrSkipsStandstill)
{
    host.fill = [](int, int, TViewingLap& v) {
        v.m_GraphData[kChannelRpm].SetSize(10);
        v.m_GraphData[kChannelPowerValve].SetSize(4); // a companion channel with fewer samples
        v.m_GraphData[kChannelSpeed].SetSize(6);
        v.m_GraphData[kChannelAccLatitude].SetSize(5);
        const float speed[] = {0, 10, 20, 0, 40, 50};
        for (int i = 0; i < 6; ++i)
            v.m_GraphData[kChannelSpeed].SetValue(uint32_t(i), speed[i]);
        for (int i = 0; i < 5; ++i)
            v.m_GraphData[kChannelAccLatitude].SetValue(uint32_t(i), 1.0f);
    };
    ModelGraphView& pv = Open(22);
    ModelGraphView& icr = Open(24);
    host.Open(1, 1);
    host.Check(1, {1});
    manager.DrawAllChecked(1);
    // RPM has 10 samples but power valve only 4, so the power-valve window draws four points and
    // reads nothing past that channel's end.
    EXPECT_EQ(pv.CountItems(ChartItemKind::MoveTo, 1) + pv.CountItems(ChartItemKind::DrawTo, 1), 4);

    // Samples 1, 2 and 4 have speed and lateral data; 0 and 3 stand still; 5 has no lateral sample.
    ChartItemParams p;
    std::vector<double> ys;
    for (int i = 0; i < icr.chart.ItemCount(); ++i)
        if (icr.chart.GetItemParams(i, p) && p.Layer == 1)
            ys.push_back(p.Y);
    ASSERT_EQ(ys.size(), 3u);
    // With lateral 1.0 the values match 1000 / speed² for speeds 10, 20 and 40.
    EXPECT_DOUBLE_EQ(ys[0], 1000.0 / 100);
    EXPECT_DOUBLE_EQ(ys[1], 1000.0 / 400);
    EXPECT_DOUBLE_EQ(ys[2], 1000.0 / 1600);
    for (double y : ys)
        EXPECT_TRUE(std::isfinite(y));
}

TEST_F(DrawFixture, WindowsWithAnEmptyCompanionChannelDrawNothingAndAddNoLines)
{
    host.fill = [](int, int, TViewingLap& v) {
        v.m_GraphData[kChannelRpm].SetSize(3);
        v.m_GraphData[kChannelAccLongitude].SetSize(0);
    };
    ModelGraphView& lon = Open(11);
    lon.state.Zeroline = true;
    host.Open(1, 1);
    host.LapFile(1).m_SplitCount = 1;
    host.Check(1, {1});
    manager.DrawAllChecked(1);
    // An empty longitude channel leaves the window without a curve, zero line or split line, and
    // the lap colour index does not advance.
    EXPECT_EQ(lon.chart.ItemCount(), 0);
    EXPECT_EQ(lon.state.ColorIndex, 0);
}

TEST_F(DrawFixture, RenderedCurveShowsTheLapColour)
{
    Open(1, 0x000000, 0x0000FF);
    host.Open(1, 1);
    host.Check(1, {1});
    manager.DrawAllChecked(1);
    ModelGraphView& v = *views.back();
    v.state.YAutoScale = true;
    v.chart.AutoRange(1, 5);
    const QImage image = v.chart.RenderToImage(QSize(400, 300));
    int red = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            // Counts strongly red pixels, the red curve drawn with the 0x0000FF to colour.
            if (c.red() > 200 && c.green() < 60 && c.blue() < 60)
                ++red;
        }
    EXPECT_GT(red, 50);
}

} // namespace
