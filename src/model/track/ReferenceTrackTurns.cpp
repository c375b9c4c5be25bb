// Splitting a reference track's resampled curve into turns and straights.
#include "model/track/ReferenceTrack.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// One run of the curve: start and stop are inclusive sample indices, and isLong says whether the
// run reaches the minimum length for its type.
struct PathPart
{
    int start = 0;
    int stop = 0;
    int type = 0; // 0 straight, 1 or 2 turn
    bool isLong = false;
};

// A point count from metres, kept well inside int whatever the inputs.
int PointsFor(double metres, double resolution)
{
    // Metres as a number of samples, truncated: 10 m at 0.5 m gives 20. A result that is not
    // finite gives 0, and any other is kept within plus or minus a million.
    const double v = metres / resolution;
    if (!std::isfinite(v))
        return 0;
    return int(std::clamp(v, -1.0e6, 1.0e6));
}

} // namespace

void TReferenceTrack::FindTurnsAndStraights(float meterScanOffset, double maxStraightAngle, float minMeterTurnPath,
                                            float minMeterStraightPath)
{
    // Without calibrated distances or a positive resolution nothing is changed, not even the
    // stored parameters.
    if (!m_IsDistanceCalibratedData || !(m_AdjustedDistanceResolution > 0))
        return;
    m_TurnMeterScanOffset = meterScanOffset;
    m_TurnMaxStraightAngle = maxStraightAngle;
    m_TurnMinMeterTurnPath = minMeterTurnPath;
    m_TurnMinMeterStraightPath = minMeterStraightPath;
    const double r = m_AdjustedDistanceResolution;
    const int offset = PointsFor(meterScanOffset, r);
    const int shortestTurn = PointsFor(minMeterTurnPath, r);
    const int shortestStraight = PointsFor(minMeterStraightPath, r);
    const int n = GetNumCurveSamples();
    // The parameters are already stored when this returns, so a curve shorter than the scan offset
    // keeps its old parts but new parameters.
    if (!(n > 0 && n >= offset))
        return;

    // 1 and 2: the angle at every point between the chord from the point behind and the
    // chord to the point ahead, and its class.
    const auto wrap = [n](long long i) { return std::uint16_t(((i % n) + n) % n); };
    std::vector<int> types(size_t(n), 0);
    for (int i = 0; i < n; ++i) {
        // The offset wraps around the closed curve: with n = 100, point 2 with offset 5 compares
        // points 97 and 7.
        const std::uint16_t a = wrap(i - offset), b = wrap(i + offset);
        const double ax = GetCurveX(a), ay = GetCurveY(a);
        double angle = TLapCurveGenerator::Angle(GetCurveX(std::uint16_t(i)) - ax, GetCurveY(std::uint16_t(i)) - ay)
            - TLapCurveGenerator::Angle(GetCurveX(b) - ax, GetCurveY(b) - ay);
        // Brings the difference of the two chord angles into -pi to pi, so a difference near a
        // full turn counts as a small bend.
        while (angle > std::numbers::pi)
            angle -= 2 * std::numbers::pi;
        while (angle < -std::numbers::pi)
            angle += 2 * std::numbers::pi;
        const double degrees = angle * 180.0 / std::numbers::pi;
        // Beyond the straight limit, a negative angle gives type 1 and a positive angle gives type
        // 2.
        types[size_t(i)] = degrees < -maxStraightAngle ? 1 : (degrees > maxStraightAngle ? 2 : 0);
    }

    std::vector<PathPart> parts;
    int runningType = 0, runningStart = 0;
    for (int i = 0; i < n; ++i) {
        if (types[size_t(i)] == runningType)
            continue;
        // The finished run is long when its sample count reaches the minimum for its type.
        const int count = i - runningStart;
        parts.push_back(
            {runningStart, i - 1, runningType, count >= (runningType == 0 ? shortestStraight : shortestTurn)});
        runningType = types[size_t(i)];
        runningStart = i;
    }
    // The run still open at the end is always marked short, so step 3 gives it to the part before
    // it.
    parts.push_back({runningStart, n - 1, runningType, false});

    // 3: short parts are shared out between the kept parts around them.
    std::vector<PathPart> kept{parts.front()};
    bool shortRun = false;
    for (size_t p = 1; p < parts.size(); ++p) {
        PathPart part = parts[p];
        if (!part.isLong) {
            shortRun = true;
            continue;
        }
        if (shortRun) {
            // A run of short parts is split at the middle of the gap between the kept neighbours:
            // a kept part ending at 9 and the next long part starting at 20 give s = 29, so the
            // first ends at 13 and the next starts at 14.
            const int s = kept.back().stop + part.start;
            kept.back().stop = s / 2 - 1;
            part.start = s / 2;
            shortRun = false;
        }
        kept.push_back(part);
    }
    // Short parts at the end all go to the last kept part.
    if (shortRun)
        kept.back().stop = n - 1;

    // 4: neighbours of one type become one part.
    std::vector<PathPart> joined;
    for (const PathPart& part : kept) {
        // Because short runs are absorbed, neighbours of one type can now touch; they become one
        // part.
        if (!joined.empty() && joined.back().type == part.type)
            joined.back().stop = part.stop;
        else
            joined.push_back(part);
    }

    m_PathPartStart.clear();
    m_PathPartStop.clear();
    m_PathPartType.clear();
    for (const PathPart& part : joined) {
        m_PathPartStart.push_back(part.start);
        m_PathPartStop.push_back(part.stop);
        m_PathPartType.push_back(part.type);
    }
    m_NumPathParts = int(joined.size());
}
