// The geometry of a drawn track: the swap and mirror transform, the points of a track, their extent and the equal-scale fit.
#pragma once

#include <QPointF>

#include <optional>
#include <vector>

class TReferenceTrack;

// Margin of the equal-scale fit: this fraction of the limiting span on every side.
constexpr double kTrackFitMargin = 0.03;
// Points farther out than this (metres) are left out of the extent.
constexpr double kTrackExtentLimit = 1e10;

// How a track is turned for drawing: x and y swapped first, then either negated.
struct TrackViewTransform
{
    bool SwapXY = false;
    bool MirrorX = false;
    bool MirrorY = false;

    QPointF Apply(double x, double y) const;
    QPointF Apply(QPointF p) const { return Apply(p.x(), p.y()); }
    bool operator==(const TrackViewTransform&) const = default;
};

// The smallest rectangle holding a set of points; empty until a finite point within the limit is added.
struct TrackExtent
{
    double MinX = 0, MaxX = 0, MinY = 0, MaxY = 0;
    bool Empty = true;

    void Add(QPointF p);
    double SpanX() const { return Empty ? 0.0 : MaxX - MinX; }
    double SpanY() const { return Empty ? 0.0 : MaxY - MinY; }
    static TrackExtent Of(const std::vector<QPointF>& points);
};

// The chart range a fit gives: x from XLo to XHi, y from YLo to YHi (chart units).
struct TrackViewRange
{
    double XLo = 0, XHi = 0, YLo = 0, YHi = 0;
    bool operator==(const TrackViewRange&) const = default;
};

// Fits a track into a chart area of `pixelWidth` x `pixelHeight` so that a metre is as long across as up:
// the axis whose span limits the scale gets the margin on both sides, the other axis is centred on its
// points with the same scale and the same margin. None when either span or pixel size is zero (or not
// finite): the range is then left as it is.
std::optional<TrackViewRange> FitEqualScale(const TrackExtent& extent, double pixelWidth, double pixelHeight,
                                            double marginFraction = kTrackFitMargin);

// The track map's points: the distance-resolved curve of the track, point i at index i, transformed.
std::vector<QPointF> TrackCurvePoints(const TReferenceTrack& track, const TrackViewTransform& transform);

// The track editor's points: the curve integrated from the lap (one point per input sample), transformed.
std::vector<QPointF> TrackGeneratorPoints(const TReferenceTrack& track, const TrackViewTransform& transform);
