// libFuzzer target: the demonstration timer on an arbitrary image and sensor memories, driven by frames from the input.
#include "link/DemoLaptimer.h"
#include "link/LaptimerCommandFrame.h"

#include <QByteArray>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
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
        if (device.Read(handle, buffer, sizeof buffer, read) != LinkStatus::Ok || read > sizeof buffer)
            std::abort();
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
    if (device.Image().size() != std::min<qsizetype>(image.size(), DemoLaptimerDevice::MaxMemoryBytes))
        std::abort();

    LinkDeviceHandle handle = 0;
    if (device.Open(0, handle) != LinkStatus::Ok)
        std::abort();
    uint32_t written = 0;
    device.Write(handle, DownloadPreamble.data(), 8, written);
    if (Exchange(device, handle, MakeLaptimerCommandFrame(LaptimerMemoryDumpCommand)) != size_t(device.Image().size()))
        std::abort();
    for (int i = 0; i < 5; ++i)
        if (Exchange(device, handle,
                     MakeLaptimerCommandFrame(i % 2 ? LaptimerAuxPort2DumpCommand : LaptimerAuxPort1DumpCommand))
            > 255 * 16)
            std::abort();
    // Frames of the input's bytes, whatever they hold, and setup writes at their addresses.
    device.Write(handle, frames, 8, written);
    const uint16_t address = uint16_t(frames[0] << 8 | frames[1]);
    Exchange(device, handle, MakeLaptimerCommandFrame(LaptimerSetupByteWriteCommand(address, frames[2])));
    if (Exchange(device, handle, MakeLaptimerCommandFrame(LaptimerSetupReadCommand)) != 512)
        std::abort();
    device.Close(handle);
    return 0;
}
