// Benchmark: open the largest lap file image holding as many laps as fit, against a plain read of it.
#include "BenchChecks.h"
#include "model/channels/ViewingLap.h"
#include "model/lapfile/LapFile.h"
#include "support/LapImageBuilder.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
#include <string>

namespace {

// Everything the four benchmarks share: the temporary folder, the path of the image written into
// it, the image bytes, and what the builder reported. The QTemporaryDir removes its folder when
// destroyed, so it lives here beside the path, and the file stays as long as the fixture does.
struct Fixture
{
    QTemporaryDir dir;
    QString path;
    QByteArray image;
    // How many of the 2,046 laps the builder fitted; the decode benchmarks require m_LastLap to
    // equal it.
    size_t laps = 0;
    int samplesPerLap = 0;
};

// The largest image in the newer log format, as many laps as the records allow and as
// many samples per lap as the log area then holds.
Fixture& TheFixture()
{
    // A function-local static built on the first call only, so every benchmark and the summary in
    // main see the same image and file, and the search below runs once per program.
    static Fixture fixture = [] {
        Fixture f;
        // Builds an image of 2,046 laps of `samples` samples each and reports through `fitted` how
        // many of those laps the builder fitted.
        auto build = [](int samples, size_t* fitted) {
            LapImageBuilder b(LapImageBuilder::kHugeImage);
            b.SetLogFormat(LapImageBuilder::LogFormat::Newer);
            b.SetModel(5388);
            b.Settings().wheelSize = 1000;
            b.Settings().wheelMagnets = 1;
            for (int lap = 0; lap < 2046; ++lap) {
                LapSpec spec = LapImageBuilder::MakeLap(samples, samples * 2.5, 1000, 1, lap);
                spec.newRun = lap % 40 == 39; // a run every 40 laps
                b.AddLap(spec);
            }
            *fitted = b.FittedLaps();
            return b.Build();
        };
        // Binary search for the largest sample count at which all 2,046 laps fit. lo always holds
        // the best count found so far (10 if none larger fits), and hi the largest count still
        // possible.
        int lo = 10, hi = 400; // most samples per lap with every lap fitting
        while (lo < hi) {
            // Rounds up so the range always shrinks. With lo = 10 and hi = 11, mid is 11: if all
            // laps fit, lo becomes 11, otherwise hi becomes 10. Either way the loop ends, whereas
            // rounding down would keep mid at 10 and loop forever.
            const int mid = (lo + hi + 1) / 2;
            size_t fitted = 0;
            build(mid, &fitted);
            if (fitted == 2046)
                lo = mid;
            else
                hi = mid - 1;
        }
        f.samplesPerLap = lo;
        // The images built during the search are discarded; this final build at the chosen count
        // is the one stored, and it sets f.laps.
        f.image = build(lo, &f.laps);
        f.path = f.dir.filePath("largest.lap");
        QFile out(f.path);
        // A failed open writes nothing and leaves no file, so BM_PlainRead then reads 0 bytes and
        // fails its RequireWork check.
        if (out.open(QIODevice::WriteOnly))
            out.write(f.image);
        return f;
    }();
    return fixture;
}

// Baseline: the file's bytes read into memory, with no decoding. main divides the other
// benchmarks' times by this one.
void BM_PlainRead(benchmark::State& state)
{
    Fixture& f = TheFixture();
    qsizetype read = 0;
    for (auto _ : state) {
        QFile file(f.path);
        file.open(QIODevice::ReadOnly);
        QByteArray bytes = file.readAll();
        read = bytes.size();
        benchmark::DoNotOptimize(bytes.data());
    }
    // Lets the report show a throughput in bytes per second as well as the time.
    state.SetBytesProcessed(int64_t(state.iterations()) * f.image.size());
    RequireWork(state, read == f.image.size() && read > 0, "the file was not read whole");
}

// The whole path from disk: LoadFile reads and decodes, and CalcMinMax runs over every lap.
void BM_LoadFileAndCalcMinMax(benchmark::State& state)
{
    Fixture& f = TheFixture();
    size_t laps = 0;
    for (auto _ : state) {
        TLapFile lapFile;
        lapFile.LoadFile(f.path);
        lapFile.CalcMinMax();
        laps = lapFile.m_LastLap;
        benchmark::DoNotOptimize(lapFile.m_BestLap);
    }
    state.counters["laps"] = double(f.laps);
    RequireWork(state, laps == f.laps && laps > 0, "the file did not decode every lap");
    state.counters["samples_per_lap"] = f.samplesPerLap;
}

// Decoding from the bytes already in memory, with no file access. Its time subtracted from
// BM_LoadFileAndCalcMinMax roughly separates reading from decoding.
void BM_DecodeInMemory(benchmark::State& state)
{
    Fixture& f = TheFixture();
    size_t laps = 0;
    for (auto _ : state) {
        TLapFile lapFile;
        lapFile.LoadImage(f.image);
        laps = lapFile.m_LastLap;
        benchmark::DoNotOptimize(lapFile.m_LastLap);
    }
    RequireWork(state, laps == f.laps && laps > 0, "the image did not decode every lap");
}

// Opening a file as the main window does: read, decode, statistics, then the display
// channels of the best lap on the distance axis (0.5 m steps) along that lap's own track.
void BM_OpenWithBestLapChannels(benchmark::State& state)
{
    Fixture& f = TheFixture();
    uint32_t steps = 0;
    for (auto _ : state) {
        TLapFile lapFile;
        lapFile.LoadFile(f.path);
        lapFile.CalcMinMax();
        const TLapRecording* best = lapFile.Lap(lapFile.m_BestLap);
        // With no best lap the benchmark stops at once; the return leaves the timing loop.
        if (!best) {
            state.SkipWithError("the image has no best lap");
            return;
        }
        TViewingLap view;
        view.SetLap(lapFile.m_BestLap, 0.0, nullptr, 0.0, 0.1, *best, 0.1, 0.5, best->m_LengthOfLap);
        view.SetViewDataWithDistRef(*best, nullptr, nullptr, nullptr, nullptr);
        // Channel 1's length after the distance-axis fill is reported as the number of distance
        // steps. Only the value from the last iteration is kept.
        steps = view.m_GraphData[1].GetLength();
        benchmark::DoNotOptimize(view.m_GraphData[1].m_Data.data());
    }
    if (steps == 0)
        state.SkipWithError("the best lap gave no distance steps");
    state.counters["distance_steps"] = steps;
}

BENCHMARK(BM_PlainRead)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadFileAndCalcMinMax)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecodeInMemory)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenWithBestLapChannels)->Unit(benchmark::kMillisecond);

