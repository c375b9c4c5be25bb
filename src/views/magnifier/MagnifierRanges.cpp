// The magnifier's zoom factor and the ranges of every layer around the cursor.
#include "views/magnifier/MagnifierRanges.h"

#include <cmath>

namespace {

// The range of a layer whose relation to layer 1 (`from` against `base1`) stays when layer 1 becomes `to1`.
ChartRange Follow(const ChartRange& from, const ChartRange& base1, const ChartRange& to1)
{
    const double span1 = base1.Hi - base1.Lo;
    if (!(std::fabs(span1) > 0) || !std::isfinite(span1))
        return from;
    const double k = (from.Hi - from.Lo) / span1;
    return ChartRange{from.Lo + (to1.Lo - base1.Lo) * k, from.Lo + (to1.Hi - base1.Lo) * k};
}

} // namespace

double MagnifierScale(int position)
{
    return (MagnifierZoomMin + MagnifierZoomMax - position) / 1000.0;
}

ChartRangeState MagnifiedRanges(const ChartRangeState& entered, double x, double y, double dx, double dy)
{
    ChartRangeState out = entered;
    const ChartRange x1{x - dx, x + dx};
    const ChartRange y1{y - dy, y + dy};
    out.X[1] = x1;
    out.Y[1] = y1;
    for (int layer = 2; layer <= ChartMaxLayers; ++layer) {
        out.X[size_t(layer)] = Follow(entered.X[size_t(layer)], entered.X[1], x1);
        out.Y[size_t(layer)] = Follow(entered.Y[size_t(layer)], entered.Y[1], y1);
    }
    return out;
}
