// The statistics charts' contents: timing bars and labels, min/max figures, the distribution's bins, shares and means.
#include "views/charts/StatisticsCharts.h"

#include "model/channels/ViewingLap.h"
#include "model/lapfile/LapFile.h"
#include "platform/statchart/StatChartModel.h"
#include "support/LapImageBuilder.h"
#include "support/ScopedMessages.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numeric>

namespace {

// Laps with the given sector times (hundredths) and as many split points as a lap has sectors less one.
std::unique_ptr<TLapFile> SectorFile(const std::vector<std::vector<uint16_t>>& sectors)
{
    LapImageBuilder b;
    b.SetSplitCount(uint8_t(sectors.empty() ? 0 : sectors[0].size() - 1));
    for (size_t i = 0; i < sectors.size(); ++i) {
        LapSpec lap = LapImageBuilder::MakeLap(20, 150.0, 1000, 1, int(i));
        if (sectors[i].size() > 1)
            lap.sectorTimes = sectors[i];
        else
            lap.lapTime = sectors[i][0];
        b.AddLap(lap);
    }
    auto file = std::make_unique<TLapFile>();
    EXPECT_TRUE(file->LoadImage(b.Build()));
    file->CalcMinMax();
    return file;
}

std::vector<double> Values(const StatChartModel& chart, int series)
{
    std::vector<double> v;
    for (const StatPoint& p : chart.Series(series).Points)
        v.push_back(p.Value);
    return v;
}

// A viewing lap whose channels hold exactly the given values.
void Fill(TViewingLap& view, int channel, const std::vector<double>& values)
{
    TViewingData& ch = view.m_GraphData[size_t(channel)];
    ch.SetSize(uint32_t(values.size()));
    for (size_t i = 0; i < values.size(); ++i)
        ch.SetValue(uint32_t(i), float(values[i]));
}

StatChartOptions Options(uint8_t dataType, uint16_t bars, bool autoScale = false)
{
    StatChartOptions o;
    o.DataType = dataType;
    o.Bars = bars;
    o.ChartType = ChartTypeBar;
    o.AutoScale = autoScale;
    return o;
}

} // namespace

TEST(TimingChart, StacksTheSectorsOfEachShownLapUnderItsLapTimeAndLabelsTheRealLapNumbers)
{
    auto file = SectorFile({{1000, 1100, 900}, {1010, 1090, 920}, {1500, 1500, 1500}, {990, 1080, 910}});
    file->SetEnabled(3, false);
    StatChartModel chart;
    SetupStatChart(chart, ChartTiming);
    ASSERT_EQ(chart.SeriesCount(), 10);
    BuildTimingChart(chart, file.get());
    EXPECT_EQ(Values(chart, 0), (std::vector<double>{10.0, 10.1, 9.9}));
    EXPECT_EQ(Values(chart, 1), (std::vector<double>{11.0, 10.9, 10.8}));
    EXPECT_EQ(Values(chart, 2), (std::vector<double>{9.0, 9.2, 9.1}));
    for (int s = 3; s < 9; ++s)
        EXPECT_TRUE(chart.Series(s).Points.empty()) << s;
    EXPECT_EQ(Values(chart, 9), (std::vector<double>{30.0, 30.2, 29.8}));
    // The hidden lap leaves no gap: the third bar is lap 4's.
    EXPECT_EQ(chart.XLabels(), (std::vector<QString>{"1", "2", "4"}));
    EXPECT_EQ(chart.XRange(), (ChartRange{-1, 4}));
    EXPECT_EQ(chart.Series(9).ValueFormat, "%1.2f");
    EXPECT_EQ(chart.XAxisText(), "Lap Number");
    EXPECT_EQ(chart.YAxisText(), "Time");

    // Without splits each lap is one bar of its lap time, the line the same.
    auto plain = SectorFile({{3120}, {2990}});
    BuildTimingChart(chart, plain.get());
    EXPECT_EQ(Values(chart, 0), (std::vector<double>{31.2, 29.9}));
    EXPECT_EQ(Values(chart, 9), Values(chart, 0));
    EXPECT_TRUE(chart.Series(1).Points.empty());
    // Without a lap file the chart is empty.
    BuildTimingChart(chart, nullptr);
    EXPECT_EQ(chart.PointCount(), 0);
}

