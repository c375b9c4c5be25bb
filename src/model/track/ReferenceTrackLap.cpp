// Building a reference track from a lap and its g-force lap, and copying a track with its laps.
#include "model/companion/GfcLapRecording.h"
#include "model/lapfile/LapRecording.h"
#include "model/track/ReferenceTrack.h"

#include <algorithm>
#include <cmath>

namespace {

template <typename Array>
auto Valid(const Array& a, size_t count)
{
    using T = typename Array::value_type;
    return std::span<const T>(a.data(), std::min(a.size(), count));
}

} // namespace

void TReferenceTrack::SetReferenceLap(const QString& driverName, std::uint16_t lapNumber, double gfcInterval,
                                      const TGfcLapRecording* gfcLap, double speedInterval,
                                      const TLapRecording& speedLap, double gfcScale, bool doAlignBeginAndEnd,
                                      bool doConnectBeginAndEnd, bool doAdjustCurveLength, bool useBeizerFit,
                                      double curveRotation, double referenceLength, bool useDistanceCalibration,
                                      double distanceResolution, double timeResolution)
{
    // Copies first: the laps passed in may be this track's own copies.
    auto lapCopy = std::make_shared<const TLapRecording>(speedLap);
    auto gfcCopy = gfcLap ? std::make_shared<const TGfcLapRecording>(*gfcLap) : nullptr;

    if (!std::isfinite(referenceLength))
        referenceLength = 0;
    m_Driver = driverName;
    m_LapNumber = lapNumber;
    m_LapTime = std::isfinite(lapCopy->m_TimeOfLap) ? lapCopy->m_TimeOfLap : 0.0;
    m_GfcInterval = gfcInterval;
    m_GfcLap = gfcCopy;
    m_SpeedInterval = speedInterval;
    m_SpeedLap = lapCopy;

    const double steps = referenceLength / distanceResolution;
    m_NumSamplesWithDistanceMapping =
        std::isfinite(steps) ? int(std::clamp(steps, 1.0, double(TLapCurveGenerator::MaxCurvePoints - 1))) : 1;

    const TLapRecording& lap = *lapCopy;
    const size_t speedCount = lap.m_SpeedCount;
    TLapCurveSpeedSource speedSource{Valid(lap.m_Laptime, speedCount),
                                     Valid(lap.m_Position, speedCount),
                                     Valid(lap.m_Speed, speedCount),
                                     int(speedCount),
                                     lap.m_LengthOfLap,
                                     lap.m_TimeOfLap};
    if (gfcCopy && lap.m_SpeedCount < gfcCopy->m_NumSamples) {
        TLapCurveGfcSource gfc{std::span<const double>(gfcCopy->m_SampleX),
                               std::span<const double>(gfcCopy->m_SampleY)};
        m_LapCurveGenerator.SetInputWithSpeed(gfcCopy->m_NumSamples, gfc, int(speedCount), speedSource,
                                              referenceLength);
    } else {
        // Without g-force samples the curve comes from the speed alone, which cannot be aligned or joined.
        m_LapCurveGenerator.SetInputWithSpeed(int(speedCount), TLapCurveGfcSource{}, int(speedCount), speedSource,
                                              referenceLength);
        doAlignBeginAndEnd = false;
        doConnectBeginAndEnd = false;
    }

    m_OriginalDistanceResolution = float(distanceResolution);
    m_AdjustedDistanceResolution = float(referenceLength / m_NumSamplesWithDistanceMapping);
    m_LapFileCurveLen = referenceLength;
    m_IsDistanceCalibratedData = useDistanceCalibration;
    m_TimeResolution = float(timeResolution);
    RemapReferenceLap(gfcScale, doAlignBeginAndEnd, doConnectBeginAndEnd, doAdjustCurveLength, useBeizerFit,
                      curveRotation);
}

void TReferenceTrack::SetFrom(const TReferenceTrack& source)
{
    if (&source == this) {
        const TReferenceTrack copy = source;
        SetFrom(copy);
        return;
    }
    m_TurnMeterScanOffset = source.m_TurnMeterScanOffset;
    m_TurnMaxStraightAngle = source.m_TurnMaxStraightAngle;
    m_TurnMinMeterTurnPath = source.m_TurnMinMeterTurnPath;
    m_TurnMinMeterStraightPath = source.m_TurnMinMeterStraightPath;
    const TLapRecording emptyLap;
    SetReferenceLap(source.m_Driver, source.m_LapNumber, source.m_GfcInterval, source.m_GfcLap.get(),
                    source.m_SpeedInterval, source.m_SpeedLap ? *source.m_SpeedLap : emptyLap, source.m_GfcScale,
                    source.m_DoAlignBeginAndEnd, source.m_DoConnectBeginAndEnd, source.m_DoAdjustCurveLength,
                    source.m_UseBeizerFit, source.m_CurveRotation, source.m_LapFileCurveLen,
                    source.m_IsDistanceCalibratedData, source.m_OriginalDistanceResolution, source.m_TimeResolution);
}
