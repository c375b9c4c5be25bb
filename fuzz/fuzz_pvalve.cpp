// libFuzzer target: the power-valve companion file reader on arbitrary bytes, every lap decoded.
// Covers: src/model/companion/PValveFile.cpp src/model/companion/PValveLapRecording.cpp
// Covers: src/model/companion/SensorLapRecording.cpp src/model/companion/CompanionFileData.cpp
#include "model/companion/PValveFile.h"

#include <QByteArray>
#include <cstddef>
#include <cstdint>

// The first byte picks how many laps to decode; the rest is the file.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    SmoothingSpline fit;
    TPValveFile file;
    file.LoadBytes(QByteArray(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1)), data[0], fit);
    // Entry 0 exists only when laps were decoded; past the last lap there is none.
    for (int lap = 0; const TPValveLapRecording* recording = file.Lap(lap); ++lap) {
        TPValveLapRecording copy;
        copy.SetFrom(*recording);
    }
    return 0;
}
