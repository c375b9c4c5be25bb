// One display channel: its values with minimum, maximum and mean kept while they are written.
#pragma once

#include <QString>
#include <cstddef>
#include <cstdint>
#include <vector>

class TViewingData
{
public:
    // The largest single-precision value written as a fresh minimum (the single nearest 1.0e34).
    static constexpr float ResetMin = 1.0e34f;

    std::uint32_t m_Length = 0; // number of values
    float m_Min = ResetMin; // smallest value set since the last SetSize
    float m_Max = 0; // largest value set since the last SetSize (0 when all were negative)
    float m_Mean = 0; // running mean of the values set
    std::uint32_t m_NumInMean = 0;
    QString m_CurveName;
    float m_resolution = 1.0f; // seconds per value on the time axis; 1.0 otherwise
    std::vector<float> m_Data;

    // Resizes to `size` values (new ones 0) and resets the statistics and resolution.
    void SetSize(std::uint32_t size);
    std::uint32_t GetLength() const { return m_Length; }
    // Ignored outside the channel. Not-a-number and infinite values are stored as 0, so
    // neither the values nor the statistics ever hold them.
    void SetValue(std::uint32_t index, float value);
    // The statistics of channels whose values were written straight into m_Data after SetSize (non-finite values
    // already stored as 0), exactly as SetValue of every value in order gives them. The channels are walked side by
    // side, so the running means, one chain of divisions per channel, overlap.
    static void AccumulateStatistics(TViewingData* const* channels, std::size_t count);
    // The value at `index`; 0 outside the channel.
    float GetValue(std::uint32_t index) const { return index < m_Data.size() ? m_Data[index] : 0.0f; }
};