// Keeps the real time of every benchmark (the median when runs are repeated) so the
// ratios can be printed at the end.
class RecordingReporter : public benchmark::ConsoleReporter
{
public:
    // Records one time per benchmark name. Runs that ended in an error are left out. Without
    // repetitions the single iteration run is kept; with repetitions only the "median" aggregate
    // is kept and the individual repetitions are ignored. The runs are then passed on so the
    // console output stays unchanged.
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs) {
            if (run.error_occurred)
                continue;
            if (run.run_type == Run::RT_Iteration && run.repetitions <= 1)
                m_Times[run.run_name.str()] = run.GetAdjustedRealTime();
            else if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median")
                m_Times[run.run_name.str()] = run.GetAdjustedRealTime();
        }
        ConsoleReporter::ReportRuns(runs);
    }
    // Keyed by run name. The benchmarks take no arguments, so the name is the bare function name
    // that main looks up.
    std::map<std::string, double> m_Times; // milliseconds
};

} // namespace

// The summary is printed only if BM_PlainRead ran without error and took a positive time. That
// also keeps the ratios from dividing by zero.
int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    RecordingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const auto& t = reporter.m_Times;
    const auto read = t.find("BM_PlainRead");
    if (read != t.end() && read->second > 0) {
        std::printf("\nLargest image: %lld bytes, %zu laps of %d samples (newer log format); plain read %.3f ms\n",
                    static_cast<long long>(TheFixture().image.size()), TheFixture().laps, TheFixture().samplesPerLap,
                    read->second);
        const std::pair<const char*, const char*> shown[] = {
            {"BM_LoadFileAndCalcMinMax", "Load + decode + CalcMinMax"},
            {"BM_OpenWithBestLapChannels", "Open (read, decode, CalcMinMax, best lap's channels)"},
        };
        // Prints each listed benchmark that has a recorded time, with its ratio to the plain read;
        // for example, 4.0 ms against a 0.5 ms read prints 8.0 times.
        for (const auto& [name, caption] : shown) {
            const auto it = t.find(name);
            if (it != t.end())
                std::printf("%s: %.3f ms (target under 10 ms), %.1f times the plain read\n", caption, it->second,
                            it->second / read->second);
        }
    }
    benchmark::Shutdown();
    return 0;
}
