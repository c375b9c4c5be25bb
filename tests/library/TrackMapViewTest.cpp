// Tests of what the track map draws: plain, divided and coloured drawing through one transform, the fit, the
// position dots and picks, and the colour scale.
#include "library/track/TrackMapView.h"

#include "library/TrackTestSupport.h"
#include "library/track/TrackColourRamp.h"
#include "library/track/TrackEditor.h"
#include "library/track/TrackMapCursor.h"
#include "platform/ColourScheme.h"
#include "platform/chart/ChartModel.h"
#include "session/Session.h"
#include "session/SessionNotifier.h"

#include <gtest/gtest.h>
#include <set>

namespace {

// Builds a track map over a 400 by 400 chart; members initialise in declaration order, so the
// session gets its notifier and the view gets the chart and session already built.
struct MapFixture
{
    SessionNotifier notifier;
    Session session{notifier};
    ChartModel chart;
    TrackMapView view{chart, session};

    MapFixture()
    {
        // With all margins zero the whole 400 by 400 view is plot area, the same width and height
        // the first test passes to FitEqualScale.
        chart.SetViewSize(QSize(400, 400));
        chart.SetMargins(0, 0, 0, 0);
        session.MapReferenceTrack() = BuiltTrack();
        view.Options.Calibration = 1000; // the scale the test track was built with
        // The track must be shown before ShowCurve draws anything; a hidden view leaves the chart
        // as it was.
        view.SetTrackShown(true);
    }

    // Slot 1 open, its viewed lap's channel `channel` holding `values`.
    void OpenSlot1(int channel, const std::vector<float>& values)
    {
        // The slot objects are renewed before the slot is opened and selected, so the viewing lap
        // written below exists.
        session.RenewSlotObjects(1);
        session.Slot(1)->Open = true;
        session.SetSelectedDriver(1);
        TViewingData& data = session.DriverViewingLap(1)->m_GraphData[size_t(channel)];
        // The size is set before any value is written.
        data.SetSize(uint32_t(values.size()));
        for (size_t i = 0; i < values.size(); ++i)
            data.SetValue(uint32_t(i), values[i]);
        // Half a metre per sample: the readout turns sample 1234 into 617.0 m with it.
        session.DriverViewingLap(1)->m_RefTrack.m_AdjustedDistanceResolution = 0.5f;
    }

    std::vector<ChartItemParams> Items() const
    {
        // Copies every chart item's parameters in drawing order, so tests can check the tag, kind,
        // position and colour of each.
        std::vector<ChartItemParams> items(size_t(chart.ItemCount()));
        for (int i = 0; i < chart.ItemCount(); ++i)
            chart.GetItemParams(i, items[size_t(i)]);
        return items;
    }
};

// The example circuit's track, built from lap 3 of the example's first driver: straights and turns.
TReferenceTrack ExampleTrack()
{
    TrackEditor editor;
    // TRELVIK_SOURCE_DIR is joined to the literal at compile time, so the file is read from the
    // source tree's examples folder.
    editor.LoadGfcFile(QStringLiteral(TRELVIK_SOURCE_DIR "/examples/DriverA.gfc"));
    editor.SetLap(3);
    return editor.Reference();
}

std::vector<float> Ramp(int n)
{
    // Values run from 10 to 59 and repeat every 50 samples, so sample 1234 holds 10 + 34 = 44, and
    // the spread gives the data colouring many colours.
    std::vector<float> v;
    for (int i = 0; i < n; ++i)
        v.push_back(float(10 + i % 50));
    return v;
}

} // namespace

TEST(TrackMapViewTest, PlainTrackIsOneLineTaggedByPoint)
{
    MapFixture f;
    // Swap and then mirror Y turn a curve point (x, y) into (y, -x), the relation checked for
    // sample 5.
    f.view.Transform = {true, false, true};
    f.view.ShowCurve();
    const std::vector<QPointF>& points = f.view.Points();
    ASSERT_EQ(int(points.size()), f.session.MapReferenceTrack().GetNumCurveSamples());
    const auto items = f.Items();
    ASSERT_EQ(items.size(), points.size());
    // The line starts with a move and then draws to each further point, and every item is tagged
    // with its sample index.
    EXPECT_EQ(items[0].Kind, ChartItemKind::MoveTo);
    for (size_t i = 0; i < items.size(); ++i) {
        EXPECT_EQ(items[i].Tag, uint32_t(i));
        EXPECT_EQ(QPointF(items[i].X, items[i].Y), points[i]);
        EXPECT_EQ(items[i].ItemClass, 0);
        EXPECT_EQ(items[i].PenWidth, 10);
    }
    const TReferenceTrack& t = f.session.MapReferenceTrack();
    EXPECT_EQ(points[5], QPointF(t.GetCurveY(5), -t.GetCurveX(5))); // swapped, then y negated
    // Equal scale: the fit of the drawn points.
    const auto fit = FitEqualScale(TrackExtent::Of(points), 400, 400);
    ASSERT_TRUE(fit);
    // The ranges of axis 1 must equal the fit of the transformed points, so a metre across and a
    // metre up take the same pixels.
    EXPECT_EQ(f.chart.RangeX(1), (ChartRange{fit->XLo, fit->XHi}));
    EXPECT_EQ(f.chart.RangeY(1), (ChartRange{fit->YLo, fit->YHi}));
    EXPECT_FALSE(f.chart.IsPaintSuppressed());
}

