// The lambda companion file (".lmd") of a lap file set: read whole, decoded lap by lap.
#include "model/companion/LambdaFile.h"

#include "model/companion/CompanionFileData.h"

bool TLambdaFile::LoadFile(const QString& fileName, uint16_t numLaps, QString* error)
{
    if (!ReadWhole(fileName, error))
        return false;
    Decode(numLaps);
    return true;
}

bool TLambdaFile::LoadBytes(const QByteArray& bytes, uint16_t numLaps, QString* error)
{
    if (!TakeWhole(bytes, error))
        return false;
    Decode(numLaps);
    return true;
}

void TLambdaFile::Decode(uint16_t numLaps)
{
    DecodeLaps(numLaps, CompanionSampleBudget(m_Size, kLambdaValuesPerBlock, kLambdaBlockBytes),
               [&](auto& recording, const ByteView& bytes, uint16_t lap, uint32_t budget) {
                   recording.ReadLap(bytes, lap, budget);
               });
}
