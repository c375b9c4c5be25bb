// Tests of the unit conversions and the lap time text.
#include "model/lapfile/Common.h"
#include "model/text/LapTime.h"

#include <gtest/gtest.h>

TEST(CommonTest, Count2MeterScalesByWheelAndMagnets)
{
    struct Case
    {
        uint32_t count;
        uint16_t wheel;
        uint8_t magnets;
        double metres;
    };
    const Case cases[] = {
        {1000, 1000, 1, 1000.0},
        {1000, 1000, 2, 500.0},
        {1000, 1000, 6, 1000.0 / 6.0},
        {1000, 1000, 0, 1000.0 / 6.0}, // no magnets counts as six
        {1000, 1000, 7, 1000.0 / 6.0}, // more than six counts as six
        {0, 1000, 1, 0.0},
        {123, 0, 1, 0.0},
        // The product wraps as unsigned 32-bit: 65536 * 65535 = 2^32 - 65536.
        {65536, 65535, 1, (4294967296.0 - 65536.0) / 1000.0},
        {131072, 32768, 1, 0.0}, // exactly 2^32 wraps to 0
    };
    for (const auto& c : cases)
        EXPECT_NEAR(TCommon::Count2Meter(c.count, c.wheel, c.magnets), c.metres, c.metres * 1e-6 + 1e-4)
            << c.count << " x " << c.wheel << " / " << int(c.magnets);
}

TEST(CommonTest, Cel2FahConvertsTenthsOfADegree)
{
    struct Case
    {
        uint16_t cel;
        uint16_t fah;
    };
    const Case cases[] = {
        {0, 0}, // "no value" stays no value
        {100, 500}, // 10.0 C = 50.0 F
        {1000, 2120}, // 100.0 C = 212.0 F
        {1, 322}, // 0.1 C = 32.18 F rounds to 32.2
        {3, 325}, // 0.3 C = 32.54 F rounds to 32.5
        {16383, 29809},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TCommon::Cel2Fah(c.cel), c.fah) << c.cel;
}

TEST(LapTimeTest, FormatsMinutesSecondsAndHundredths)
{
    struct Case
    {
        uint32_t hundredths;
        const char* text;
    };
    const Case cases[] = {
        {6123, "1:01:23"},   {6000, "1:00:00"}, {59, "0:00:59"},     {0, "0:00:00"},
        {65534, "10:55:34"}, {100, "0:01:00"},  {60000, "10:00:00"}, {0xFFFF, ""}, // a missing time shows empty
    };
    for (const auto& c : cases)
        EXPECT_EQ(LaptimeToStr(c.hundredths), QString::fromLatin1(c.text)) << c.hundredths;
}
