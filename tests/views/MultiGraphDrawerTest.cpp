// Drawing the multi-channel chart into a chart model: layers per checked row, split lines, pen styles and ranges.
#include "support/FakeViewHost.h"

#include "model/lapfile/SplitData.h"
#include "model/numeric/SmoothingSpline.h"
#include "platform/ColourScheme.h"
#include "platform/chart/ChartModel.h"
#include "views/GraphTag.h"
#include "views/MultiChannelTable.h"
#include "views/MultiGraphDrawer.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace {

class MultiGraphDrawerTest : public ::testing::Test
{
protected:
    // The chart gets its multi-channel layout before any test draws into it.
    MultiGraphDrawerTest() { SetupMultiChart(chart); }

    // The sequence the main window's redraw runs for one slot.
    void DrawSlot(int slot)
    {
        // Each slot starts with one call for lap 0 with the first flag set. Each checked lap is
        // then drawn twice, the two calls differing only in the last flag.
        drawer.DrawMultiGraph(slot, 0, true, false);
        // Laps run from 1 to the file's m_LastLap. Unchecked laps are skipped, so a slot with no
        // checked lap gets only the lap-0 call.
        for (int lap = 1; lap <= host.LapFile(slot).m_LastLap; ++lap) {
            if (!host.session.Laps().LapChecked(slot, lap))
                continue;
            // The lap is loaded into the session first, so the drawer reads that lap's samples.
            host.session.LoadLap(slot, lap);
            drawer.DrawMultiGraph(slot, lap, false, false);
            drawer.DrawMultiGraph(slot, lap, false, true);
        }
        // Painting is switched back on only after the slot's whole sequence has run.
        chart.SuppressPaint(false);
    }
    // Layers holding curve points, and layers holding lines.
    std::set<int> Layers(ChartItemKind kind) const
    {
        std::set<int> out;
        ChartItemParams p;
        // Collects the distinct layer numbers of items of one kind. Items whose parameters cannot
        // be read are skipped.
        for (int i = 0; i < chart.ItemCount(); ++i)
            if (chart.GetItemParams(i, p) && p.Kind == kind)
                out.insert(p.Layer);
        return out;
    }
    std::vector<ChartItemParams> Items(ChartItemKind kind) const
    {
        std::vector<ChartItemParams> out;
        ChartItemParams p;
        // Keeps every matching item in chart order, duplicates included, so tests can index the
        // first or last one.
        for (int i = 0; i < chart.ItemCount(); ++i)
            if (chart.GetItemParams(i, p) && p.Kind == kind)
                out.push_back(p);
        return out;
    }

    FakeViewHost host;
    ChartModel chart;
    MultiChannelTable rows;
    std::array<TGraphWindowRec, 25> records{};
    SmoothingSpline fit;
    // Declared last because it takes the members above, and members are initialised in declaration
    // order.
    MultiGraphDrawer drawer{chart, rows, host.session, records, fit};
};

TEST_F(MultiGraphDrawerTest, LayersAreNumberedInRowOrderSkippingUncheckedAndHiddenRows)
{
    // Opens slot 1 with two laps, of which only lap 1 is checked.
    host.Open(1, 2);
    host.Check(1, {1});
    for (int row : {1, 3, 5, 9})
        rows.Grid(row).Enabled = true;
    rows.Rec(3).Hidden = true;
    DrawSlot(1);
    // Layers are handed out in row order to checked, shown rows only: rows 1, 5 and 9 get 1, 2 and
    // 3. Hidden row 3 and unchecked row 2 get none.
    EXPECT_EQ(rows.Rec(1).Layer, 1);
    EXPECT_EQ(rows.Rec(2).Layer, 0); // unchecked
    EXPECT_EQ(rows.Rec(5).Layer, 2);
    EXPECT_EQ(rows.Rec(9).Layer, 3);
    EXPECT_EQ(drawer.LastLayer(), 3);
    EXPECT_EQ(Layers(ChartItemKind::MoveTo), (std::set<int>{1, 2, 3}));
    // Each curve in its row's colour, every point tagged with slot, lap and sample.
    const auto starts = Items(ChartItemKind::MoveTo);
    ASSERT_EQ(starts.size(), 3u);
    // The second curve start lies in layer 2, which belongs to row 5, so it must carry row 5's
    // colour.
    EXPECT_EQ(ToWindowsColour(starts[1].DataColour), rows.Grid(5).Colour);
    EXPECT_EQ(starts[0].Tag, GraphTag(1, 1, 0));
    // The last point of the lap carries the last sample index, samples - 1.
    EXPECT_EQ(Items(ChartItemKind::DrawTo).back().Tag, GraphTag(1, 1, host.samples - 1));
}

