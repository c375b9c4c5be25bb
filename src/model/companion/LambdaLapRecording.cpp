// One lap of a lambda file: one byte per sample, lambda times 100.
#include "model/companion/LambdaLapRecording.h"

#include "model/companion/CompanionFileData.h"

#include <algorithm>

void TLambdaLapRecording::ReadLap(const ByteView& buffer, uint16_t lapNo, uint32_t sampleBudget)
{
    // Reset before the header is read, so a lap that returns early shows no range left over from
    // the lap before it.
    m_Max = 0.0;
    m_Min = 65535.0;
    m_SampleReal.clear();
    ReadLapHeader(buffer, lapNo);
    LimitToFile(std::min(CompanionSamplesFrom(buffer.Size(), m_StartAddr, kLambdaValuesPerBlock, kLambdaBlockBytes),
                         sampleBudget));
    if (m_NumSamples == 0)
        return;
    m_SampleReal.assign(size_t(m_NumSamples) + 10, 0.0);
    // Equal start and end addresses leave the array zero-filled and m_DecodedSamples untouched.
    if (m_EndAddr == m_StartAddr)
        return;
    uint32_t i = 0;
    // Blocks are 44 bytes counted from the start address, with 38 values each: value 38 is byte 6
    // of the second block, at start + 50.
    for (size_t block = m_StartAddr; i <= m_NumSamples && block < buffer.Size(); block += kLambdaBlockBytes) {
        for (size_t b = kLambdaFirstSampleByte; b < kLambdaBlockBytes && i <= m_NumSamples; ++b) {
            if (block + b >= buffer.Size())
                break;
            // Example: a byte of 87 reads as lambda 0.87.
            const double value = buffer.U8(block + b) / 100.0;
            m_SampleReal[i++] = value;
            m_Min = std::min(m_Min, value);
            m_Max = std::max(m_Max, value);
        }
    }
    // Clamped to 65535 to fit the 16-bit field.
    m_DecodedSamples = uint16_t(std::min<uint32_t>(i, 65535));
}

void TLambdaLapRecording::SetFrom(const TLambdaLapRecording& source)
{
    if (&source == this)
        return;
    CopyLapFields(source);
    m_SampleReal = source.m_SampleReal;
}

void TLambdaLapRecording::Clear()
{
    ClearLapFields();
    m_SampleReal.clear();
}
