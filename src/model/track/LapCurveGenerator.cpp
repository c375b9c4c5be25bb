// Track curve geometry: integrating a lap into a curve, closing, scaling, rotating, Bezier fitting and resampling.
#include "model/track/LapCurveGenerator.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace {

constexpr double Pi = std::numbers::pi;

// Brings an angle difference into -pi..pi by whole turns.
double WrapAngle(double a)
{
    // A non-finite value would keep the loops below from ending, so it gives 0. Whole turns are
    // taken off one at a time: 4 gives 4 - 2pi, about -2.28.
    if (!std::isfinite(a))
        return 0.0;
    while (a > Pi)
        a -= 2 * Pi;
    while (a < -Pi)
        a += 2 * Pi;
    return a;
}

// Replaces NaN and infinities with the fallback so they never spread into the arrays.
double Finite(double v, double fallback = 0.0)
{
    return std::isfinite(v) ? v : fallback;
}

// Truncation towards zero of a real known to be finite, clamped into [lo, hi].
int TruncClamped(double v, int lo, int hi)
{
    // NaN and anything at or below `lo` give `lo`; 3.7 with lo 0 and hi 5 gives 3.
    if (!std::isfinite(v) || v <= double(lo))
        return lo;
    if (v >= double(hi))
        return hi;
    return int(v);
}

// An index outside the span reads as 0 instead of reaching past the data.
template <typename T>
double At(std::span<const T> a, long long i)
{
    return (i >= 0 && i < static_cast<long long>(a.size())) ? double(a[size_t(i)]) : 0.0;
}

} // namespace

// A full-circle direction of (dx, dy) in (-pi, pi]: the left half-plane adds or takes off pi by
// the sign of dy, (0, 0) gives pi/2, and a NaN dx fails all three tests and gives 0.
double TLapCurveGenerator::Angle(double dx, double dy)
{
    if (dx > 0)
        return std::atan(dy / dx);
    if (dx == 0)
        return dy >= 0 ? Pi / 2 : -Pi / 2;
    if (dx < 0)
        return dy >= 0 ? std::atan(dy / dx) + Pi : std::atan(dy / dx) - Pi;
    return 0.0; // not a number
}

int TLapCurveGenerator::GetNumSamplePointsPlusOne() const
{
    // A count of -1, which SetNumSamplePoints allows, also gives 0 here.
    return m_numSamples > 0 ? m_numSamples + 1 : 0;
}

int TLapCurveGenerator::GetNumRemappedSamplePointsPlusOne() const
{
    return m_numRemappedSamples > 0 ? m_numRemappedSamples + 1 : 0;
}

void TLapCurveGenerator::SetNumSamplePoints(int n)
{
    // A count of -1 leaves every array empty; the top bound keeps the n + 1 entries at most
    // MaxCurvePoints. All eight arrays, positions included, are zeroed.
    n = std::clamp(n, -1, MaxCurvePoints - 1);
    m_numSamples = n;
    const size_t size = size_t(n + 1);
    for (std::vector<double>* a :
         {&aAccLongitude, &aAccLatitude, &aSpeed, &aSpeedPredicted, &aDistance, &aPositionX, &aPositionY, &aTime})
        a->assign(size, 0.0);
}