// Divided drawing and the data colouring take the same swap and mirror as the plain track, so they lie on it.
TEST(TrackMapViewTest, DividedAndColouredDrawingLieOnTheMirroredTrack)
{
    MapFixture f;
    f.session.MapReferenceTrack() = ExampleTrack();
    f.view.Options.Calibration = 170;
    f.OpenSlot1(1, Ramp(3000));
    // Mirror X only, so every drawn x is the negated curve x while y stays as it is.
    f.view.Transform = {false, true, false};
    f.view.Settings.DivideTrack = true;
    f.view.Settings.ShowData = true;
    f.view.GraphData = 1;
    f.view.ShowCurve();
    const TReferenceTrack& t = f.session.MapReferenceTrack();
    ASSERT_GT(t.GetNumPathParts(), 1);
    const std::vector<QPointF>& points = f.view.Points();
    std::set<QRgb> partColours, dataColours;
    int dataItems = 0;
    // Every item, from the coloured parts and from the data line, is tagged by the curve sample it
    // stands on, so its position must match that point.
    for (const ChartItemParams& item : f.Items()) {
        ASSERT_LT(item.Tag, points.size());
        EXPECT_EQ(QPointF(item.X, item.Y), points[item.Tag]) << item.Tag;
        EXPECT_EQ(item.X, -t.GetCurveX(uint16_t(item.Tag))); // mirrored
        // Data items are told apart by the data pen width; of the rest only draw steps give a part
        // colour, so moves are skipped.
        if (item.PenWidth == f.view.Settings.DataWidth) {
            ++dataItems;
            dataColours.insert(item.DataColour.rgb());
        } else if (item.Kind == ChartItemKind::DrawTo) {
            partColours.insert(item.DataColour.rgb());
        }
    }
    EXPECT_EQ(dataItems, int(points.size())); // one move and a line to every further point
    // With Ramp's 50 levels the data line takes more than 20 distinct colours.
    EXPECT_GT(dataColours.size(), 20u);
    EXPECT_EQ(partColours.size(), 3u);
    for (QRgb c : partColours) // straights, left and right turns in their colours
        EXPECT_TRUE(c == FromWindowsColour(0x0000FF).rgb() || c == FromWindowsColour(0xFF0000).rgb()
                    || c == FromWindowsColour(0x008000).rgb());
}

TEST(TrackMapViewTest, DataColouringFollowsTheRampOfTheChannelsRange)
{
    MapFixture f;
    f.OpenSlot1(0, Ramp(3000));
    f.view.Settings.ShowData = true;
    f.view.GraphData = 0;
    f.view.DataFrom = 0x0000FF;
    f.view.DataTo = 0x00FF00;
    f.view.ShowCurve();
    const auto items = f.Items();
    const TViewingData& data = f.session.DriverViewingLap(1)->m_GraphData[0];
    // The expected colours come from a ramp built in the same way, from the channel's own minimum
    // and maximum.
    const TrackColourRamp ramp(0x0000FF, 0x00FF00, data.m_Min, data.m_Max);
    const size_t n = f.view.Points().size();
    // The first n items are the plain track and item n is the data line's move, so the coloured
    // draws start at n + 1; every 41st is checked.
    for (size_t i = n + 1; i < items.size(); i += 41) {
        const uint32_t sample = items[i].Tag;
        EXPECT_EQ(items[i].DataColour, FromWindowsColour(ramp.TrackColour(data.GetValue(sample)))) << sample;
    }
    // A channel whose mean is about zero colours nothing.
    f.OpenSlot1(0, std::vector<float>(3000, 0.0f));
    f.view.ShowCurve();
    // Only the n items of the plain track remain.
    EXPECT_EQ(f.chart.ItemCount(), int(n));
}

