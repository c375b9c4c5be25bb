// One lap of an infrared (external box) file: four 10-bit channels and their modes.
#pragma once

#include "model/companion/SensorLapRecording.h"
#include "model/files/ByteView.h"

#include <array>
#include <cstdint>
#include <vector>

constexpr uint32_t kInfraredBlockBytes = 66; // 6 skipped bytes, then twelve 5-byte groups
constexpr uint32_t kInfraredGroupsPerBlock = 12;
constexpr uint16_t kInfraredEmptyLapNo = 1023;
// From this serial number on, the box reports mode-3 temperatures at half scale.
constexpr uint16_t kInfraredDoubleScaleSerial = 106;

// Channel modes (two bits each in the lap's mode byte).
enum InfraredMode : uint8_t {
    kInfraredOff = 0, // value 0
    kInfraredPercent = 1, // percent of the lap's raw range
    kInfraredPercentInv = 2, // 100 minus that
    kInfraredDegrees = 3, // raw / 10, doubled for boxes from serial 106 on
};

// An empty lap has lap number 1023 or lap time 0xFFFF; the sample count is at most
// lap time / 10 + 1.
class TInfraredLapRecording : public TSensorLapRecording
{
public:
    // Decodes lap `lapNo`; `extBoxSerialNo` is the serial number of the infrared box
    // that wrote the file (the lap file's AUX port 2 serial number).
    // The lap claims at most `sampleBudget` samples (what the file's earlier laps left of
    // its budget) and no more than the file could hold from its start address on.
    void ReadLap(const ByteView& buffer, uint16_t lapNo, uint16_t extBoxSerialNo, uint32_t sampleBudget = UINT32_MAX);
    // Copies lap number, lap time, sample count and every sample array.
    void SetFrom(const TInfraredLapRecording& source);
    // Lap number, lap time and sample count 0; arrays emptied.
    void Clear();

    uint16_t m_Min1 = 0xFFFF, m_Min2 = 0xFFFF, m_Min3 = 0xFFFF, m_Min4 = 0xFFFF; // raw range per channel
    uint16_t m_Max1 = 0, m_Max2 = 0, m_Max3 = 0, m_Max4 = 0;
    double m_Avg1 = 0, m_Avg2 = 0, m_Avg3 = 0, m_Avg4 = 0; // raw mean per channel; 0 without samples
    uint8_t m_Mode = 0; // the lap's mode byte: channel 1 in bits 7..6, 3 in 5..4, 2 in 3..2, 4 in 1..0
    uint8_t m_Mode1 = 0, m_Mode2 = 0, m_Mode3 = 0, m_Mode4 = 0;
    // m_NumSamples + 10 entries from index 0. Samples the header counts but the file
    // does not hold stay 0 and are not scaled.
    std::vector<uint16_t> m_SampleWord1, m_SampleWord2, m_SampleWord3, m_SampleWord4; // raw
    std::vector<double> m_SampleReal1, m_SampleReal2, m_SampleReal3, m_SampleReal4; // by mode

    // Channel c (1..4) views, for code that loops over the channels.
    std::vector<uint16_t>& SampleWord(int c);
    std::vector<double>& SampleReal(int c);
    const std::vector<double>& SampleReal(int c) const;
    uint8_t ChannelMode(int c) const;
};