void TLapCurveGenerator::SetInputWithSpeed(int gfcSamples, const TLapCurveGfcSource& gfc, int speedSamples,
                                           const TLapCurveSpeedSource& lap, double referenceLength)
{
    const int g = std::min(gfcSamples, MaxCurvePoints - 1);
    referenceLength = Finite(referenceLength);
    if (g < 1) {
        // No points to integrate: an empty curve rather than the previous lap's inputs.
        SetNumSamplePoints(0);
        m_GfcTimeInterval = 0;
        m_LapLength = 0;
        m_BaseLength = 0;
        return;
    }
    SetNumSamplePoints(g);

    // Never read past the arrays, whatever the count says.
    long long s = std::max(0, speedSamples);
    // The sample count is the smallest of the count given and the three arrays read by index
    // below.
    s = std::min<long long>(s, static_cast<long long>(lap.laptime.size()));
    s = std::min<long long>(s, static_cast<long long>(lap.position.size()));
    s = std::min<long long>(s, static_cast<long long>(lap.speed.size()));
    // With no speed samples, a last lap time of 0 or an unusable lap length or time, the arrays
    // stay sized to g + 1 and zeroed, and all three lengths are 0.
    const double lastTime = s > 0 ? double(lap.laptime[size_t(s - 1)]) : 0.0;
    if (lastTime == 0 || lap.lengthOfLap == 0 || !std::isfinite(lap.lengthOfLap) || !std::isfinite(lap.timeOfLap)) {
        m_GfcTimeInterval = 0;
        m_LapLength = 0;
        m_BaseLength = 0;
        return;
    }

    // Example: a 90 s lap over g = 900 points gives one point every 0.1 s.
    const double interval = lap.timeOfLap / g;
    m_GfcTimeInterval = interval;
    m_LapLength = referenceLength;
    m_BaseLength = referenceLength;
    // `q` scales the lap's own distances to the reference length: lap length 1200, reference 1000
    // and position 600000 give 600 * 0.833 = 500.
    const double q = referenceLength / lap.lengthOfLap;
    // Without g-force samples both accelerations are 0.1 at every point.
    const bool haveGfc = !gfc.sampleX.empty() || !gfc.sampleY.empty();
    const double endPosition = lap.lengthOfLap * 1000.0; // mm

    for (int l = 0; l < g; ++l) {
        aAccLongitude[size_t(l)] = haveGfc ? At(gfc.sampleY, l) : 0.1;
        aAccLatitude[size_t(l)] = haveGfc ? At(gfc.sampleX, l) : 0.1;
        aTime[size_t(l)] = l * interval;
        // The lap samples are 0.1 s apart: time 2.35 gives v = 23.5, w = 23, delta 0.5 and alpha
        // 0.5, an even blend of samples 23 and 24.
        const double v = aTime[size_t(l)] / 0.1; // position in lap samples
        const int w = TruncClamped(v, 0, int(s - 1));
        const double delta = v - w;
        double alpha = 1.0 - delta;
        const double speedW = At(lap.speed, w);
        const double positionW = At(lap.position, w);
        double nextSpeed = 0, nextPosition = 0;
        // At the last lap sample the next point is the lap's end position, and alpha comes from
        // the time left after that sample (its lap time divided by 100): 0.05 s left with delta
        // 0.2 gives alpha 0.5 - 0.2 = 0.3.
        if (w + 1 >= s) {
            nextSpeed = speedW;
            nextPosition = endPosition;
            alpha = (lap.timeOfLap - At(lap.laptime, w) / 100.0) / 0.1 - delta;
        } else {
            nextSpeed = At(lap.speed, w + 1);
            nextPosition = At(lap.position, w + 1);
        }
        // The weight is 1 everywhere but at the last sample; when it comes near 0 there, sample w
        // is used alone.
        const double weight = delta + alpha;
        double speed = 0, distance = 0;
        if (std::fabs(weight) > 1e-12) {
            speed = (speedW * alpha + delta * nextSpeed) * 0.1 / (weight * 3.6);
            distance = (positionW * alpha + delta * nextPosition) * q / (weight * 1000.0);
        } else {
            speed = speedW * 0.1 / 3.6;
            distance = positionW * q / 1000.0;
        }
        aSpeed[size_t(l)] = Finite(speed);
        // The predicted speed starts as the measured one; integration reads only the predicted
        // array.
        aSpeedPredicted[size_t(l)] = aSpeed[size_t(l)];
        aDistance[size_t(l)] = Finite(distance);
    }
    // The closing point repeats the last accelerations and speeds, takes the time g * interval
    // (the lap time) and the full reference distance.
    aAccLongitude[size_t(g)] = aAccLongitude[size_t(g - 1)];
    aAccLatitude[size_t(g)] = aAccLatitude[size_t(g - 1)];
    aSpeed[size_t(g)] = aSpeed[size_t(g - 1)];
    aSpeedPredicted[size_t(g)] = aSpeedPredicted[size_t(g - 1)];
    aTime[size_t(g)] = g * interval;
    aDistance[size_t(g)] = referenceLength;
}