TEST(TimingChart, ASplitCountBeyondTheChartsSeriesFillsOnlyTheSeriesItHas)
{
    // A damaged count of 12 split points (13 sectors): at most nine sectors have series.
    TLapFile file;
    file.m_LastLap = 1;
    file.m_SplitCount = 12;
    file.m_SplitList.resize(2 * 14);
    file.Split(1, 0)->m_Enabled = true;
    file.Split(1, 0)->m_Laptime = 13000;
    for (int k = 1; k <= 13; ++k)
        file.Split(1, k)->m_Laptime = 1000;
    StatChartModel chart;
    SetupStatChart(chart, ChartTiming);
    BuildTimingChart(chart, &file);
    for (int s = 0; s < 9; ++s)
        EXPECT_EQ(Values(chart, s), std::vector<double>{10.0}) << s;
    EXPECT_EQ(Values(chart, 9), std::vector<double>{130.0});
    EXPECT_EQ(chart.SeriesCount(), 10);
}

TEST(MinMaxChart, TakesTheWholeLapFiguresOfEachShownLapAsABandOrCandles)
{
    auto file = SectorFile({{3000}, {3100}, {3200}});
    struct Figures
    {
        uint16_t minRpm, maxRpm;
        float avgRpm;
        double minKmh, maxKmh;
        float avgKmh;
    };
    const Figures figures[] = {{6000, 12000, 9000.5f, 30.5, 95.5, 60.25f},
                               {6100, 12100, 9100.f, 31, 96, 61},
                               {6200, 12200, 9200.f, 32, 97, 62}};
    for (int lap = 1; lap <= 3; ++lap) {
        TSplitData& s = *file->Split(lap, 0);
        const Figures& f = figures[lap - 1];
        s.m_MinRPM = f.minRpm;
        s.m_MaxRPM = f.maxRpm;
        s.m_AvgRPM = f.avgRpm;
        s.m_MinKmh = f.minKmh;
        s.m_MaxKmh = f.maxKmh;
        s.m_AvgKMH = f.avgKmh;
    }
    file->SetEnabled(2, false);
    StatChartModel chart;
    SetupStatChart(chart, ChartMinMax);

    StatChartOptions o;
    o.ChartType = ChartTypeBand;
    o.ShowAverage = true;
    BuildMinMaxChart(chart, file.get(), o);
    ASSERT_EQ(chart.Series(0).Points.size(), 2u);
    EXPECT_EQ(chart.Series(0).Points[1].Value, 12200);
    EXPECT_EQ(chart.Series(0).Points[1].Low, 6200);
    EXPECT_EQ(Values(chart, 1), (std::vector<double>{9000.5, 9200}));
    EXPECT_EQ(Values(chart, 3), (std::vector<double>{12000, 12200}));
    EXPECT_EQ(Values(chart, 4), (std::vector<double>{6000, 6200}));
    EXPECT_TRUE(chart.Series(2).Points.empty());
    EXPECT_EQ(chart.XLabels(), (std::vector<QString>{"1", "3"}));
    EXPECT_EQ(chart.XRange(), (ChartRange{-1, 2}));
    EXPECT_EQ(chart.YAxisText(), "RPM");
    EXPECT_EQ(chart.Series(0).ValueFormat, "%1.0n");
    EXPECT_EQ(chart.YScaling(), StatYScaling::ZeroBased);

    // Speed as candles, autoscaled: open and close are the average, one decimal.
    o.ChartType = ChartTypeCandlestick;
    o.DataType = DataTypeSpeed;
    o.AutoScale = true;
    o.ShowValues = true;
    BuildMinMaxChart(chart, file.get(), o);
    EXPECT_TRUE(chart.Series(0).Points.empty());
    EXPECT_TRUE(chart.Series(1).Points.empty());
    ASSERT_EQ(chart.Series(2).Points.size(), 2u);
    const StatPoint& candle = chart.Series(2).Points[0];
    EXPECT_DOUBLE_EQ(candle.Value, 95.5);
    EXPECT_DOUBLE_EQ(candle.Low, 30.5);
    EXPECT_DOUBLE_EQ(candle.Open, 60.25);
    EXPECT_DOUBLE_EQ(candle.Close, 60.25);
    EXPECT_EQ(chart.YAxisText(), "SPEED");
    EXPECT_EQ(chart.Series(2).ValueFormat, "%1.1n");
    EXPECT_EQ(chart.YScaling(), StatYScaling::Data);
    EXPECT_EQ(chart.Series(3).Marker, StatMarker::Diamond);
    EXPECT_EQ(chart.Series(4).Marker, StatMarker::Triangle);
    EXPECT_FALSE(chart.Series(3).Drawn); // no lines asked for
}

