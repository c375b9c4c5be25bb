// What the power-valve, lambda and infrared lap recordings share: the lap header fields and their copy and reset.
#include "model/companion/SensorLapRecording.h"

#include "model/companion/CompanionFileData.h"

void TSensorLapRecording::ReadLapHeader(const ByteView& buffer, uint16_t lapNo)
{
    const SensorLapHeader header = ReadSensorLapHeader(buffer, lapNo);
    m_NumSamples = header.numSamples;
    m_LapNo = header.lapNo;
    m_LapTime = header.lapTime;
    m_StartAddr = header.startAddr;
    m_EndAddr = header.endAddr;
    m_DecodedSamples = 0;
    // A file that ends inside the lap headers was cut short.
    m_PastFileEnd = (size_t(lapNo) + 1) * kSensorHeaderBytes > buffer.Size();
}

void TSensorLapRecording::LimitToFile(uint32_t limit)
{
    const bool empty = m_LapNo == 1023 || m_LapTime == 0xFFFF;
    if (m_NumSamples > limit && !empty)
        m_PastFileEnd = true;
    LimitSamples(limit);
}

void TSensorLapRecording::LimitSamples(uint32_t limit)
{
    if (m_NumSamples > limit)
        m_NumSamples = uint16_t(limit);
}

void TSensorLapRecording::CopyLapFields(const TSensorLapRecording& source)
{
    m_LapNo = source.m_LapNo;
    m_LapTime = source.m_LapTime;
    m_NumSamples = source.m_NumSamples;
    m_DecodedSamples = source.m_DecodedSamples;
    m_PastFileEnd = source.m_PastFileEnd;
}

void TSensorLapRecording::ClearLapFields()
{
    m_LapNo = 0;
    m_LapTime = 0;
    m_NumSamples = 0;
    m_DecodedSamples = 0;
    m_PastFileEnd = false;
}
