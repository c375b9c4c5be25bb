// libFuzzer target: the g-force companion file reader on arbitrary bytes, every lap decoded.
// Covers: src/model/companion/GfcFile.cpp src/model/companion/GfcLapRecording.cpp src/model/companion/GfcFilter.cpp
// Covers: src/model/companion/CompanionFileData.cpp
#include "CompanionChecks.h"
#include "model/companion/GfcFile.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace {

bool SameLap(const TGfcLapRecording& a, const TGfcLapRecording& b)
{
    return a.m_LapNo == b.m_LapNo && a.m_LapTime == b.m_LapTime && a.m_NumSamples == b.m_NumSamples
        && a.m_validDataInLap == b.m_validDataInLap && SameBits(a.m_SampleX, b.m_SampleX)
        && SameBits(a.m_SampleY, b.m_SampleY) && SameBits(a.m_SampleFiltX, b.m_SampleFiltX)
        && SameBits(a.m_SampleFiltY, b.m_SampleFiltY);
}

} // namespace

// The first byte picks how many laps to decode (so short inputs still reach the lap
// decoder); the rest is the file.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    static Fft fft;
    const uint16_t numLaps = data[0] & 0x1F; // each lap costs two transforms: keep runs quick
    const QByteArray bytes(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));
    TGfcFile file;
    QString error;
    FuzzRequire(file.LoadBytes(bytes, fft, numLaps, &error) == !bytes.isEmpty(), "bytes load when there are any");
    for (int lap = 0; lap < file.NumLaps(); ++lap)
        CheckCopyAndClear(*file.Lap(lap), SameLap);

    // Read from disk the file decodes alike (its first lap only: the transforms are costly).
    const QString path = CompanionInputFile("gfc", bytes);
    TGfcFile fromDisk;
    FuzzRequire(!fromDisk.LoadFile(path + QStringLiteral(".missing"), fft, 1, &error) && !error.isEmpty(),
                "a missing file is refused with a reason");
    if (!path.isEmpty() && fromDisk.LoadFile(path, fft, std::min<uint16_t>(numLaps, 1), &error)) {
        FuzzRequire(!bytes.isEmpty(), "an empty file does not load");
        if (fromDisk.NumLaps() > 0)
            FuzzRequire(SameLap(*fromDisk.Lap(0), *file.Lap(0)), "a file decodes alike from disk and from memory");
    }
    return 0;
}
