// Benchmark of the download of the largest image from the simulated timer at the full-speed USB rate, against the link's own time.
#include "link/LaptimerDownload.h"
#include "link/LaptimerSession.h"
#include "support/LapImageBuilder.h"
#include "support/SimulatedLaptimer.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <chrono>
#include <thread>

namespace {

using SteadyClock = std::chrono::steady_clock;

// The full-speed bulk rate of the timer's USB chip: 19 packets a millisecond, 62 bytes of
// data each.
constexpr uint32_t FullSpeedRate = 19 * 62 * 1000; // bytes a second

int64_t MicrosecondsNow()
{
    return std::chrono::duration_cast<std::chrono::microseconds>(SteadyClock::now().time_since_epoch()).count();
}

// Real time for the simulated timer: its bytes arrive at the link rate and its reads wait.
class RealTime : public SimulatedLaptimer::Time
{
public:
    int64_t NowUs() override { return MicrosecondsNow(); }
    void SleepUntilUs(int64_t us) override
    {
        std::this_thread::sleep_until(SteadyClock::time_point(std::chrono::microseconds(us)));
    }
};

// The program's clock without a window: no events to serve.
class BenchClock : public TransferClock
{
public:
    int64_t NowMs() override { return MicrosecondsNow() / 1000; }
    void ServeEvents() override {}
    void IdleWait() override { std::this_thread::sleep_for(std::chrono::microseconds(100)); }
};

class NoDisplay : public DownloadProgressSink
{
public:
    void SetByteCounterCaption(const QString& caption) override { benchmark::DoNotOptimize(caption.size()); }
    void SetByteCounterHint(const QString&) override {}
    void SetYReadoutVisible(bool) override {}
    void ShowProgressItem() override {}
    void HideProgressItem() override {}
    void SetStatusProgress(int) override {}
    void ShowTransferWindow() override {}
    void HideTransferWindow() override {}
    void SetTransferWindowProgress(int) override {}
    void SetTransferCommandsEnabled(bool) override {}
};

class NoStatus : public StatusText
{
public:
    void StatusBarStatusText(const QString&, int, int) override {}
    void ClearStatusText() override {}
};

// The largest image, without sensors, so that only the image is downloaded.
std::vector<uint8_t> LargestImage()
{
    LapImageBuilder builder(LapImageBuilder::kHugeImage);
    for (int lap = 0; lap < 40; ++lap)
        builder.AddLap(LapImageBuilder::MakeLap(600, 1100, 1000, 1, lap));
    const QByteArray image = builder.Build();
    return std::vector<uint8_t>(image.begin(), image.end());
}

// The link's own time: the same exchange read into memory and thrown away, nothing else.
double LinkOwnSeconds(SimulatedLaptimer& timer)
{
    LaptimerLink link(timer);
    link.LinkShowErrors = false;
    const auto start = SteadyClock::now();
    OpenLaptimer(link);
    LaptimerSendPreamble(link);
    LaptimerSendCommand(link, LaptimerMemoryDumpCommand);
    while (link.GetFtQueueStatus() == LinkStatus::Ok && link.LinkRxCount == 0) {
    }
    uint64_t total = 0;
    while (uint32_t n = link.ReadFtBuffer(LaptimerLink::BufferSize))
        total += n;
    link.CloseFtDevice();
    benchmark::DoNotOptimize(total);
    return std::chrono::duration<double>(SteadyClock::now() - start).count();
}

// Each iteration times the link alone and then the download of the same image over the
// same link; the reported time is the download's, the counters compare the two.
void BM_DownloadLargestImage(benchmark::State& state)
{
    const std::vector<uint8_t> image = LargestImage();
    RealTime realTime;
    QTemporaryDir dir;
    FolderScratchStore store(dir.path());
    BenchClock clock;
    NoDisplay display;
    NoStatus status;
    double linkSeconds = 0, downloadSeconds = 0;
    for (auto _ : state) {
        SimulatedLaptimer timer(image);
        timer.SetReadMode(SimulatedLaptimer::ReadMode::WaitForAll);
        timer.SetLinkRate(FullSpeedRate);
        timer.SetTime(&realTime);
        const double own = LinkOwnSeconds(timer);

        LaptimerLink link(timer);
        LaptimerDownload download(link, clock, store, display, status);
        const auto start = SteadyClock::now();
        const LaptimerDownloadResult result = download.Run();
        const double seconds = std::chrono::duration<double>(SteadyClock::now() - start).count();
        if (result.outcome != LaptimerDownloadResult::Outcome::Received || result.imageBytes != image.size()) {
            state.SkipWithError("the download did not receive the whole image");
            break;
        }
        state.SetIterationTime(seconds);
        linkSeconds += own;
        downloadSeconds += seconds;
    }
    const double iterations = double(state.iterations());
    state.counters["link_ms"] = 1000 * linkSeconds / iterations;
    state.counters["download_ms"] = 1000 * downloadSeconds / iterations;
    state.counters["overhead_pct"] = 100 * (downloadSeconds - linkSeconds) / linkSeconds;
    state.counters["bytes_per_s"] = FullSpeedRate;
}
BENCHMARK(BM_DownloadLargestImage)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

// The same download over a link that takes no time at all (the simulated timer on its own
// virtual clock): all that is left is the work of the download and of the simulation, an
// upper bound of what the download adds to the link's own time.
void BM_DownloadLargestImageInstantLink(benchmark::State& state)
{
    const std::vector<uint8_t> image = LargestImage();
    QTemporaryDir dir;
    FolderScratchStore store(dir.path());
    BenchClock clock;
    NoDisplay display;
    NoStatus status;
    for (auto _ : state) {
        SimulatedLaptimer timer(image);
        timer.SetReadMode(SimulatedLaptimer::ReadMode::WaitForAll);
        LaptimerLink link(timer);
        LaptimerDownload download(link, clock, store, display, status);
        if (download.Run().imageBytes != image.size()) {
            state.SkipWithError("the download did not receive the whole image");
            break;
        }
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(image.size()));
    // The link's own time at the full-speed rate, with the read time-out that ends the stream.
    state.counters["link_ms"] = 1000.0 * double(image.size()) / FullSpeedRate + 500;
}
BENCHMARK(BM_DownloadLargestImageInstantLink)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
