// One lap of an infrared (external box) file: four 10-bit channels and their modes.
#include "model/companion/InfraredLapRecording.h"

#include "model/companion/CompanionFileData.h"

#include <algorithm>

namespace {

// Gathers pointers to one channel's range, average and arrays with its mode, so the decode loop
// can reach a channel by number; sum adds up the raw values for the average.
struct Channel
{
    uint16_t* min;
    uint16_t* max;
    double* avg;
    uint8_t mode;
    std::vector<uint16_t>* word;
    std::vector<double>* real;
    double sum = 0.0;
};

} // namespace

// Any c other than 1, 2 or 3 (0 and 5 included) returns channel 4's array.
std::vector<uint16_t>& TInfraredLapRecording::SampleWord(int c)
{
    switch (c) {
    case 1: return m_SampleWord1;
    case 2: return m_SampleWord2;
    case 3: return m_SampleWord3;
    default: return m_SampleWord4;
    }
}

std::vector<double>& TInfraredLapRecording::SampleReal(int c)
{
    switch (c) {
    case 1: return m_SampleReal1;
    case 2: return m_SampleReal2;
    case 3: return m_SampleReal3;
    default: return m_SampleReal4;
    }
}

const std::vector<double>& TInfraredLapRecording::SampleReal(int c) const
{
    // The const overload reuses the non-const switch; it only reads the member it returns.
    return const_cast<TInfraredLapRecording*>(this)->SampleReal(c);
}

uint8_t TInfraredLapRecording::ChannelMode(int c) const
{
    switch (c) {
    case 1: return m_Mode1;
    case 2: return m_Mode2;
    case 3: return m_Mode3;
    default: return m_Mode4;
    }
}

