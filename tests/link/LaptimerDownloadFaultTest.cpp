// Tests of the download's ways out: no answer, a lost timer, cancel, a second start, a full disk, the waits' time-outs.
#include "DownloadTestFixture.h"
#include "link/LaptimerLoggerClear.h"
#include "link/ScopedTimerStop.h"

#include <functional>

namespace {

using Outcome = LaptimerDownloadResult::Outcome;
using ReadMode = SimulatedLaptimer::ReadMode;

const QString NotRespondingText = QStringLiteral("Laptimer is not responding. Please make sure it is turned on!");
// Shown when the timer goes away mid-transfer; the tests below expect no received file to be left
// behind with it.
const QString LostText = QStringLiteral("The connection to the Laptimer was lost. Nothing of this transfer was kept.");

// The first byte is awaited as long as "Waiting for data. Please wait!" lives: 2 seconds.
TEST_F(DownloadFixture, FirstByteWaitLastsAsLongAsItsMessage)
{
    struct Case
    {
        uint32_t answerDelayPolls; // queue queries (10 ms apart) that find nothing first
        Outcome outcome;
    };
    // The delay is counted in queue queries of 10 ms each. 199 of them (1990 ms) still answer in
    // time, while 200 reach the 2000 ms limit and end as NotResponding.
    for (const Case c : {Case{150, Outcome::Received}, Case{199, Outcome::Received}, Case{200, Outcome::NotResponding},
                         Case{1000, Outcome::NotResponding}}) {
        SCOPED_TRACE(c.answerDelayPolls);
        // Each case builds its own timer on the fixture's transfer clock, so the waits move
        // virtual time, while sharing the fixture's scratch store that ScratchLeft looks at.
        SimulatedLaptimer device(MakeLinkTestImage(98304, 1, 0));
        device.SetAnswerDelay(c.answerDelayPolls);
        device.SetTime(&tclock);
        LaptimerLink l(device);
        StatusRecorder texts;
        RecordingProgress bars;
        LaptimerDownload d(l, tclock, store, bars, texts);
        const int64_t start = tclock.NowMs();

        const LaptimerDownloadResult result = d.Run();

        EXPECT_EQ(result.outcome, c.outcome);
        if (c.outcome == Outcome::NotResponding) {
            // Exactly 2000 ms: the wait ends at its limit, not at some later poll.
            EXPECT_EQ(tclock.NowMs() - start, 2000);
            EXPECT_EQ(texts.Last().text, NotRespondingText);
            EXPECT_EQ(texts.Last().image, 72);
            EXPECT_EQ(texts.Last().seconds, 15);
            EXPECT_TRUE(ScratchLeft().isEmpty()); // no empty "received.lap" left behind
            // Unlike a lost timer, a silent one gives the commands back at once.
            EXPECT_TRUE(bars.commandsEnabled);
            EXPECT_FALSE(bars.windowVisible);
            EXPECT_FALSE(bars.itemVisible);
            EXPECT_TRUE(bars.yVisible);
            EXPECT_FALSE(device.IsOpen());
        } else {
            EXPECT_EQ(Scratch(ReceivedLapName).size(), 98304);
        }
    }
}

// Two FTDI devices, the first of them not the timer: it takes every frame and never answers.
TEST_F(DownloadFixture, SilentTimerIsNotResponding)
{
    timer.SetImage(MakeLinkTestImage(98304));
    // The download opens the first of the two devices, which takes the dump command and never
    // answers, so nothing follows the preamble (-1) and the dump (1).
    timer.SetDeviceCount(2);
    timer.SetTimerIndex(1);
    const LaptimerDownloadResult result = download.Run();
    EXPECT_EQ(result.outcome, Outcome::NotResponding);
    EXPECT_TRUE(Shown(NotRespondingText, 72, 15));
    EXPECT_EQ(Commands(), (std::vector<int>{-1, 1}));
    EXPECT_TRUE(ScratchLeft().isEmpty());
    ExpectDisplayRestored();
    EXPECT_TRUE(progress.commandsEnabled);
}

// A timer pulled out in the middle leaves no scratch file that could be opened as a lap
// file set, says so, and leaves the commands to the poll.
TEST_F(DownloadFixture, TimerUnpluggedMidTransferLeavesNoHalfSet)
{
    struct Case
    {
        ReadMode mode;
        size_t unplugAfter; // answer bytes delivered
        const char* when;
    };
    // The image is 98304 bytes, so 98304 + 200 falls inside the 512-byte g-force memory, and 98304
    // + 512 + 100 falls inside the 384-byte power-valve memory that follows it.
    const Case cases[] = {
        {ReadMode::WaitForAll, 40000, "in the image"},
        {ReadMode::Immediate, 40000, "in the image, short reads"},
        {ReadMode::WaitForAll, 98304, "right after the image"},
        {ReadMode::Immediate, 98304 + 200, "in the g-force memory"},
        {ReadMode::WaitForAll, 98304 + 512 + 100, "in the power-valve memory of port 2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.when);
        // Every scratch name is filled with an earlier file first, so an empty ScratchLeft shows
        // that the lost transfer removed the old files too, not just its own.
        for (const QString& name : DownloadScratchNames)
            ASSERT_TRUE(WriteFileBytes(store.PathOf(name), QByteArray("earlier")));
        SimulatedLaptimer device(MakeLinkTestImage(98304)); // g-force 512 bytes, power valve 384 bytes
        device.SetReadMode(c.mode);
        // 1000 + 31768 = 32768, so the first block arrives in two reads.
        device.SetReadChunks({1000, 31768}); // whole blocks again after these: the settings are read
        device.UnplugAfter(c.unplugAfter);
        device.SetTime(&tclock);
        LaptimerLink l(device);
        StatusRecorder texts;
        RecordingProgress bars;
        LaptimerDownload d(l, tclock, store, bars, texts);

        const LaptimerDownloadResult result = d.Run();

        EXPECT_EQ(result.outcome, Outcome::Lost);
        EXPECT_TRUE(result.receivedFiles.empty());
        EXPECT_TRUE(ScratchLeft().isEmpty());
        EXPECT_EQ(texts.Last().text, LostText);
        EXPECT_EQ(texts.Last().image, 72);
        // A lost timer leaves the commands disabled for the poll to enable once it finds the timer
        // again.
        EXPECT_FALSE(bars.commandsEnabled);
        EXPECT_FALSE(bars.windowVisible);
        EXPECT_FALSE(bars.itemVisible);
        EXPECT_TRUE(bars.yVisible);
        EXPECT_EQ(bars.caption, QString());
        EXPECT_FALSE(l.LinkBusy);
    }
}

TEST_F(DownloadFixture, FailedQueueQueryInAWaitIsALostTimer)
{
    struct Case
    {
        std::vector<uint32_t> chunks;
        uint32_t answerDelay;
        const char* when;
    };
    // In the first case the answer is 3 polls late, so the failure strikes before any byte has
    // come. In the second, it is armed once exactly the first 32768-byte block has been delivered,
    // before the 4-byte read that follows it.
    for (const Case& c :
         {Case{{}, 3, "waiting for the first byte"}, Case{{32768, 4}, 0, "waiting after a short read"}}) {
        SCOPED_TRACE(c.when);
        SimulatedLaptimer device(MakeLinkTestImage(98304));
        device.SetReadChunks(c.chunks);
        device.SetAnswerDelay(c.answerDelay);
        device.SetTime(&tclock);
        LaptimerLink l(device);
        StatusRecorder texts;
        RecordingProgress bars;
        LaptimerDownload d(l, tclock, store, bars, texts);
        // The failure strikes the first queue query after the dump command.
        tclock.onEvents = [&] {
            if (device.CommandFrames().size() == 1 && device.BytesDelivered() == (c.chunks.empty() ? 0 : 32768))
                device.FailNext(SimulatedLaptimer::Op::QueueStatus, LinkStatus::IoError);
        };

        EXPECT_EQ(d.Run().outcome, Outcome::Lost);
        // Cleared before the case ends, because the lambda refers to this case's device and
        // counts, which go out of scope while tclock lives on.
        tclock.onEvents = nullptr;
        EXPECT_TRUE(ScratchLeft().isEmpty());
        EXPECT_EQ(texts.Last().text, LostText);
    }
}

TEST_F(DownloadFixture, CancelEndsTheDownloadInWaitsAndBetweenBlocks)
{
    struct Case
    {
        const char* when;
        std::function<bool(const SimulatedLaptimer&)> now;
        uint32_t answerDelay;
    };
    // In the first case the answer is 50 polls late, so the cancel lands in the first-byte wait.
    // The second cancels once two of the image's ten 32768-byte blocks are in, and the third once
    // the g-force dump, the second command, is out.
    const Case cases[] = {
        {"waiting for the first byte", [](const SimulatedLaptimer& t) { return t.CommandFrames().size() == 1; }, 50},
        {"between blocks", [](const SimulatedLaptimer& t) { return t.BytesDelivered() >= 65536; }, 0},
        {"waiting for the g-force memory", [](const SimulatedLaptimer& t) { return t.CommandFrames().size() == 2; }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.when);
        for (const QString& name : DownloadScratchNames)
            ASSERT_TRUE(WriteFileBytes(store.PathOf(name), QByteArray("earlier")));
        // The g-force memory never comes (its size is 0): only a cancel or the time-out ends that wait.
        SimulatedLaptimer device(MakeLinkTestImage(327680, 0, 2));
        device.SetAnswerDelay(c.answerDelay);
        device.SetTime(&tclock);
        LaptimerLink l(device);
        RecordingProgress bars;
        LaptimerDownload d(l, tclock, store, bars, status);
        int64_t cancelledAt = -1;
        // Cancel is called from inside the download's own event service, and only once, as marked
        // by cancelledAt.
        tclock.onEvents = [&] {
            if (cancelledAt < 0 && c.now(device)) {
                cancelledAt = tclock.NowMs();
                d.Cancel();
            }
        };

        const LaptimerDownloadResult result = d.Run();
        tclock.onEvents = nullptr;

        EXPECT_EQ(result.outcome, Outcome::Cancelled);
        ASSERT_GE(cancelledAt, 0);
        EXPECT_LE(tclock.NowMs() - cancelledAt, 10); // at the next block or wait step
        EXPECT_TRUE(ScratchLeft().isEmpty());
        EXPECT_TRUE(bars.commandsEnabled);
        EXPECT_FALSE(bars.windowVisible);
        EXPECT_FALSE(bars.itemVisible);
        EXPECT_FALSE(device.IsOpen());
        EXPECT_FALSE(d.Running());
    }
}

// The waits serve the window's events, so the user can press "Laptimer" or "Clear Quorva"
// again in the middle of a download: both are refused and the download goes on untouched.
TEST_F(DownloadFixture, SecondStartDuringATransferIsRefused)
{
    const std::vector<uint8_t> image = MakeLinkTestImage(327680, 0, 0);
    timer.SetImage(image);
    timer.SetReadMode(ReadMode::WaitForAll);
    std::vector<LaptimerDownloadResult::Outcome> inner;
    std::vector<LoggerClearResult> clears;
    // The nested calls happen while the outer download is inside a wait with two blocks (65536
    // bytes) delivered; `inner.empty()` limits them to one try.
    tclock.onEvents = [&] {
        if (timer.BytesDelivered() == 65536 && inner.empty()) {
            inner.push_back(download.Run().outcome);
            clears.push_back(ClearQuorvaLogger(link));
        }
    };

    const LaptimerDownloadResult result = download.Run();

    EXPECT_EQ(inner, (std::vector<Outcome>{Outcome::Busy}));
    EXPECT_EQ(clears, (std::vector<LoggerClearResult>{LoggerClearResult::Busy}));
    ASSERT_EQ(result.outcome, Outcome::Received);
    EXPECT_TRUE(Scratch(ReceivedLapName) == Bytes(image));
    // The refused clear reached the timer in no form: it counted no logger clear.
    EXPECT_EQ(timer.LoggerClears(), 0);
    EXPECT_EQ(Commands(), (std::vector<int>{-1, 1, 15})); // the g-force memory of this image's settings
    EXPECT_EQ(timer.CallCount(SimulatedLaptimer::Op::Open), 2u); // one open sequence only
    // Once the download is over, both start again.
    tclock.onEvents = nullptr;
    EXPECT_EQ(ClearQuorvaLogger(link), LoggerClearResult::Cleared);
    EXPECT_EQ(download.Run().outcome, Outcome::Received);
}

// Waits the timer could leave open for ever each end: after a short read no more bytes come,
// and a sensor memory never comes.
TEST_F(DownloadFixture, WaitsWithoutAnAnswerEndAfterTheirTimeOuts)
{
    {
        SCOPED_TRACE("no more bytes after a short read");
        SimulatedLaptimer device(MakeLinkTestImage(98304, 0, 0));
        // Three reads make 32768 + 32768 + 32763 = 98299 bytes, the image size the result reports,
        // and with that short block no settings are found.
        device.SetReadChunks({32768, 32768, 32763, 5});
        device.SetTime(&tclock);
        LaptimerLink l(device);
        LaptimerDownload d(l, tclock, store, progress, status);
        int64_t shortReadAt = -1;
        tclock.onEvents = [&] {
            // Marks the time the delivered count first reaches 98304. The download must end
            // between MoreDataTimeoutMs and MoreDataTimeoutMs + 20 ms after it.
            if (shortReadAt < 0 && device.BytesDelivered() == 98304)
                shortReadAt = tclock.NowMs();
        };
        const LaptimerDownloadResult result = d.Run();
        tclock.onEvents = nullptr;
        ASSERT_EQ(result.outcome, Outcome::Received);
        EXPECT_EQ(result.imageBytes, 98299u);
        EXPECT_FALSE(result.settingsFound);
        EXPECT_GE(tclock.NowMs() - shortReadAt, LaptimerDownload::MoreDataTimeoutMs);
        EXPECT_LE(tclock.NowMs() - shortReadAt, LaptimerDownload::MoreDataTimeoutMs + 20);
    }
    {
        SCOPED_TRACE("a g-force memory that never comes");
        // No port-1 memory is given, so the g-force dump goes unanswered, while port 2 gets 128
        // bytes.
        SimulatedLaptimer device(MakeLinkTestImage(98304, 0, 1));
        device.SetTime(&tclock);
        device.SetAuxMemory(2, Pattern(128, 9));
        LaptimerLink l(device);
        LaptimerDownload d(l, tclock, store, progress, status);
        int64_t askedAt = -1, nextAt = -1;
        // askedAt is when the second command (the g-force dump) goes out, and nextAt is when the
        // third (the port-2 dump) follows. The gap between them must be SensorAnswerTimeoutMs
        // within 20 ms.
        tclock.onEvents = [&] {
            if (askedAt < 0 && device.CommandFrames().size() == 2)
                askedAt = tclock.NowMs();
            if (nextAt < 0 && device.CommandFrames().size() == 3)
                nextAt = tclock.NowMs();
        };
        const LaptimerDownloadResult result = d.Run();
        tclock.onEvents = nullptr;
        ASSERT_EQ(result.outcome, Outcome::Received);
        EXPECT_NEAR(double(nextAt - askedAt), double(LaptimerDownload::SensorAnswerTimeoutMs), 20.0);
        EXPECT_FALSE(store.Exists(ReceivedGfcName));
        EXPECT_TRUE(Scratch(ReceivedPValveName) == Bytes(Pattern(128, 9))); // port 2 still fetched
        // Only files that arrived are listed; the g-force file is neither made nor listed.
        EXPECT_EQ(result.receivedFiles,
                  (std::vector<QString>{store.PathOf(ReceivedLapName), store.PathOf(ReceivedPValveName)}));
    }
}

// A g-force memory whose size word is 0 still arrives; its bars have no base and stay at 0.
TEST_F(DownloadFixture, ZeroSizeWordDividesNothing)
{
    // Both size words are 0, and the timer is set to send its memories whole. The 1000 g-force
    // bytes come as reads of 400 and 600 after the three image blocks.
    timer.SetImage(MakeLinkTestImage(98304, 0, 0));
    timer.SetAuxSentWhole(true);
    timer.SetAuxMemory(1, Pattern(1000, 4));
    timer.SetAuxMemory(2, Pattern(500, 5));
    timer.SetReadChunks({32768, 32768, 32768, 400, 600});
    const LaptimerDownloadResult result = download.Run();
    ASSERT_EQ(result.outcome, Outcome::Received);
    EXPECT_TRUE(Scratch(ReceivedGfcName) == Bytes(Pattern(1000, 4)));
    EXPECT_FALSE(store.Exists(ReceivedPValveName)); // "Power Valve sensor empty!": not asked for
    EXPECT_TRUE(Shown(QStringLiteral("Power Valve sensor empty!"), 73, 60));
    const QStringList bars = progress.Calls(QStringLiteral("status% "));
    ASSERT_GE(bars.size(), 4);
    EXPECT_EQ(bars.mid(bars.size() - 4), (QStringList{"status% 0", "status% 0", "status% 0", "status% 0"}));
    // The byte caption counts what actually came, 1000, whatever the size word says.
    EXPECT_TRUE(progress.calls.contains(QStringLiteral("caption 1000 bytes")));
}

using FailingStoreFixture = DownloadFixtureT<FailingStore>;

TEST_F(FailingStoreFixture, DiskErrorEndsTheDownloadAndLeavesNoScratchFile)
{
    // failCreate names the file whose creation fails. failAfterBytes is the total of written bytes
    // after which writes fail, with SIZE_MAX meaning never. 40000 falls inside the image, and
    // 98304 + 100 falls in a sensor memory after it.
    struct Case
    {
        const char* what;
        QString failCreate;
        size_t failAfterBytes;
    };
    const Case cases[] = {
        {"the image file cannot be made", ReceivedLapName, SIZE_MAX},
        {"the disk fills up in the image", QString(), 40000},
        {"the g-force file cannot be made", ReceivedGfcName, SIZE_MAX},
        {"the disk fills up in a sensor memory", QString(), 98304 + 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case makes its own failing store on the fixture's folder, so ScratchLeft, which
        // looks through the fixture's store, sees the same files.
        FailingStore disk(dir.path() + QStringLiteral("/settings"));
        disk.failCreate = c.failCreate;
        disk.failAfterBytes = c.failAfterBytes;
        SimulatedLaptimer device(MakeLinkTestImage(98304));
        // Three whole blocks, then 128 bytes of sensor memory.
        device.SetReadChunks({32768, 32768, 32768, 128});
        device.SetTime(&tclock);
        LaptimerLink l(device);
        StatusRecorder texts;
        RecordingProgress bars;
        LaptimerDownload d(l, tclock, disk, bars, texts);

        const LaptimerDownloadResult result = d.Run();

        EXPECT_EQ(result.outcome, Outcome::DiskError);
        // Every case gives this text here, the failed file creations included.
        EXPECT_EQ(result.errorText, QStringLiteral("No space left on device"));
        EXPECT_EQ(
            texts.Last().text,
            QStringLiteral("The received data could not be written to the settings folder: No space left on device"));
        EXPECT_EQ(texts.Last().image, 72);
        EXPECT_TRUE(ScratchLeft().isEmpty());
        EXPECT_TRUE(bars.commandsEnabled);
        EXPECT_FALSE(bars.windowVisible);
        EXPECT_FALSE(device.IsOpen());
    }
}

// The handler stops the poll with a guard: whatever way the download ends, the poll runs again.
TEST_F(DownloadFixture, PollStartsAgainAfterEveryOutcome)
{
    struct Case
    {
        Outcome outcome;
        std::function<void(SimulatedLaptimer&)> setUp;
    };
    // Each case reaches its outcome a different way: a normal run, no device, an answer 100000
    // polls late, or an unplug after 1000 bytes.
    const Case cases[] = {
        {Outcome::Received, [](SimulatedLaptimer&) {}},
        {Outcome::NoLaptimer, [](SimulatedLaptimer& t) { t.SetDeviceCount(0); }},
        {Outcome::NotResponding, [](SimulatedLaptimer& t) { t.SetAnswerDelay(100000); }},
        {Outcome::Lost, [](SimulatedLaptimer& t) { t.UnplugAfter(1000); }},
    };
    // A poll timer on the fixture's clock, enabled as it is between downloads.
    FakeTimer poll(clock, 1000);
    poll.SetEnabled(true);
    for (const Case& c : cases) {
        SimulatedLaptimer device(MakeLinkTestImage(98304, 0, 0));
        c.setUp(device);
        device.SetTime(&tclock);
        LaptimerLink l(device);
        LaptimerDownload d(l, tclock, store, progress, status);
        bool pollRanDuringTransfer = false;
        const int ticksBefore = poll.Ticks();
        // Notes whether the poll was ever enabled while the download was serving events.
        tclock.onEvents = [&] { pollRanDuringTransfer = pollRanDuringTransfer || poll.Enabled(); };
        // Declared outside the block, so the result outlives the guard, whose end re-enables the
        // poll before the checks.
        LaptimerDownloadResult result;
        {
            const ScopedTimerStop stop(poll);
            result = d.Run();
        }
        tclock.onEvents = nullptr;
        EXPECT_EQ(result.outcome, c.outcome);
        EXPECT_FALSE(pollRanDuringTransfer);
        // The stopped poll fired no tick during the run.
        EXPECT_EQ(poll.Ticks(), ticksBefore);
        EXPECT_TRUE(poll.Enabled());
    }
}

} // namespace
