// The g-force companion file (".gfc") of a lap file set: read whole, decoded lap by lap.
#include "model/companion/GfcFile.h"

#include "model/companion/CompanionFileData.h"

bool TGfcFile::LoadFile(const QString& fileName, Fft& fft, uint16_t numLaps, QString* error)
{
    if (!ReadWhole(fileName, error))
        return false;
    Decode(fft, numLaps);
    return true;
}

bool TGfcFile::LoadBytes(const QByteArray& bytes, Fft& fft, uint16_t numLaps, QString* error)
{
    if (!TakeWhole(bytes, error))
        return false;
    Decode(fft, numLaps);
    return true;
}

void TGfcFile::Decode(Fft& fft, uint16_t numLaps)
{
    DecodeLaps(numLaps,
               CompanionSampleBudget(m_Size, uint32_t(kGfcSamplesPerBlock * kGfcBlocksPerPage), kCompanionPageBytes),
               [&](auto& recording, const ByteView& bytes, uint16_t lap, uint32_t budget) {
                   recording.ReadLap(bytes, lap, fft, budget);
               });
}
