// libFuzzer target: the infrared companion file reader on arbitrary bytes, every lap decoded.
// Covers: src/model/companion/InfraredFile.cpp src/model/companion/InfraredLapRecording.cpp
// Covers: src/model/companion/SensorLapRecording.cpp src/model/companion/CompanionFileData.cpp
#include "model/companion/InfraredFile.h"

#include <QByteArray>
#include <cstddef>
#include <cstdint>

// The first byte picks how many laps to decode, the second the box serial number (both
// sides of the half-scale serial); the rest is the file.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2)
        return 0;
    const uint16_t serial = uint16_t(kInfraredDoubleScaleSerial - 128 + data[1]);
    TInfraredFile file;
    file.LoadBytes(QByteArray(reinterpret_cast<const char*>(data + 2), qsizetype(size - 2)), data[0], serial);
    // Entry 0 exists only when laps were decoded; past the last lap there is none.
    for (int lap = 0; const TInfraredLapRecording* recording = file.Lap(lap); ++lap) {
        TInfraredLapRecording copy;
        copy.SetFrom(*recording);
        for (int c = 1; c <= 4; ++c)
            (void)copy.ChannelMode(c);
    }
    return 0;
}
