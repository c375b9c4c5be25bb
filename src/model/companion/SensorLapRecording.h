// What the power-valve, lambda and infrared lap recordings share: the lap header fields and their copy and reset.
#pragma once

#include "model/files/ByteView.h"

#include <cstdint>

class TSensorLapRecording
{
public:
    uint32_t m_StartAddr = 0; // byte address of the lap's first data byte
    uint32_t m_EndAddr = 0; // byte address of its last data byte
    uint16_t m_LapNo = 0;
    uint16_t m_LapTime = 0; // hundredths of a second
    uint16_t m_NumSamples = 0; // as the header states
    uint16_t m_DecodedSamples = 0; // samples actually found in the file
    bool m_PastFileEnd = false; // the lap's header or its samples lie past the end of the file (cut short)

protected:
    // Fills the header fields from lap `lapNo`'s 12-byte header; no sample decoded yet.
    void ReadLapHeader(const ByteView& buffer, uint16_t lapNo);
    // Cuts m_NumSamples to `limit` when it claims more.
    void LimitSamples(uint32_t limit);
    // The same for what the file can hold: a lap that is not empty and claims more is cut short (m_PastFileEnd).
    void LimitToFile(uint32_t limit);
    // Copies lap number, lap time and both sample counts (the addresses stay).
    void CopyLapFields(const TSensorLapRecording& source);
    // Lap number, lap time and both sample counts 0.
    void ClearLapFields();
};