void TInfraredLapRecording::ReadLap(const ByteView& buffer, uint16_t lapNo, uint16_t extBoxSerialNo,
                                    uint32_t sampleBudget)
{
    // Range and mode fields are reset before the header is read, so a lap that returns early shows
    // nothing from the lap decoded before it; min starts high and max low so the first raw value
    // sets both.
    m_Min1 = m_Min2 = m_Min3 = m_Min4 = 0xFFFF;
    m_Max1 = m_Max2 = m_Max3 = m_Max4 = 0;
    m_Avg1 = m_Avg2 = m_Avg3 = m_Avg4 = 0.0;
    m_Mode = m_Mode1 = m_Mode2 = m_Mode3 = m_Mode4 = 0;
    for (int c = 1; c <= 4; ++c) {
        SampleWord(c).clear();
        SampleReal(c).clear();
    }
    ReadLapHeader(buffer, lapNo);
    // The box logs at 10 Hz: a lap holds at most one sample per tenth of a second, plus one.
    const uint32_t cap = uint32_t(m_LapTime) / 10 + 1;
    LimitSamples(cap);
    // The count is cut again to what the file holds from the start address and to the remaining
    // budget, whichever is smaller.
    LimitToFile(std::min(CompanionSamplesFrom(buffer.Size(), m_StartAddr, kInfraredGroupsPerBlock, kInfraredBlockBytes),
                         sampleBudget));
    // The empty-lap test runs after the limits; a count of 0 returns before any array is
    // allocated, so the arrays stay empty.
    if (m_LapNo == kInfraredEmptyLapNo || m_LapTime == 0xFFFF)
        m_NumSamples = 0;
    if (m_NumSamples == 0)
        return;

    const size_t size = size_t(m_NumSamples) + 10;
    for (int c = 1; c <= 4; ++c) {
        SampleWord(c).assign(size, 0);
        SampleReal(c).assign(size, 0.0);
    }
    // The mode byte lies 4 bytes after the start address. Example: 0xE4 gives channel 1 mode 3,
    // channel 3 mode 2, channel 2 mode 1 and channel 4 mode 0.
    m_Mode = buffer.U8(size_t(m_StartAddr) + 4);
    m_Mode1 = (m_Mode >> 6) & 3;
    m_Mode3 = (m_Mode >> 4) & 3;
    m_Mode2 = (m_Mode >> 2) & 3;
    m_Mode4 = m_Mode & 3;
    // A lap without an end address, or with end equal to start, keeps its modes but zeroed arrays
    // and the untouched range.
    if (m_EndAddr == 0 || m_EndAddr == m_StartAddr)
        return;

    // Entry 0 is an unused placeholder so that ch[n] is channel n.
    Channel ch[5] = {
        {},
        {&m_Min1, &m_Max1, &m_Avg1, m_Mode1, &m_SampleWord1, &m_SampleReal1},
        {&m_Min2, &m_Max2, &m_Avg2, m_Mode2, &m_SampleWord2, &m_SampleReal2},
        {&m_Min3, &m_Max3, &m_Avg3, m_Mode3, &m_SampleWord3, &m_SampleReal3},
        {&m_Min4, &m_Max4, &m_Avg4, m_Mode4, &m_SampleWord4, &m_SampleReal4},
    };
    // Packing order of a group: channel 2, 1, 4, 3.
    static constexpr int kGroupChannel[4] = {2, 1, 4, 3};

    // Groups that start in [start, end - 1] and lie wholly in the file; sample i runs
    // from 0 to m_NumSamples (one more than the count, as the box's files are read).
    uint32_t i = 0;
    // i may reach m_NumSamples, so up to m_NumSamples + 1 groups are written; the arrays hold
    // m_NumSamples + 10 entries.
    for (uint32_t a = m_StartAddr; a < m_EndAddr && i <= m_NumSamples; ++a) {
        // A group needs all 5 bytes inside the buffer; a group cut by the end of the file stops
        // decoding.
        if (size_t(a) + 5 > buffer.Size())
            break;
        // r is the offset inside a 66-byte block counted from kSensorDataStart; groups start at r
        // = 6, 11, ..., 61, twelve per block, so r = 16 starts the third group.
        const uint32_t r = (a - kSensorDataStart) % kInfraredBlockBytes;
        if (r > 5 && (r - 6) % 5 == 0) {
            for (int k = 0; k < 4; ++k) {
                Channel& c = ch[kGroupChannel[k]];
                // Value k of the group is unpacked from byte a + k, with k as its position in the
                // group.
                const uint16_t raw = Unpack10(buffer, size_t(a) + size_t(k), k);
                (*c.word)[i] = raw;
                *c.min = std::min(*c.min, raw);
                *c.max = std::max(*c.max, raw);
                c.sum += raw;
            }
            ++i;
        }
    }
    m_DecodedSamples = uint16_t(std::min<uint32_t>(i, 65535));
    // Returning here keeps the sums from being divided by zero.
    if (i == 0)
        return; // nothing decoded: averages 0, values 0

    const bool doubled = extBoxSerialNo >= kInfraredDoubleScaleSerial;
    // Real values are computed only for indexes below the header count; a group decoded at index
    // m_NumSamples keeps its raw word, but its real value stays 0.
    const uint32_t scaled = std::min<uint32_t>(i, m_NumSamples);
    for (int n = 1; n <= 4; ++n) {
        Channel& c = ch[n];
        *c.avg = c.sum / double(i);
        // Example: min 200 and max 700 give 0.2 percent per count, so raw 450 reads 50 (inverted:
        // 50, and raw 200 reads 100); when min equals max every percent value is 0 (inverted:
        // 100).
        const double scale = *c.min < *c.max ? 100.0 / double(*c.max - *c.min) : 1.0;
        for (uint32_t j = 0; j < scaled; ++j) {
            const double raw = (*c.word)[j];
            double value = 0.0;
            switch (c.mode) {
            case kInfraredOff: value = 0.0; break;
            // Percent values are kept within 0..100 so rounding never shows as "-0" or 100.00000001.
            case kInfraredPercent: value = std::clamp((raw - *c.min) * scale, 0.0, 100.0); break;
            case kInfraredPercentInv: value = std::clamp(100.0 - (raw - *c.min) * scale, 0.0, 100.0); break;
            // Mode 3 and any other value: raw 253 reads 25.3, or 50.6 when the serial number is
            // 106 or higher.
            default: value = raw / 10.0 * (doubled ? 2.0 : 1.0); break;
            }
            (*c.real)[j] = value;
        }
    }
}

void TInfraredLapRecording::SetFrom(const TInfraredLapRecording& source)
{
    // Copying a lap onto itself does nothing.
    if (&source == this)
        return;
    CopyLapFields(source);
    m_SampleWord1 = source.m_SampleWord1;
    m_SampleWord2 = source.m_SampleWord2;
    m_SampleWord3 = source.m_SampleWord3;
    m_SampleWord4 = source.m_SampleWord4;
    m_SampleReal1 = source.m_SampleReal1;
    m_SampleReal2 = source.m_SampleReal2;
    m_SampleReal3 = source.m_SampleReal3;
    m_SampleReal4 = source.m_SampleReal4;
}

void TInfraredLapRecording::Clear()
{
    // Range, averages and modes keep their values here; ReadLap resets them before it decodes.
    ClearLapFields();
    for (int c = 1; c <= 4; ++c) {
        SampleWord(c).clear();
        SampleReal(c).clear();
    }
}
