// Reducing a long polyline to what a pixel grid can show: the visible index range and column decimation.
#pragma once

#include <QPointF>
#include <QPolygonF>
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <utility>

// The index range [first, last) of points with X in [lo, hi] in a sequence whose X never decreases, widened
// by one point each side so that the segments crossing the edges are kept. xAt(i) gives the X of point i.
template <class XAt>
std::pair<size_t, size_t> ChartVisibleRange(size_t count, XAt xAt, double lo, double hi)
{
    if (lo > hi)
        std::swap(lo, hi);
    size_t a = 0, b = count;
    while (a < b) { // first index with X >= lo
        const size_t m = a + (b - a) / 2;
        if (xAt(m) < lo)
            a = m + 1;
        else
            b = m;
    }
    size_t first = a;
    a = first;
    b = count;
    while (a < b) { // first index with X > hi
        const size_t m = a + (b - a) / 2;
        if (xAt(m) <= hi)
            a = m + 1;
        else
            b = m;
    }
    size_t last = a;
    if (first > 0)
        --first;
    if (last < count)
        ++last;
    return {first, last};
}

// Appends to 'out' the points of a polyline whose pixel X runs one way (never turning back), keeping per
// pixel column only the first, the lowest, the highest and the last point, in the order they occur. The
// drawn line covers exactly the pixels the full line would. pointAt(i) gives pixel point i; points with a
// coordinate that is not finite are skipped.
template <class PointAt>
void ChartDecimateColumns(size_t count, PointAt pointAt, QPolygonF& out)
{
    bool open = false;
    double column = 0;
    QPointF first, low, high, last;
    size_t lowAt = 0, highAt = 0;
    auto flush = [&]() {
        out.append(first);
        const QPointF& a = lowAt <= highAt ? low : high;
        const QPointF& b = lowAt <= highAt ? high : low;
        if (a != first && a != last)
            out.append(a);
        if (b != first && b != last && b != a)
            out.append(b);
        if (last != first)
            out.append(last);
    };
    for (size_t i = 0; i < count; ++i) {
        const QPointF p = pointAt(i);
        if (!std::isfinite(p.x()) || !std::isfinite(p.y()))
            continue;
        const double c = std::floor(p.x());
        if (open && c == column) {
            if (p.y() < low.y()) {
                low = p;
                lowAt = i;
            }
            if (p.y() > high.y()) {
                high = p;
                highAt = i;
            }
            last = p;
            continue;
        }
        if (open)
            flush();
        open = true;
        column = c;
        first = low = high = last = p;
        lowAt = highAt = i;
    }
    if (open)
        flush();
}
