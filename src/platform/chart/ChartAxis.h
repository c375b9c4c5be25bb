// Tick positions and tick texts of the chart's scales and grid.
#pragma once

#include "platform/chart/ChartTypes.h"

#include <QString>
#include <vector>

struct ChartTicks
{
    std::vector<double> Values; // ascending, inside the range
    double Step = 0;
};

// Ticks at round steps (1, 2 or 5 times a power of ten) over a range shown on 'pixels' pixels, at most one
// per minSpacing pixels but at least minTicks where the range allows. A reversed range gives the same
// ticks; an empty or non-finite one gives none. On a time axis, steps of ten seconds and more are whole
// clock steps (15 s, 30 s, 1, 2, 5, 10, 15, 30 min, 1, 2, 3, 6, 12, 24 h).
// With `decimals` of 0 or more the labels show that many decimals: the step is then never finer than one
// unit of the last decimal, so that no two labels read the same.
ChartTicks ChartComputeTicks(double lo, double hi, double pixels, double minSpacing, int minTicks,
                             bool timeAxis = false, int decimals = -2);

// The span a range needs for `minTicks` distinct labels at `decimals` decimals (0 for automatic decimals).
double ChartMinLabelledSpan(int decimals, int minTicks);

// The text of a tick: a number, or a time in seconds shown as minutes:seconds; decimals as the scale
// says, or (-2) as many as the step needs.
QString ChartFormatTick(double value, double step, const ChartScale& scale);

// Which labels of a horizontal scale are drawn, from the left: a label is drawn when its box (its centre plus and
// minus half its width) keeps `gap` pixels clear of the last label drawn, so that narrow windows show fewer labels
// rather than overlapping ones. The tick marks themselves are all drawn.
std::vector<bool> ChartLabelsThatFit(const std::vector<double>& centres, const std::vector<double>& widths, double gap);
