// The statistics chart: its Y range from the data, the update bracket, and bars and surfaces painted where they belong.
#include "platform/statchart/StatChartModel.h"
#include "platform/statchart/StatChartRenderer.h"

#include <QImage>

#include <gtest/gtest.h>

#include <cmath>

namespace {

class CountingChart : public StatChartModel
{
public:
    int repaints = 0;

protected:
    void RequestRepaint() override { ++repaints; }
};

StatSeries Series(StatSeriesKind kind, const QColor& fill = QColor())
{
    StatSeries s;
    s.Kind = kind;
    s.FillFrom = fill;
    s.FillTo = fill;
    s.LineColour = fill.isValid() ? fill : QColor(Qt::black);
    return s;
}

bool Near(const QColor& a, const QColor& b, int tolerance = 8)
{
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance
        && std::abs(a.blue() - b.blue()) <= tolerance;
}

} // namespace

TEST(StatChartModel, YRangeCoversStackedSumsBandsAndCandlesAndSkipsMissingValues)
{
    struct Case
    {
        const char* name;
        StatYScaling scaling;
        double lo, hi;
    };
    // Two stacked series (3 + 4 at index 0, 5 at index 1), a band 2..6 and a candle 1.5..8 with a missing point.
    for (const Case& c :
         {Case{"zero based", StatYScaling::ZeroBased, 0.0, 8.0}, Case{"data", StatYScaling::Data, 1.5, 8.0}}) {
        SCOPED_TRACE(c.name);
        StatChartModel chart;
        const int a = chart.AddSeries(Series(StatSeriesKind::StackedBar));
        const int b = chart.AddSeries(Series(StatSeriesKind::StackedBar));
        const int band = chart.AddSeries(Series(StatSeriesKind::Band));
        const int candle = chart.AddSeries(Series(StatSeriesKind::Candlestick));
        chart.AddValue(a, 3);
        chart.AddValue(a, 5);
        chart.AddValue(b, 4);
        chart.AddValue(b, StatNoValue);
        chart.AddPoint(band, StatPoint{6, 2});
        chart.AddPoint(candle, StatPoint{8, 1.5, 4, 4});
        chart.AddValue(candle, StatNoValue);
        chart.SetYScaling(c.scaling);
        const ChartRange r = chart.DataYRange();
        // The stack reaches 7 at index 0; the candle's high of 8 is the top.
        EXPECT_DOUBLE_EQ(r.Lo, c.lo);
        EXPECT_DOUBLE_EQ(r.Hi, c.hi);
    }
    // Without data: 0..1; one value alone gets a range around it.
    StatChartModel empty;
    EXPECT_EQ(empty.DataYRange(), (ChartRange{0, 1}));
    StatChartModel one;
    one.AddSeries(Series(StatSeriesKind::Line));
    one.AddValue(0, 50);
    one.SetYScaling(StatYScaling::Data);
    EXPECT_LT(one.DataYRange().Lo, 50);
    EXPECT_GT(one.DataYRange().Hi, 50);
}

TEST(StatChartModel, ChangesInsideAnUpdateArePaintedOnceAtItsEnd)
{
    CountingChart chart;
    chart.AddSeries(Series(StatSeriesKind::Bar));
    chart.repaints = 0;
    chart.BeginUpdate();
    chart.BeginUpdate();
    for (int i = 0; i < 10; ++i)
        chart.AddValue(0, i);
    chart.SetXRange(0, 10);
    chart.EndUpdate();
    EXPECT_EQ(chart.repaints, 0); // still inside the outer update
    chart.EndUpdate();
    EXPECT_EQ(chart.repaints, 1);
    // An end without a beginning changes nothing; a change outside an update is painted at once.
    chart.EndUpdate();
    EXPECT_EQ(chart.repaints, 1);
    chart.AddValue(0, 3);
    EXPECT_EQ(chart.repaints, 2);
    // Series numbers that do not exist take nothing.
    chart.AddValue(7, 1);
    chart.Series(-1).Points.push_back(StatPoint{1});
    EXPECT_EQ(chart.Series(-1).Points.size(), 0u);
    EXPECT_EQ(chart.PointCount(), 11);
}

