// Lap colour gradients and the wheel-pulse distance helper.
#include "views/GraphColours.h"

#include "model/lapfile/Common.h"
#include "views/ChannelSetup.h"

#include <algorithm>
#include <cmath>

namespace {

int Component(uint32_t colour, int shift)
{
    // Shifts 0, 8 and 16 pick the red, green and blue bytes of a $BBGGRR colour.
    return int((colour >> shift) & 0xFF);
}

int Step(int base, double delta)
{
    // Rounding up means a step of -0.5 adds nothing and 0.5 adds 1; a non-finite step keeps the
    // base, the step is limited to ±512 before the int conversion, and the sum to 0..255.
    const double v = std::ceil(delta);
    if (!std::isfinite(v))
        return base;
    return std::clamp(base + int(std::clamp(v, -512.0, 512.0)), 0, 255);
}

uint32_t Pack(int r, int g, int b)
{
    return uint32_t(r) | (uint32_t(g) << 8) | (uint32_t(b) << 16);
}

} // namespace

void LapGradient::Prepare(uint32_t c1, uint32_t c2, int count)
{
    C1 = c1;
    C2 = c2;
    Count = count;
    // Dividing by count - 1 makes the last checked lap land on C2: with count 5 and red going from
    // 0 to 200, StepR is 50 and indexes 0..4 give 0, 50, 100, 150, 200; a count of 0 or 1 divides
    // by 1.
    int d = count > 1 ? count - 1 : count;
    if (d < 1)
        d = 1;
    StepR = double(Component(c2, 0) - Component(c1, 0)) / d;
    StepG = double(Component(c2, 8) - Component(c1, 8)) / d;
    StepB = double(Component(c2, 16) - Component(c1, 16)) / d;
}

uint32_t LapGradient::Colour(int index) const
{
    // A single checked lap uses k = 1 and so takes C2 whatever its index.
    const double k = Count == 1 ? 1.0 : double(index);
    return Pack(Step(Component(C1, 0), k * StepR), Step(Component(C1, 8), k * StepG),
                Step(Component(C1, 16), k * StepB));
}

uint32_t LapShadeColor(const ChannelSetup& setup, int row, int checkedCount, int highlightedLap, int lap, int index)
{
    // The highlight colour applies only when the checked count is not 1 and the lap is a real lap,
    // not 0.
    if (checkedCount != 1 && lap != 0 && lap == highlightedLap)
        return setup.GetColor(SetupRowHighlight, false);
    LapGradient g;
    g.Prepare(setup.GetColor(row, true), setup.GetColor(row, false), checkedCount);
    return g.Colour(index);
}

double PulsesToMeters(uint32_t pulses, uint16_t wheel, uint8_t magnets)
{
    return TCommon::Count2Meter(pulses, wheel, magnets);
}