// Point 0 is the origin and the heading starts along +x. Each step moves along the heading by v *
// dt, plus the scaled longitudinal acceleration along it and the lateral one across it, both times
// 100 * dt².
void TLapCurveGenerator::CalculatePositionFromAccelometerData(double speedScale, double accelometerScale,
                                                              double lapTime)
{
    const int n = m_numSamples;
    if (n <= 0)
        return;
    const size_t size = size_t(n + 1);
    if (aPositionX.size() < size || aPositionY.size() < size || aSpeedPredicted.size() < size
        || aAccLongitude.size() < size || aAccLatitude.size() < size)
        return;
    // The step uses the lapTime given here over the n intervals, not the interval stored by
    // SetInputWithSpeed.
    const double dt = Finite(lapTime / n);
    const double dt2 = dt * dt;
    speedScale = Finite(speedScale);
    accelometerScale = Finite(accelometerScale);
    aPositionX[0] = 0;
    aPositionY[0] = 0;
    double cx = 1, cy = 0;
    for (int i = 1; i <= n - 1; ++i) {
        const double v = aSpeedPredicted[size_t(i)];
        const double a = speedScale * aAccLongitude[size_t(i)];
        const double b = accelometerScale * aAccLatitude[size_t(i)];
        aPositionX[size_t(i)] = aPositionX[size_t(i - 1)] + dt * cx * v + 100 * cx * a * dt2 + 100 * cy * b * dt2;
        aPositionY[size_t(i)] = aPositionY[size_t(i - 1)] + dt * cy * v + 100 * cy * a * dt2 - 100 * cx * b * dt2;
        // The heading is updated after point i is placed, so point i + 1 follows the step from
        // point i - 2 to point i - 1; points 1 and 2 both use the starting heading.
        if (i >= 2) {
            const double hx = aPositionX[size_t(i - 1)] - aPositionX[size_t(i - 2)];
            const double hy = aPositionY[size_t(i - 1)] - aPositionY[size_t(i - 2)];
            double length = std::hypot(hx, hy);
            // A zero step would divide by zero; the tiny length avoids that and gives a zero
            // heading.
            if (length == 0)
                length = 0.0001;
            cx = hx / length;
            cy = hy / length;
        }
    }
    // The last point continues the last step: p[n-2] = (0, 0) and p[n-1] = (1, 2) give p[n] = (2,
    // 4).
    if (n >= 2) {
        aPositionX[size_t(n)] = 2 * aPositionX[size_t(n - 1)] - aPositionX[size_t(n - 2)];
        aPositionY[size_t(n)] = 2 * aPositionY[size_t(n - 1)] - aPositionY[size_t(n - 2)];
    } else {
        aPositionX[size_t(n)] = 0;
        aPositionY[size_t(n)] = 0;
    }
}

