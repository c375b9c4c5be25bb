// Benchmark: the three statistics charts built for the largest lap images, and one chart painted at a window's size.
#include "BenchChecks.h"
#include "WidgetBenchMain.h"
#include "model/channels/ViewingLap.h"
#include "model/companion/LambdaFile.h"
#include "model/companion/PValveFile.h"
#include "model/lapfile/LapFile.h"
#include "model/lapfile/LapImageLayout.h"
#include "model/numeric/SmoothingSpline.h"
#include "platform/statchart/StatChartModel.h"
#include "session/Session.h"
#include "session/SessionNotifier.h"
#include "support/LapImageBuilder.h"
#include "views/charts/StatisticsCharts.h"

#include <QApplication>
#include <QImage>

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <map>
#include <memory>

namespace {

// The largest image holding as many laps as its split records allow for `splits` split points: with eight
// every sector series is filled, without any the image holds the most laps.
const TLapFile& MostLaps(uint8_t splits)
{
    // One file per split count is built on first request and kept for the whole process, so the
    // image is built once no matter how many benchmarks or repetitions ask for it; `files[splits]`
    // inserts an empty pointer the first time a count is seen.
    static std::map<uint8_t, std::unique_ptr<TLapFile>> files;
    auto& file = files[splits];
    if (!file) {
        LapImageBuilder b(LapImageBuilder::kHugeImage);
        b.SetSplitCount(splits);
        // The lap count depends on the split count, so the 8-split image holds fewer laps than the
        // one without splits.
        const int laps = LapImageLayout::MaxLapsInRecordArea(splits);
        for (int i = 0; i < laps; ++i) {
            LapSpec lap = LapImageBuilder::MakeLap(20, 150.0, 1000, 1, i);
            // (i * 37) % 40 runs through every value 0..39 once in each 40 laps, because 37 and 40
            // share no factor, so sector times vary between 300 and 339; for example, i = 1 gives
            // 337 and i = 2 gives 334.
            const uint16_t sector = uint16_t(300 + (i * 37) % 40);
            // With split points, each of the splits + 1 sectors gets the same time; without any,
            // only the lap time is set.
            if (splits > 0)
                lap.sectorTimes.assign(splits + 1u, sector);
            else
                lap.lapTime = sector;
            // Every 25th lap (i = 24, 49, …) is flagged as starting a new run, so the image holds
            // many runs.
            lap.newRun = i % 25 == 24;
            b.AddLap(lap);
        }
        file = std::make_unique<TLapFile>();
        // CalcMinMax must follow LoadImage, because it works on the decoded laps; doing both here
        // keeps that work out of the timed loops.
        file->LoadImage(b.Build());
        file->CalcMinMax();
    }
    // The reference stays valid because the map keeps each file alive and never erases it.
    return *file;
}

// A lap of the most samples a lap can hold (65,535), every channel the distribution reads filled.
const TViewingLap& LongestLap()
{
    // Built on first call and shared by both arguments of BM_DistributionLongestLap.
    static std::unique_ptr<TViewingLap> view;
    if (!view) {
        view = std::make_unique<TViewingLap>();
        // 65,535 is the largest value a uint16_t holds.
        const uint32_t n = 65535;
        // Only the four channels the distribution reads are sized; every other channel keeps its
        // default size.
        for (int ch : {int(kChannelRpm), int(kChannelSpeed), int(kChannelAccBrake), int(kChannelLambda)})
            view->m_GraphData[size_t(ch)].SetSize(n);
        for (uint32_t i = 0; i < n; ++i) {
            // The phase rises in a sawtooth from 0 towards 1 over each 600 samples; for example, i
            // = 300 gives 0.5, so RPM 10,000, speed 80 and lambda 0.9.
            const double phase = double(i % 600) / 600.0;
            view->m_GraphData[kChannelRpm].SetValue(i, float(6000 + 8000 * phase));
            view->m_GraphData[kChannelSpeed].SetValue(i, float(40 + 80 * phase));
            // The brake channel is positive for the first 80% of each cycle and negative for the
            // rest, so the Accelerating option keeps only part of the samples.
            view->m_GraphData[kChannelAccBrake].SetValue(i, phase < 0.8 ? 0.3f : -0.8f);
            view->m_GraphData[kChannelLambda].SetValue(i, float(0.8 + 0.2 * phase));
        }
    }
    return *view;
}

// The example session's largest image with its power-valve and lambda files, its longest lap viewed on the time
// axis (the most samples a distribution counts).
struct LargeExample
{
    // The notifier is declared before the session so that it is constructed first: the session is
    // built with it.
    SessionNotifier notifier;
    Session session{notifier};
    int lap = 0;

