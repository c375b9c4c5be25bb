// The lap times at the fixed distance steps of a lap's own track, computed without the track's shape.
#include "model/track/LapDistanceSteps.h"

#include "model/track/LapCurveGenerator.h"
#include "model/track/ReferenceTrack.h"

#include <algorithm>
#include <cmath>

void ComputeLapDistanceSteps(const TLapRecording& lap, const TGfcLapRecording* gfcLap, double referenceLength,
                             double distanceResolution, TLapCurveGenerator& scratch, LapDistanceSteps& out)
{
    // The same steps as TReferenceTrack::SetReferenceLap and RemapReferenceLap take for a viewed lap (length fitted,
    // distance calibrated, no Bezier fit), without the steps that only move the curve's points.
    const double length = std::isfinite(referenceLength) ? referenceLength : 0.0;
    const int steps = DistanceStepCount(length, distanceResolution);
    FeedLapCurveGenerator(scratch, lap, gfcLap, length);
    const float resolution = float(length / steps);
    scratch.AdjustLengthOfCurve(length);
    scratch.RemapToFixedDistanceBetweenSamples(resolution, steps, false);
    const auto& times = scratch.aRemappedTime;
    const size_t count = std::min<size_t>(size_t(scratch.GetNumRemappedSamplePointsPlusOne()), times.size());
    out.Times.assign(times.begin(), times.begin() + std::ptrdiff_t(count));
    for (double& t : out.Times)
        if (!std::isfinite(t))
            t = 0.0;
    out.Times.shrink_to_fit();
    out.GfcInterval = scratch.m_GfcTimeInterval;
    out.Resolution = resolution;
}
