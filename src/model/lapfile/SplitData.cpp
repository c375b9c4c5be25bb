// Decoding of one 33-byte split record into a split entry.
#include "model/lapfile/SplitData.h"

#include "model/lapfile/LapImageLayout.h"
#include "model/lapfile/LapRecording.h"

namespace {

// Reads `width` bits starting at bit `firstBit` of the record, bit 0 being the high bit of byte 0.
uint32_t BitsHighFirst(const ByteView& image, size_t base, unsigned firstBit, unsigned width)
{
    uint32_t v = 0;
    for (unsigned k = 0; k < width; ++k) {
        const unsigned bit = firstBit + k;
        // Bits are gathered most significant first, each taken from byte firstBit/8 at shift 7 -
        // firstBit%8; for firstBit 13 the first bit is byte 1, shift 2. The result holds at most
        // 32 bits.
        v = (v << 1) | ((image.U8(base + bit / 8) >> (7 - bit % 8)) & 1u);
    }
    return v;
}

double TempInRange(uint32_t raw, double lowest)
{
    // The raw value is in tenths. A reading above 819.0 or below `lowest` becomes 0, so with
    // lowest 10.0 a raw 95 (9.5) reads as 0.
    const double t = raw / 10.0;
    return (t > 819.0 || t < lowest) ? 0.0 : t;
}

double InfraInRange(uint32_t raw)
{
    // Every caller passes a 7-bit field, so in practice only a raw 0 is turned into 0.
    return (raw > 127 || raw < 1) ? 0.0 : double(raw);
}

} // namespace

