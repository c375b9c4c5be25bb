// The lap times at the fixed distance steps of a lap's own track, computed without the track's shape.
#pragma once

#include <cstddef>
#include <vector>

class TLapRecording;
class TGfcLapRecording;
class TLapCurveGenerator;

// What a lap's track gives its display channels on the distance axis.
struct LapDistanceSteps
{
    std::vector<double> Times; // seconds into the lap at each distance step
    double GfcInterval = 0; // seconds between two points of the curve's input
    float Resolution = 0; // metres per step
    std::size_t Bytes() const { return sizeof(LapDistanceSteps) + Times.capacity() * sizeof(double); }
};

// The steps the track built by TViewingLap::SetLap (`referenceLength` metres at about `distanceResolution` metres a
// step) gives, value for value. The step times follow the distance travelled alone, so the integration, closing and
// rotation of the curve's shape, which no display channel reads and which cost most of a track, are left out.
// `scratch` is working memory only.
void ComputeLapDistanceSteps(const TLapRecording& lap, const TGfcLapRecording* gfcLap, double referenceLength,
                             double distanceResolution, TLapCurveGenerator& scratch, LapDistanceSteps& out);
