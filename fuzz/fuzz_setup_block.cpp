// libFuzzer target: arbitrary bytes as the setup block of a lap file's free area, read, written back and read again.
// Covers: src/model/setup/KartSetupBlock.cpp
#include "model/lapfile/LapFile.h"
#include "model/setup/KartSetupBlock.h"

#include <QByteArray>
#include <cstddef>
#include <cstdint>

namespace {

// A 327,680-byte image (free area from 0x42000) whose settings name no laps.
TLapFile EmptyImage()
{
    QByteArray image(327680, char(0xFF));
    const int lastLapWord = 0x48000 + 0x7F9A;
    image[lastLapWord] = 0;
    image[lastLapWord + 1] = 0;
    TLapFile lapFile;
    lapFile.LoadImage(image);
    return lapFile;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const TLapFile base = EmptyImage();
    TLapFile lapFile = base;
    for (size_t i = 0; i < size && i < KartSetupBlock::kSize; ++i)
        lapFile.PutByte(uint32_t(i), data[i]);
    const QDateTime now(QDate(2024, 1, 1), QTime(12, 0));
    const auto sheet = KartSetupBlock::Read(lapFile, now);
    if (!sheet)
        __builtin_trap(); // the image has a free area: the block must always be there
    KartSetupBlock::Write(*sheet, lapFile);
    (void)KartSetupBlock::Read(lapFile, now);
    return 0;
}