void TSplitData::LoadSplitData(uint16_t laptimerModel, const ByteView& buffer, uint16_t lapNo, uint8_t splitNo,
                               uint8_t splitCount, const TLapRecording& lapRecording, uint8_t& runCounter)
{
    // The averages are copied before the empty-record check, so the lap's recording must already
    // be decoded for this lap.
    m_AvgRPM = float(lapRecording.m_AvgRPM);
    m_AvgKMH = float(lapRecording.m_AvgKMH);
    m_AvgTemp1 = float(lapRecording.m_AvgTemp1);
    m_AvgTemp2 = float(lapRecording.m_AvgTemp2);
    m_AvgTemp3 = float(lapRecording.m_AvgTemp3);
    m_AvgInfra1 = float(lapRecording.m_AvgInfra1);
    m_AvgInfra2 = float(lapRecording.m_AvgInfra2);
    m_AvgInfra3 = float(lapRecording.m_AvgInfra3);
    m_AvgInfra4 = float(lapRecording.m_AvgInfra4);

    // Lap 1 restarts the run count, so the laps must be loaded in ascending order for the counter
    // to carry across calls.
    if (lapNo == 1)
        runCounter = 1;

    const uint32_t r = LapImageLayout::RecordIndex(lapNo, splitNo, splitCount);
    const size_t base = size_t(r) * LapImageLayout::kRecordSize;
    m_Laptime = buffer.U16LE(base + 20);
    // An empty record clears the minima, maxima and run number and disables the entry. m_Wheel,
    // m_Page, m_Offset, m_NewRun and the log window keep whatever they held before.
    if (m_Laptime == 0xFFFF) {
        m_MinKmh = m_MaxKmh = 0;
        m_MinRPM = m_MaxRPM = 0;
        m_MinTemp1 = m_MaxTemp1 = m_MinTemp2 = m_MaxTemp2 = m_MinTemp3 = m_MaxTemp3 = 0;
        m_MinInfra1 = m_MaxInfra1 = m_MinInfra2 = m_MaxInfra2 = 0;
        m_MinInfra3 = m_MaxInfra3 = m_MinInfra4 = m_MaxInfra4 = 0;
        m_MinBatt = m_MaxBatt = 0;
        m_RunNo = 0;
        m_Enabled = false;
        return;
    }

    // A speed is 12 bits: the low byte plus the high nibble of byte 29 or 31. Byte 0x2C with
    // nibble 1 gives 0x12C = 300, which is 30.0 km/h.
    const uint32_t minSpeed = buffer.U8(base + 18) | ((uint32_t(buffer.U8(base + 29)) >> 4) << 8);
    const uint32_t maxSpeed = buffer.U8(base + 19) | ((uint32_t(buffer.U8(base + 31)) >> 4) << 8);
    m_MinKmh = minSpeed / 10.0;
    m_MaxKmh = maxSpeed / 10.0;
    // The top bit of this word is the new-run flag. It is masked off here and read again further
    // down.
    const uint16_t minRpmWord = buffer.U16LE(base + 22);
    m_MaxRPM = buffer.U16LE(base + 24) & 0x7FFF;
    m_MinRPM = minRpmWord & 0x7FFF;
    m_Wheel = buffer.U16LE(base + 26);

    m_MaxTemp1 = TempInRange(BitsHighFirst(buffer, base, 0, 13), 10.0);
    m_MinTemp1 = TempInRange(BitsHighFirst(buffer, base, 13, 13), 1.0);
    m_MaxTemp2 = TempInRange(BitsHighFirst(buffer, base, 26, 13), 1.0);
    m_MinTemp2 = TempInRange(BitsHighFirst(buffer, base, 39, 13), 1.0);
    m_MaxTemp3 = TempInRange(BitsHighFirst(buffer, base, 52, 14), 1.0);
    m_MinTemp3 = TempInRange(BitsHighFirst(buffer, base, 66, 14), 1.0);

    const size_t infra = base + 10;
    m_MaxInfra1 = InfraInRange(BitsHighFirst(buffer, infra, 0, 7));
    m_MinInfra1 = InfraInRange(BitsHighFirst(buffer, infra, 7, 7));
    m_MaxInfra2 = InfraInRange(BitsHighFirst(buffer, infra, 14, 7));
    m_MinInfra2 = InfraInRange(BitsHighFirst(buffer, infra, 21, 7));
    m_MaxInfra3 = InfraInRange(BitsHighFirst(buffer, infra, 28, 7));
    m_MinInfra3 = InfraInRange(BitsHighFirst(buffer, infra, 35, 7));
    m_MaxInfra4 = InfraInRange(BitsHighFirst(buffer, infra, 42, 7));
    m_MinInfra4 = InfraInRange(BitsHighFirst(buffer, infra, 49, 7));

    // One stored step is 0.2 degrees: 100 gives 20.0.
    m_EnvTemp = buffer.U8(base + 17) * 2 / 10.0;
    // The masks leave out the high nibbles of bytes 29 and 31, which hold speed bits.
    m_Page = buffer.U16LE(base + 28) & 0x0FFF;
    m_Offset = buffer.U16LE(base + 30) & 0x03FF;
    const uint8_t tyreEngine = buffer.U8(base + 32);
    // The top 3 bits give the tyre and the low 5 bits the engine, each shifted to start at 1.
    m_Tire = uint8_t((tyreEngine >> 5) + 1);
    m_Engine = uint8_t((tyreEngine & 0x1F) + 1);
    m_MinBatt = buffer.U8(base + 15);
    m_MaxBatt = buffer.U8(base + 16);

    // The run number is taken before this lap's new-run bit advances the counter, so the lap that
    // closes a run still belongs to it.
    m_RunNo = runCounter;
    m_Enabled = true;
    if (splitNo > 0)
        return;

    // A set new-run bit closes the run with this lap; the next lap starts the next one.
    m_NewRun = (minRpmWord & 0x8000) != 0;
    // The counter stops at 255 instead of wrapping.
    if (m_NewRun && runCounter < 255)
        ++runCounter;

    const uint32_t pageSize = LapImageLayout::PageSize(laptimerModel);
    // Any lap after lap 1 starts where record r-1 ended; the mask makes index 0 wrap to 0xFFFF.
    int64_t logStart = lapNo == 1 ? int64_t(LapImageLayout::kLogAreaStart)
                                  : int64_t(LapImageLayout::RecordLogEnd(buffer, (r + 0xFFFF) & 0xFFFF, laptimerModel));
    const int64_t logEnd = int64_t(m_Page) * pageSize + m_Offset;
    // A log end before its start disables the lap and zeroes its window.
    if (logEnd < logStart) {
        m_Enabled = false;
        m_LogStart = m_LogEnd = 0;
        return;
    }
    // Each tenth of a second spans 12 log bytes, so the window is cut to fit the lap time. A lap
    // time of 6000 (600 tenths) in a 10000-byte window keeps only the last 7200 bytes.
    const int64_t tenths = m_Laptime / 10;
    if (tenths < (logEnd - logStart) / 12)
        logStart = logEnd - tenths * 12;
    m_LogStart = int32_t(logStart);
    m_LogEnd = int32_t(logEnd);
}