void TLapCurveGenerator::ConnectBeginAndEndVectors()
{
    const int n = m_numSamples;
    if (n < 1 || aPositionX.size() < size_t(n + 1) || aPositionY.size() < size_t(n + 1))
        return;
    // Copies keep the original step angles and lengths readable while the arrays are rebuilt from
    // point 0.
    const std::vector<double> x = aPositionX;
    const std::vector<double> y = aPositionY;
    auto stepAngle = [&](int i) { // angle of the step from point i to point i + 1
        return Angle(x[size_t(i + 1)] - x[size_t(i)], y[size_t(i + 1)] - y[size_t(i)]);
    };
    double turning = 0;
    // Summing the wrapped differences between steps 0 .. n-2 gives the curve's total turning
    // without jumps at ±pi.
    for (int i = 2; i <= n - 1; ++i)
        turning += WrapAngle(stepAngle(i - 1) - stepAngle(i - 2));
    // `h` spreads the shortfall from one full turn over the n steps, with the sign of the turning
    // (0 counts as clockwise): turning 5.8 over n = 100 gives h ≈ 0.00483, and step i is turned by
    // (i + 1) * h more.
    const double h = turning > 0 ? (2 * Pi - turning) / n : (-turning - 2 * Pi) / n;
    for (int i = 0; i <= n - 1; ++i) {
        // Only the directions change; every step keeps its length.
        const double length = std::hypot(x[size_t(i + 1)] - x[size_t(i)], y[size_t(i + 1)] - y[size_t(i)]);
        const double angle = stepAngle(i) + (i + 1) * h;
        aPositionX[size_t(i + 1)] = aPositionX[size_t(i)] + length * std::cos(angle);
        aPositionY[size_t(i + 1)] = aPositionY[size_t(i)] + length * std::sin(angle);
    }
}

void TLapCurveGenerator::ConnectBeginAndEndPoints()
{
    const int n = m_numSamples;
    if (n < 1 || aPositionX.size() < size_t(n + 1) || aPositionY.size() < size_t(n + 1))
        return;
    const double gapX = aPositionX[0] - aPositionX[size_t(n)];
    const double gapY = aPositionY[0] - aPositionY[size_t(n)];
    // Point i moves by i/n of the gap, so point 0 stays and the curve bends evenly into its start.
    for (int i = 0; i <= n; ++i) {
        aPositionX[size_t(i)] += i * gapX / n;
        aPositionY[size_t(i)] += i * gapY / n;
    }
    // The last point lands on the first, not merely near it.
    aPositionX[size_t(n)] = aPositionX[0];
    aPositionY[size_t(n)] = aPositionY[0];
}

void TLapCurveGenerator::AdjustLengthOfCurve(double newLength)
{
    if (!std::isfinite(newLength))
        return;
    const int n = m_numSamples;
    // The curve is integrated afresh by every remap, so it is scaled against the length
    // of the integration; the distances persist, so they are scaled from their current length.
    double curveFactor = m_BaseLength > 0 ? newLength / m_BaseLength : 1.0;
    double distanceFactor = m_LapLength > 0 ? newLength / m_LapLength : 1.0;
    if (!std::isfinite(curveFactor))
        curveFactor = 1.0;
    if (!std::isfinite(distanceFactor))
        distanceFactor = 1.0;
    // Positions are scaled about point 0, which stays where it is.
    if (n >= 1 && aPositionX.size() >= size_t(n + 1) && aPositionY.size() >= size_t(n + 1)) {
        const double x0 = aPositionX[0], y0 = aPositionY[0];
        for (int i = 1; i <= n; ++i) {
            aPositionX[size_t(i)] = x0 + curveFactor * (aPositionX[size_t(i)] - x0);
            aPositionY[size_t(i)] = y0 + curveFactor * (aPositionY[size_t(i)] - y0);
        }
    }
    // Example: base length 1000, lap length 1100, new length 1200 scale the positions by 1.2 and
    // the distances by about 1.091; aDistance[0] is never scaled. m_BaseLength is kept,
    // m_LapLength takes the new length.
    for (int i = 1; i <= n && size_t(i) < aDistance.size(); ++i)
        aDistance[size_t(i)] *= distanceFactor;
    m_LapLength = newLength;
}

