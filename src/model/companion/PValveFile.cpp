// The power-valve companion file (".pwv") of a lap file set: read whole, calibrated and decoded lap by lap.
#include "model/companion/PValveFile.h"

#include "model/companion/CompanionFileData.h"

bool TPValveFile::LoadFile(const QString& fileName, uint16_t numLaps, SmoothingSpline& pValveCurveFit, QString* error)
{
    // The spline is calibrated before the read, so it is fitted even when the load then fails and
    // returns false.
    EnterPValveCalibration(pValveCurveFit);
    if (!ReadWhole(fileName, error))
        return false;
    Decode(numLaps, pValveCurveFit);
    return true;
}

bool TPValveFile::LoadBytes(const QByteArray& bytes, uint16_t numLaps, SmoothingSpline& pValveCurveFit, QString* error)
{
    EnterPValveCalibration(pValveCurveFit);
    if (!TakeWhole(bytes, error))
        return false;
    Decode(numLaps, pValveCurveFit);
    return true;
}

void TPValveFile::Decode(uint16_t numLaps, SmoothingSpline& pValveCurveFit)
{
    // The budget comes from the file size and the power-valve block layout; each lap's ReadLap
    // evaluates the spline fitted above.
    DecodeLaps(numLaps, CompanionSampleBudget(m_Size, kPValveValuesPerBlock, kPValveBlockBytes),
               [&](auto& recording, const ByteView& bytes, uint16_t lap, uint32_t budget) {
                   recording.ReadLap(bytes, lap, pValveCurveFit, budget);
               });
}
