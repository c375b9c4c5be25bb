// The infrared companion file (".ifr") of a lap file set: read whole, decoded lap by lap.
#include "model/companion/InfraredFile.h"

#include "model/companion/CompanionFileData.h"

#include <algorithm>

bool TInfraredFile::LoadFile(const QString& fileName, uint16_t numLaps, uint16_t extBoxSerialNo, QString* error)
{
    Clean();
    if (!ReadCompanionFile(fileName, m_FileBuffer, error))
        return false;
    m_FileName = fileName;
    Decode(numLaps, extBoxSerialNo);
    return true;
}

bool TInfraredFile::LoadBytes(const QByteArray& bytes, uint16_t numLaps, uint16_t extBoxSerialNo, QString* error)
{
    Clean();
    if (!TakeCompanionBytes(bytes, m_FileBuffer, error))
        return false;
    Decode(numLaps, extBoxSerialNo);
    return true;
}

void TInfraredFile::Decode(uint16_t numLaps, uint16_t extBoxSerialNo)
{
    m_Size = uint32_t(m_FileBuffer.size());
    m_NumLaps = numLaps;
    m_LapData.resize(size_t(numLaps) + 1);
    const ByteView bytes = Bytes();
    uint32_t budget = CompanionSampleBudget(m_Size, kInfraredGroupsPerBlock, kInfraredBlockBytes);
    for (uint32_t lap = 1; lap <= numLaps; ++lap) {
        m_LapData[lap].ReadLap(bytes, uint16_t(lap), extBoxSerialNo, budget);
        budget -= std::min<uint32_t>(budget, m_LapData[lap].m_NumSamples);
    }
}

void TInfraredFile::Clean()
{
    m_LapData.clear();
    m_FileBuffer.clear();
    m_Size = 0;
    m_NumLaps = 0;
    m_FileName.clear();
}

const TInfraredLapRecording* TInfraredFile::Lap(int lapNo) const
{
    return lapNo >= 0 && size_t(lapNo) < m_LapData.size() ? &m_LapData[size_t(lapNo)] : nullptr;
}
