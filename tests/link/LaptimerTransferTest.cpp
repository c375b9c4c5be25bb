// Tests of whole exchanges with the simulated timer through the link: dumps, setup read and writes, clear, faults.
#include "LinkTestImage.h"
#include "link/LaptimerLink.h"
#include "link/LaptimerSession.h"
#include "link/LaptimerSetupBlock.h"
#include "support/SimulatedLaptimer.h"

#include <gtest/gtest.h>

namespace {

using Op = SimulatedLaptimer::Op;

// Keeps each text the link reports, in order.
class RecordingSink : public LinkErrorSink
{
public:
    void ShowLinkError(const QString& text) override { texts.push_back(text); }
    std::vector<QString> texts;
};

// Polls the queue until bytes wait (at most `polls` times); false when none came or the
// query failed.
bool WaitForData(LaptimerLink& link, int polls = 50)
{
    // Each poll is one queue query with no wait between; the simulated answer delay counts these
    // queries, as LateAnswerShowsAfterSomeQueries shows.
    for (int i = 0; i < polls; ++i) {
        if (link.GetFtQueueStatus() != LinkStatus::Ok)
            return false;
        if (link.LinkRxCount > 0)
            return true;
    }
    return false;
}

// Reads blocks of 32,768 bytes until a read gives nothing or fails, as every transfer does.
std::vector<uint8_t> ReadUntilQuiet(LaptimerLink& link, std::vector<uint32_t>* sizes = nullptr)
{
    std::vector<uint8_t> received;
    for (;;) {
        // Each read asks for the whole buffer, and the n bytes that land at the start of
        // LinkInBuffer are appended. A zero count ends the loop both for a quiet time-out and for
        // a failed read, so callers check LinkIoStatus to tell them apart.
        const uint32_t n = link.ReadFtBuffer(LaptimerLink::BufferSize);
        if (n == 0)
            break;
        if (sizes)
            sizes->push_back(n);
        received.insert(received.end(), link.LinkInBuffer.begin(), link.LinkInBuffer.begin() + n);
    }
    return received;
}

struct TransferFixture : ::testing::Test
{
    // Loads the image, then opens with errors off so the opening close on the zero handle is not
    // reported.
    void Serve(std::vector<uint8_t> image)
    {
        timer.SetImage(std::move(image));
        link.LinkShowErrors = false;
        ASSERT_EQ(OpenLaptimer(link), LinkStatus::Ok);
        ASSERT_TRUE(link.LinkFound);
    }
    // A dump is the preamble and then the dump command, each sent as its own frame.
    void StartDump()
    {
        LaptimerSendPreamble(link);
        LaptimerSendCommand(link, LaptimerMemoryDumpCommand);
    }

