// Tests of the split point exchange with the simulated timer: reading its setup area under the 5-second time-out, writing points.
#include "link/LaptimerSplitExchange.h"
#include "LinkTestDoubles.h"
#include "LinkTestImage.h"
#include "link/LaptimerSession.h"
#include "support/FakeClock.h"
#include "support/FakeTransferClock.h"
#include "support/SimulatedLaptimer.h"
#include "support/StatusRecorder.h"
#include "support/TestFiles.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using Outcome = SplitReadResult::Outcome;
using Frame = SimulatedLaptimer::Frame;

// Builds a split point set from a count and eight distances; the tests fill unused slots with
// 0xFFFF.
SplitPointSet Set(uint8_t count, std::array<uint16_t, 8> distances)
{
    SplitPointSet set;
    set.count = count;
    set.distances = distances;
    return set;
}

struct SplitFixture : ::testing::Test
{
    // The timer takes its time from the transfer clock, so answer delays, link rates and the
    // five-second limit all run on the one fake clock.
    SplitFixture()
    {
        timer.SetImage(MakeLinkTestImage(98304)); // split count 3: 150, 420, 777
        timer.SetTime(&tclock);
    }
    // Copies the frames from index first onward, so a test can look at what a write sent apart
    // from the frames of the read before it.
    std::vector<Frame> FramesFrom(size_t first) const
    {
        const auto& all = timer.Frames();
        return std::vector<Frame>(all.begin() + std::ptrdiff_t(first), all.end());
    }
    // Searches every status shown, not only the last, for one text with its image and seconds.
    bool Shown(const QString& text, int image, int seconds) const
    {
        for (const auto& e : status.Entries())
            if (e.text == text && e.image == image && e.seconds == seconds)
                return true;
        return false;
    }

    // Members are built in declaration order: dir before store, whose path lies inside it, and
    // every part before exchange, which is given them all.
    QTemporaryDir dir;
    FakeClock clock;
    FakeTimer timeoutTimer{clock, 0};
    UsbTimeout usbTimeout{timeoutTimer};
    FakeTransferClock tclock{clock};
    SimulatedLaptimer timer;
    LaptimerLink link{timer};
    FolderScratchStore store{dir.path() + QStringLiteral("/settings")};
    RecordingProgress bar;
    StatusRecorder status;
    LaptimerSplitExchange exchange{link, tclock, store, usbTimeout, bar, status};
};

TEST_F(SplitFixture, ReadReceivesTheSetupAreaIntoReceivedSet)
{
    const SplitReadResult result = exchange.FindLaptimer();

    ASSERT_EQ(result.outcome, Outcome::Received);
    const std::vector<uint8_t> image = MakeLinkTestImage(98304);
    // The setup area is the 512 bytes from 65,536 + 0x7E00 up to 65,536 + 0x8000 of the image; the
    // same 512 bytes are saved as received.set.
    const std::vector<uint8_t> expected(image.begin() + 65536 + 0x7E00, image.begin() + 65536 + 0x8000);
    EXPECT_EQ(result.setup, expected);
    const QByteArray file = ReadFileBytes(store.PathOf(QStringLiteral("received.set")));
    EXPECT_TRUE(file == QByteArray(reinterpret_cast<const char*>(expected.data()), 512));
    // Three commands reach the timer, the two null commands and then the setup read.
    ASSERT_EQ(timer.CommandFrames().size(), 3u);
    EXPECT_EQ(timer.CommandFrames()[0].cmd, 0);
    EXPECT_EQ(timer.CommandFrames()[1].cmd, 0);
    EXPECT_EQ(timer.CommandFrames()[2].cmd, 4);
    // The count 3 gives the three stored points; the slots after them hold 0xFFFF.
    EXPECT_EQ(TimerSplitPoints(result.setup), Set(3, {150, 420, 777, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF}));
    EXPECT_FALSE(TimerSplitsAtMagnets(result.setup));
    EXPECT_TRUE(Shown(QStringLiteral("Waiting for Data ..."), 73, 10));
    EXPECT_TRUE(Shown(QStringLiteral("Setup receive complete"), 63, 10));
    // The bar is captioned with the 512 bytes and reaches 100 %, then is hidden and reset to 0 %
    // with an empty caption once the read ends.
    EXPECT_TRUE(bar.calls.contains(QStringLiteral("caption 512 bytes")));
    EXPECT_TRUE(bar.calls.contains(QStringLiteral("status% 100")));
    EXPECT_FALSE(bar.itemVisible);
    EXPECT_EQ(bar.statusPercent, 0);
    EXPECT_EQ(bar.caption, QString());
    // The five-second timer is stopped once the answer is in.
    EXPECT_FALSE(timeoutTimer.Enabled());
    // The device stays open for the write.
    EXPECT_TRUE(timer.IsOpen());
    EXPECT_TRUE(exchange.CanWrite());
    EXPECT_FALSE(link.LinkBusy);
}

