// Benchmarks of the display channels on the distance axis and of building a reference track from a lap.
#include "BenchChecks.h"
#include "model/channels/ViewingLap.h"
#include "model/companion/GfcLapRecording.h"
#include "model/lapfile/LapFile.h"
#include "model/lapfile/LapRecording.h"
#include "model/track/ReferenceTrack.h"
#include "support/LapImageBuilder.h"

#include <benchmark/benchmark.h>
#include <cmath>

namespace {

// The largest image the timers write, filled with laps; the longest decoded lap is viewed.
struct LargestImage
{
    TLapFile file;
    // Points into the file's own lap records, so it is valid only while `file` lives.
    const TLapRecording* lap = nullptr;

    LargestImage()
    {
        LapImageBuilder builder(LapImageBuilder::kHugeImage);
        builder.SetLogFormat(LapImageBuilder::LogFormat::Newer);
        // 400 laps whose first argument cycles through 1200, 1300, …, 1800 by i % 7; for example,
        // i = 3 gives 1500.
        for (int i = 0; i < 400; ++i)
            builder.AddLap(LapImageBuilder::MakeLap(1200 + (i % 7) * 100, 1100.0, 1000, 1, i));
        file.LoadImage(builder.Build());
        // Keeps the lap with the most speed samples; the strict comparison keeps the earliest
        // among equals, and the pointer stays null if no lap decodes.
        for (int l = 1; l <= file.m_LastLap; ++l) {
            const TLapRecording* candidate = file.Lap(l);
            if (candidate && (!lap || candidate->m_SpeedCount > lap->m_SpeedCount))
                lap = candidate;
        }
    }
};

TGfcLapRecording GfcLapFor(int samples)
{
    TGfcLapRecording gfc;
    gfc.m_NumSamples = uint16_t(samples);
    // Ten spare slots beyond the samples; index 0 and the spare slots stay zero, because samples
    // are stored at 1..samples.
    const size_t size = size_t(samples) + 10;
    gfc.m_SampleX.resize(size);
    gfc.m_SampleY.resize(size);
    for (size_t i = 1; i <= size_t(samples); ++i) {
        gfc.m_SampleX[i] = 1.2 * std::sin(double(i) * 0.01);
        gfc.m_SampleY[i] = 0.5 * std::cos(double(i) * 0.013);
    }
    // The filtered series are copies of the raw ones, so both give the same curve.
    gfc.m_SampleFiltX = gfc.m_SampleX;
    gfc.m_SampleFiltY = gfc.m_SampleY;
    return gfc;
}

// The main window's fill on the distance axis: the lap's track (0.5 m steps) and all channels.
void BM_DistanceChannelsOfLargestImageLap(benchmark::State& state)
{
    // Each benchmark function has its own static, so each builds its own image once.
    static const LargestImage image;
    if (!image.lap) {
        state.SkipWithError("the image decoded no lap");
        return;
    }
    const TLapRecording& lap = *image.lap;
    TViewingLap view;
    for (auto _ : state) {
        view.SetLap(1, 0.0, nullptr, 0.0, 0.1, lap, 0.1, 0.5, lap.m_LengthOfLap);
        view.SetViewDataWithDistRef(lap, nullptr, nullptr, nullptr, nullptr);
        // Channel 20's length is reported as the distance steps, so it is read here to keep the
        // fill from being optimised away.
        benchmark::DoNotOptimize(view.m_GraphData[20].m_Data.data());
    }
    state.counters["samples"] = lap.m_SpeedCount;
    state.counters["steps"] = view.m_GraphData[20].GetLength();
    RequireWork(state, view.m_GraphData[20].GetLength() > 0, "the lap gave no distance steps");
}
BENCHMARK(BM_DistanceChannelsOfLargestImageLap)->Unit(benchmark::kMicrosecond);

// The channel fill alone, on a track already built.
void BM_DistanceChannelFillOnly(benchmark::State& state)
{
    static const LargestImage image;
    if (!image.lap) {
        state.SkipWithError("the image decoded no lap");
        return;
    }
    const TLapRecording& lap = *image.lap;
    TViewingLap view;
    // The track is set once outside the loop, so only the channel fill is timed.
    view.SetLap(1, 0.0, nullptr, 0.0, 0.1, lap, 0.1, 0.5, lap.m_LengthOfLap);
    for (auto _ : state) {
        view.SetViewDataWithDistRef(lap, nullptr, nullptr, nullptr, nullptr);
        benchmark::DoNotOptimize(view.m_GraphData[0].m_Data.data());
    }
    RequireWork(state, view.m_GraphData[0].GetLength() > 0, "the lap gave no channel values");
}
BENCHMARK(BM_DistanceChannelFillOnly)->Unit(benchmark::kMicrosecond);

// A track from a 1,200-sample lap with its g-force lap (40 samples a second), aligned,
// joined, length-fitted and resampled every 0.5 m.
void BM_TrackFromLap(benchmark::State& state)
{
    static const LargestImage image;
    const TLapRecording* lap = nullptr;
    // Takes the first lap with exactly 1,200 speed samples.
    for (int l = 1; l <= image.file.m_LastLap && !lap; ++l) {
        if (image.file.Lap(l) && image.file.Lap(l)->m_SpeedCount == 1200)
            lap = image.file.Lap(l);
    }
    if (!lap) {
        state.SkipWithError("no 1,200-sample lap");
        return;
    }
    // 4,800 g-force samples, four for each of the lap's 1,200 speed samples.
    const TGfcLapRecording gfc = GfcLapFor(4800);
    // The argument picks the Bezier curve option: 0 off, 1 on.
    const bool bezier = state.range(0) != 0;
    TReferenceTrack track;
    for (auto _ : state) {
        track.SetReferenceLap(TrackLapSource{"-", 1, 0.025, &gfc, 0.1, lap, lap->m_LengthOfLap, true, 0.5, 0.1},
                              TrackCurveOptions{1.0, true, true, true, bezier, 0.0});
        benchmark::DoNotOptimize(track.m_LapCurveGenerator.aRemappedTime.data());
    }
    // A non-empty remapped-time array shows a track was built.
    RequireWork(state, !track.m_LapCurveGenerator.aRemappedTime.empty(), "no track was built from the lap");
}
BENCHMARK(BM_TrackFromLap)->Arg(0)->Arg(1)->ArgName("bezier")->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
