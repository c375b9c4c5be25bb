// libFuzzer target: the lambda companion file reader on arbitrary bytes, every lap decoded.
// Covers: src/model/companion/LambdaFile.cpp src/model/companion/LambdaLapRecording.cpp
// Covers: src/model/companion/SensorLapRecording.cpp src/model/companion/CompanionFileData.cpp
#include "model/companion/LambdaFile.h"

#include <QByteArray>
#include <cstddef>
#include <cstdint>

// The first byte picks how many laps to decode; the rest is the file.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    TLambdaFile file;
    file.LoadBytes(QByteArray(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1)), data[0]);
    // Entry 0 exists only when laps were decoded; past the last lap there is none.
    for (int lap = 0; const TLambdaLapRecording* recording = file.Lap(lap); ++lap) {
        TLambdaLapRecording copy;
        copy.SetFrom(*recording);
    }
    return 0;
}