TEST(TimerSplitPoints, CountAndBigEndianWordsOfTheSetupArea)
{
    struct Case
    {
        uint8_t countByte;
        uint8_t count;
        bool magnets;
    };
    // As these cases show, the count byte's top bit marks splits at magnets and the rest is the
    // count capped at 8: 12 gives 8, 0x83 gives 3 with magnets, 0xFF gives 8 with magnets.
    for (const Case c : {Case{0, 0, false}, Case{3, 3, false}, Case{8, 8, false}, Case{12, 8, false},
                         Case{0x83, 3, true}, Case{0xFF, 8, true}}) {
        SCOPED_TRACE(int(c.countByte));
        std::vector<uint8_t> setup(512, 0xEE);
        setup[0x104] = c.countByte;
        // Slot j holds bytes j+1 and 0x10*j at 0x4A + 2j and is read big-endian: slot 1 holds 0x02
        // and 0x10, giving 0x0210.
        for (int j = 0; j < 8; ++j) {
            setup[size_t(0x4A + 2 * j)] = uint8_t(j + 1);
            setup[size_t(0x4B + 2 * j)] = uint8_t(0x10 * j);
        }
        const SplitPointSet set = TimerSplitPoints(setup);
        EXPECT_EQ(set.count, c.count);
        EXPECT_EQ(set.distances,
                  (std::array<uint16_t, 8>{0x0100, 0x0210, 0x0320, 0x0430, 0x0540, 0x0650, 0x0760, 0x0870}));
        EXPECT_EQ(TimerSplitsAtMagnets(setup), c.magnets);
    }
    // A short block reads its missing words as 0.
    EXPECT_EQ(TimerSplitPoints(std::vector<uint8_t>(0x4C, 0x01)).distances[1], 0);
}

TEST_F(SplitFixture, NoTimerFound)
{
    // With no device the read ends before any frame is sent, and nothing is left to write.
    timer.SetDeviceCount(0);
    const SplitReadResult result = exchange.FindLaptimer();
    EXPECT_EQ(result.outcome, Outcome::NotFound);
    EXPECT_TRUE(Shown(QStringLiteral("No Laptimer found!"), 76, 10));
    EXPECT_TRUE(timer.Frames().empty());
    EXPECT_FALSE(exchange.CanWrite());
    EXPECT_FALSE(bar.itemVisible);
}