    LargeExample()
    {
        // The slot objects must exist before Slot(1) is dereferenced.
        session.RenewSlotObjects(1);
        DriverSlot& slot = *session.Slot(1);
        const QString base = QStringLiteral(TRELVIK_SOURCE_DIR "/examples/DriverA_Large");
        slot.LapFile->LoadFile(base + ".lap");
        slot.LapFile->CalcMinMax();
        // The companion files are told the lap count, one more than the last lap number.
        const uint16_t laps = uint16_t(slot.LapFile->m_LastLap + 1);
        SmoothingSpline fit;
        slot.PValveFile->LoadFile(base + ".pwv", laps, fit);
        slot.LambdaFile->LoadFile(base + ".lmd", laps);
        slot.Open = true;
        session.RecomputeOpenDriverCount();
        // Picks the lap with the most speed samples over laps 1..m_LastLap, skipping missing
        // records; ties keep the earlier lap, and if no lap has samples, `lap` stays 0.
        uint32_t longest = 0;
        for (int l = 1; l <= slot.LapFile->m_LastLap; ++l)
            if (const TLapRecording* r = slot.LapFile->Lap(l); r && r->m_SpeedCount > longest) {
                longest = r->m_SpeedCount;
                lap = l;
            }
        // The time axis is chosen before the lap is loaded, so the view is filled on that axis.
        session.SetTimeAxis(true);
        session.LoadLap(1, lap);
    }
    const TViewingLap& View() { return *session.DriverViewingLap(1); }
};

LargeExample& Example()
{
    // Loaded on first call and reused by every argument of BM_DistributionChart.
    static LargeExample example;
    return example;
}

void BM_TimingChart(benchmark::State& state)
{
    // The argument is the split count, 8 or 0.
    const TLapFile& file = MostLaps(uint8_t(state.range(0)));
    StatChartModel chart;
    SetupStatChart(chart, ChartTiming);
    for (auto _ : state) {
        // Only the rebuild into the same model is timed; the model setup stays outside the loop.
        BuildTimingChart(chart, &file);
        benchmark::DoNotOptimize(chart.PointCount());
    }
    state.counters["laps"] = file.m_LastLap;
    // Over 100 laps, and at least one point per lap, shows the chart really covered the image.
    RequireWork(state, file.m_LastLap > 100 && chart.PointCount() >= file.m_LastLap, "the chart has too few points");
}
// Eight split points (every sector series), then none (the most laps).
BENCHMARK(BM_TimingChart)->Arg(8)->Arg(0)->Unit(benchmark::kMillisecond);

void BM_MinMaxChart(benchmark::State& state)
{
    const TLapFile& file = MostLaps(0);
    StatChartModel chart;
    SetupStatChart(chart, ChartMinMax);
    StatChartOptions o;
    // Argument 0 selects the band; any other value selects candlesticks.
    o.ChartType = state.range(0) == 0 ? ChartTypeBand : ChartTypeCandlestick;
    o.ShowAverage = o.ShowValues = o.ShowLines = true;
    for (auto _ : state) {
        BuildMinMaxChart(chart, &file, o);
        benchmark::DoNotOptimize(chart.PointCount());
    }
    state.counters["laps"] = file.m_LastLap;
    RequireWork(state, file.m_LastLap > 100 && chart.PointCount() >= file.m_LastLap, "the chart has too few points");
}
// Band, then candles, over the most laps.
BENCHMARK(BM_MinMaxChart)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_DistributionChart(benchmark::State& state)
{
    LargeExample& example = Example();
    StatChartModel chart;
    SetupStatChart(chart, ChartDistribution);
    StatChartOptions o;
    o.ChartType = ChartTypeBar;
    // The benchmark argument picks which value is binned.
    o.DataType = uint8_t(state.range(0));
    o.Bars = 250;
    o.Accelerating = true;
    for (auto _ : state) {
        BuildDistributionChart(chart, &example.View(), o);
        benchmark::DoNotOptimize(chart.PointCount());
    }
    // The RPM channel's length stands for the sample count of the viewed lap.
    state.counters["samples"] = example.View().m_GraphData[kChannelRpm].GetLength();
    state.counters["bins"] = chart.PointCount();
    RequireWork(state, example.View().m_GraphData[kChannelRpm].GetLength() > 0 && chart.PointCount() > 0,
                "the chart has no bin");
}
// RPM, speed and lambda per RPM band.
BENCHMARK(BM_DistributionChart)
    ->Arg(DataTypeRpm)
    ->Arg(DataTypeSpeed)
    ->Arg(DataTypeLambda)
    ->Unit(benchmark::kMillisecond);

// Same options as BM_DistributionChart, but on the synthetic 65,535-sample lap instead of the
// example's longest lap.
void BM_DistributionLongestLap(benchmark::State& state)
{
    StatChartModel chart;
    SetupStatChart(chart, ChartDistribution);
    StatChartOptions o;
    o.ChartType = ChartTypeBar;
    o.DataType = uint8_t(state.range(0));
    o.Bars = 250;
    o.Accelerating = true;
    const TViewingLap& view = LongestLap();
    for (auto _ : state) {
        BuildDistributionChart(chart, &view, o);
        benchmark::DoNotOptimize(chart.PointCount());
    }
    state.counters["bins"] = chart.PointCount();
    RequireWork(state, chart.PointCount() > 0, "the chart has no bin");
}
BENCHMARK(BM_DistributionLongestLap)->Arg(DataTypeRpm)->Arg(DataTypeLambda)->Unit(benchmark::kMillisecond);

void BM_PaintTimingChart(benchmark::State& state)
{
    StatChartModel chart;
    SetupStatChart(chart, ChartTiming);
    SetStatChartScheme(chart, ChartTiming, "Blue");
    // The chart is built once, before the loop, so only painting is timed.
    BuildTimingChart(chart, &MostLaps(0));
    QImage image;
    for (auto _ : state) {
        // Each pass paints a fresh 1280×720 image, replacing the previous one.
        image = chart.RenderToImage(QSize(1280, 720));
        benchmark::DoNotOptimize(image.constBits());
    }
    // The check uses both the point count and the painted image, so a chart that built points but
    // painted nothing fails.
    RequireWork(state, chart.PointCount() > 1000 && Painted(image), "the chart painted nothing");
}
BENCHMARK(BM_PaintTimingChart)->Unit(benchmark::kMillisecond);

} // namespace

// The charts paint through QPainter: a QApplication on the offscreen platform.
int main(int argc, char** argv)
{
    return RunWidgetBenchmarks(argc, argv);
}