void TLapCurveGenerator::SetCurveRotation(double angleInDegrees)
{
    const int n = m_numSamples;
    if (n < 1 || !std::isfinite(angleInDegrees) || aPositionX.size() < size_t(n + 1)
        || aPositionY.size() < size_t(n + 1))
        return;
    const double x0 = aPositionX[0], y0 = aPositionY[0];
    // `turn` is the wanted direction minus that of the first step: a first step at 30 degrees with
    // 90 wanted turns the curve by 60 degrees about point 0.
    const double turn = angleInDegrees * Pi / 180.0 - Angle(aPositionX[1] - x0, aPositionY[1] - y0);
    const double c = std::cos(turn), s = std::sin(turn);
    for (int i = 1; i <= n; ++i) {
        const double dx = aPositionX[size_t(i)] - x0;
        const double dy = aPositionY[size_t(i)] - y0;
        aPositionX[size_t(i)] = x0 + c * dx - s * dy;
        aPositionY[size_t(i)] = y0 + s * dx + c * dy;
    }
}

void TLapCurveGenerator::CreateBezierApprox()
{
    const int n = m_numSamples;
    // Fewer than four intervals give no fit: the segment list and the Bezier polyline are both
    // emptied.
    if (n < 4 || aPositionX.size() < size_t(n + 1) || aPositionY.size() < size_t(n + 1)) {
        BezierList.clear();
        BezierCount = 0;
        RegenerateBezierPoints();
        return;
    }
    constexpr double lo = -1.0e9, hi = 1.0e9; // far beyond any circuit, well inside int
    std::vector<BezierPoint> points(size_t(n + 1));
    for (int i = 0; i <= n; ++i) {
        const double x = std::clamp(Finite(aPositionX[size_t(i)] * 25.0), lo, hi);
        const double y = std::clamp(Finite(aPositionY[size_t(i)] * 25.0), lo, hi);
        // The casts truncate towards zero after the scaling by 25 into curve units.
        points[size_t(i)] = {int(x), int(y)};
    }
    // An error bound of 37.5 curve units is 1.5 m at 25 units per metre; 50 percent tension gives
    // 0.5.
    BezierList = BezierApproximate(points, 37.5, 50);
    BezierCount = int(BezierList.size());
    RegenerateBezierPoints();
}

void TLapCurveGenerator::RegenerateBezierPoints()
{
    // Fewer than two segments give an empty polyline and numBezierPoints 0.
    const std::vector<BezierPoint> polyline = BezierToPolyline(BezierList);
    aBezierPositionX.resize(polyline.size());
    aBezierPositionY.resize(polyline.size());
    for (size_t i = 0; i < polyline.size(); ++i) {
        aBezierPositionX[i] = polyline[i].x;
        aBezierPositionY[i] = polyline[i].y;
    }
    numBezierPoints = int(polyline.size());
}

