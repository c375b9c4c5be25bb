// One display channel: its values with minimum, maximum and mean kept while they are written.
#include "model/channels/ViewingData.h"

#include <algorithm>
#include <cmath>

void TViewingData::SetSize(std::uint32_t size)
{
    // Every old value is dropped, not only those past the new size.
    m_Data.assign(size, 0.0f);
    m_Length = size;
    m_Min = ResetMin;
    m_Max = 0;
    m_Mean = 0;
    m_NumInMean = 0;
    m_resolution = 1.0f;
}

void TViewingData::SetValue(std::uint32_t index, float value)
{
    // Both bounds are checked because m_Length and m_Data are public and can be set apart.
    if (index >= m_Length || index >= m_Data.size())
        return;
    if (!std::isfinite(value))
        value = 0.0f;
    m_Data[index] = value;
    // A running mean without a sum: with a mean of 2 over one value, writing 4 gives (1 × 2 + 4) /
    // 2 = 3. Writing the same index twice counts both values.
    m_Mean = float((double(m_NumInMean) * m_Mean + value) / (double(m_NumInMean) + 1.0));
    ++m_NumInMean;
    if (value < m_Min)
        m_Min = value;
    if (value > m_Max)
        m_Max = value;
}

void TViewingData::AccumulateStatistics(TViewingData* const* channels, std::size_t count)
{
    // Channels are taken in groups of at most 32, so the working copies fit fixed stack arrays.
    constexpr std::size_t Batch = 32;
    for (std::size_t first = 0; first < count; first += Batch) {
        const std::size_t n = std::min(Batch, count - first);
        float mean[Batch], lo[Batch], hi[Batch];
        std::uint32_t seen[Batch], length[Batch];
        const float* data[Batch];
        std::uint32_t longest = 0;
        // Each channel continues from its current statistics, which after SetSize are the reset
        // values.
        for (std::size_t c = 0; c < n; ++c) {
            const TViewingData& ch = *channels[first + c];
            mean[c] = ch.m_Mean;
            lo[c] = ch.m_Min;
            hi[c] = ch.m_Max;
            seen[c] = ch.m_NumInMean;
            length[c] = std::uint32_t(std::min<std::size_t>(ch.m_Length, ch.m_Data.size()));
            data[c] = ch.m_Data.data();
            longest = std::max(longest, length[c]);
        }
        // The sample index runs outside and the channel inside; a channel shorter than the longest
        // is skipped once its values end.
        for (std::uint32_t i = 0; i < longest; ++i) {
            for (std::size_t c = 0; c < n; ++c) {
                if (i >= length[c])
                    continue;
                const float value = data[c][i];
                mean[c] = float((double(seen[c]) * mean[c] + value) / (double(seen[c]) + 1.0));
                ++seen[c];
                if (value < lo[c])
                    lo[c] = value;
                if (value > hi[c])
                    hi[c] = value;
            }
        }
        // Results are written back only after the batch, as the work ran on copies.
        for (std::size_t c = 0; c < n; ++c) {
            TViewingData& ch = *channels[first + c];
            ch.m_Mean = mean[c];
            ch.m_Min = lo[c];
            ch.m_Max = hi[c];
            ch.m_NumInMean = seen[c];
        }
    }
}
