// The power-valve companion file (".pwv") of a lap file set: read whole, calibrated and decoded lap by lap.
#include "model/companion/PValveFile.h"

#include "model/companion/CompanionFileData.h"

#include <algorithm>

bool TPValveFile::LoadFile(const QString& fileName, uint16_t numLaps, SmoothingSpline& pValveCurveFit, QString* error)
{
    Clean();
    EnterPValveCalibration(pValveCurveFit);
    if (!ReadCompanionFile(fileName, m_FileBuffer, error))
        return false;
    m_FileName = fileName;
    Decode(numLaps, pValveCurveFit);
    return true;
}

bool TPValveFile::LoadBytes(const QByteArray& bytes, uint16_t numLaps, SmoothingSpline& pValveCurveFit, QString* error)
{
    Clean();
    EnterPValveCalibration(pValveCurveFit);
    if (!TakeCompanionBytes(bytes, m_FileBuffer, error))
        return false;
    Decode(numLaps, pValveCurveFit);
    return true;
}

void TPValveFile::Decode(uint16_t numLaps, SmoothingSpline& pValveCurveFit)
{
    m_Size = uint32_t(m_FileBuffer.size());
    m_NumLaps = numLaps;
    m_LapData.resize(size_t(numLaps) + 1);
    const ByteView bytes = Bytes();
    uint32_t budget = CompanionSampleBudget(m_Size, kPValveValuesPerBlock, kPValveBlockBytes);
    for (uint32_t lap = 1; lap <= numLaps; ++lap) {
        m_LapData[lap].ReadLap(bytes, uint16_t(lap), pValveCurveFit, budget);
        budget -= std::min<uint32_t>(budget, m_LapData[lap].m_NumSamples);
    }
}

void TPValveFile::Clean()
{
    m_LapData.clear();
    m_FileBuffer.clear();
    m_Size = 0;
    m_NumLaps = 0;
    m_FileName.clear();
}

const TPValveLapRecording* TPValveFile::Lap(int lapNo) const
{
    return lapNo >= 0 && size_t(lapNo) < m_LapData.size() ? &m_LapData[size_t(lapNo)] : nullptr;
}