TEST_F(MultiGraphDrawerTest, SplitLinesKeepALayerOfTheirOwnEvenWithEveryChannelChecked)
{
    host.Open(1, 1);
    host.Check(1, {1});
    TLapFile& file = host.LapFile(1);
    file.m_SplitCount = 3;
    // Eight meter slots are stored, but m_SplitCount limits the drawing to the first three.
    file.m_SplitMeter = {100, 250, 400, 0, 0, 0, 0, 0};
    for (int row = 1; row <= MultiChannelRowCount; ++row)
        rows.Grid(row).Enabled = true;
    DrawSlot(1);
    // With all 17 rows checked, the curves use layers 1..17, and MultiSplitLayer is none of them.
    EXPECT_EQ(rows.Rec(17).Layer, 17);
    std::set<int> curves = Layers(ChartItemKind::MoveTo);
    EXPECT_EQ(curves.size(), 17u);
    EXPECT_EQ(curves.count(MultiSplitLayer), 0u);
    EXPECT_EQ(Layers(ChartItemKind::Line), std::set<int>{MultiSplitLayer});
    // Three split points give three grey vertical lines at their distances.
    const auto lines = Items(ChartItemKind::Line);
    ASSERT_EQ(lines.size(), 3u);
    for (size_t k = 0; k < 3; ++k) {
        EXPECT_EQ(lines[k].X, file.m_SplitMeter[k]);
        // Equal X and X2 make each split line vertical.
        EXPECT_EQ(lines[k].X2, lines[k].X);
        EXPECT_EQ(ToWindowsColour(lines[k].DataColour), MultiSplitLineColour);
    }
}

TEST_F(MultiGraphDrawerTest, ADamagedSplitCountDrawsAtMostEightLines)
{
    host.Open(1, 1);
    host.Check(1, {1});
    // A split count far above the eight stored meters is limited to those eight.
    host.LapFile(1).m_SplitCount = 200;
    host.LapFile(1).m_SplitMeter = {1, 2, 3, 4, 5, 6, 7, 8};
    rows.Grid(1).Enabled = true;
    DrawSlot(1);
    EXPECT_EQ(Items(ChartItemKind::Line).size(), 8u);
    // Split records by magnet: a lap without its records draws no line rather than reading past them.
    host.LapFile(1).m_MagnetSplit = true;
    // The second pass leaves no line at all, so a redraw removes the previous pass's eight lines
    // rather than adding to them.
    DrawSlot(1);
    EXPECT_EQ(Items(ChartItemKind::Line).size(), 0u);
}

TEST_F(MultiGraphDrawerTest, EachSlotHasItsPenStyle)
{
    for (int s = 1; s <= 3; ++s) {
        host.Open(s, 1);
        host.Check(s, {1});
    }
    rows.Grid(1).Enabled = true;
    rows.Grid(2).Enabled = true;
    for (int s = 1; s <= 3; ++s)
        DrawSlot(s);
    // Indexed by ItemClass, which holds the slot: slots 1, 2 and 3 draw solid, dotted and dashed.
    // Entry 0 only fills the index.
    const Qt::PenStyle expected[] = {Qt::SolidLine, Qt::SolidLine, Qt::DotLine, Qt::DashLine};
    const auto points = Items(ChartItemKind::DrawTo);
    ASSERT_FALSE(points.empty());
    for (const ChartItemParams& p : points)
        EXPECT_EQ(p.PenStyle, expected[p.ItemClass]) << p.ItemClass;
    // Redrawing slot 2 replaces its curves only.
    const int before = chart.ItemCount();
    // Redrawing slot 2 leaves the item count unchanged, so its old curves were removed before the
    // new ones were added.
    DrawSlot(2);
    EXPECT_EQ(chart.ItemCount(), before);
}

