// libFuzzer target: the lambda companion file reader on arbitrary bytes, every lap decoded.
// Covers: src/model/companion/LambdaFile.cpp src/model/companion/LambdaLapRecording.cpp
// Covers: src/model/companion/SensorLapRecording.cpp src/model/companion/CompanionFileData.cpp
#include "CompanionChecks.h"
#include "model/companion/LambdaFile.h"

#include <cstddef>
#include <cstdint>

namespace {

bool SameLap(const TLambdaLapRecording& a, const TLambdaLapRecording& b)
{
    return a.m_LapNo == b.m_LapNo && a.m_LapTime == b.m_LapTime && a.m_NumSamples == b.m_NumSamples
        && a.m_DecodedSamples == b.m_DecodedSamples && SameBits(a.m_SampleReal, b.m_SampleReal);
}

} // namespace

// The first byte picks how many laps to decode; the rest is the file, read from memory and from disk.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    const QByteArray bytes(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));
    TLambdaFile file;
    QString error;
    FuzzRequire(file.LoadBytes(bytes, data[0], &error) == !bytes.isEmpty(), "bytes load when there are any");
    // Entry 0 exists only when laps were decoded; past the last lap there is none.
    for (int lap = 0; const TLambdaLapRecording* recording = file.Lap(lap); ++lap)
        CheckCopyAndClear(*recording, SameLap);

    const QString path = CompanionInputFile("lmd", bytes);
    TLambdaFile fromDisk;
    FuzzRequire(!fromDisk.LoadFile(path + QStringLiteral(".missing"), data[0], &error) && !error.isEmpty(),
                "a missing file is refused with a reason");
    if (!path.isEmpty() && fromDisk.LoadFile(path, data[0], &error)) {
        FuzzRequire(!bytes.isEmpty(), "an empty file does not load");
        for (int lap = 0; const TLambdaLapRecording* recording = fromDisk.Lap(lap); ++lap)
            FuzzRequire(file.Lap(lap) && SameLap(*recording, *file.Lap(lap)),
                        "a file decodes alike from disk and from memory");
    }
    return 0;
}