TEST(DistributionChart, RpmSharesAddUpToAHundredPercentInBinsOfTheChosenWidth)
{
    TViewingLap view;
    // Sample 0 is never counted; the rest: two in 0..499, one in 500..999, three in 1500..1999.
    Fill(view, kChannelRpm, {99999, 100, 450, 700, 1500, 1600, 1999});
    StatChartModel chart;
    SetupStatChart(chart, ChartDistribution);
    BuildDistributionChart(chart, &view, Options(DataTypeRpm, 500));
    const std::vector<double> shares = Values(chart, 0);
    ASSERT_EQ(shares.size(), 4u);
    EXPECT_DOUBLE_EQ(std::accumulate(shares.begin(), shares.end(), 0.0), 100.0);
    EXPECT_DOUBLE_EQ(shares[0], 200.0 / 6);
    EXPECT_DOUBLE_EQ(shares[2], 0.0);
    EXPECT_DOUBLE_EQ(shares[3], 50.0);
    EXPECT_EQ(chart.XLabels(), (std::vector<QString>{"0   ", "500   ", "1000   ", "1500   "}));
    EXPECT_EQ(chart.XRange(), (ChartRange{0, 4}));
    EXPECT_EQ(chart.XAxisText(), "RPM");
    EXPECT_EQ(chart.YAxisText(), "Percent");
    EXPECT_EQ(chart.XLabelAngle(), 45);

    // Autoscaled, the first bar is the first bin that holds a sample, labelled with its lower edge.
    Fill(view, kChannelRpm, {0, 7000, 7300, 8100});
    BuildDistributionChart(chart, &view, Options(DataTypeRpm, 1000, true));
    EXPECT_EQ(Values(chart, 0), (std::vector<double>{200.0 / 3, 100.0 / 3}));
    EXPECT_EQ(chart.XLabels(), (std::vector<QString>{"7000   ", "8000   "}));
    EXPECT_EQ(chart.XRange(), (ChartRange{0, 2}));
}

// The line chart draws a 5 px line whether or not "Show Lines" is checked; bars and areas draw 1 px lines.
TEST(DistributionChart, TheLineChartsLineIsFivePixelsWide)
{
    TViewingLap view;
    Fill(view, kChannelRpm, {0, 100, 700});
    StatChartModel chart;
    SetupStatChart(chart, ChartDistribution);
    struct Case
    {
        uint8_t type;
        bool showLines;
        int width;
    };
    const Case cases[] = {{ChartTypeLine, false, 5}, {ChartTypeLine, true, 5}, {ChartTypeBar, true, 1},
                          {ChartTypeArea, false, 1}};
    for (const Case& c : cases) {
        StatChartOptions o = Options(DataTypeRpm, 500);
        o.ChartType = c.type;
        o.ShowLines = c.showLines;
        BuildDistributionChart(chart, &view, o);
        EXPECT_EQ(chart.Series(0).LineWidth, c.width) << int(c.type) << " " << c.showLines;
    }
}

TEST(DistributionChart, SpeedBinsAreAHundredthOfTheBarWidthLabelledWithOneDecimal)
{
    TViewingLap view;
    Fill(view, kChannelSpeed, {0, 3.0, 7.5, 12.0, 12.4});
    StatChartModel chart;
    SetupStatChart(chart, ChartDistribution);
    BuildDistributionChart(chart, &view, Options(DataTypeSpeed, 500));
    EXPECT_EQ(Values(chart, 0), (std::vector<double>{25, 25, 50}));
    EXPECT_EQ(chart.XLabels(), (std::vector<QString>{"0.0   ", "5.0   ", "10.0   "}));
    EXPECT_EQ(chart.XAxisText(), "SPEED");
}