TEST_F(MultiGraphDrawerTest, AFixedRangeIsKeptWithoutAutoScaleAndTheSelectedRowShowsItsScale)
{
    host.Open(1, 1);
    host.Check(1, {1});
    // Fifty samples per channel; with auto-scale, row 1's range must enclose them with only a
    // small margin, hence the bounds 90 and 160.
    host.samples = 50; // values 100..149
    rows.Grid(1).Enabled = true;
    rows.Grid(2).Enabled = true;
    // With auto-scale off, row 2 keeps its stored default range whatever its samples are.
    rows.Rec(2).AutoScale = false; // 0..17000 by default
    // Selecting row 2 shows only its Y scale, in its colour and short name, and makes its layer
    // the active one.
    rows.MultiRow = 2;
    DrawSlot(1);
    EXPECT_EQ(chart.RangeY(2).Lo, 0);
    EXPECT_EQ(chart.RangeY(2).Hi, 17000);
    EXPECT_GT(chart.RangeY(1).Lo, 90);
    EXPECT_LT(chart.RangeY(1).Hi, 160);
    EXPECT_TRUE(chart.ScaleY(2).Visible);
    EXPECT_FALSE(chart.ScaleY(1).Visible);
    EXPECT_EQ(chart.ScaleY(2).Caption, rows.Grid(2).ShortName);
    EXPECT_EQ(ToWindowsColour(chart.ScaleY(2).Colour), rows.Grid(2).Colour);
    EXPECT_EQ(chart.ActiveLayer(), 2);
    // One distance axis for every layer.
    EXPECT_EQ(chart.RangeX(2), chart.RangeX(1));
}

TEST_F(MultiGraphDrawerTest, ARowWithoutSamplesInTheSlotIsNotDrawn)
{
    host.Open(1, 1);
    host.Check(1, {1});
    host.fill = [](int, int, TViewingLap& view) {
        view.m_GraphData[kChannelRpm].SetSize(10);
        // Speed holds no samples, so row 2 gets no layer and row 3 moves up to layer 2, keeping
        // layers contiguous.
        view.m_GraphData[kChannelSpeed].SetSize(0);
        view.m_GraphData[kChannelTemp1].SetSize(10);
    };
    for (int row : {1, 2, 3})
        rows.Grid(row).Enabled = true;
    DrawSlot(1);
    EXPECT_EQ(rows.Rec(1).Layer, 1);
    EXPECT_EQ(rows.Rec(3).Layer, 2);
    EXPECT_EQ(Items(ChartItemKind::MoveTo).size(), 2u);
}

TEST_F(MultiGraphDrawerTest, ARowKeepsOneLayerForEverySlotWhenASlotLacksAnEarlierRowsChannel)
{
    host.Open(1, 1);
    host.Open(2, 1);
    host.Check(1, {1});
    host.Check(2, {1});
    // Slot 2 did not log the first temperature.
    host.fill = [this](int slot, int lap, TViewingLap& v) {
        for (int ch = 0; ch < kDisplayChannelCount; ++ch) {
            // Channel index 2 is left empty only in slot 2; every other channel in both slots gets
            // the usual samples.
            const int n = slot == 2 && ch == 2 ? 0 : host.samples;
            v.m_GraphData[size_t(ch)].SetSize(uint32_t(n));
            for (int i = 0; i < n; ++i)
                v.m_GraphData[size_t(ch)].SetValue(uint32_t(i), float(lap * 100 + i));
        }
    };
    for (int row : {1, 3, 17})
        rows.Grid(row).Enabled = true;
    DrawSlot(1);
    DrawSlot(2);
    // The lambda curves of both slots share one layer (one Y range); the temperature has its own.
    std::map<int, std::set<int>> layersByClass;
    ChartItemParams p;
    for (int i = 0; i < chart.ItemCount(); ++i)
        if (chart.GetItemParams(i, p) && p.Kind == ChartItemKind::MoveTo)
            layersByClass[p.ItemClass].insert(p.Layer);
    // Slot 1 draws rows 1, 3 and 17 in layers 1, 2 and 3.
    EXPECT_EQ(layersByClass[1], (std::set<int>{1, 2, 3}));
    // Slot 2 skips layer 2, and its lambda curve stays in layer 3 instead of moving down, so both
    // slots share one Y range per row.
    EXPECT_EQ(layersByClass[2], (std::set<int>{1, 3}));
}

} // namespace
