// Benchmark: load and decode the largest lap file image holding as many laps as fit, against a plain read of it.
#include "model/LapFile.h"
#include "support/LapImageBuilder.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
#include <string>

namespace {

struct Fixture {
    QTemporaryDir dir;
    QString path;
    QByteArray image;
    size_t laps = 0;
    int samplesPerLap = 0;
};

// The largest image in the newer log format, as many laps as the records allow and as
// many samples per lap as the log area then holds.
Fixture& TheFixture()
{
    static Fixture fixture = [] {
        Fixture f;
        auto build = [](int samples, size_t* fitted) {
            LapImageBuilder b(LapImageBuilder::kHugeImage);
            b.SetLogFormat(LapImageBuilder::LogFormat::Newer);
            b.SetModel(5388);
            b.Settings().wheelSize = 1000;
            b.Settings().wheelMagnets = 1;
            for (int lap = 0; lap < 2046; ++lap) {
                LapSpec spec = LapImageBuilder::MakeLap(samples, samples * 2.5, 1000, 1, lap);
                spec.newRun = lap % 40 == 39;  // a run every 40 laps
                b.AddLap(spec);
            }
            *fitted = b.FittedLaps();
            return b.Build();
        };
        int lo = 10, hi = 400;  // most samples per lap with every lap fitting
        while (lo < hi) {
            const int mid = (lo + hi + 1) / 2;
            size_t fitted = 0;
            build(mid, &fitted);
            if (fitted == 2046)
                lo = mid;
            else
                hi = mid - 1;
        }
        f.samplesPerLap = lo;
        f.image = build(lo, &f.laps);
        f.path = f.dir.filePath("largest.lap");
        QFile out(f.path);
        if (out.open(QIODevice::WriteOnly))
            out.write(f.image);
        return f;
    }();
    return fixture;
}

void BM_PlainRead(benchmark::State& state)
{
    Fixture& f = TheFixture();
    for (auto _ : state) {
        QFile file(f.path);
        file.open(QIODevice::ReadOnly);
        QByteArray bytes = file.readAll();
        benchmark::DoNotOptimize(bytes.data());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * f.image.size());
}

void BM_LoadFileAndCalcMinMax(benchmark::State& state)
{
    Fixture& f = TheFixture();
    for (auto _ : state) {
        TLapFile lapFile;
        lapFile.LoadFile(f.path);
        lapFile.CalcMinMax();
        benchmark::DoNotOptimize(lapFile.m_BestLap);
    }
    state.counters["laps"] = double(f.laps);
    state.counters["samples_per_lap"] = f.samplesPerLap;
}

void BM_DecodeInMemory(benchmark::State& state)
{
    Fixture& f = TheFixture();
    for (auto _ : state) {
        TLapFile lapFile;
        lapFile.LoadImage(f.image);
        benchmark::DoNotOptimize(lapFile.m_LastLap);
    }
}

BENCHMARK(BM_PlainRead)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadFileAndCalcMinMax)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecodeInMemory)->Unit(benchmark::kMillisecond);

// Keeps the mean real time of every benchmark so the ratio can be printed at the end.
class RecordingReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Iteration)
                m_Times[run.benchmark_name()] = run.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> m_Times;  // milliseconds
};

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    RecordingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const auto& t = reporter.m_Times;
    const auto read = t.find("BM_PlainRead"), load = t.find("BM_LoadFileAndCalcMinMax");
    if (read != t.end() && load != t.end() && read->second > 0) {
        std::printf("\nLargest image: %lld bytes, %zu laps of %d samples (newer log format)\n",
                    static_cast<long long>(TheFixture().image.size()), TheFixture().laps, TheFixture().samplesPerLap);
        std::printf("Load + decode + CalcMinMax: %.3f ms a file (target under 10 ms); plain read: %.3f ms; ratio %.1f\n",
                    load->second, read->second, load->second / read->second);
    }
    benchmark::Shutdown();
    return 0;
}
