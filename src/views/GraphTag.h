// The chart data tag of a plotted sample and the sample position a cursor message carries.
#pragma once

#include "model/text/NumberText.h"

#include <cmath>
#include <cstdint>

// Bits 30-31 the driver slot, 16-29 the lap number, 0-15 the sample index.
inline uint32_t GraphTag(int slot, int lap, int sample)
{
    return (uint32_t(slot & 0x3) << 30) | (uint32_t(lap & 0x3FFF) << 16) | uint32_t(sample & 0xFFFF);
}
inline int TagSlot(uint32_t tag)
{
    return int(tag >> 30);
}
inline int TagLap(uint32_t tag)
{
    return int((tag >> 16) & 0x3FFF);
}
inline int TagSample(uint32_t tag)
{
    return int(tag & 0xFFFF);
}

// A drawn lap holds at most this many samples, so that the tag's sample field never overflows.
constexpr int GraphMaxSamples = 65536;

// Time axis: one sample every 0.1 s.
constexpr double GraphTimeStep = 0.1; // seconds

// The sample position of chart X: x / step rounded half to even (the program's one rounding rule), with
// step 0.1 s on the time axis and the distance resolution on the distance axis. A zero, negative or
// non-finite step, or a position that is not finite, gives 0.
inline int SamplePosition(double x, bool timeAxis, double distanceResolution)
{
    const double step = timeAxis ? GraphTimeStep : distanceResolution;
    if (!(step > 0) || !std::isfinite(x) || !std::isfinite(step))
        return 0;
    const double r = double(RoundHalfEven(x / step));
    if (r > 2147483647.0)
        return 2147483647;
    if (r < -2147483647.0)
        return -2147483647;
    return int(r);
}

// The chart X of a sample position (the inverse of SamplePosition).
inline double SampleX(int position, bool timeAxis, double distanceResolution)
{
    return position * (timeAxis ? GraphTimeStep : distanceResolution);
}
