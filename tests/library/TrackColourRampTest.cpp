// Tests of the data colouring's colour ramp and the colour scale's rows.
#include "library/track/TrackColourRamp.h"

#include <gtest/gtest.h>

namespace {

uint32_t Rgb(int r, int g, int b)
{
    return uint32_t(r) | (uint32_t(g) << 8) | (uint32_t(b) << 16);
}

} // namespace

TEST(TrackColourRampTest, TrackColoursRunFromAToBRoundedUp)
{
    // A = (0, 100, 255), B = (255, 0, 55) over 0..100.
    const TrackColourRamp ramp(Rgb(0, 100, 255), Rgb(255, 0, 55), 0, 100);
    struct Case
    {
        double value;
        uint32_t colour;
    } cases[] = {
        {0, Rgb(0, 100, 255)},
        {100, Rgb(255, 0, 55)},
        // 2.55, -1 and -2 per unit: ceil(127.5) = 128, ceil(-50) = -50, ceil(-100) = -100.
        {50, Rgb(128, 50, 155)},
        // ceil(2.55) = 3, ceil(-1) = -1, ceil(-2) = -2.
        {1, Rgb(3, 99, 253)},
        // Values outside the range are kept within a byte, never wrapped.
        {-40, Rgb(0, 140, 255)},
        {200, Rgb(255, 0, 0)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ramp.TrackColour(c.value), c.colour) << c.value;
    EXPECT_FALSE(ramp.Flat());
}

TEST(TrackColourRampTest, RangeWithoutWidthGivesOneColour)
{
    const TrackColourRamp ramp(Rgb(10, 20, 30), Rgb(200, 100, 0), 42, 42);
    EXPECT_TRUE(ramp.Flat());
    for (double v : {41.0, 42.0, 43.0, 1e9})
        EXPECT_EQ(ramp.TrackColour(v), Rgb(10, 20, 30));
    EXPECT_EQ(ramp.ScaleColour(5, 10), Rgb(10, 20, 30));
    const TrackColourRamp nan(Rgb(1, 2, 3), Rgb(4, 5, 6), 0, std::numeric_limits<double>::quiet_NaN());
    EXPECT_TRUE(nan.Flat());
    EXPECT_EQ(nan.TrackColour(1), Rgb(1, 2, 3));
}

TEST(TrackColourRampTest, ScaleRowsRoundHalvesToEven)
{
    const TrackColourRamp ramp(Rgb(0, 0, 0), Rgb(5, 255, 10), -10, 30);
    // Row k of 4: (B - A) * k / 4: 1.25 -> 1, 2.5 -> 2, 3.75 -> 4 in red; 63.75 -> 64 ... in green.
    EXPECT_EQ(ramp.ScaleColour(1, 4), Rgb(1, 64, 2)); // 2.5 blue -> 2
    EXPECT_EQ(ramp.ScaleColour(2, 4), Rgb(2, 128, 5)); // 127.5 -> 128, 5
    EXPECT_EQ(ramp.ScaleColour(3, 4), Rgb(4, 191, 8)); // 191.25, 7.5 -> 8
    EXPECT_EQ(ramp.ScaleColour(4, 4), Rgb(5, 255, 10));
    EXPECT_DOUBLE_EQ(ramp.ScaleValue(1, 4), 0);
    EXPECT_DOUBLE_EQ(ramp.ScaleValue(4, 4), 30);
    EXPECT_EQ(ramp.ScaleColour(1, 0), Rgb(0, 0, 0));
}
