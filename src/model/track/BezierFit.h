// Cubic Bezier fitting of a polyline of integer points and sampling the segments back to points.
#pragma once

#include <vector>

// One cubic segment in curve units (1/25 m): integer end points, real control points.
struct BezierSegment
{
    int x0 = 0, y0 = 0; // start point
    int x3 = 0, y3 = 0; // end point
    double x1 = 0, y1 = 0; // first control point
    double x2 = 0, y2 = 0; // second control point
};

struct BezierPoint
{
    int x = 0;
    int y = 0;
};

// Point k of `points`; outside the range, with `mirror`, the point mirrored about the
// nearer end (2 * p[m-1] - p[2m-k-2] above, 2 * p[0] - p[-k] below); (0, 0) when that
// index is outside as well or mirroring is off.
BezierPoint GetMirroredPoint(const std::vector<BezierPoint>& points, int k, bool mirror);

// Tangent at point k: 0.7 * unit(p[k+1] - p[k-1]) + 0.3 * unit(p[k+2] - p[k-2]), ends mirrored.
void BezierTangent(const std::vector<BezierPoint>& points, int k, double& tx, double& ty);

// The segment from p[start] to p[end] with control points along the tangents, each at
// |p[end] - p[start]| * 0.5 * tension from its end point.
BezierSegment BezierControlPoints(const std::vector<BezierPoint>& points, int start, int end, double tension);

// Point of the segment at parameter t.
void BezierPointAt(const BezierSegment& segment, double t, double& x, double& y);

// Newton steps (at most 6) for the parameter where (B(t) - q) . u = 0, starting at `t`;
// `t` returns to its start value when they do not converge. Returns |B(t) - q|.
double BezierNewtonStep(const BezierSegment& segment, double& t, double qx, double qy, double ux, double uy);

// Largest distance of the points strictly between start and end from the segment.
double BezierSegmentError(const std::vector<BezierPoint>& points, int start, const BezierSegment& segment, int end);

// Segments grown from the first point until a segment's error reaches `errorBound`;
// `tensionPercent` is the tension times 100.
std::vector<BezierSegment> BezierApproximate(const std::vector<BezierPoint>& points, double errorBound,
                                             double tensionPercent);

// The segments as a polyline with one point per unit of chord length (nothing for fewer
// than two segments).
std::vector<BezierPoint> BezierToPolyline(const std::vector<BezierSegment>& segments);
