// Cubic Bezier fitting of a polyline of integer points and sampling the segments back to points.
#include "model/track/BezierFit.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// std::round takes halves away from zero (2.5 gives 3, -2.5 gives -3); non-finite values give 0
// and values beyond int give the nearest int limit, so the cast below never overflows.
int RoundToInt(double v)
{
    if (!std::isfinite(v))
        return 0;
    const double r = std::round(v);
    if (r >= double(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (r <= double(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    return int(r);
}

void MakeUnit(double& x, double& y)
{
    // A zero vector stays (0, 0), so where a point's neighbours coincide that chord adds nothing
    // to the tangent.
    const double len = std::hypot(x, y);
    if (len > 0) {
        x /= len;
        y /= len;
    }
}

// The first derivative of the cubic Bernstein form, used by the Newton steps to move t along the
// curve.
void DerivativeAt(const BezierSegment& s, double t, double& dx, double& dy)
{
    const double u = 1.0 - t;
    dx = 3 * u * u * (s.x1 - s.x0) + 6 * u * t * (s.x2 - s.x1) + 3 * t * t * (s.x3 - s.x2);
    dy = 3 * u * u * (s.y1 - s.y0) + 6 * u * t * (s.y2 - s.y1) + 3 * t * t * (s.y3 - s.y2);
}

} // namespace

BezierPoint GetMirroredPoint(const std::vector<BezierPoint>& points, int k, bool mirror)
{
    const long long m = static_cast<long long>(points.size());
    if (k >= 0 && k < m)
        return points[size_t(k)];
    // With m = 5: k = 5 mirrors p[3] about p[4], k = 6 mirrors p[2]; k = -1 mirrors p[1] about
    // p[0]. From k = 2m - 1 up, or k = -m down, the mirrored index leaves the range as well and
    // (0, 0) is returned.
    if (!mirror || m == 0)
        return {};
    long long other = 0;
    BezierPoint end;
    if (k >= m) {
        other = 2 * m - k - 2;
        end = points[size_t(m - 1)];
    } else {
        other = -static_cast<long long>(k);
        end = points[0];
    }
    if (other < 0 || other >= m)
        return {};
    const BezierPoint p = points[size_t(other)];
    return {2 * end.x - p.x, 2 * end.y - p.y};
}

void BezierTangent(const std::vector<BezierPoint>& points, int k, double& tx, double& ty)
{
    const BezierPoint a1 = GetMirroredPoint(points, k + 1, true);
    const BezierPoint b1 = GetMirroredPoint(points, k - 1, true);
    const BezierPoint a2 = GetMirroredPoint(points, k + 2, true);
    const BezierPoint b2 = GetMirroredPoint(points, k - 2, true);
    double u1x = double(a1.x) - b1.x, u1y = double(a1.y) - b1.y;
    double u2x = double(a2.x) - b2.x, u2y = double(a2.y) - b2.y;
    MakeUnit(u1x, u1y);
    MakeUnit(u2x, u2y);
    // The blend is not made unit again: it has length 1 when both chords agree and is shorter
    // where they point apart, which shortens the control arm at that end.
    tx = 0.7 * u1x + 0.3 * u2x;
    ty = 0.7 * u1y + 0.3 * u2y;
}

BezierSegment BezierControlPoints(const std::vector<BezierPoint>& points, int start, int end, double tension)
{
    // Without mirroring, start and end must lie inside `points`, or the end points become (0, 0).
    const BezierPoint p0 = GetMirroredPoint(points, start, false);
    const BezierPoint p3 = GetMirroredPoint(points, end, false);
    // Example: p0 = (0, 0), p3 = (100, 0), tension 0.5 gives control arms of 25 units along each
    // tangent.
    const double length = std::hypot(double(p3.x) - p0.x, double(p3.y) - p0.y) * 0.5 * tension;
    double t0x = 0, t0y = 0, t3x = 0, t3y = 0;
    BezierTangent(points, start, t0x, t0y);
    BezierTangent(points, end, t3x, t3y);
    BezierSegment s;
    s.x0 = p0.x;
    s.y0 = p0.y;
    s.x3 = p3.x;
    s.y3 = p3.y;
    s.x1 = p0.x + length * t0x;
    s.y1 = p0.y + length * t0y;
    s.x2 = p3.x - length * t3x;
    s.y2 = p3.y - length * t3y;
    return s;
}

void BezierPointAt(const BezierSegment& s, double t, double& x, double& y)
{
    const double u = 1.0 - t;
    const double b0 = u * u * u, b1 = 3 * u * u * t, b2 = 3 * u * t * t, b3 = t * t * t;
    x = b0 * s.x0 + b1 * s.x1 + b2 * s.x2 + b3 * s.x3;
    y = b0 * s.y0 + b1 * s.y1 + b2 * s.y2 + b3 * s.y3;
}

double BezierNewtonStep(const BezierSegment& segment, double& t, double qx, double qy, double ux, double uy)
{
    const double startT = t;
    double x = 0, y = 0;
    bool converged = false;
    // Up to six Newton updates; the seventh pass (step 6) only evaluates and tests the last t.
    for (int step = 0; step <= 6; ++step) {
        BezierPointAt(segment, t, x, y);
        const double f = (x - qx) * ux + (y - qy) * uy;
        if (std::fabs(f) <= 0.0001) {
            converged = true;
            break;
        }
        if (step == 6)
            break;
        double dx = 0, dy = 0;
        DerivativeAt(segment, t, dx, dy);
        const double derivative = dx * ux + dy * uy;
        // A zero or non-finite derivative leaves t as it is for that step instead of dividing by
        // it.
        if (derivative != 0.0 && std::isfinite(derivative))
            t -= f / derivative;
    }
    // When no step met the 0.0001 tolerance, the distance is taken at the starting guess, not at
    // wherever the steps wandered.
    if (!converged) {
        t = startT;
        BezierPointAt(segment, t, x, y);
    }
    return std::hypot(x - qx, y - qy);
}

double BezierSegmentError(const std::vector<BezierPoint>& points, int start, const BezierSegment& segment, int end)
{
    if (end - start <= 1)
        return 0.0;
    double worst = 0.0;
    for (int k = start + 1; k <= end - 1; ++k) {
        const BezierPoint next = GetMirroredPoint(points, k + 1, true);
        const BezierPoint prev = GetMirroredPoint(points, k - 1, true);
        const BezierPoint q = GetMirroredPoint(points, k, false);
        double ux = double(next.x) - prev.x, uy = double(next.y) - prev.y;
        MakeUnit(ux, uy);
        // The first guess spreads the points evenly in t by index: start 10, end 14 and k = 12
        // give t = 0.5.
        double t = double(k - start) / double(end - start);
        const double distance = BezierNewtonStep(segment, t, q.x, q.y, ux, uy);
        if (distance > worst)
            worst = distance;
    }
    return worst;
}

std::vector<BezierSegment> BezierApproximate(const std::vector<BezierPoint>& points, double errorBound,
                                             double tensionPercent)
{
    std::vector<BezierSegment> segments;
    // Capping the count keeps index arithmetic such as i + 1 and the mirrored indices far from the
    // int limit.
    const int m = points.size() > size_t(std::numeric_limits<int>::max() / 2) ? std::numeric_limits<int>::max() / 2
                                                                              : int(points.size());
    const double tension = tensionPercent / 100.0;
    int c = 0;
    // Greedy growth: each segment starts where the last ended and takes one more point while its
    // error stays below the bound; the segment whose error first reaches the bound is kept as it
    // is, and the last point always ends a segment. Fewer than two points give no segments.
    while (c < m - 1) {
        int i = c + 1;
        for (;;) {
            const BezierSegment trial = BezierControlPoints(points, c, i, tension);
            const double error = BezierSegmentError(points, c, trial, i);
            if (error >= errorBound || i >= m - 1)
                break;
            ++i;
        }
        segments.push_back(BezierControlPoints(points, c, i, tension));
        c = i;
    }
    return segments;
}

std::vector<BezierPoint> BezierToPolyline(const std::vector<BezierSegment>& segments)
{
    std::vector<BezierPoint> out;
    // A single segment is dropped as well, so one-segment fits yield no polyline.
    if (segments.size() < 2)
        return out;
    out.push_back({segments.front().x0, segments.front().y0});
    for (const BezierSegment& s : segments) {
        // The chord, rounded and at least 1, sets the number of samples: chord 3.4 gives 3, so t =
        // 1/3 and 2/3 and then the end point. A segment's start is never pushed, since it equals
        // the previous segment's end.
        const int chord = std::max(1, RoundToInt(std::hypot(double(s.x3) - s.x0, double(s.y3) - s.y0)));
        for (int j = 1; j < chord; ++j) {
            double x = 0, y = 0;
            BezierPointAt(s, double(j) / chord, x, y);
            out.push_back({RoundToInt(x), RoundToInt(y)});
        }
        out.push_back({s.x3, s.y3});
    }
    return out;
}
