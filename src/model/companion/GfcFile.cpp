// The g-force companion file (".gfc") of a lap file set: read whole, decoded lap by lap.
#include "model/companion/GfcFile.h"

#include "model/companion/CompanionFileData.h"

#include <algorithm>

bool TGfcFile::LoadFile(const QString& fileName, Fft& fft, uint16_t numLaps, QString* error)
{
    Clean();
    if (!ReadCompanionFile(fileName, m_FileBuffer, error))
        return false;
    m_FileName = fileName;
    Decode(fft, numLaps);
    return true;
}

bool TGfcFile::LoadBytes(const QByteArray& bytes, Fft& fft, uint16_t numLaps, QString* error)
{
    Clean();
    if (!TakeCompanionBytes(bytes, m_FileBuffer, error))
        return false;
    Decode(fft, numLaps);
    return true;
}

void TGfcFile::Decode(Fft& fft, uint16_t numLaps)
{
    m_Size = uint32_t(m_FileBuffer.size());
    m_NumLaps = numLaps;
    m_LapData.resize(numLaps);
    const ByteView bytes = Bytes();
    uint32_t budget =
        CompanionSampleBudget(m_Size, uint32_t(kGfcSamplesPerBlock * kGfcBlocksPerPage), kCompanionPageBytes);
    for (uint16_t lap = 0; lap < numLaps; ++lap) {
        m_LapData[lap].ReadLap(bytes, lap, fft, budget);
        budget -= std::min<uint32_t>(budget, m_LapData[lap].m_NumSamples);
    }
}

void TGfcFile::Clean()
{
    m_LapData.clear();
    m_FileBuffer.clear();
    m_Size = 0;
    m_NumLaps = 0;
    m_FileName.clear();
}

const TGfcLapRecording* TGfcFile::Lap(int lapNo) const
{
    return lapNo >= 0 && size_t(lapNo) < m_LapData.size() ? &m_LapData[size_t(lapNo)] : nullptr;
}
