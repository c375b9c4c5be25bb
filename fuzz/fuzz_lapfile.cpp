// libFuzzer target: arbitrary bytes checked and decoded as a lap file image, then everything a caller uses exercised.
// Covers: src/model/lapfile/LapFile.cpp src/model/lapfile/LapRecording.cpp src/model/lapfile/SplitData.cpp
// Covers: src/model/lapfile/GearRunData.cpp src/model/lapfile/LapImageLayout.cpp src/model/lapfile/SampleArray.cpp
// Covers: src/model/lapfile/LapImageCheck.cpp
// Fuzz options: -max_len=327680
//
// Lap images are at least 96 KiB (the smallest memory a timer has; the example session's are
// 320 KiB), so the inputs are large and most mutations land in erased memory that the decoder
// never reads; fuzz_lapfile_structured reaches the laps far faster. This target keeps what only
// raw bytes give: any size, any byte anywhere.
#include "LapFileChecks.h"

#include <QByteArray>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray image(reinterpret_cast<const char*>(data), qsizetype(size));
    TLapFile lapFile;
    FuzzRequire(lapFile.LoadImage(image), "an image no larger than the largest memory loads");
    // The free-area accessors look somewhere the size decides, inside the area or just past it.
    const uint32_t freeOffset = uint32_t(size * 2654435761u) % (lapFile.FreeAreaSize() + 64);
    ExerciseLapFile(lapFile, image, freeOffset, uint16_t(size % 300));
    return 0;
}
