// One display channel: its values with minimum, maximum and mean kept while they are written.
#include "model/channels/ViewingData.h"

#include <cmath>

void TViewingData::SetSize(std::uint32_t size)
{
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
    if (index >= m_Length || index >= m_Data.size())
        return;
    if (!std::isfinite(value))
        value = 0.0f;
    m_Data[index] = value;
    m_Mean = float((double(m_NumInMean) * m_Mean + value) / (double(m_NumInMean) + 1.0));
    ++m_NumInMean;
    if (value < m_Min)
        m_Min = value;
    if (value > m_Max)
        m_Max = value;
}
