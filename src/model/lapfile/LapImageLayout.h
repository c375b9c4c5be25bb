// Geometry of the lap timer's memory image shared by the lap decoders: record area, log area, pages.
#pragma once

#include "model/files/ByteView.h"

#include <cstdint>

class LapImageLayout
{
public:
    static constexpr uint32_t kRecordSize = 33; // bytes of one split record
    static constexpr uint32_t kRecordCount = 2048; // records in the record area
    static constexpr uint32_t kLogAreaStart = 67584; // first byte of the log area
    static constexpr uint32_t kFirstHeaderNewFormat = 67632; // lap 1's header in the newer log format
    static constexpr uint16_t kLastOldFormatVersion = 120; // firmware up to this logs 12-byte samples
    static constexpr uint32_t kMaxSamplesPerLap = 65535; // a chart data tag holds 16 bits of sample index
    static constexpr uint8_t kMaxSplitCount = 8; // split points a timer can hold
    static constexpr uint32_t kNoLogEnd = 0xFFFFFFFF;

    // Bytes of one log page for a timer model (Tiber and Ulvar write 528-byte pages).
    static uint32_t PageSize(uint16_t laptimerModel);
    // Index of the record of lap `lapNo`, split `splitNo`, in 16-bit arithmetic as the timer counts.
    static uint32_t RecordIndex(uint32_t lapNo, uint32_t splitNo, uint8_t splitCount);
    // Log end stored in record `index`: page * page size + offset.
    static uint32_t RecordLogEnd(const ByteView& image, uint32_t index, uint16_t laptimerModel);
    // The highest lap number whose records all lie inside the record area.
    static uint16_t MaxLapsInRecordArea(uint8_t splitCount);
};
