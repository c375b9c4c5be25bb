// Swap and mirror of track points, their extent, and the equal-scale fit of a drawn track.
#include "library/track/TrackMapGeometry.h"

#include "model/track/ReferenceTrack.h"

#include <algorithm>
#include <cmath>

// The swap comes before the negations, so each mirror acts on the axis after the swap: (3, 5) with
// SwapXY and MirrorX set gives (-5, 3).
QPointF TrackViewTransform::Apply(double x, double y) const
{
    if (SwapXY)
        std::swap(x, y);
    if (MirrorX)
        x = -x;
    if (MirrorY)
        y = -y;
    return {x, y};
}

void TrackExtent::Add(QPointF p)
{
    // A point is dropped whole when either coordinate is NaN, infinite or beyond
    // kTrackExtentLimit, so an extent built only from such points stays Empty.
    const auto usable = [](double v) { return std::isfinite(v) && std::fabs(v) <= kTrackExtentLimit; };
    if (!usable(p.x()) || !usable(p.y()))
        return;
    // The first usable point sets both bounds, so the zero defaults never take part in the min and
    // max.
    if (Empty) {
        MinX = MaxX = p.x();
        MinY = MaxY = p.y();
        Empty = false;
        return;
    }
    MinX = std::min(MinX, p.x());
    MaxX = std::max(MaxX, p.x());
    MinY = std::min(MinY, p.y());
    MaxY = std::max(MaxY, p.y());
}

TrackExtent TrackExtent::Of(const std::vector<QPointF>& points)
{
    TrackExtent e;
    for (const QPointF& p : points)
        e.Add(p);
    return e;
}

std::optional<TrackViewRange> FitEqualScale(const TrackExtent& extent, double pixelWidth, double pixelHeight,
                                            double marginFraction)
{
    const double spanX = extent.SpanX(), spanY = extent.SpanY();
    // The negated comparisons also catch NaN sizes. A track that is a straight line along an axis
    // has a zero span and gets no fit.
    if (extent.Empty || !(spanX > 0) || !(spanY > 0) || !(pixelWidth > 0) || !(pixelHeight > 0)
        || !std::isfinite(pixelWidth) || !std::isfinite(pixelHeight))
        return std::nullopt;
    const double kx = pixelWidth / spanX; // pixels per metre across
    const double ky = pixelHeight / spanY; // pixels per metre up
    TrackViewRange r;
    // Example: an extent of 100 x 50 m in a 400 x 400 pixel area gives kx = 4 and ky = 8, so the
    // width limits. With m = 3 and h = 50, both ranges become 106 m wide over 400 pixels.
    if (kx < ky) {
        // The width limits: x gets the margin, y is widened to the same scale around its centre.
        const double m = marginFraction * spanX;
        const double cy = extent.MinY + spanY / 2;
        const double h = (ky / kx) * spanY / 2;
        r = {extent.MinX - m, extent.MaxX + m, cy - h - m, cy + h + m};
    } else {
        // In this branch the margin is taken from the y span, because y is the axis that limits
        // the scale.
        const double m = marginFraction * spanY;
        const double cx = extent.MinX + spanX / 2;
        const double h = (kx / ky) * spanX / 2;
        r = {cx - h - m, cx + h + m, extent.MinY - m, extent.MaxY + m};
    }
    return r;
}

std::vector<QPointF> TrackCurvePoints(const TReferenceTrack& track, const TrackViewTransform& transform)
{
    const int n = track.GetNumCurveSamples();
    std::vector<QPointF> points;
    points.reserve(size_t(n));
    for (int i = 0; i < n; ++i)
        points.push_back(transform.Apply(track.GetCurveX(uint16_t(i)), track.GetCurveY(uint16_t(i))));
    return points;
}

std::vector<QPointF> TrackGeneratorPoints(const TReferenceTrack& track, const TrackViewTransform& transform)
{
    const TLapCurveGenerator& g = track.m_LapCurveGenerator;
    // The count is capped by both array sizes, so arrays of unequal length are never read past
    // their end. A negative count gives no points.
    const size_t n =
        std::min({size_t(std::max(0, g.GetNumSamplePointsPlusOne())), g.aPositionX.size(), g.aPositionY.size()});
    std::vector<QPointF> points;
    points.reserve(n);
    for (size_t i = 0; i < n; ++i)
        points.push_back(transform.Apply(g.aPositionX[i], g.aPositionY[i]));
    return points;
}
