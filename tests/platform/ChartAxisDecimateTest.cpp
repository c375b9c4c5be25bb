// Tests of the chart's tick computation, tick texts, visible range search and column decimation.
#include "platform/chart/ChartAxis.h"
#include "platform/chart/ChartDecimate.h"
#include "platform/chart/ChartModel.h"
#include "support/ScopedDefaultLocale.h"

#include <cmath>
#include <gtest/gtest.h>
#include <map>
#include <random>
#include <vector>

namespace {

TEST(ChartAxis, TicksAreRoundStepsInsideTheRange)
{
    struct Case
    {
        double lo, hi, pixels;
        int minTicks;
        double step;
        double first, last;
    };
    const Case cases[] = {
        {0, 100, 400, 3, 20, 0, 100}, // at most one per 80 px: 5 ticks wanted, step 20
        {100, 0, 400, 3, 20, 0, 100}, // reversed range: same ticks
        {-0.37, 0.52, 200, 3, 0.5, 0, 0.5}, // only two round values at 0.5: below the minimum...
        {0.1, 0.11, 400, 3, 0.002, 0.1, 0.11},
        {1234, 1236, 40, 3, 1, 1234, 1236}, // a short axis still gets its minimum of 3
    };
    for (const Case& c : cases) {
        const ChartTicks t = ChartComputeTicks(c.lo, c.hi, c.pixels, 80, c.minTicks);
        ASSERT_FALSE(t.Values.empty()) << c.lo;
        if (c.lo == -0.37) {
            // ...so the step shrinks to 0.2, which gives four.
            EXPECT_DOUBLE_EQ(t.Step, 0.2);
            ASSERT_EQ(t.Values.size(), 4u);
            EXPECT_NEAR(t.Values.front(), -0.2, 1e-12);
            EXPECT_NEAR(t.Values.back(), 0.4, 1e-12);
            continue;
        }
        EXPECT_DOUBLE_EQ(t.Step, c.step) << c.lo;
        EXPECT_NEAR(t.Values.front(), c.first, 1e-12) << c.lo;
        EXPECT_NEAR(t.Values.back(), c.last, 1e-9) << c.lo;
        EXPECT_GE(static_cast<int>(t.Values.size()), c.minTicks);
    }
    // Far from zero, where adding one to a tick number changes nothing in doubles: still a handful.
    const ChartTicks far = ChartComputeTicks(1e20, 1e20 + 1e6, 400, 80, 3);
    EXPECT_LE(far.Values.size(), 6u);
    const ChartTicks huge = ChartComputeTicks(-1e308, 1e308, 400, 80, 3);
    EXPECT_LE(huge.Values.size(), 6u);
    EXPECT_TRUE(ChartComputeTicks(5, 5, 400, 80, 3).Values.empty());
    EXPECT_TRUE(ChartComputeTicks(0, INFINITY, 400, 80, 3).Values.empty());
    EXPECT_TRUE(ChartComputeTicks(0, std::nan(""), 400, 80, 3).Values.empty());
    EXPECT_TRUE(ChartComputeTicks(0, 1, 0, 80, 3).Values.empty());
}

TEST(ChartAxis, TimeAxesTickAtClockSteps)
{
    struct Case
    {
        double lo, hi;
        double step;
    };
    // 400 px at one tick per 80 px at most: five wanted.
    const Case cases[] = {{0, 200, 60}, {0, 100, 30}, {0, 3000, 600}, {0, 8, 2}, {0, 20000, 7200}};
    for (const Case& c : cases) {
        const ChartTicks t = ChartComputeTicks(c.lo, c.hi, 400, 80, 3, true);
        EXPECT_DOUBLE_EQ(t.Step, c.step) << c.hi;
        EXPECT_GE(t.Values.size(), 3u) << c.hi;
    }
    // A number axis keeps its decimal steps.
    EXPECT_DOUBLE_EQ(ChartComputeTicks(0, 200, 400, 80, 3).Step, 50);
}

TEST(ChartAxis, TickTextsAsNumbersAndTimes)
{
    ChartScale number;
    ChartScale fixed;
    fixed.Decimals = 1;
    ChartScale time;
    time.LabelType = ChartLabelType::Time;
    time.Decimals = 2;
    struct Case
    {
        const ChartScale* scale;
        double value, step;
        const char* text;
    };
    const Case cases[] = {
        {&number, 1500, 500, "1500"}, {&number, 0.25, 0.05, "0.25"}, {&number, 0.3, 0.1, "0.3"},
        {&fixed, 2.24, 10, "2.2"},    {&fixed, -3, 1, "-3.0"},       {&time, 83.456, 10, "1:23.46"},
        {&time, 5, 1, "0:05.00"},     {&time, 59.999, 1, "1:00.00"}, {&time, -61.5, 1, "-1:01.50"},
        {&time, 0, 1, "0:00.00"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ChartFormatTick(c.value, c.step, *c.scale).toStdString(), c.text) << c.value;
    EXPECT_TRUE(ChartFormatTick(std::nan(""), 1, number).isEmpty());
}

TEST(ChartAxis, TickTextsTakeTheDesktopLocalesDecimalSeparator)
{
    const ScopedDefaultLocale danish(QLocale(QLocale::Danish, QLocale::Denmark));
    ChartScale number;
    ChartScale time;
    time.LabelType = ChartLabelType::Time;
    time.Decimals = 2;
    EXPECT_EQ(ChartFormatTick(0.25, 0.05, number), QStringLiteral("0,25"));
    EXPECT_EQ(ChartFormatTick(12000, 1000, number), QStringLiteral("12000")); // no thousands on a scale
    EXPECT_EQ(ChartFormatTick(83.456, 10, time), QStringLiteral("1:23,46"));
    EXPECT_EQ(ChartFormatTick(5, 1, time), QStringLiteral("0:05,00"));
}

TEST(ChartAxis, LabelsThatWouldOverlapAreLeftOutFromTheLeft)
{
    struct Case
    {
        std::vector<double> centres, widths;
        std::vector<bool> drawn;
    };
    const Case cases[] = {
        // Wide apart: all drawn.
        {{10, 90, 170}, {30, 30, 30}, {true, true, true}},
        // Five 30-pixel labels 12 pixels apart (a narrow window): every third keeps 6 pixels clear.
        {{0, 12, 24, 36, 48}, {30, 30, 30, 30, 30}, {true, false, false, true, false}},
        // Exactly the gap apart is enough; one pixel less is not.
        {{0, 36, 71}, {30, 30, 30}, {true, true, false}},
        {{}, {}, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ChartLabelsThatFit(c.centres, c.widths, 6), c.drawn);
}

TEST(ChartDecimate, VisibleRangeFindsTheEdgesAndOneBeyond)
{
    const std::vector<double> xs = {0, 1, 2, 2, 3, 4, 5, 6, 7, 8, 9};
    auto at = [&](size_t i) { return xs[i]; };
    struct Case
    {
        double lo, hi;
        size_t first, last;
    };
    const Case cases[] = {
        {2.5, 5.5, 3, 8}, // 3..5 visible, plus one each side
        {5.5, 2.5, 3, 8}, // reversed bounds
        {-10, 100, 0, 11}, // everything
        {2, 2, 1, 5}, // both equal points at 2, plus neighbours
        {20, 30, 10, 11}, // right of everything: the last point (a segment may reach in)
        {-5, -1, 0, 1}, // left of everything
    };
    for (const Case& c : cases) {
        const auto [first, last] = ChartVisibleRange(xs.size(), at, c.lo, c.hi);
        EXPECT_EQ(first, c.first) << c.lo << ".." << c.hi;
        EXPECT_EQ(last, c.last) << c.lo << ".." << c.hi;
    }
    const auto [f, l] = ChartVisibleRange(0, at, 0, 1);
    EXPECT_EQ(f, 0u);
    EXPECT_EQ(l, 0u);
}

TEST(ChartDecimate, EachColumnKeepsFirstLowHighLastInOrder)
{
    std::mt19937 random(7);
    std::uniform_real_distribution<double> noise(-100, 100);
    std::vector<QPointF> points;
    for (int i = 0; i < 20000; ++i)
        points.emplace_back(i * 0.013, noise(random)); // about 77 points per pixel column
    points.emplace_back(std::nan(""), 0); // skipped
    QPolygonF out;
    ChartDecimateColumns(
        points.size(), [&](size_t i) { return points[i]; }, out);

    struct Column
    {
        QPointF first, last;
        double low = INFINITY, high = -INFINITY;
    };
    std::map<long, Column> expect;
    for (const QPointF& p : points) {
        if (!std::isfinite(p.x()))
            continue;
        Column& c = expect[static_cast<long>(std::floor(p.x()))];
        if (c.low == INFINITY)
            c.first = p;
        c.last = p;
        c.low = std::min(c.low, p.y());
        c.high = std::max(c.high, p.y());
    }
    std::map<long, std::vector<QPointF>> got;
    for (const QPointF& p : out)
        got[static_cast<long>(std::floor(p.x()))].push_back(p);
    ASSERT_EQ(got.size(), expect.size());
    EXPECT_LE(out.size(), static_cast<qsizetype>(4 * expect.size()));
    for (const auto& [column, c] : expect) {
        const std::vector<QPointF>& kept = got[column];
        ASSERT_GE(kept.size(), 2u);
        EXPECT_EQ(kept.front(), c.first);
        EXPECT_EQ(kept.back(), c.last);
        double low = INFINITY, high = -INFINITY;
        for (const QPointF& p : kept) {
            low = std::min(low, p.y());
            high = std::max(high, p.y());
        }
        EXPECT_EQ(low, c.low);
        EXPECT_EQ(high, c.high);
    }
    // Kept points stay in their original order (X never decreases).
    for (qsizetype i = 1; i < out.size(); ++i)
        EXPECT_GE(out[i].x(), out[i - 1].x());
}

TEST(ChartDecimate, FewPointsPassUnchanged)
{
    const std::vector<QPointF> points = {{0.5, 1}, {1.5, 2}, {2.5, 3}, {2.7, 3}};
    QPolygonF out;
    ChartDecimateColumns(
        points.size(), [&](size_t i) { return points[i]; }, out);
    ASSERT_EQ(out.size(), 4);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(out[i], points[static_cast<size_t>(i)]);
}

} // namespace

TEST(ChartAxisDecimals, TicksAtFixedDecimalsAreAllTellableApart)
{
    struct Case
    {
        const char* what;
        double lo, hi, pixels;
        int decimals;
    };
    // The ranges of the issue: gear steps of one, an ambient temperature spread of a tenth, a short time axis.
    const Case cases[] = {{"gear", 3.8, 6.2, 260, 0},
                          {"ambient", 21.88, 22.02, 260, 1},
                          {"lambda", 0.949, 0.951, 260, 2},
                          {"time", 0.0, 0.05, 600, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ChartScale scale;
        scale.Decimals = c.decimals;
        const ChartTicks t = ChartComputeTicks(c.lo, c.hi, c.pixels, 30, 3, false, c.decimals);
        ASSERT_GE(t.Values.size(), 1u);
        EXPECT_GE(t.Step, std::pow(10.0, -c.decimals) * (1 - 1e-9));
        std::vector<QString> labels;
        for (double v : t.Values)
            labels.push_back(ChartFormatTick(v, t.Step, scale));
        for (size_t i = 1; i < labels.size(); ++i)
            EXPECT_NE(labels[i], labels[i - 1]) << labels[i].toStdString();
    }
}

TEST(ChartAxisDecimals, AutoRangeGivesASmallSpreadAReadableScale)
{
    ChartModel chart;
    chart.ScaleY(1).Decimals = 1;
    chart.MoveTo(0, 21.95);
    chart.DrawTo(1, 22.0);
    chart.DrawTo(2, 21.97);
    ASSERT_TRUE(chart.AutoRangeYOnly(1, 2));
    const ChartRange y = chart.RangeY(1);
    // At least two steps of a tenth, about the data's middle, so that at least three labels show.
    EXPECT_GE(y.Hi - y.Lo, 0.2 - 1e-9);
    EXPECT_NEAR((y.Lo + y.Hi) / 2, 21.975, 1e-9);
    EXPECT_EQ(ChartComputeTicks(y.Lo, y.Hi, 260, 30, 3, false, 1).Values.size(), 2u);
    // Automatic decimals keep the data's own span.
    ChartModel automatic;
    automatic.MoveTo(0, 21.95);
    automatic.DrawTo(1, 22.0);
    ASSERT_TRUE(automatic.AutoRangeYOnly(1, 0));
    EXPECT_NEAR(automatic.RangeY(1).Hi - automatic.RangeY(1).Lo, 0.05, 1e-9);
}