TEST(TrackMapViewTest, NothingIsDrawnBeforeATrackIsShownAndAnEmptyTrackClears)
{
    MapFixture f;
    f.view.SetTrackShown(false);
    // One item put there by hand shows whether ShowCurve touched the chart.
    f.chart.MoveTo(1, 1);
    f.view.ShowCurve();
    EXPECT_EQ(f.chart.ItemCount(), 1); // untouched
    f.view.SetTrackShown(true);
    f.session.MapReferenceTrack() = TReferenceTrack();
    f.view.ShowCurve();
    EXPECT_EQ(f.chart.ItemCount(), 0);
    EXPECT_TRUE(f.view.Points().empty());
    // With no points a pick finds nothing and returns -1.
    EXPECT_EQ(f.view.PickPoint({200, 200}), -1);
}

TEST(TrackMapViewTest, DividedTrackWithoutPartsIsDrawnPlain)
{
    MapFixture f;
    f.view.Settings.DivideTrack = true;
    // A track whose curve is too short for a single part: four metres.
    f.session.MapReferenceTrack() = BuiltTrack(4.0);
    f.view.ShowCurve();
    ASSERT_EQ(f.session.MapReferenceTrack().GetNumPathParts(), 0);
    // Without parts the divided setting falls back to the plain line, one item per point.
    EXPECT_EQ(f.chart.ItemCount(), int(f.view.Points().size()));
    EXPECT_GT(f.chart.ItemCount(), 2);
}

TEST(TrackMapViewTest, EachSlotHasOneDot)
{
    MapFixture f;
    f.OpenSlot1(1, Ramp(3000));
    f.view.ShowCurve();
    const int trackItems = f.chart.ItemCount();
    // The tag holds the slot from bit 30 up, a 3 from bit 16 up and the sample in the low 16 bits;
    // a tag naming a slot puts that slot's dot on the tag's sample.
    const auto tag = [](int slot, int sample) { return (uint32_t(slot) << 30) | (3u << 16) | uint32_t(sample); };
    ASSERT_TRUE(f.view.SetCursor(10, tag(1, 100)));
    ASSERT_TRUE(f.view.SetCursor(10, tag(2, 200)));
    ASSERT_TRUE(f.view.SetCursor(10, tag(3, 300)));
    ASSERT_TRUE(f.view.SetCursor(10, tag(1, 150))); // moves slot 1's dot
    const auto items = f.Items();
    // Four calls leave only three dots, because the second call for slot 1 moves its dot instead
    // of adding one.
    ASSERT_EQ(int(items.size()), trackItems + 3);
    std::map<int, ChartItemParams> dots;
    for (const ChartItemParams& item : items)
        if (item.ItemClass >= 200)
            dots[item.ItemClass] = item;
    ASSERT_EQ(dots.size(), 3u);
    const struct
    {
        int itemClass, point, mark;
        uint32_t colour;
    } expected[] = {{200, 150, 24, 0x00FF00}, {201, 200, 26, 0x0000FF}, {202, 300, 28, 0xFF0000}};
    for (const auto& e : expected) {
        const ChartItemParams& d = dots[e.itemClass];
        EXPECT_EQ(d.Kind, ChartItemKind::Mark);
        EXPECT_EQ(QPointF(d.X, d.Y), f.view.Points()[size_t(e.point)]);
        EXPECT_EQ(d.MarkStyle, e.mark);
        EXPECT_EQ(d.DataColour, FromWindowsColour(e.colour));
    }
    // The selected slot keeps its dot, the others go.
    f.session.SetSelectedDriver(2);
    // Only slot 2's dot remains, one item over the track.
    f.view.RemoveDots(2);
    EXPECT_EQ(f.chart.ItemCount(), trackItems + 1);
}

TEST(TrackMapViewTest, CursorPositionsOutsideTheTrackOrWithoutALapChangeNothing)
{
    MapFixture f;
    f.view.ShowCurve();
    const int items = f.chart.ItemCount();
    // A refused call adds no item, as the count check below confirms.
    EXPECT_FALSE(f.view.SetCursor(5, 0)); // slot 1 has no lap
    f.OpenSlot1(1, Ramp(3000));
    const int n = int(f.view.Points().size());
    // Valid points run from 0 to n - 1, so n is refused, and so is a tag naming slot 1 with a
    // sample past the end.
    EXPECT_FALSE(f.view.SetCursor(n, 0));
    EXPECT_FALSE(f.view.SetCursor(5, (1u << 30) | uint32_t(n + 10)));
    EXPECT_EQ(f.chart.ItemCount(), items);
    // With a zero tag the first argument is the point; n - 1 is the last one and gives a readout
    // and one dot.
    const auto readout = f.view.SetCursor(n - 1, 0);
    ASSERT_TRUE(readout);
    EXPECT_EQ(readout->position, TrackPositionText(0.5, n - 1));
    EXPECT_EQ(f.chart.ItemCount(), items + 1);
}