// The wait for the answer and the whole read end at USBTimeout, which TimeoutTimer sets 5
// seconds after the read began; a setup area that is not whole is no answer either.
TEST_F(SplitFixture, NoAnswerWithinTheTimeOut)
{
    struct Case
    {
        const char* what;
        std::function<void(SimulatedLaptimer&)> setUp;
        int64_t elapsedAtLeastMs;
    };
    // Each case gives the least time the read must take, and all must end within 5.6 s. An answer
    // delay of 600 queries is 6 s at 10 ms a query, past the limit; 12 bytes short leaves 500
    // bytes and may end as soon as the stream is quiet; 503 dropped leaves only 9 bytes.
    const Case cases[] = {
        {"a timer that never answers",
         [](SimulatedLaptimer& t) {
             t.SetDeviceCount(2);
             t.SetTimerIndex(1);
         },
         5000},
        {"an answer after 5 seconds", [](SimulatedLaptimer& t) { t.SetAnswerDelay(600); }, 5000},
        {"a setup area short of 12 bytes", [](SimulatedLaptimer& t) { t.DropAnswerBytes(100, 12); }, 0},
        {"a few stray bytes and nothing more", [](SimulatedLaptimer& t) { t.DropAnswerBytes(9, 503); }, 5000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case has its own device, link and status record, but shares the fixture's transfer
        // clock, store, bar and time-out, so each read must start the time-out afresh.
        SimulatedLaptimer device(MakeLinkTestImage(98304));
        c.setUp(device);
        device.SetTime(&tclock);
        LaptimerLink l(device);
        StatusRecorder texts;
        LaptimerSplitExchange x(l, tclock, store, usbTimeout, bar, texts);
        // Elapsed time is taken from the transfer clock that both the device and the exchange were
        // given.
        const int64_t start = tclock.NowMs();

        const SplitReadResult result = x.FindLaptimer();

        EXPECT_EQ(result.outcome, Outcome::NoResponse);
        EXPECT_GE(tclock.NowMs() - start, c.elapsedAtLeastMs);
        EXPECT_LE(tclock.NowMs() - start, 5600);
        EXPECT_EQ(texts.Last().text, QStringLiteral("Laptimer not responding!"));
        EXPECT_EQ(texts.Last().image, 76);
        EXPECT_FALSE(x.CanWrite());
        EXPECT_FALSE(device.IsOpen());
        EXPECT_FALSE(bar.itemVisible);
        EXPECT_FALSE(timeoutTimer.Enabled());
        // Nothing can be written after it.
        EXPECT_FALSE(x.WriteSplitPoints(Set(1, {100, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF})));
        EXPECT_EQ(device.SplitUpdatesEnded(), 0);
    }
}

// TimeoutTimer left running by an earlier read would fire early: each read starts it afresh.
TEST_F(SplitFixture, EachReadHasItsFullFiveSeconds)
{
    // A time-out started 4 s earlier would fire 1 s into this read, before the answer that comes
    // after 3 s; the read succeeds only if it restarts the timer.
    usbTimeout.Start();
    clock.Advance(4000);
    ASSERT_FALSE(usbTimeout.USBTimeout());
    timer.SetAnswerDelay(300); // 3 seconds of queue queries
    EXPECT_EQ(exchange.FindLaptimer().outcome, Outcome::Received);
}

// A setup area that trickles in is read until a read gives nothing, also past the 5 seconds of the first wait.
TEST_F(SplitFixture, ASlowSetupAreaIsReadToItsEnd)
{
    // In this mode each read waits for all bytes asked or its time-out; the test checks that the
    // read went on past 6 s and still got all 512 bytes.
    timer.SetReadMode(SimulatedLaptimer::ReadMode::WaitForAll);
    timer.SetLinkRate(80); // 512 bytes take 6.4 seconds
    const int64_t start = tclock.NowMs();
    const SplitReadResult result = exchange.FindLaptimer();
    EXPECT_EQ(result.outcome, Outcome::Received);
    EXPECT_GT(tclock.NowMs() - start, 6000);
    EXPECT_EQ(result.setup.size(), 512u);
    EXPECT_TRUE(Shown(QStringLiteral("Setup receive complete"), 63, 10));
}

TEST_F(SplitFixture, LostDeviceWhileWaitingEndsSilently)
{
    timer.SetAnswerDelay(10);
    // The hook runs on clock events; once the three command frames are out and three idle waits
    // have passed, the next queue query fails with an I/O error.
    tclock.onEvents = [&] {
        if (timer.CommandFrames().size() == 3 && tclock.idleWaits == 3)
            timer.FailNext(SimulatedLaptimer::Op::QueueStatus, LinkStatus::IoError);
    };
    const SplitReadResult result = exchange.FindLaptimer();
    EXPECT_EQ(result.outcome, Outcome::Lost);
    // The lost device is not announced: the last status stays the waiting text, while the bar is
    // still cleared.
    EXPECT_EQ(status.Last().text, QStringLiteral("Waiting for Data ..."));
    EXPECT_FALSE(bar.itemVisible);
    EXPECT_EQ(bar.caption, QString());
    EXPECT_FALSE(exchange.CanWrite());
}

TEST_F(SplitFixture, WritingThreePointsSendsExactlyItsFrames)
{
    ASSERT_EQ(exchange.FindLaptimer().outcome, Outcome::Received);
    // The frame and read counts from before the write let the test check only what the write adds.
    const size_t before = timer.Frames().size();
    const size_t readsBefore = timer.CallCount(SimulatedLaptimer::Op::Read);

    EXPECT_TRUE(exchange.WriteSplitPoints(Set(3, {100, 200, 300, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF})));

    // Two of command 0, the count, four slots (the fourth 0xFFFF ends the list), command 6.
    const std::vector<std::array<uint8_t, 8>> expected = {
        {0x78, 0x87, 0x00, 0xFF, 0x00, 0x00, 0x00, 0x00}, {0x78, 0x87, 0x00, 0xFF, 0x00, 0x00, 0x00, 0x00},
        {0x78, 0x87, 0x02, 0xFD, 0x7F, 0x04, 0x00, 0x03}, {0x78, 0x87, 0x02, 0xFD, 0x7E, 0x4A, 0x00, 0x00},
        {0x78, 0x87, 0x02, 0xFD, 0x7E, 0x4B, 0x00, 0x64}, {0x78, 0x87, 0x02, 0xFD, 0x7E, 0x4C, 0x00, 0x00},
        {0x78, 0x87, 0x02, 0xFD, 0x7E, 0x4D, 0x00, 0xC8}, {0x78, 0x87, 0x02, 0xFD, 0x7E, 0x4E, 0x00, 0x01},
        {0x78, 0x87, 0x02, 0xFD, 0x7E, 0x4F, 0x00, 0x2C}, {0x78, 0x87, 0x02, 0xFD, 0x7E, 0x50, 0x00, 0xFF},
        {0x78, 0x87, 0x02, 0xFD, 0x7E, 0x51, 0x00, 0xFF}, {0x78, 0x87, 0x06, 0xF9, 0x00, 0x00, 0x00, 0x00},
    };
    // The distances go out high byte first from 0x7E4A: 100 as 0x00 0x64, 200 as 0x00 0xC8, 300 as
    // 0x01 0x2C, then 0xFF 0xFF, twelve frames in all.
    const std::vector<Frame> frames = FramesFrom(before);
    ASSERT_EQ(frames.size(), expected.size());
    for (size_t i = 0; i < frames.size(); ++i) {
        EXPECT_EQ(frames[i].bytes, expected[i]) << i;
        EXPECT_TRUE(frames[i].acted) << i;
    }
    // The timer holds the new points and has ended the update.
    EXPECT_EQ(timer.SetupByte(0x7F04), 3);
    EXPECT_EQ(timer.SetupWord(0x7E4A), 100);
    EXPECT_EQ(timer.SetupWord(0x7E4E), 300);
    EXPECT_EQ(timer.SetupWord(0x7E50), 0xFFFF);
    EXPECT_EQ(timer.SplitUpdatesEnded(), 1);
    EXPECT_EQ(timer.CallCount(SimulatedLaptimer::Op::Read), readsBefore); // no answer is read
    EXPECT_TRUE(Shown(QStringLiteral("Transfering Split Points ..."), 73, 10));
    EXPECT_EQ(status.Last().text, QStringLiteral("Split point setup complete"));
    EXPECT_EQ(status.Last().image, 63);
    // A write closes the device and clears LinkFound.
    EXPECT_FALSE(timer.IsOpen());
    EXPECT_FALSE(link.LinkFound);
    EXPECT_FALSE(bar.itemVisible);
    // A second write needs a new read.
    EXPECT_FALSE(exchange.CanWrite());
    EXPECT_FALSE(exchange.WriteSplitPoints(Set(1, {5, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF})));
    EXPECT_EQ(timer.SplitUpdatesEnded(), 1);
}

TEST(SplitPointWriteCommands, SlotsUpToTheEndMarkNeverPastTheEighth)
{
    struct Case
    {
        uint8_t count;
        size_t slotsWritten;
    };
    // The slots written are the count plus one for the end mark, at most 8: count 0 writes 1 slot,
    // 7 writes 8, and 8 or 200 write 8 with no mark. For 200 the count byte is also capped at 8.
    for (const Case c : {Case{0, 1}, Case{1, 2}, Case{3, 4}, Case{7, 8}, Case{8, 8}, Case{200, 8}}) {
        SCOPED_TRACE(int(c.count));
        const SplitPointSet set = Set(c.count, {11, 22, 33, 44, 55, 66, 77, 88});
        const std::vector<LaptimerCommand> commands = SplitPointWriteCommands(set);
        // Two null commands, the count byte, two byte writes per slot and the end command: for
        // count 3 that is 2 + 1 + 8 + 1 = 12.
        ASSERT_EQ(commands.size(), 2 + 1 + 2 * c.slotsWritten + 1);
        EXPECT_EQ(commands[2], LaptimerSetupByteWriteCommand(0x7F04, std::min<uint8_t>(c.count, 8)));
        uint16_t highest = 0;
        for (size_t k = 0; k < 2 * c.slotsWritten; ++k) {
            const LaptimerCommand& w = commands[3 + k];
            EXPECT_EQ(w.Cmd, 2);
            EXPECT_EQ(w.Addr, 0x7E4A + k);
            // The slot after the last counted one is written with whatever the set holds there,
            // here a distance and not 0xFFFF.
            const uint16_t slot = set.distances[k / 2];
            EXPECT_EQ(w.Data, k % 2 == 0 ? slot >> 8 : slot & 0xFF);
            highest = std::max(highest, w.Addr);
        }
        // 0x7E59 is the low byte of the eighth slot, 0x7E4A + 15.
        EXPECT_LE(highest, 0x7E59);
        EXPECT_EQ(commands.back(), LaptimerSplitUpdateEndCommand);
    }
}

TEST_F(SplitFixture, WritingEightPointsWritesTheFullSetUpTo0x7E59)
{
    ASSERT_EQ(exchange.FindLaptimer().outcome, Outcome::Received);
    const size_t before = timer.Frames().size();
    const uint16_t after = timer.SetupWord(0x7E5A);
    ASSERT_TRUE(exchange.WriteSplitPoints(Set(8, {100, 200, 300, 400, 500, 600, 700, 800})));
    const std::vector<Frame> frames = FramesFrom(before);
    // Eight points give 2 + 1 + 16 + 1 = 20 frames, with the byte writes at indexes 3 to 18.
    ASSERT_EQ(frames.size(), 2u + 1 + 16 + 1);
    uint16_t highest = 0;
    for (size_t i = 3; i < 19; ++i) {
        EXPECT_EQ(frames[i].cmd, 2);
        highest = std::max(highest, frames[i].addr);
    }
    EXPECT_EQ(highest, 0x7E59);
    EXPECT_EQ(frames.back().cmd, 6);
    for (int j = 0; j < 8; ++j)
        EXPECT_EQ(timer.SetupWord(uint16_t(0x7E4A + 2 * j)), 100 * (j + 1));
    EXPECT_EQ(timer.SetupByte(0x7F04), 8);
    EXPECT_EQ(timer.SetupWord(0x7E5A), after); // the word after the slots is untouched
}

TEST_F(SplitFixture, FailedWriteIsNotReportedAsComplete)
{
    ASSERT_EQ(exchange.FindLaptimer().outcome, Outcome::Received);
    // The timer is unplugged between the read and the write, so the write's frames cannot reach
    // it.
    timer.Unplug();
    EXPECT_FALSE(exchange.WriteSplitPoints(Set(2, {100, 200, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF})));
    EXPECT_EQ(status.Last().text,
              QStringLiteral("The split points could not be sent to the Laptimer. Please check "
                             "the connection and try again."));
    // The failure gets its own text and image, and no update end reaches the timer.
    EXPECT_EQ(status.Last().image, 72);
    EXPECT_EQ(timer.SplitUpdatesEnded(), 0);
    EXPECT_FALSE(exchange.CanWrite());
}

TEST_F(SplitFixture, WriteWithoutAReadSendsNothing)
{
    link.LinkShowErrors = false;
    // The timer is opened and found directly, but no setup area was read, so the exchange refuses
    // the write and sends no frame.
    ASSERT_EQ(OpenLaptimer(link), LinkStatus::Ok);
    ASSERT_TRUE(link.LinkFound); // a found timer is not enough: its points were never read
    EXPECT_FALSE(exchange.CanWrite());
    EXPECT_FALSE(exchange.WriteSplitPoints(Set(1, {100, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF})));
    EXPECT_TRUE(timer.Frames().empty());
}

TEST_F(SplitFixture, ReadIsRefusedWhileAnotherExchangeRuns)
{
    // With LinkBusy set, the read returns Busy before any call reaches the device.
    link.LinkBusy = true;
    EXPECT_EQ(exchange.FindLaptimer().outcome, Outcome::Busy);
    EXPECT_TRUE(timer.Calls().empty());
    link.LinkBusy = false;
}

} // namespace
