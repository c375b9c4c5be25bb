// The magnifier's arithmetic: its zoom factor from the slider and the ranges of every layer around the cursor.
#pragma once

#include "platform/chart/ChartModel.h"

// The zoom slider's range and its position at start.
constexpr int MagnifierZoomMin = 25;
constexpr int MagnifierZoomMax = 500;
constexpr int MagnifierZoomStart = 230;
constexpr int MagnifierZoomPage = 25;
// The transparency slider (alpha 0..255, 255 opaque) and its position at start.
constexpr int MagnifierAlphaMin = 155;
constexpr int MagnifierAlphaMax = 255;
constexpr int MagnifierAlphaStart = 230;

// The share of the entered chart's range shown on each side of the cursor: (min + max - position) / 1000,
// 0.025 at the slider's right end (the strongest enlargement), 0.5 at its left end.
double MagnifierScale(int position);

// The ranges of every layer that show layer 1 from x - dx to x + dx and y - dy to y + dy. Every other layer
// keeps the relation it had to layer 1 in `entered` (the chart's ranges when the mouse entered it), so that
// layers joined to layer 1, layers of their own (a shifted lap) and fixed ones are magnified alike. A layer-1
// span of zero in `entered` leaves the other layers as they were.
ChartRangeState MagnifiedRanges(const ChartRangeState& entered, double x, double y, double dx, double dy);
