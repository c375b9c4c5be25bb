// libFuzzer target: the infrared companion file reader on arbitrary bytes, every lap decoded.
// Covers: src/model/companion/InfraredFile.cpp src/model/companion/InfraredLapRecording.cpp
// Covers: src/model/companion/SensorLapRecording.cpp src/model/companion/CompanionFileData.cpp
#include "CompanionChecks.h"
#include "model/companion/InfraredFile.h"

#include <cstddef>
#include <cstdint>

namespace {

// Lap fields and samples (what a copy takes; the channel modes it leaves).
bool SameLap(const TInfraredLapRecording& a, const TInfraredLapRecording& b)
{
    bool same = a.m_LapNo == b.m_LapNo && a.m_LapTime == b.m_LapTime && a.m_NumSamples == b.m_NumSamples
        && a.m_DecodedSamples == b.m_DecodedSamples;
    for (int c = 1; c <= 4; ++c) {
        same = same
            && SameBits(const_cast<TInfraredLapRecording&>(a).SampleWord(c),
                        const_cast<TInfraredLapRecording&>(b).SampleWord(c))
            && SameBits(a.SampleReal(c), b.SampleReal(c));
    }
    return same;
}

} // namespace

// The first byte picks how many laps to decode, the second the box serial number (both
// sides of the half-scale serial); the rest is the file, read from memory and from disk.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2)
        return 0;
    const uint16_t serial = uint16_t(kInfraredDoubleScaleSerial - 128 + data[1]);
    const QByteArray bytes(reinterpret_cast<const char*>(data + 2), qsizetype(size - 2));
    TInfraredFile file;
    QString error;
    FuzzRequire(file.LoadBytes(bytes, data[0], serial, &error) == !bytes.isEmpty(), "bytes load when there are any");
    // Entry 0 exists only when laps were decoded; past the last lap there is none.
    for (int lap = 0; const TInfraredLapRecording* recording = file.Lap(lap); ++lap) {
        CheckCopyAndClear(*recording, SameLap);
        for (int c = 1; c <= 4; ++c)
            FuzzRequire(recording->ChannelMode(c) <= kInfraredDegrees, "a channel's mode is one of the four");
    }

    const QString path = CompanionInputFile("ifr", bytes);
    TInfraredFile fromDisk;
    FuzzRequire(!fromDisk.LoadFile(path + QStringLiteral(".missing"), data[0], serial, &error) && !error.isEmpty(),
                "a missing file is refused with a reason");
    if (!path.isEmpty() && fromDisk.LoadFile(path, data[0], serial, &error)) {
        FuzzRequire(!bytes.isEmpty(), "an empty file does not load");
        for (int lap = 0; const TInfraredLapRecording* recording = fromDisk.Lap(lap); ++lap)
            FuzzRequire(file.Lap(lap) && SameLap(*recording, *file.Lap(lap))
                            && recording->m_Mode == file.Lap(lap)->m_Mode,
                        "a file decodes alike from disk and from memory");
    }
    return 0;
}