TEST(TrackMapViewTest, ReadoutShowsTheChannelValueAtThePoint)
{
    MapFixture f;
    f.OpenSlot1(1, Ramp(3000));
    f.view.ShowCurve();
    f.view.GraphData = 1;
    const auto r = f.view.SetCursor(1234, 0);
    ASSERT_TRUE(r);
    // The position is sample times resolution: 1234 × 0.5 = 617.0 m.
    EXPECT_EQ(r->position, "617.0 m");
    EXPECT_EQ(r->data, "44.0"); // 10 + 1234 % 50
    ASSERT_TRUE(r->scaleValue);
    EXPECT_DOUBLE_EQ(*r->scaleValue, 44.0);
    f.view.Settings.ShowStatusbar = false;
    // With the status bar hidden the readout carries no channel text.
    EXPECT_TRUE(f.view.Readout(3).data.isEmpty());
}

TEST(TrackMapViewTest, PickFindsTheNearestTrackPoint)
{
    MapFixture f;
    f.view.Transform = {true, true, false};
    f.view.ShowCurve();
    for (int point : {0, 333, 1000, 1500}) {
        // Each chosen point is offset by 0.3 and -0.3 before the pick, and the picked point must
        // lie within 1.0 of it on both axes, so a neighbouring sample also passes.
        const QPointF at = f.chart.R2M(1, f.view.Points()[size_t(point)].x(), f.view.Points()[size_t(point)].y());
        const int picked = f.view.PickPoint(at + QPointF(0.3, -0.3));
        const QPointF got = f.view.Points()[size_t(picked)];
        EXPECT_NEAR(got.x(), f.view.Points()[size_t(point)].x(), 1.0) << point;
        EXPECT_NEAR(got.y(), f.view.Points()[size_t(point)].y(), 1.0) << point;
    }
}

TEST(TrackMapViewTest, ColourScalePaintsEveryPixelRow)
{
    // Red to blue on a light grey chart: a row the scale leaves unpainted shows as a grey stripe (green > 0).
    for (const int height : {110, 237, 401, 599, 1013}) {
        SCOPED_TRACE(height);
        ChartModel scale;
        scale.SetViewSize(QSize(130, height));
        scale.SetMargins(60, 10, 10, 10);
        scale.SetChartColour(QColor(0xC0, 0xC0, 0xC0));
        DrawColourScale(scale, 0x0000FF, 0xFF0000, -3.5, 187.25);
        const QImage image = scale.RenderToImage(QSize(130, height));
        // Shrinking the plot rectangle by one pixel on each side leaves its edge pixels out of the
        // count.
        const QRect area = scale.ChartRect().toAlignedRect().adjusted(1, 1, -1, -1);
        const int x = area.center().x();
        int stripes = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            stripes += qGreen(image.pixel(x, y)) > 0 ? 1 : 0;
        EXPECT_EQ(stripes, 0);
    }
}

TEST(TrackMapViewTest, ColourScaleRowsRunFromAToB)
{
    ChartModel scale;
    scale.SetViewSize(QSize(150, 110));
    scale.SetMargins(50, 5, 5, 5);
    DrawColourScale(scale, 0x000000, 0xFFFFFF, 20, 120);
    // The scale draws 100 rows over the range 20 to 120, one unit each: row i lies at 21 + i, so
    // the first row is at 21 and the last at 120.
    ASSERT_EQ(scale.ItemCount(), 100);
    EXPECT_EQ(scale.RangeY(1), (ChartRange{20, 120}));
    ChartItemParams first, last;
    scale.GetItemParams(0, first);
    scale.GetItemParams(99, last);
    EXPECT_DOUBLE_EQ(first.Y, 21);
    EXPECT_DOUBLE_EQ(last.Y, 120);
    // The last row reaches the end colour; the first row is 1/100 of the way from black, so each
    // channel is 255 × 0.01 = 2.55, rounded to 3.
    EXPECT_EQ(last.DataColour, QColor(Qt::white));
    EXPECT_EQ(first.DataColour, FromWindowsColour(0x030303)); // round(2.55)
    // A channel without spread: one colour around its value.
    DrawColourScale(scale, 0x112233, 0xFFFFFF, 7, 7);
    // An equal minimum and maximum are widened by 0.5 each way so the axis has a span; every row
    // then takes the start colour.
    EXPECT_EQ(scale.RangeY(1), (ChartRange{6.5, 7.5}));
    for (int i = 0; i < scale.ItemCount(); i += 11) {
        ChartItemParams p;
        scale.GetItemParams(i, p);
        EXPECT_EQ(p.DataColour, FromWindowsColour(0x112233));
    }
}
