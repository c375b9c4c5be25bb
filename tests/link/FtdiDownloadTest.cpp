// A whole download through the FTDI device over a stand-in for libftdi1 that plays the timer: whole blocks despite small USB reads.
#include "DownloadTestFixture.h"
#include "platform/FtdiLinkDevice.h"

#include <deque>

namespace {

// The chip's side on a virtual clock: it answers the memory dump with an image and the port-2
// dump with a sensor memory, handing them out in USB reads of at most 3,968 bytes (64 packets
// of 62 bytes), each taking 3 ms; a read that finds nothing takes the chip's 16 ms latency.
class TimerTransport : public FtdiTransport
{
public:
    LinkStatus Count(uint32_t& count) override
    {
        count = 1;
        return LinkStatus::Ok;
    }
    LinkStatus Open(uint32_t) override { return LinkStatus::Ok; }
    LinkStatus Close() override { return LinkStatus::Ok; }
    LinkStatus Reset() override
    {
        out.clear();
        return LinkStatus::Ok;
    }
    LinkStatus SetTimeouts(uint32_t, uint32_t) override { return LinkStatus::Ok; }
    LinkStatus ReadSome(uint8_t* data, uint32_t size, uint32_t& read) override
    {
        read = static_cast<uint32_t>(std::min<size_t>({size, 3968, out.size()}));
        now += read > 0 ? 3 : 16;
        std::copy_n(out.begin(), read, data);
        out.erase(out.begin(), out.begin() + read);
        readSizes.push_back(read);
        return LinkStatus::Ok;
    }
    LinkStatus Write(const uint8_t* data, uint32_t size, uint32_t& written) override
    {
        written = size;
        frames.emplace_back(data, data + size);
        if (size == 8 && data[0] == 0x78 && data[1] == 0x87) {
            if (data[2] == 1)
                out.insert(out.end(), image.begin(), image.end());
            if (data[2] == 16)
                out.insert(out.end(), sensor.begin(), sensor.end());
        }
        return LinkStatus::Ok;
    }
    int64_t NowMs() override { return now; }
    void Pause() override { now += 1; }

    std::vector<uint8_t> image, sensor;
    std::deque<uint8_t> out;
    std::vector<std::vector<uint8_t>> frames;
    std::vector<uint32_t> readSizes;
    int64_t now = 0;
};

TEST(FtdiDownload, ReadsWaitForWholeBlocksSoTheSettingsBlockIsFound)
{
    QTemporaryDir dir;
    FolderScratchStore store(dir.path());
    auto owned = std::make_unique<TimerTransport>();
    TimerTransport& chip = *owned;
    chip.image = SensorImage(327680, 0, 0x10, 0, 3); // a power valve on port 2, 384 bytes
    chip.sensor = Pattern(384, 6);
    FtdiLinkDevice device(std::move(owned));
    LaptimerLink link(device);
    FakeClock clock;
    FakeTransferClock tclock(clock);
    RecordingProgress progress;
    StatusRecorder status;
    LaptimerDownload download(link, tclock, store, progress, status);

    const LaptimerDownloadResult result = download.Run();

    ASSERT_EQ(result.outcome, LaptimerDownloadResult::Outcome::Received);
    const QByteArray lap = ReadFileBytes(store.PathOf(ReceivedLapName));
    EXPECT_TRUE(lap == QByteArray(reinterpret_cast<const char*>(chip.image.data()), qsizetype(chip.image.size())));
    // The chip never hands out more than 3,968 bytes at a time, yet every block of the image
    // was a whole 32,768 bytes: the last one is the settings block.
    EXPECT_LE(*std::max_element(chip.readSizes.begin(), chip.readSizes.end()), 3968u);
    EXPECT_TRUE(result.settingsFound);
    EXPECT_EQ(result.serialNo, 1234);
    const QStringList counts = progress.Calls(QStringLiteral("caption \\d"));
    QStringList expected{"caption 0 bytes"};
    for (int block = 1; block <= 10; ++block)
        expected << QStringLiteral("caption %1 bytes").arg(block * 32768);
    expected << "caption 327680 bytes"; // the empty read at the end
    expected << "caption 384 bytes"
             << "caption 384 bytes";
    EXPECT_EQ(counts, expected);
    EXPECT_TRUE(ReadFileBytes(store.PathOf(ReceivedPValveName))
                == QByteArray(reinterpret_cast<const char*>(chip.sensor.data()), 384));
    // Preamble, dump, port-2 dump.
    ASSERT_EQ(chip.frames.size(), 3u);
    EXPECT_EQ(chip.frames[0], (std::vector<uint8_t>{0, 0, 0, 0, 1, 1, 0, 0}));
    EXPECT_EQ(chip.frames[1][2], 1);
    EXPECT_EQ(chip.frames[2][2], 16);
    // Each stream ends with a read that waits out the 500 ms time-out.
    EXPECT_GE(chip.now, 2 * 500);
}

} // namespace