TEST(DistributionChart, LambdaAndPowerValveAreMeansPerRpmBandAndAnEmptyBandBetweenShowsZero)
{
    for (const uint8_t channel : {DataTypeLambda, DataTypePowerValve}) {
        SCOPED_TRACE(int(channel));
        TViewingLap view;
        Fill(view, kChannelRpm, {5000, 5100, 5200, 6100, 7400, 7600});
        Fill(view, channel, {9.0, 0.80, 0.90, 1.10, 0.95, 0.85});
        StatChartModel chart;
        SetupStatChart(chart, ChartDistribution);
        BuildDistributionChart(chart, &view, Options(channel, 1000, true));
        const std::vector<double> means = Values(chart, 0);
        ASSERT_EQ(means.size(), 3u);
        EXPECT_NEAR(means[0], 0.85, 1e-6); // 5000..5999: (0.80 + 0.90) / 2; sample 0 not counted
        EXPECT_NEAR(means[1], 1.10, 1e-6);
        EXPECT_NEAR(means[2], 0.90, 1e-6);
        // The same lap binned at 500 leaves the 6500..6999 band empty between filled ones.
        BuildDistributionChart(chart, &view, Options(channel, 500, true));
        EXPECT_EQ(Values(chart, 0).size(), 6u);
        EXPECT_EQ(Values(chart, 0)[3], 0.0);
        EXPECT_EQ(chart.XAxisText(), "RPM");
        EXPECT_EQ(chart.YAxisText(), channel == DataTypeLambda ? "LAMBDA" : "Power Valve");
    }
}

// The axis words of the distribution and min/max charts are the program's own texts: they show in the interface
// language like the timing chart's.
TEST(DistributionChart, AxisWordsAreInTheInterfaceLanguage)
{
    const ScopedMessages danish({{"RPM", "Omdr."},
                                 {"SPEED", "HASTIGHED"},
                                 {"Percent", "Procent"},
                                 {"Power Valve", "Powerventil"},
                                 {"LAMBDA", "LAMBDA"}});
    const struct
    {
        uint8_t type;
        const char *x, *y;
    } cases[] = {
        {DataTypeRpm, "Omdr.", "Procent"},
        {DataTypeSpeed, "HASTIGHED", "Procent"},
        {DataTypePowerValve, "Omdr.", "Powerventil"},
        {DataTypeLambda, "Omdr.", "LAMBDA"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.type));
        TViewingLap view;
        Fill(view, kChannelRpm, {0, 5000, 5100});
        StatChartModel chart;
        SetupStatChart(chart, ChartDistribution);
        BuildDistributionChart(chart, &view, Options(c.type, 1000, true));
        EXPECT_EQ(chart.XAxisText(), QString::fromUtf8(c.x));
        EXPECT_EQ(chart.YAxisText(), QString::fromUtf8(c.y));
    }
    StatChartModel minMax;
    SetupStatChart(minMax, ChartMinMax);
    EXPECT_EQ(minMax.YAxisText(), QStringLiteral("Omdr."));
}

TEST(DistributionChart, CountsOnlySamplesEveryChannelHoldsAndSkipsNegativeValues)
{
    TViewingLap view;
    Fill(view, kChannelRpm, {0, 1000, -300, 1200, 3000, 3100});
    // On the time axis a companion channel can be shorter than the lap's: its last two samples are missing.
    Fill(view, kChannelLambda, {0, 0.8, 0.9, 1.0});
    const Distribution d = ComputeDistribution(view, Options(DataTypeLambda, 1000));
    EXPECT_EQ(d.Total, 2u); // samples 1 and 3; 2 is negative, 4 and 5 have no lambda
    ASSERT_EQ(d.Counts.size(), 2u);
    EXPECT_EQ(d.Counts[1], 2u);
    EXPECT_NEAR(d.Sums[1], 1.8, 1e-6);

    // Nothing counted: no points, and the X range 0..1.
    TViewingLap empty;
    StatChartModel chart;
    SetupStatChart(chart, ChartDistribution);
    BuildDistributionChart(chart, &empty, Options(DataTypeRpm, 500));
    EXPECT_EQ(chart.PointCount(), 0);
    EXPECT_EQ(chart.XRange(), (ChartRange{0, 1}));
    // A bin width the menus do not offer counts nothing rather than dividing by it.
    EXPECT_EQ(ComputeDistribution(view, Options(DataTypeRpm, 0)).Total, 0u);
}

