// The lambda companion file (".lmd") of a lap file set: read whole, decoded lap by lap.
#include "model/companion/LambdaFile.h"

#include "model/companion/CompanionFileData.h"

#include <algorithm>

bool TLambdaFile::LoadFile(const QString& fileName, uint16_t numLaps, QString* error)
{
    Clean();
    if (!ReadCompanionFile(fileName, m_FileBuffer, error))
        return false;
    m_FileName = fileName;
    Decode(numLaps);
    return true;
}

bool TLambdaFile::LoadBytes(const QByteArray& bytes, uint16_t numLaps, QString* error)
{
    Clean();
    if (!TakeCompanionBytes(bytes, m_FileBuffer, error))
        return false;
    Decode(numLaps);
    return true;
}

void TLambdaFile::Decode(uint16_t numLaps)
{
    m_Size = uint32_t(m_FileBuffer.size());
    m_NumLaps = numLaps;
    m_LapData.resize(size_t(numLaps) + 1);
    const ByteView bytes = Bytes();
    uint32_t budget = CompanionSampleBudget(m_Size, kLambdaValuesPerBlock, kLambdaBlockBytes);
    for (uint32_t lap = 1; lap <= numLaps; ++lap) {
        m_LapData[lap].ReadLap(bytes, uint16_t(lap), budget);
        budget -= std::min<uint32_t>(budget, m_LapData[lap].m_NumSamples);
    }
}

void TLambdaFile::Clean()
{
    m_LapData.clear();
    m_FileBuffer.clear();
    m_Size = 0;
    m_NumLaps = 0;
    m_FileName.clear();
}

const TLambdaLapRecording* TLambdaFile::Lap(int lapNo) const
{
    return lapNo >= 0 && size_t(lapNo) < m_LapData.size() ? &m_LapData[size_t(lapNo)] : nullptr;
}