    SimulatedLaptimer timer;
    RecordingSink sink;
    LaptimerLink link{timer, &sink};
};

TEST_F(TransferFixture, MemoryDumpIsByteIdenticalForEveryImageSizeAndChunking)
{
    struct Case
    {
        size_t size;
        std::vector<uint32_t> chunks;
    };
    // Each chunk list sets the sizes the simulated reads give in turn, so short blocks and a
    // one-byte block must reassemble to the same image; an empty list leaves the sizes to the
    // simulator.
    const Case cases[] = {
        {98304, {}},
        {327680, {32768, 1000, 31768, 20000, 10, 4096}},
        {589824, {512, 64, 32768, 17, 30000}},
        {2228224, {32768, 32767, 1, 32768}},
    };
    for (const Case& c : cases) {
        SimulatedLaptimer device;
        LaptimerLink l(device);
        const std::vector<uint8_t> image = MakeLinkTestImage(c.size);
        device.SetImage(image);
        device.SetReadChunks(c.chunks);
        l.LinkShowErrors = false;
        ASSERT_EQ(OpenLaptimer(l), LinkStatus::Ok);
        LaptimerSendPreamble(l);
        LaptimerSendCommand(l, LaptimerMemoryDumpCommand);
        ASSERT_TRUE(WaitForData(l));
        std::vector<uint32_t> sizes;
        const std::vector<uint8_t> received = ReadUntilQuiet(l, &sizes);
        EXPECT_EQ(received.size(), image.size()) << c.size;
        EXPECT_TRUE(received == image) << c.size;
        // Sizes are compared only as far as both lists reach; past the chunk list they are only
        // checked against the buffer size.
        for (size_t i = 0; i < c.chunks.size() && i < sizes.size(); ++i)
            EXPECT_EQ(sizes[i], c.chunks[i]) << c.size << " read " << i;
        for (uint32_t n : sizes)
            EXPECT_LE(n, LaptimerLink::BufferSize);
        // The last block is the settings block: the model and serial words are readable in it.
        const ByteView last(received.data() + received.size() - LaptimerSettingsBlockSize, LaptimerSettingsBlockSize);
        // The test image carries 4937 and 1234 in these words.
        EXPECT_EQ(SettingsBlockWord(last, LaptimerModelAddress), 4937);
        EXPECT_EQ(SettingsBlockWord(last, LaptimerSerialAddress), 1234);
        // The wire: preamble, then the dump command, complement correct.
        const auto& frames = device.Frames();
        // Exactly two frames, so nothing else went out after the dump command.
        ASSERT_EQ(frames.size(), 2u);
        EXPECT_EQ(frames[0].kind, SimulatedLaptimer::FrameKind::Preamble);
        EXPECT_EQ(frames[1].cmd, 1);
        EXPECT_TRUE(frames[1].complementOk);
        EXPECT_TRUE(frames[1].acted);
    }
}

TEST_F(TransferFixture, SensorMemoriesFollowTheSizeWords)
{
    struct Case
    {
        LaptimerCommand command;
        uint16_t aux1Units;
        uint16_t aux2Units;
        size_t expected;
        uint8_t firstByte;
    };
    // Each size-word unit is 128 bytes: 4 units give 512, 3 give 384 and 300 give 38,400, while a
    // size word of 0 gives no bytes at all.
    const Case cases[] = {
        {LaptimerAuxPort1DumpCommand, 4, 3, 512, 0x11},
        {LaptimerAuxPort2DumpCommand, 4, 3, 384, 0x22},
        {LaptimerAuxPort2DumpCommand, 4, 0, 0, 0},
        {LaptimerAuxPort1DumpCommand, 300, 0, 38400, 0x11},
    };
    for (const Case& c : cases) {
        SimulatedLaptimer device(MakeLinkTestImage(589824, c.aux1Units, c.aux2Units));
        // Each port holds 1,000 stored bytes, so only the 38,400-byte case reaches past them into
        // the 0xFF fill.
        std::vector<uint8_t> port1(1000, 0x11), port2(1000, 0x22);
        port1[1] = 0x12;
        device.SetAuxMemory(1, port1);
        device.SetAuxMemory(2, port2);
        LaptimerLink l(device);
        l.LinkShowErrors = false;
        ASSERT_EQ(OpenLaptimer(l), LinkStatus::Ok);
        LaptimerSendCommand(l, c.command);
        // Only 3 polls, with the result ignored, since the zero-size case never has data waiting.
        WaitForData(l, 3);
        const std::vector<uint8_t> received = ReadUntilQuiet(l);
        ASSERT_EQ(received.size(), c.expected) << int(c.command.Cmd) << " " << c.expected;
        if (c.expected == 0)
            continue;
        EXPECT_EQ(received[0], c.firstByte);
        // The stored memory first, then 0xFF where the sensor holds less than the size word says.
        if (c.expected > 1000) {
            EXPECT_EQ(received[999], c.firstByte);
            EXPECT_EQ(received[1000], 0xFF);
        }
    }
}

TEST_F(TransferFixture, SetupReadGivesTheSetupAreaOfTheImage)
{
    const std::vector<uint8_t> image = MakeLinkTestImage(327680);
    Serve(image);
    LaptimerSendCommand(link, LaptimerNullCommand);
    LaptimerSendCommand(link, LaptimerNullCommand);
    LaptimerSendCommand(link, LaptimerSetupReadCommand);
    ASSERT_TRUE(WaitForData(link));
    const std::vector<uint8_t> received = ReadUntilQuiet(link);
    ASSERT_EQ(received.size(), LaptimerSetupSize);
    // The setup area lies at LaptimerSetupFirstAddress within the settings block, the last
    // LaptimerSettingsBlockSize bytes of the image.
    const size_t at = image.size() - LaptimerSettingsBlockSize + LaptimerSetupFirstAddress;
    EXPECT_TRUE(std::equal(received.begin(), received.end(), image.begin() + static_cast<std::ptrdiff_t>(at)));
    const ByteView setup(received.data(), received.size());
    EXPECT_EQ(SetupBlockByte(setup, LaptimerSplitCountAddress), 3);
    // The second split distance, two bytes past the first, is 420 of 150, 420 and 777.
    EXPECT_EQ(SetupBlockWord(setup, LaptimerSplitMeterAddress + 2), 420);
    EXPECT_EQ(SetupBlockWord(setup, LaptimerAux1SizeAddress), 4);
}

// A split point update: two null commands, the count, the distance bytes, then the end
// command. The timer stores every byte, deletes its laps, and the next setup read and the
// next dump show the new points.
TEST_F(TransferFixture, ByteWritesAndTheEndOfASplitUpdateAreApplied)
{
    Serve(MakeLinkTestImage(98304));
    // The second point 0xFFFF marks the end of the list, so the count is 1 and two slots are
    // written.
    const uint16_t points[2] = {100, 0xFFFF};
    LaptimerSendCommand(link, LaptimerNullCommand);
    LaptimerSendCommand(link, LaptimerNullCommand);
    LaptimerSendCommand(link, LaptimerSetupByteWriteCommand(LaptimerSplitCountAddress, 1));
    for (int b = 0; b < 2; ++b) {
        const auto address = static_cast<uint16_t>(LaptimerSplitMeterAddress + 2 * b);
        LaptimerSendCommand(link, LaptimerSetupByteWriteCommand(address, static_cast<uint8_t>(points[b] >> 8)));
        LaptimerSendCommand(
            link,
            LaptimerSetupByteWriteCommand(static_cast<uint16_t>(address + 1), static_cast<uint8_t>(points[b] & 0xFF)));
    }
    LaptimerSendCommand(link, LaptimerSplitUpdateEndCommand);

    EXPECT_EQ(timer.SplitUpdatesEnded(), 1);
    EXPECT_EQ(timer.SetupByte(0x7F04), 1);
    EXPECT_EQ(timer.SetupWord(0x7E4A), 100);
    EXPECT_EQ(timer.SetupWord(0x7E4C), 0xFFFF);
    EXPECT_EQ(timer.SetupWord(0x7E4E), 777); // untouched
    EXPECT_EQ(timer.SetupWord(0x7F9A), 0); // laps deleted
    // Two null commands, the count, four bytes and the end command make 8 frames.
    EXPECT_EQ(timer.CommandFrames().size(), 8u);
    EXPECT_EQ(timer.BytesWaiting(), 0u); // nothing of this is answered

    // The device stays open after an update, so a setup read and then a dump follow on the same
    // link.
    LaptimerSendCommand(link, LaptimerSetupReadCommand);
    ASSERT_TRUE(WaitForData(link));
    const std::vector<uint8_t> setup = ReadUntilQuiet(link);
    ASSERT_EQ(setup.size(), 512u);
    EXPECT_EQ(setup[0x104], 1);
    // Slot 0 is read high byte first: 0x00, then 100.
    EXPECT_EQ(setup[0x4A], 0x00);
    EXPECT_EQ(setup[0x4B], 100);

    LaptimerSendPreamble(link);
    LaptimerSendCommand(link, LaptimerMemoryDumpCommand);
    ASSERT_TRUE(WaitForData(link));
    const std::vector<uint8_t> image = ReadUntilQuiet(link);
    ASSERT_EQ(image.size(), 98304u);
    // In the dump the count sits at 65,536 + 0x7F04, since the settings block of a 98,304-byte
    // image starts at 65,536.
    EXPECT_EQ(image[65536 + 0x7F04], 1);
}

TEST_F(TransferFixture, LoggerClearIsAppliedAndNotAnswered)
{
    Serve(MakeLinkTestImage(98304));
    LaptimerSendCommand(link, LaptimerNullCommand);
    LaptimerSendCommand(link, LaptimerLoggerClearCommand);
    // Closing right after the clear shows the clear took effect when its frame was written, with
    // no byte delivered.
    EXPECT_EQ(link.CloseFtDevice(), LinkStatus::Ok);
    EXPECT_EQ(timer.LoggerClears(), 1);
    const auto frames = timer.CommandFrames();
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(frames[1].bytes, (LaptimerCommandFrame{0x78, 0x87, 0x0F, 0xF0, 0x24, 0x05, 0x00, 0x00}));
    EXPECT_EQ(timer.BytesDelivered(), 0u);
}

TEST_F(TransferFixture, FrameWithAWrongComplementIsIgnored)
{
    Serve(MakeLinkTestImage(98304));
    const uint8_t bad[8] = {0x78, 0x87, 0x04, 0xFA, 0x00, 0x00, 0x00, 0x00};
    // The frame is placed in the out buffer directly rather than through LaptimerSendCommand, so
    // it reaches the device exactly as written.
    std::copy(std::begin(bad), std::end(bad), link.LinkOutBuffer.begin());
    EXPECT_EQ(link.WriteFtBuffer(8), 8u);
    ASSERT_EQ(timer.Frames().size(), 1u);
    EXPECT_FALSE(timer.Frames()[0].complementOk);
    EXPECT_FALSE(timer.Frames()[0].acted);
    // Nothing is queued, so three polls see no data and a read gives 0.
    EXPECT_FALSE(WaitForData(link, 3));
    EXPECT_EQ(link.ReadFtBuffer(32768), 0u);
}

TEST_F(TransferFixture, LateAnswerShowsAfterSomeQueries)
{
    Serve(MakeLinkTestImage(98304));
    // With an answer delay of 4, the first four queue queries after the dump show 0 bytes and the
    // fifth shows all 98,304.
    timer.SetAnswerDelay(4);
    StartDump();
    for (int i = 0; i < 4; ++i) {
        ASSERT_EQ(link.GetFtQueueStatus(), LinkStatus::Ok);
        EXPECT_EQ(link.LinkRxCount, 0u) << i;
    }
    ASSERT_EQ(link.GetFtQueueStatus(), LinkStatus::Ok);
    EXPECT_EQ(link.LinkRxCount, 98304u);
    EXPECT_EQ(ReadUntilQuiet(link).size(), 98304u);
}

// A stall mid-transfer looks like the end of the data to a reader that stops at the first
// empty read; the rest arrives after the stall.
TEST_F(TransferFixture, StallEndsAReadLoopAndTheRestFollows)
{
    const std::vector<uint8_t> image = MakeLinkTestImage(98304);
    Serve(image);
    // The stream halts after 40,000 bytes: the first read loop stops at the empty read there, and
    // a second wait and loop fetch the other 58,304.
    timer.StallAfter(40000, 2);
    StartDump();
    ASSERT_TRUE(WaitForData(link));
    std::vector<uint8_t> received = ReadUntilQuiet(link);
    EXPECT_EQ(received.size(), 40000u);
    ASSERT_TRUE(WaitForData(link));
    const std::vector<uint8_t> rest = ReadUntilQuiet(link);
    received.insert(received.end(), rest.begin(), rest.end());
    EXPECT_TRUE(received == image);
}

TEST_F(TransferFixture, DroppedBytesAreMissingFromTheStream)
{
    const std::vector<uint8_t> image = MakeLinkTestImage(98304);
    Serve(image);
    // 24 bytes from offset 1,000 are lost, so image bytes 1,000 to 1,023 never arrive and image
    // byte 1,024 lands at 1,000.
    timer.DropAnswerBytes(1000, 24);
    StartDump();
    ASSERT_TRUE(WaitForData(link));
    const std::vector<uint8_t> received = ReadUntilQuiet(link);
    ASSERT_EQ(received.size(), image.size() - 24);
    EXPECT_TRUE(std::equal(image.begin(), image.begin() + 1000, received.begin()));
    EXPECT_TRUE(std::equal(image.begin() + 1024, image.end(), received.begin() + 1000));
}

TEST_F(TransferFixture, UnpluggedMidTransferFailsQuietlyWithErrorsOff)
{
    Serve(MakeLinkTestImage(589824));
    // The timer disconnects after 100,000 of 589,824 bytes, and the loop ends at the failed read
    // with LinkIoStatus IoError.
    timer.UnplugAfter(100000);
    StartDump();
    ASSERT_TRUE(WaitForData(link));
    const std::vector<uint8_t> received = ReadUntilQuiet(link);
    EXPECT_EQ(received.size(), 100000u);
    EXPECT_EQ(link.LinkIoStatus, LinkStatus::IoError);
    EXPECT_NE(link.GetFtQueueStatus(), LinkStatus::Ok);
    // The device count still succeeds but finds 0 devices, so a fresh OpenLaptimer reports
    // DeviceNotFound.
    EXPECT_EQ(link.GetFTDeviceCount(), LinkStatus::Ok);
    EXPECT_EQ(link.LinkDeviceCount, 0u);
    EXPECT_TRUE(sink.texts.empty());
    // A new exchange finds no timer.
    EXPECT_EQ(OpenLaptimer(link), LinkStatus::DeviceNotFound);
    EXPECT_FALSE(link.LinkFound);
}

TEST_F(TransferFixture, UnpluggedWithErrorsShownNamesTheFailedRead)
{
    Serve(MakeLinkTestImage(98304));
    timer.UnplugAfter(5000);
    StartDump();
    ASSERT_TRUE(WaitForData(link));
    // Errors are turned on only after the wait, so the single report is the failed read's: the
    // FT_Read label plus the status text.
    link.LinkShowErrors = true;
    ReadUntilQuiet(link);
    ASSERT_EQ(sink.texts.size(), 1u);
    EXPECT_EQ(sink.texts[0], QStringLiteral("FT_Read - General IO Error..."));
}

} // namespace

