// Building a reference track from a lap and its g-force lap, and copying a track with its laps.
#include "model/companion/GfcLapRecording.h"
#include "model/lapfile/LapRecording.h"
#include "model/track/ReferenceTrack.h"

#include <algorithm>
#include <cmath>

namespace {

// A view of at most `count` elements that never reaches past the array: an array of 500 with a
// count of 600 gives 500.
template <typename Array>
auto Valid(const Array& a, size_t count)
{
    using T = typename Array::value_type;
    return std::span<const T>(a.data(), std::min(a.size(), count));
}

} // namespace

// Returns true only when a g-force lap is given and it has more samples than the speed lap; the
// caller turns off aligning and joining the curve's ends when it returns false.
bool FeedLapCurveGenerator(TLapCurveGenerator& generator, const TLapRecording& lap, const TGfcLapRecording* gfcLap,
                           double referenceLength)
{
    const size_t speedCount = lap.m_SpeedCount;
    TLapCurveSpeedSource speedSource{Valid(lap.m_Laptime, speedCount),
                                     Valid(lap.m_Position, speedCount),
                                     Valid(lap.m_Speed, speedCount),
                                     int(speedCount),
                                     lap.m_LengthOfLap,
                                     lap.m_TimeOfLap};
    if (gfcLap && lap.m_SpeedCount < gfcLap->m_NumSamples) {
        // The views cover the whole sample arrays, while the generator is given m_NumSamples as
        // the count to use.
        TLapCurveGfcSource gfc{std::span<const double>(gfcLap->m_SampleX), std::span<const double>(gfcLap->m_SampleY)};
        generator.SetInputWithSpeed(gfcLap->m_NumSamples, gfc, int(speedCount), speedSource, referenceLength);
        return true;
    }
    // Without g-force samples the curve comes from the speed alone, which cannot be aligned or joined.
    generator.SetInputWithSpeed(int(speedCount), TLapCurveGfcSource{}, int(speedCount), speedSource, referenceLength);
    return false;
}

int DistanceStepCount(double referenceLength, double distanceResolution)
{
    // Length over resolution, cut to between 1 and MaxCurvePoints - 1 and truncated: 4001 m at 2 m
    // gives 2000. A zero resolution gives a result that is not finite, so the count is 1.
    const double steps = referenceLength / distanceResolution;
    return std::isfinite(steps) ? int(std::clamp(steps, 1.0, double(TLapCurveGenerator::MaxCurvePoints - 1))) : 1;
}

void TReferenceTrack::SetReferenceLap(const TrackLapSource& source, const TrackCurveOptions& options)
{
    // Copies first: the laps passed in may be this track's own copies.
    auto lapCopy = source.SpeedLap ? std::make_shared<const TLapRecording>(*source.SpeedLap)
                                   : std::make_shared<const TLapRecording>();
    auto gfcCopy = source.GfcLap ? std::make_shared<const TGfcLapRecording>(*source.GfcLap) : nullptr;
    const double distanceResolution = source.DistanceResolution;
    // A length that is not finite becomes 0, which DistanceStepCount turns into one step.
    double referenceLength = std::isfinite(source.ReferenceLength) ? source.ReferenceLength : 0.0;
    TrackCurveOptions curve = options;

    m_Driver = source.DriverName;
    m_LapNumber = source.LapNumber;
    m_LapTime = std::isfinite(lapCopy->m_TimeOfLap) ? lapCopy->m_TimeOfLap : 0.0;
    m_GfcInterval = source.GfcInterval;
    m_GfcLap = gfcCopy;
    m_SpeedInterval = source.SpeedInterval;
    m_SpeedLap = lapCopy;

    // At least 1, so the division that gives the adjusted resolution below never divides by zero:
    // 4001 m over 2000 steps gives 2.0005 m.
    m_NumSamplesWithDistanceMapping = DistanceStepCount(referenceLength, distanceResolution);

    // Only the local copy of the options is changed; the options the caller passed stay as they
    // were.
    if (!FeedLapCurveGenerator(m_LapCurveGenerator, *lapCopy, gfcCopy.get(), referenceLength)) {
        curve.AlignBeginAndEnd = false;
        curve.ConnectBeginAndEnd = false;
    }

    m_OriginalDistanceResolution = float(distanceResolution);
    m_AdjustedDistanceResolution = float(referenceLength / m_NumSamplesWithDistanceMapping);
    m_LapFileCurveLen = referenceLength;
    m_IsDistanceCalibratedData = source.UseDistanceCalibration;
    m_TimeResolution = float(source.TimeResolution);
    // Runs last, after every field it may use has been set.
    RemapReferenceLap(curve);
}

void TReferenceTrack::SetFrom(const TReferenceTrack& source)
{
    // A track set from itself is copied first, so every value read from `source` stays fixed while
    // this track is rewritten.
    if (&source == this) {
        const TReferenceTrack copy = source;
        SetFrom(copy);
        return;
    }
    // SetReferenceLap does not touch the turn parameters, so they are copied here.
    m_TurnMeterScanOffset = source.m_TurnMeterScanOffset;
    m_TurnMaxStraightAngle = source.m_TurnMaxStraightAngle;
    m_TurnMinMeterTurnPath = source.m_TurnMinMeterTurnPath;
    m_TurnMinMeterStraightPath = source.m_TurnMinMeterStraightPath;
    TrackLapSource lap;
    lap.DriverName = source.m_Driver;
    lap.LapNumber = source.m_LapNumber;
    lap.GfcInterval = source.m_GfcInterval;
    // Plain pointers into the source's laps; SetReferenceLap copies the laps before it changes
    // anything.
    lap.GfcLap = source.m_GfcLap.get();
    lap.SpeedInterval = source.m_SpeedInterval;
    lap.SpeedLap = source.m_SpeedLap.get();
    lap.ReferenceLength = source.m_LapFileCurveLen;
    lap.UseDistanceCalibration = source.m_IsDistanceCalibratedData;
    lap.DistanceResolution = source.m_OriginalDistanceResolution;
    lap.TimeResolution = source.m_TimeResolution;
    SetReferenceLap(lap, source.CurveOptions());
}