TEST(DistributionChart, OnlyAcceleratingLeavesOutBrakingSamplesOfALapWithSpeed)
{
    TViewingLap view;
    Fill(view, kChannelRpm, {0, 1000, 2000, 3000, 4000});
    Fill(view, kChannelAccBrake, {0, 0.5, -0.2, 0.0, 0.3});
    StatChartOptions o = Options(DataTypeRpm, 1000);
    o.Accelerating = true;
    // Without speed data every sample counts.
    EXPECT_EQ(ComputeDistribution(view, o).Total, 4u);
    Fill(view, kChannelSpeed, {50, 60, 70, 80, 90});
    const Distribution d = ComputeDistribution(view, o);
    EXPECT_EQ(d.Total, 2u);
    EXPECT_EQ(d.Counts[1], 1u);
    EXPECT_EQ(d.Counts[4], 1u);
}

TEST(StatChartOptions, NormalizedAsTheMenusCanShowThem)
{
    struct Case
    {
        int channel;
        StatChartOptions in;
        bool lambda, valve;
        uint8_t chartType, dataType;
        uint16_t bars;
    };
    const auto o = [](uint8_t type, uint8_t data, uint16_t bars) {
        StatChartOptions x;
        x.ChartType = type;
        x.DataType = data;
        x.Bars = bars;
        return x;
    };
    const Case cases[] = {
        // A zero record: the chart's first type, RPM, 500.
        {ChartMinMax, o(0, 0, 0), true, true, ChartTypeBand, DataTypeRpm, 500},
        {ChartDistribution, o(0, 0, 0), true, true, ChartTypeBar, DataTypeRpm, 500},
        {ChartDistribution, o(ChartTypePie, DataTypeLambda, 250), true, true, ChartTypeBar, DataTypeLambda, 250},
        {ChartMinMax, o(ChartTypeCandlestick, DataTypeSpeed, 1000), true, true, ChartTypeCandlestick, DataTypeSpeed,
         1000},
        // A channel the open lap files did not log falls back to RPM; the min/max chart has only RPM and speed.
        {ChartDistribution, o(ChartTypeArea, DataTypeLambda, 500), false, true, ChartTypeArea, DataTypeRpm, 500},
        {ChartDistribution, o(ChartTypeLine, DataTypePowerValve, 500), true, false, ChartTypeLine, DataTypeRpm, 500},
        {ChartMinMax, o(ChartTypeBand, DataTypeLambda, 500), true, true, ChartTypeBand, DataTypeRpm, 500},
        {ChartDistribution, o(ChartTypeBar, 9, 700), true, true, ChartTypeBar, DataTypeRpm, 500},
    };
    for (const Case& c : cases) {
        const StatChartOptions n = NormalizedChartOptions(c.channel, c.in, c.lambda, c.valve);
        EXPECT_EQ(n.ChartType, c.chartType) << c.channel << " " << int(c.in.ChartType);
        EXPECT_EQ(n.DataType, c.dataType) << c.channel << " " << int(c.in.DataType);
        EXPECT_EQ(n.Bars, c.bars);
    }
    // A record keeps the options as they are.
    TChartWindowRec rec;
    StatChartOptions all = o(ChartTypePie, DataTypePowerValve, 250);
    all.ShowMarkers = all.Accelerating = all.AutoScale = true;
    StoreChartOptions(rec, all);
    EXPECT_EQ(ChartOptionsOf(rec), all);
    EXPECT_EQ(rec.ChartType, 20);
}

TEST(StatChartScheme, BlackChartsAreDarkWithLightTextsOthersLight)
{
    StatChartModel chart;
    SetupStatChart(chart, ChartTiming);
    SetStatChartScheme(chart, ChartTiming, "Black");
    EXPECT_EQ(chart.Colours().Background, QColor(Qt::black));
    EXPECT_EQ(chart.Colours().AxisText, QColor(Qt::white));
    EXPECT_EQ(chart.Series(9).LineColour, QColor(0xFF, 0xFF, 0x99));
    SetStatChartScheme(chart, ChartTiming, "Silver");
    EXPECT_EQ(chart.Colours().Background, QColor(Qt::white));
    EXPECT_EQ(chart.Colours().AxisArea, QColor(0xE9, 0xEA, 0xEE));
    EXPECT_EQ(chart.Series(9).LineColour, QColor(0xFF, 0x99, 0x00));
    // The odd sector series are orange, the even ones green, in every scheme.
    EXPECT_EQ(chart.Series(1).FillFrom, QColor(0xFF, 0x55, 0x00));
    EXPECT_EQ(chart.Series(0).FillFrom, QColor(0x00, 0x80, 0x00));
}
