// libFuzzer target: the g-force companion file reader on arbitrary bytes, every lap decoded.
// Covers: src/model/companion/GfcFile.cpp src/model/companion/GfcLapRecording.cpp src/model/companion/GfcFilter.cpp
// Covers: src/model/companion/CompanionFileData.cpp
#include "model/companion/GfcFile.h"

#include <QByteArray>
#include <cstddef>
#include <cstdint>

// The first byte picks how many laps to decode (so short inputs still reach the lap
// decoder); the rest is the file.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    static Fft fft;
    const uint16_t numLaps = data[0] & 0x1F; // each lap costs two transforms: keep runs quick
    TGfcFile file;
    file.LoadBytes(QByteArray(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1)), fft, numLaps);
    for (int lap = 0; lap < file.NumLaps(); ++lap) {
        const TGfcLapRecording* recording = file.Lap(lap);
        TGfcLapRecording copy;
        copy.SetFrom(*recording);
    }
    return 0;
}
