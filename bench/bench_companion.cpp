// Benchmarks of the companion-file decoders and the numeric code they use.
#include "BenchChecks.h"
#include "model/companion/GfcFile.h"
#include "model/numeric/SmoothingSpline.h"
#include "support/CompanionBuilders.h"

#include <benchmark/benchmark.h>
#include <cmath>

namespace {

// A g-force file of 30 laps of 600 samples (about a minute each at 10 Hz).
void BM_DecodeGfcFile(benchmark::State& state)
{
    GfcFileBuilder builder;
    for (uint16_t lap = 0; lap < 30; ++lap) {
        std::vector<double> x, y;
        for (int i = 0; i < 600; ++i) {
            x.push_back(1.5 * std::sin(i * 0.05 + lap));
            y.push_back(0.8 * std::cos(i * 0.03));
        }
        builder.AddLapG(lap, 6000, x, y);
    }
    const QByteArray bytes = builder.Build();
    Fft fft;
    TGfcFile file;
    for (auto _ : state) {
        file.LoadBytes(bytes, fft, 30);
        benchmark::DoNotOptimize(file.Lap(29)->m_SampleFiltX[300]);
    }
    RequireWork(state, file.NumLaps() == 30 && file.Lap(29)->m_SampleFiltX[300] != 0.0,
                "the g-force file filtered no lap");
}
BENCHMARK(BM_DecodeGfcFile)->Unit(benchmark::kMillisecond);

// Smoothing one display channel of a long lap: n points, fit and evaluate everywhere.
void BM_SmoothChannel(benchmark::State& state)
{
    const int n = int(state.range(0));
    SmoothingSpline spline;
    double sum = 0;
    for (auto _ : state) {
        spline.Reset();
        spline.SetFactor(0.5);
        for (int i = 0; i < n; ++i)
            spline.AddPoint(i, 100 + 20 * std::sin(i * 0.01) + (i % 7));
        spline.Fit();
        sum = 0;
        for (int i = 0; i < n; ++i)
            sum += spline.Evaluate(i);
        benchmark::DoNotOptimize(sum);
    }
    state.SetComplexityN(n);
    RequireWork(state, std::isfinite(sum) && std::abs(sum / n - 103.0) < 10.0, "the spline fitted no curve");
}
BENCHMARK(BM_SmoothChannel)->Arg(1000)->Arg(10000)->Arg(65535)->Unit(benchmark::kMillisecond)->Complexity();

} // namespace

BENCHMARK_MAIN();
