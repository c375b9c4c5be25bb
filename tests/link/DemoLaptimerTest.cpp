// Tests of the demonstration timer: a download, a split point read and write and a logger clear through the link, its pace, and seeded mutations of its image.
#include "link/DemoLaptimer.h"
#include "LinkTestDoubles.h"
#include "link/DownloadFiles.h"
#include "link/LaptimerCommandFrame.h"
#include "link/LaptimerDownload.h"
#include "link/LaptimerLoggerClear.h"
#include "link/LaptimerSession.h"
#include "link/LaptimerSetupBlock.h"
#include "link/LaptimerSplitExchange.h"
#include "support/FakeClock.h"
#include "support/FakeTransferClock.h"
#include "support/StatusRecorder.h"
#include "support/TestFiles.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <random>

namespace {

const QString ExampleBase = QStringLiteral(TRELVIK_SOURCE_DIR "/examples/DriverA");

uint16_t WordAt(const QByteArray& bytes, qsizetype offset)
{
    return uint16_t(uint8_t(bytes[offset]) << 8 | uint8_t(bytes[offset + 1]));
}

// Everything the device sends for one command, read until a read gives nothing.
QByteArray Exchange(LaptimerLink& link, const LaptimerCommand& command, bool preamble = false)
{
    if (preamble)
        LaptimerSendPreamble(link);
    LaptimerSendCommand(link, command);
    QByteArray got;
    for (;;) {
        const uint32_t n = link.ReadFtBuffer(LaptimerLink::BufferSize);
        if (n == 0)
            return got;
        got.append(reinterpret_cast<const char*>(link.LinkInBuffer.data()), qsizetype(n));
    }
}

struct DemoDownload : ::testing::Test
{
    QTemporaryDir dir;
    FakeClock clock;
    FakeTransferClock time{clock};
    FolderScratchStore store{dir.path() + QStringLiteral("/settings")};
    RecordingProgress progress;
    StatusRecorder status;
};

// The example set: the image with its sensors' sizes, and each sensor memory byte for byte as its file.
TEST_F(DemoDownload, TheExampleSetArrivesWithItsSensorMemories)
{
    QString error;
    const std::unique_ptr<DemoLaptimerDevice> device =
        DemoLaptimerDevice::Load(ExampleBase + QStringLiteral(".lap"), &error, 0);
    ASSERT_TRUE(device) << error.toStdString();
    LaptimerLink link(*device);
    LaptimerDownload download(link, time, store, progress, status);

    const LaptimerDownloadResult result = download.Run();

    ASSERT_EQ(result.outcome, LaptimerDownloadResult::Outcome::Received);
    const QByteArray example = ReadFileBytes(ExampleBase + QStringLiteral(".lap"));
    const QByteArray received = ReadFileBytes(store.PathOf(ReceivedLapName));
    ASSERT_EQ(received.size(), example.size());
    // Only the two size words of the setup area differ: they give the memories the timer holds.
    const qsizetype setup = example.size() - 32768 + 0x7E00;
    const qsizetype size1 = example.size() - 32768 + LaptimerAux1SizeAddress;
    const qsizetype size2 = example.size() - 32768 + LaptimerAux2SizeAddress;
    EXPECT_TRUE(received.left(size1) == example.left(size1));
    EXPECT_TRUE(received.mid(size2 + 2) == example.mid(size2 + 2));
    const auto units = [](const QString& ext) {
        return uint16_t((ReadFileBytes(ExampleBase + ext).size() + 127) / 128);
    };
    // Port 1 holds the g-force, power valve and lambda memories, port 2 the infrared box's.
    EXPECT_EQ(WordAt(received, size1), std::max({units(".gfc"), units(".pwv"), units(".lmd")}));
    EXPECT_EQ(WordAt(received, size2), units(".ifr"));
    EXPECT_EQ(received.mid(setup, 512), device->SetupArea());
    EXPECT_EQ(result.serialNo, 4127);
    for (const auto& [scratch, ext] : {std::pair{ReceivedGfcName, ".gfc"}, std::pair{ReceivedPValveName, ".pwv"},
                                       std::pair{ReceivedLambdaName, ".lmd"}, std::pair{ReceivedInfraredName, ".ifr"}})
        EXPECT_TRUE(ReadFileBytes(store.PathOf(scratch)) == ReadFileBytes(ExampleBase + QLatin1String(ext)))
            << scratch.toStdString();
    EXPECT_EQ(result.receivedFiles.size(), 5u);
}

// The setup read gives the setup area; a split point write changes it and the image's copy of it; the logger
// clear is taken.
TEST(DemoLaptimer, SplitPointsAreReadAndWrittenAndTheLoggerCleared)
{
    const std::unique_ptr<DemoLaptimerDevice> device =
        DemoLaptimerDevice::Load(ExampleBase + QStringLiteral(".lap"), nullptr, 0);
    ASSERT_TRUE(device);
    QTemporaryDir dir;
    FakeClock clock;
    FakeTransferClock time(clock);
    FolderScratchStore store(dir.path());
    RecordingProgress bar;
    StatusRecorder status;
    FakeTimer timeoutTimer(clock, 0);
    UsbTimeout timeout(timeoutTimer);
    LaptimerLink link(*device);
    LaptimerSplitExchange exchange(link, time, store, timeout, bar, status);

    const SplitReadResult read = exchange.FindLaptimer();
    ASSERT_EQ(read.outcome, SplitReadResult::Outcome::Received);
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(read.setup.data()), 512), device->SetupArea());
    const SplitPointSet before = TimerSplitPoints(read.setup);

    SplitPointSet set;
    set.count = 2;
    set.distances = {120,           480, EmptySplitSlot, EmptySplitSlot, EmptySplitSlot, EmptySplitSlot, EmptySplitSlot,
                     EmptySplitSlot};
    ASSERT_TRUE(exchange.WriteSplitPoints(set));
    EXPECT_EQ(device->SplitUpdatesEnded(), 1);
    const QByteArray area = device->SetupArea();
    const std::vector<uint8_t> after(area.begin(), area.end());
    EXPECT_EQ(TimerSplitPoints(after).count, 2);
    EXPECT_EQ(TimerSplitPoints(after).distances[0], 120);
    EXPECT_EQ(TimerSplitPoints(after).distances[1], 480);
    EXPECT_EQ(TimerSplitPoints(after).distances[2], EmptySplitSlot);
    EXPECT_NE(TimerSplitPoints(after), before);
    EXPECT_EQ(device->Image().right(32768).mid(0x7E00, 512), area);

    EXPECT_EQ(ClearQuorvaLogger(link), LoggerClearResult::Cleared);
    EXPECT_EQ(device->LoggerClears(), 1);
}

