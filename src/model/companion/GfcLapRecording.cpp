// One lap of a g-force file: header fields, X/Y accelerations, their low-pass and validity.
#include "model/companion/GfcLapRecording.h"

#include "model/companion/CompanionFileData.h"
#include "model/companion/GfcFilter.h"

#include <algorithm>

size_t GfcSampleOffset(uint32_t startAddr, uint32_t i)
{
    const size_t page = size_t(startAddr / kCompanionPageBytes) * kCompanionPageBytes;
    const size_t h = size_t((startAddr - page) / kGfcBlockBytes) * kGfcSamplesPerBlock + i;
    const size_t blk = (h - 1) / kGfcSamplesPerBlock;
    const size_t s = (h - 1) % kGfcSamplesPerBlock;
    return kGfcSampleAreaStart + page + (blk / kGfcBlocksPerPage) * kGfcPageHeaderBytes + blk * kGfcBlockBytes
        + kGfcPageHeaderBytes + s * 3;
}

uint32_t GfcSamplesInFile(uint32_t startAddr, size_t fileSize)
{
    // Sample offsets grow with the sample number: find the last one inside the file.
    uint32_t low = 0; // samples 1..low begin inside the file
    uint32_t high = 65535; // no sample beyond high is asked for
    while (low < high) {
        const uint32_t mid = low + (high - low + 1) / 2;
        if (GfcSampleOffset(startAddr, mid) < fileSize)
            low = mid;
        else
            high = mid - 1;
    }
    return low;
}

double GfcCountToG(uint16_t count12)
{
    const uint16_t v = count12 & 0x0FFF;
    double g;
    if ((v & 0x800) == 0)
        g = -double(v & 0x7FF) / kGfcCountsPerG;
    else
        g = double((0u - v) & 0x7FF) / kGfcCountsPerG;
    return g + 0.0; // turns -0 into +0
}

void TGfcLapRecording::ReadLap(const ByteView& buffer, uint16_t lapNo, Fft& fft, uint32_t sampleBudget)
{
    fft.SetNumPoints(kGfcFilterPoints);
    ReadLapSamples(buffer, lapNo, sampleBudget);
    GfcLowPassFilter filter;
    FilterLap(filter);
}

void TGfcLapRecording::ReadLapSamples(const ByteView& buffer, uint16_t lapNo, uint32_t sampleBudget)
{
    const size_t header = size_t(lapNo) * kGfcHeaderBytes;
    m_Mode = buffer.U8(header);
    m_LapNo = buffer.U16LE(header + 2);
    m_LapTime = buffer.U16LE(header + 4);
    m_LapLength = buffer.U16LE(header + 6);
    m_NumSamples = buffer.U16LE(header + 8);
    m_StartSpeed = buffer.U16LE(header + 10);
    m_EndSpeed = buffer.U16LE(header + 12);
    m_StartAddr = CompanionAddress(buffer, header + 14);
    m_EndAddr = CompanionAddress(buffer, header + 17);
    m_validDataInLap = true;
    // A file that ends inside the lap headers was cut short.
    m_PastFileEnd = header + kGfcHeaderBytes > buffer.Size();
    m_SampleX.clear();
    m_SampleY.clear();
    m_SampleFiltX.clear();
    m_SampleFiltY.clear();
    if (m_LapNo == 0xFFFF || m_LapTime == 0xFFFF) {
        m_NumSamples = 0;
        return;
    }
    const uint32_t limit = std::min<uint32_t>(
        GfcSamplesInFile(m_StartAddr, buffer.Size()) + uint32_t(kGfcInvalidTrailingZeros), sampleBudget);
    if (m_NumSamples > limit) {
        m_NumSamples = uint16_t(limit);
        m_PastFileEnd = true; // the lap's samples run past the end of the file
    }
    const size_t size = size_t(m_NumSamples) + 10;
    m_SampleX.assign(size, 0.0);
    m_SampleY.assign(size, 0.0);
    m_SampleFiltX.assign(size, 0.0);
    m_SampleFiltY.assign(size, 0.0);

    int trailingZeros = 0;
    for (uint32_t i = 1; i <= m_NumSamples; ++i) {
        const size_t at = GfcSampleOffset(m_StartAddr, i);
        const uint16_t b0 = buffer.U8(at);
        const uint16_t b1 = buffer.U8(at + 1);
        const uint16_t b2 = buffer.U8(at + 2);
        const double x = GfcCountToG(uint16_t(b0 + (b1 & 0x0F) * 256));
        const double y = GfcCountToG(uint16_t((b1 >> 4) + b2 * 16));
        m_SampleX[i] = x;
        m_SampleY[i] = y;
        trailingZeros = (x == 0.0 && y == 0.0) ? trailingZeros + 1 : 0;
    }

    if (trailingZeros >= kGfcInvalidTrailingZeros) {
        m_validDataInLap = false;
        for (size_t i = 1; i <= m_NumSamples; ++i)
            m_SampleX[i] = m_SampleY[i] = 0.0;
    }
}

void TGfcLapRecording::FilterLap(GfcLowPassFilter& filter)
{
    // A lap without sensor data keeps its filtered values at 0, as every sample of it is.
    if (!m_validDataInLap)
        return;
    filter.Run(m_SampleX, m_NumSamples, m_SampleFiltX);
    filter.Run(m_SampleY, m_NumSamples, m_SampleFiltY);
}

void TGfcLapRecording::SetFrom(const TGfcLapRecording& source)
{
    if (&source == this)
        return;
    m_LapNo = source.m_LapNo;
    m_LapTime = source.m_LapTime;
    m_LapLength = source.m_LapLength;
    m_StartSpeed = source.m_StartSpeed;
    m_EndSpeed = source.m_EndSpeed;
    m_Mode = source.m_Mode;
    m_NumSamples = source.m_NumSamples;
    m_SampleX = source.m_SampleX;
    m_SampleY = source.m_SampleY;
    m_SampleFiltX = source.m_SampleFiltX;
    m_SampleFiltY = source.m_SampleFiltY;
    m_validDataInLap = source.m_validDataInLap; // a copy of a lap without sensor data stays marked so
    m_PastFileEnd = source.m_PastFileEnd;
}

void TGfcLapRecording::Clear()
{
    m_LapNo = 0;
    m_LapLength = 0;
    m_StartSpeed = 0;
    m_EndSpeed = 0;
    m_NumSamples = 0;
    m_SampleX.clear();
    m_SampleY.clear();
    m_SampleFiltX.clear();
    m_SampleFiltY.clear();
}