namespace {

// The driver's read: it waits until all the bytes asked for have come or its time-out has
// passed, on the timer's clock; with a link rate the bytes take their time to arrive.
TEST(SimulatedLaptimerWaitForAll, ReadWaitsForTheBytesOrItsTimeOut)
{
    struct Case
    {
        uint32_t rate; // bytes a second, 0 = at once
        std::vector<std::pair<uint32_t, int64_t>> reads; // bytes read, time after the read (us)
    };
    // With no rate all bytes are there at once: the first read gets 32,768 at 0 us, the second
    // gets the remaining 7,232 and returns at its 500 ms time-out, and the third gets nothing 500
    // ms later.
    const Case cases[] = {
        {0, {{32768, 0}, {7232, 500000}, {0, 1000000}}},
        // 32,768 bytes at 1,178,000 bytes a second take 27,817 us; the rest arrives by
        // 33,956 us, and the read gives it at its time-out.
        {1178000, {{32768, 27817}, {7232, 527817}, {0, 1027817}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rate);
        SimulatedLaptimer timer(MakeLinkTestImage(40000));
        timer.SetReadMode(SimulatedLaptimer::ReadMode::WaitForAll);
        timer.SetLinkRate(c.rate);
        LaptimerLink link(timer);
        link.LinkShowErrors = false;
        ASSERT_EQ(OpenLaptimer(link), LinkStatus::Ok);
        LaptimerSendPreamble(link);
        LaptimerSendCommand(link, LaptimerMemoryDumpCommand);
        // Times come from the timer's own clock in microseconds; EXPECT_NEAR allows 2 us of
        // rounding.
        const int64_t start = timer.NowUs();
        std::vector<uint8_t> received;
        for (const auto& [bytes, at] : c.reads) {
            const uint32_t n = link.ReadFtBuffer(LaptimerLink::BufferSize);
            EXPECT_EQ(n, bytes);
            EXPECT_NEAR(double(timer.NowUs() - start), double(at), 2.0);
            received.insert(received.end(), link.LinkInBuffer.begin(), link.LinkInBuffer.begin() + n);
        }
        EXPECT_TRUE(received == MakeLinkTestImage(40000));
    }
}

TEST(SimulatedLaptimerWaitForAll, StallAndUnplugEndAReadAsTheDriverWould)
{
    {
        SimulatedLaptimer timer(MakeLinkTestImage(98304));
        timer.SetReadMode(SimulatedLaptimer::ReadMode::WaitForAll);
        // The stall comes after 40,000 bytes, so the second read gets the 7,232 that came and
        // returns at the 500,000 us time-out.
        timer.StallAfter(40000, 1);
        LaptimerLink link(timer);
        link.LinkShowErrors = false;
        ASSERT_EQ(OpenLaptimer(link), LinkStatus::Ok);
        LaptimerSendCommand(link, LaptimerMemoryDumpCommand);
        EXPECT_EQ(link.ReadFtBuffer(32768), 32768u);
        const int64_t before = timer.NowUs();
        EXPECT_EQ(link.ReadFtBuffer(32768), 40000u - 32768u); // the stall: what came, at the time-out
        EXPECT_EQ(timer.NowUs() - before, 500000);
        EXPECT_EQ(link.ReadFtBuffer(32768), 32768u); // the rest follows
    }
    {
        SimulatedLaptimer timer(MakeLinkTestImage(98304));
        timer.SetReadMode(SimulatedLaptimer::ReadMode::WaitForAll);
        // Unplugged after 50,000 bytes, the second read returns the 17,232 that came before it and
        // sets IoError.
        timer.UnplugAfter(50000);
        LaptimerLink link(timer);
        link.LinkShowErrors = false;
        ASSERT_EQ(OpenLaptimer(link), LinkStatus::Ok);
        LaptimerSendCommand(link, LaptimerMemoryDumpCommand);
        EXPECT_EQ(link.ReadFtBuffer(32768), 32768u);
        EXPECT_EQ(link.ReadFtBuffer(32768), 50000u - 32768u);
        EXPECT_EQ(link.LinkIoStatus, LinkStatus::IoError);
        EXPECT_TRUE(timer.IsUnplugged());
    }
}

} // namespace