// At a link rate the answer arrives over time, and a read waits until all the bytes asked for have come.
TEST(DemoLaptimer, AnswersArriveAtTheLinkRate)
{
    const QByteArray image(98304, char(0x5A));
    DemoLaptimerDevice device(image, {}, 100000);
    LaptimerLink link(device);
    ASSERT_EQ(OpenLaptimer(link), LinkStatus::Ok);
    LaptimerSendPreamble(link);
    LaptimerSendCommand(link, LaptimerMemoryDumpCommand);
    ASSERT_EQ(link.GetFtQueueStatus(), LinkStatus::Ok);
    EXPECT_LT(link.LinkRxCount, uint32_t(image.size())); // not there at once
    EXPECT_EQ(link.ReadFtBuffer(32768), 32768u); // the read waited for its bytes
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(link.LinkInBuffer.data()), 32768), image.left(32768));
}

TEST(DemoLaptimer, RefusesFilesThatHoldNoImage)
{
    QTemporaryDir dir;
    const QString empty = dir.filePath("empty.lap");
    const QString large = dir.filePath("large.lap");
    ASSERT_TRUE(WriteFileBytes(empty, QByteArray()));
    ASSERT_TRUE(WriteFileBytes(large, QByteArray(qsizetype(DemoLaptimerDevice::MaxMemoryBytes) + 1, char(1))));
    for (const QString& path : {empty, large, dir.filePath("missing.lap")}) {
        QString error;
        EXPECT_FALSE(DemoLaptimerDevice::Load(path, &error, 0)) << path.toStdString();
        EXPECT_TRUE(error.contains(path)) << error.toStdString();
    }
    // The largest image itself is served whole.
    const QString largest = dir.filePath("largest.lap");
    ASSERT_TRUE(WriteFileBytes(largest, QByteArray(qsizetype(DemoLaptimerDevice::MaxMemoryBytes), char(2))));
    const std::unique_ptr<DemoLaptimerDevice> device = DemoLaptimerDevice::Load(largest, nullptr, 0);
    ASSERT_TRUE(device);
    EXPECT_EQ(device->Image().size(), qsizetype(DemoLaptimerDevice::MaxMemoryBytes));
}