TEST(StatChartRenderer, BarsStackInSeriesOrderAtTheirPositionsAndAMissingValueLeavesAGap)
{
    StatChartModel chart;
    const QColor green(0, 160, 0), red(200, 0, 0);
    chart.AddSeries(Series(StatSeriesKind::StackedBar, green));
    chart.AddSeries(Series(StatSeriesKind::StackedBar, red));
    for (double v : {10.0, StatNoValue, 20.0})
        chart.AddValue(0, v);
    for (double v : {10.0, 5.0, 5.0})
        chart.AddValue(1, v);
    chart.SetXRange(0, 2);
    const QSize size(400, 300);
    const QImage image = chart.RenderToImage(size);
    const StatChartLayout l = LayOutStatChart(chart, size);
    const auto at = [&](double x, double y) {
        return image.pixelColor(int(std::lround(l.XToPixel(x))), int(std::lround(l.YToPixel(y))));
    };
    EXPECT_TRUE(Near(at(0, 5), green));
    EXPECT_TRUE(Near(at(0, 15), red)); // the second series piles onto the first
    EXPECT_TRUE(Near(at(1, 2.5), red)); // no green below: its value was missing
    EXPECT_TRUE(Near(at(2, 10), green));
    EXPECT_TRUE(Near(at(2, 22.5), red));
    EXPECT_TRUE(Near(at(1, 12), chart.Colours().Background)); // above the short stack: nothing
    // Between the bars (half a position off) the plot shows through.
    EXPECT_TRUE(Near(at(0.5, 5), chart.Colours().Background));
    // The range is widened to whole ticks, from zero.
    EXPECT_DOUBLE_EQ(l.Y.Lo, 0);
    EXPECT_GE(l.Y.Hi, 25);
}

TEST(StatChartRenderer, ABandFillsBetweenItsEdgesAndAnAreaDownToZero)
{
    for (StatSeriesKind kind : {StatSeriesKind::Band, StatSeriesKind::Area}) {
        StatChartModel chart;
        const QColor blue(0, 0, 220);
        chart.AddSeries(Series(kind, blue));
        for (int i = 0; i < 3; ++i)
            chart.AddPoint(0, StatPoint{100, 50});
        chart.SetXRange(0, 2);
        const QSize size(300, 240);
        const QImage image = chart.RenderToImage(size);
        const StatChartLayout l = LayOutStatChart(chart, size);
        const auto at = [&](double y) { return image.pixelColor(int(l.XToPixel(1)), int(l.YToPixel(y))); };
        EXPECT_TRUE(Near(at(75), blue));
        EXPECT_EQ(Near(at(25), blue), kind == StatSeriesKind::Area) << int(kind);
    }
}

TEST(StatChartRenderer, ManyLabelsAreThinnedAndRotatedLabelsTakeTheirRoomBelowTheAxis)
{
    StatChartModel chart;
    chart.AddSeries(Series(StatSeriesKind::Bar, Qt::blue));
    std::vector<QString> labels;
    for (int i = 0; i < 300; ++i) {
        chart.AddValue(0, i);
        labels.push_back(QString::number(i * 250) + "   ");
    }
    chart.SetXLabels(labels);
    chart.SetXRange(0, 300);
    const StatChartLayout flat = LayOutStatChart(chart, QSize(600, 400));
    EXPECT_GT(flat.LabelStep, 1);
    chart.SetXLabelAngle(45);
    const StatChartLayout rotated = LayOutStatChart(chart, QSize(600, 400));
    EXPECT_LT(rotated.LabelStep, flat.LabelStep); // slanted labels need less width each
    EXPECT_LT(rotated.Plot.bottom(), flat.Plot.bottom()); // and more height
    EXPECT_EQ(chart.XLabel(3), "750   ");
    EXPECT_EQ(chart.XLabel(400), "400"); // a position without a label shows its number
}
