// libFuzzer target: the demonstration timer on an arbitrary image and sensor memories, driven by frames from the input.
// Covers: src/link/DemoLaptimer.cpp
// Fuzz options: -max_len=327692
// Input: 8 bytes of a frame to write, 4 sensor memory sizes (units of 16 bytes), then the image.
#include "FuzzRequire.h"
#include "link/DemoLaptimer.h"
#include "link/LaptimerCommandFrame.h"

#include <QByteArray>
#include <cstddef>
#include <cstdint>
#include <map>

namespace {

// Everything the device sends for one frame, read until a read gives nothing; aborts past its bounds.
size_t Exchange(DemoLaptimerDevice& device, LinkDeviceHandle handle, const LaptimerCommandFrame& frame)
{
    uint32_t written = 0;
    device.Write(handle, frame.data(), uint32_t(frame.size()), written);
    static uint8_t buffer[32768];
    size_t total = 0;
    for (;;) {
        uint32_t read = 0;
        FuzzRequire(device.Read(handle, buffer, sizeof buffer, read) == LinkStatus::Ok, "an open device reads");
        FuzzRequire(read <= sizeof buffer, "a read never gives more than it asked for");
        if (read == 0)
            return total;
        total += read;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 24)
        return 0;
    // 8 bytes of frames to write, 4 sizes of sensor memories, then the image.
    const uint8_t* frames = data;
    std::map<uint8_t, QByteArray> memories;
    const uint8_t bits[] = {0x04, 0x10, 0x40, 0x08};
    for (int i = 0; i < 4; ++i)
        if (data[8 + i] != 0)
            memories[bits[i]] = QByteArray(qsizetype(data[8 + i]) * 16, char(bits[i]));
    const QByteArray image(reinterpret_cast<const char*>(data + 12), qsizetype(size - 12));
    DemoLaptimerDevice device(image, memories, 0);
    FuzzRequire(device.Image().size() == std::min<qsizetype>(image.size(), DemoLaptimerDevice::MaxMemoryBytes),
                "the image is held as given, up to the largest");

    LinkDeviceHandle handle = 0;
    FuzzRequire(device.Open(0, handle) == LinkStatus::Ok, "the timer opens");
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
    // Frames of the input's bytes, whatever they hold, and setup writes at their addresses.
    device.Write(handle, frames, 8, written);
    const uint16_t address = uint16_t(frames[0] << 8 | frames[1]);
    Exchange(device, handle, MakeLaptimerCommandFrame(LaptimerSetupByteWriteCommand(address, frames[2])));
    FuzzRequire(Exchange(device, handle, MakeLaptimerCommandFrame(LaptimerSetupReadCommand)) == 512,
                "the setup read sends the setup area");
    FuzzRequire(device.Image().size() == std::min<qsizetype>(image.size(), DemoLaptimerDevice::MaxMemoryBytes),
                "setup writes never resize the image");
    device.Close(handle);
    return 0;
}