// Images of every boundary size, cut and scrambled, with sensor memories and frames of random bytes: the
// dump always sends the image as held (no more than the largest), the setup read 512 bytes, and garbage
// between frames never stops the timer from finding the next one.
TEST(DemoLaptimerMutation, AnyImageIsServedWithinItsBounds)
{
    const QByteArray example = ReadFileBytes(ExampleBase + QStringLiteral(".lap"));
    ASSERT_FALSE(example.isEmpty());
    std::vector<QByteArray> images = {QByteArray(),
                                      QByteArray(1, char(0)),
                                      QByteArray(511, char(0xFF)),
                                      QByteArray(32767, char(7)),
                                      QByteArray(32768, char(0xFF)),
                                      QByteArray(32769, char(3)),
                                      QByteArray(qsizetype(DemoLaptimerDevice::MaxMemoryBytes) + 5, char(9))};
    for (unsigned seed = 1; seed <= 6; ++seed) {
        std::mt19937 random(seed);
        QByteArray cut = example.left(qsizetype(random() % uint32_t(example.size())));
        images.push_back(cut);
        QByteArray scrambled = example;
        for (int i = 0; i < 200; ++i)
            scrambled[qsizetype(random() % uint32_t(scrambled.size()))] = char(random());
        // Sensor bits and size words of any value.
        for (uint16_t address :
             {LaptimerAux1Address, LaptimerAux2Address, LaptimerAux1SizeAddress, LaptimerAux2SizeAddress})
            scrambled[scrambled.size() - 32768 + address] = char(random());
        images.push_back(scrambled);
    }
    unsigned round = 0;
    for (const QByteArray& image : images) {
        SCOPED_TRACE(testing::Message() << "image " << round << " of " << image.size() << " bytes");
        std::mt19937 random(++round);
        std::map<uint8_t, QByteArray> memories;
        for (uint8_t bit :
             {LaptimerSensorGForce, LaptimerSensorPowerValve, LaptimerSensorInfrared, LaptimerSensorLambda})
            if (random() % 2)
                memories[bit] = QByteArray(qsizetype(random() % 5000), char(bit));
        DemoLaptimerDevice device(image, memories, 0);
        const qsizetype held = std::min<qsizetype>(image.size(), DemoLaptimerDevice::MaxMemoryBytes);
        EXPECT_EQ(device.Image().size(), held);
        LaptimerLink link(device);
        ASSERT_EQ(OpenLaptimer(link), LinkStatus::Ok);

        // Random bytes before a frame: the timer finds the frame after them.
        std::vector<uint8_t> garbage(random() % 40);
        for (uint8_t& b : garbage)
            b = uint8_t(random());
        std::copy(garbage.begin(), garbage.end(), link.LinkOutBuffer.begin());
        link.WriteFtBuffer(uint32_t(garbage.size()));
        EXPECT_EQ(Exchange(link, LaptimerMemoryDumpCommand, true).size(), held);
        for (int i = 0; i < 5; ++i) {
            const QByteArray memory = Exchange(link, i % 2 ? LaptimerAuxPort2DumpCommand : LaptimerAuxPort1DumpCommand);
            EXPECT_LE(memory.size(), 5000);
        }
        // Setup writes at any address stay inside the setup area.
        for (int i = 0; i < 20; ++i)
            LaptimerSendCommand(link, LaptimerSetupByteWriteCommand(uint16_t(random()), uint8_t(random())));
        EXPECT_EQ(Exchange(link, LaptimerSetupReadCommand).size(), 512);
        EXPECT_EQ(device.Image().size(), held);
        EXPECT_EQ(link.CloseFtDevice(), LinkStatus::Ok);
    }
}

} // namespace