void TLapCurveGenerator::RemapToFixedDistanceBetweenSamples(double distanceResolution, int numSamples,
                                                            bool useBezierFit)
{
    const int m = std::clamp(numSamples, 0, MaxCurvePoints - 1);
    m_numRemappedSamples = m;
    // The arrays are reset first, so every early return leaves m + 1 zeros and point 0 stays at
    // time 0 and (0, 0).
    aRemappedPositionX.assign(size_t(m + 1), 0.0);
    aRemappedPositionY.assign(size_t(m + 1), 0.0);
    aRemappedTime.assign(size_t(m + 1), 0.0);
    const double r = distanceResolution;
    const int n = m_numSamples;
    // The negated tests also stop on NaN.
    if (!(r > 0) || !std::isfinite(r) || !(m_LapLength > 0) || n < 0)
        return;
    const size_t size = size_t(n + 1);
    if (aDistance.size() < size || aTime.size() < size || aPositionX.size() < size || aPositionY.size() < size)
        return;

    const double total = r * m;
    double previous = 0; // input distance of the previous input point
    int i = 1;
    // Input points are walked by j; past point n the distance counts as `total`, so the loop keeps
    // going until all m targets are filled.
    for (long long j = 1; i <= m; ++j) {
        const double a = j <= n ? aDistance[size_t(j)] : total;
        double target = r * i;
        // Remapped point i sits at distance r * i; an input distance within 0.01 of the total
        // takes every target left, even those beyond it.
        while (i <= m && (a >= target || std::fabs(a - total) <= 0.01)) {
            const double d1 = a - target;
            const double d2 = target - previous;
            const size_t k = size_t(i);
            // With no progress in distance between input points, or past the input, the point is
            // extrapolated linearly from the last two remapped ones (point 1 copies point 0).
            if (d1 + d2 <= 0 || j > n) {
                if (i == 1) {
                    aRemappedTime[k] = aRemappedTime[0];
                    aRemappedPositionX[k] = aRemappedPositionX[0];
                    aRemappedPositionY[k] = aRemappedPositionY[0];
                } else {
                    aRemappedTime[k] = 2 * aRemappedTime[k - 1] - aRemappedTime[k - 2];
                    aRemappedPositionX[k] = 2 * aRemappedPositionX[k - 1] - aRemappedPositionX[k - 2];
                    aRemappedPositionY[k] = 2 * aRemappedPositionY[k - 1] - aRemappedPositionY[k - 2];
                }
            } else {
                const size_t jj = size_t(j);
                const double sum = d1 + d2;
                // Linear blend between inputs j - 1 and j: previous 10, a 14 and target 11 give d1
                // = 3 and d2 = 1, a quarter of the way from j - 1 to j.
                aRemappedTime[k] = (aTime[jj] * d2 + aTime[jj - 1] * d1) / sum;
                aRemappedPositionX[k] = (aPositionX[jj] * d2 + aPositionX[jj - 1] * d1) / sum;
                aRemappedPositionY[k] = (aPositionY[jj] * d2 + aPositionY[jj - 1] * d1) / sum;
            }
            ++i;
            target = r * i;
        }
        previous = a;
    }
    // The Bezier resampling replaces positions 1 .. m-1 only; the times from the walk stay.
    if (useBezierFit)
        ResampleBezierPolyline(m);
    // The last point takes the last input time and is put at (0, 0), point 0's position, closing
    // the curve.
    aRemappedTime[size_t(m)] = aTime[size_t(n)];
    aRemappedPositionX[size_t(m)] = 0;
    aRemappedPositionY[size_t(m)] = 0;
}

// The Bezier polyline holds one point per 4 cm of chord and does not follow the input
// points, so a smoothed resampling walks the polyline by its own length: point i lies at
// the fraction i / M of it, turned back from curve units into metres.
void TLapCurveGenerator::ResampleBezierPolyline(int numSamples)
{
    // The count is the smallest of numBezierPoints and both arrays, so a stale count never reads
    // past them.
    const size_t count =
        std::min({size_t(std::max(0, numBezierPoints)), aBezierPositionX.size(), aBezierPositionY.size()});
    if (count < 2 || numSamples < 1)
        return;
    std::vector<double> cumulative(count, 0.0);
    for (size_t p = 1; p < count; ++p)
        cumulative[p] = cumulative[p - 1]
            + std::hypot(aBezierPositionX[p] - aBezierPositionX[p - 1], aBezierPositionY[p] - aBezierPositionY[p - 1]);
    const double length = cumulative.back();
    if (!(length > 0))
        return;
    size_t p = 1;
    for (int i = 1; i < numSamples; ++i) {
        // Example: polyline length 2000 over 100 samples puts sample 25 at 500.
        const double target = length * i / numSamples;
        // The targets rise with i, so p only moves forward and stops at the last point.
        while (p < count - 1 && cumulative[p] < target)
            ++p;
        const double span = cumulative[p] - cumulative[p - 1];
        // A zero-length span takes the earlier point.
        const double f = span > 0 ? (target - cumulative[p - 1]) / span : 0.0;
        const double x = aBezierPositionX[p - 1] + f * (aBezierPositionX[p] - aBezierPositionX[p - 1]);
        const double y = aBezierPositionY[p - 1] + f * (aBezierPositionY[p] - aBezierPositionY[p - 1]);
        // Dividing by 25 turns curve units back into metres.
        aRemappedPositionX[size_t(i)] = x / 25.0;
        aRemappedPositionY[size_t(i)] = y / 25.0;
    }
}
