// libFuzzer target: the demonstration timer loading an arbitrary lap file set from disk, then driven by frames from the input.
// Covers: src/link/DemoLaptimer.cpp
// Fuzz options: -max_len=327692
// Input: 8 bytes of a frame to write, 4 sensor memory sizes (units of 16 bytes), then the lap file's bytes.
#include "FuzzRequire.h"
#include "link/DemoLaptimer.h"
#include "link/LaptimerCommandFrame.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace {

// Everything the device sends for one frame, read until a read gives nothing.
size_t Exchange(DemoLaptimerDevice& device, LinkDeviceHandle handle, const LaptimerCommandFrame& frame)
{
    uint32_t written = 0;
    device.Write(handle, frame.data(), uint32_t(frame.size()), written);
    static uint8_t buffer[32768];
    size_t total = 0;
    for (;;) {
        uint32_t waiting = 0;
        FuzzRequire(device.QueueStatus(handle, waiting) == LinkStatus::Ok, "an open device counts its queue");
        uint32_t read = 0;
        FuzzRequire(device.Read(handle, buffer, sizeof buffer, read) == LinkStatus::Ok, "an open device reads");
        FuzzRequire(read <= sizeof buffer, "a read never gives more than it asked for");
        if (read == 0)
            return total;
        total += read;
    }
}

bool WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 12)
        return 0;
    static QTemporaryDir dir; // in TMPDIR, which fuzz.sh puts on a memory file system
    if (!dir.isValid())
        return 0;
    // Once: a lap file that cannot be read (a folder) and one larger than a timer's memory are refused with a reason.
    static const bool refusalsChecked = [] {
        QString why;
        FuzzRequire(!DemoLaptimerDevice::Load(dir.path(), &why, 0) && !why.isEmpty(), "a folder is refused");
        const QString large = dir.filePath(QStringLiteral("large.lap"));
        FuzzRequire(WriteFile(large, QByteArray(qsizetype(DemoLaptimerDevice::MaxMemoryBytes) + 1, '\x5A')),
                    "the large file is written");
        why.clear();
        FuzzRequire(!DemoLaptimerDevice::Load(large, &why, 0) && !why.isEmpty(), "a file beyond the memory is refused");
        QFile::remove(large);
        return true;
    }();
    (void)refusalsChecked;
    // The lap file and its companion files, one per sensor whose size is not 0.
    const QString lapPath = dir.filePath(QStringLiteral("demo.lap"));
    const QByteArray image(reinterpret_cast<const char*>(data + 12), qsizetype(size - 12));
    FuzzRequire(WriteFile(lapPath, image), "the lap file is written");
    const char* const extensions[] = {".gfc", ".pwv", ".ifr", ".lmd"};
    for (int i = 0; i < 4; ++i) {
        const QString path = dir.filePath(QStringLiteral("demo") + QLatin1String(extensions[i]));
        QFile::remove(path);
        if (data[8 + i] != 0)
            FuzzRequire(WriteFile(path, QByteArray(qsizetype(data[8 + i]) * 16, char(i + 1))),
                        "a companion is written");
    }
    QString error;
    const std::unique_ptr<DemoLaptimerDevice> loaded = DemoLaptimerDevice::Load(lapPath, &error, 0);
    if (image.isEmpty()) {
        FuzzRequire(!loaded && !error.isEmpty(), "an empty lap file is refused with a reason");
        return 0;
    }
    FuzzRequire(loaded != nullptr, "a lap file no larger than a timer's memory is served");
    DemoLaptimerDevice& device = *loaded;
    FuzzRequire(device.Image().size() == image.size(), "the image is held as read");

    uint32_t count = 0;
    FuzzRequire(device.DeviceCount(count) == LinkStatus::Ok && count == 1, "the timer is always plugged in");
    LinkDeviceHandle handle = 0;
    FuzzRequire(device.Open(0, handle) == LinkStatus::Ok, "the timer opens");
    LinkDeviceHandle other = 0;
    FuzzRequire(device.Open(0, other) == LinkStatus::DeviceNotOpened, "one handle at a time");
    FuzzRequire(device.Open(1, other) == LinkStatus::DeviceNotFound, "there is one timer");
    device.Reset(handle);
    device.SetTimeouts(handle, 500, 500);
    uint32_t written = 0;
    device.Write(handle, DownloadPreamble.data(), 8, written);
    FuzzRequire(Exchange(device, handle, MakeLaptimerCommandFrame(LaptimerMemoryDumpCommand))
                    == size_t(device.Image().size()),
                "the dump sends the image whole");
    for (int i = 0; i < 5; ++i)
        FuzzRequire(
            Exchange(device, handle,
                     MakeLaptimerCommandFrame(i % 2 ? LaptimerAuxPort2DumpCommand : LaptimerAuxPort1DumpCommand))
                <= 255 * 16,
            "a sensor dump sends no more than a sensor memory holds");
    // A frame of the input's bytes, whatever they hold, and a setup write at its address.
    const uint8_t* frame = data;
    device.Write(handle, frame, 8, written);
    // Seven bytes that start no frame: whatever frame the input's bytes began is completed or dropped
    // before the program's own frames, as the timer finds the next frame start.
    const uint8_t filler[7] = {};
    device.Write(handle, filler, sizeof filler, written);
    const uint16_t address = uint16_t(frame[0] << 8 | frame[1]);
    Exchange(device, handle, MakeLaptimerCommandFrame(LaptimerSetupByteWriteCommand(address, frame[2])));
    FuzzRequire(Exchange(device, handle, MakeLaptimerCommandFrame(LaptimerSetupReadCommand)) == 512,
                "the setup read sends the setup area");
    FuzzRequire(device.Image().size() == image.size(), "setup writes never resize the image");
    FuzzRequire(device.Close(handle) == LinkStatus::Ok, "the timer closes");
    FuzzRequire(device.Read(handle, nullptr, 0, written) != LinkStatus::Ok, "a closed timer does not read");
    uint32_t waiting = 0;
    FuzzRequire(device.Write(handle, frame, 8, written) == LinkStatus::InvalidHandle && written == 0
                    && device.QueueStatus(handle, waiting) == LinkStatus::InvalidHandle && waiting == 0
                    && device.Reset(handle) == LinkStatus::InvalidHandle
                    && device.SetTimeouts(handle, 1, 1) == LinkStatus::InvalidHandle
                    && device.Close(handle) == LinkStatus::InvalidHandle,
                "a closed handle is refused");
    return 0;
}
