// libFuzzer target: arbitrary bytes decoded as a lap file image, then every statistic computed.
#include "model/lapfile/LapFile.h"

#include <QByteArray>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    TLapFile lapFile;
    lapFile.LoadImage(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    lapFile.CalcMinMax();
    for (int lap = 1; lap <= lapFile.m_LastLap; ++lap)
        (void)lapFile.GetTime(uint16_t(lap), 0);
    return 0;
}
