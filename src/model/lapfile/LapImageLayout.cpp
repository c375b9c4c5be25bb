// Geometry of the lap timer's memory image: record positions, page sizes and log ends.
#include "model/lapfile/LapImageLayout.h"

uint32_t LapImageLayout::PageSize(uint16_t laptimerModel)
{
    return (laptimerModel == 5261 || laptimerModel == 5388) ? 528u : 264u;
}

uint32_t LapImageLayout::RecordIndex(uint32_t lapNo, uint32_t splitNo, uint8_t splitCount)
{
    const uint32_t s = splitCount & 0x0F;
    const uint32_t r = s > 0 ? lapNo * (s + 2) + splitNo : lapNo + splitNo;
    return r & 0xFFFF;
}

uint32_t LapImageLayout::RecordLogEnd(const ByteView& image, uint32_t index, uint16_t laptimerModel)
{
    const size_t base = size_t(index) * kRecordSize;
    const uint32_t page = image.U16LE(base + 28) & 0x0FFF;
    const uint32_t offset = image.U16LE(base + 30) & 0x03FF;
    return page * PageSize(laptimerModel) + offset;
}

uint16_t LapImageLayout::MaxLapsInRecordArea(uint8_t splitCount)
{
    const uint32_t s = splitCount & 0x0F;
    const uint32_t lastRecord = kRecordCount - 1;
    // With splits a lap takes s + 2 records; without, its split-1 entry is read from the next lap's record.
    if (s > 0)
        return uint16_t((lastRecord - (s + 1)) / (s + 2));
    return uint16_t(lastRecord - 1);
}
