// One lap of a lambda file: one byte per sample, lambda times 100.
#pragma once

#include "model/companion/SensorLapRecording.h"
#include "model/files/ByteView.h"

#include <cstdint>
#include <vector>

constexpr uint32_t kLambdaBlockBytes = 44; // blocks counted from the lap's start address
constexpr uint32_t kLambdaFirstSampleByte = 6; // bytes 6..43 of each block are samples
constexpr uint32_t kLambdaValuesPerBlock = kLambdaBlockBytes - kLambdaFirstSampleByte;

class TLambdaLapRecording : public TSensorLapRecording
{
public:
    // Decodes lap `lapNo` from the file's bytes.
    // The lap claims at most `sampleBudget` samples (what the file's earlier laps left of
    // its budget) and no more than the file could hold from its start address on.
    void ReadLap(const ByteView& buffer, uint16_t lapNo, uint32_t sampleBudget = UINT32_MAX);
    // Copies lap number, lap time, sample count and the sample array.
    void SetFrom(const TLambdaLapRecording& source);
    // Lap number, lap time and sample count 0; array emptied.
    void Clear();

    double m_Min = 65535.0; // range of the decoded values (65535 and 0 when none)
    double m_Max = 0.0;
    // Lambda, m_NumSamples + 10 entries; values 0..m_NumSamples are decoded (one more
    // than the count) as far as the file holds them, the rest stay 0.
    std::vector<double> m_SampleReal;
};
