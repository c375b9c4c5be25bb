// Tests of one lap's samples decoded from both log formats and both page sizes.
#include "model/lapfile/Common.h"
#include "model/lapfile/LapFile.h"
#include "support/BitWriter.h"
#include "support/LapImageBuilder.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

// Converts a pulse count to whole millimetres, the unit of m_Position. A lap without pulses
// advances 1000 a sample.
uint32_t Mm(uint32_t pulses, uint16_t wheel, uint8_t magnets)
{
    return uint32_t(std::lround(double(TCommon::Count2Meter(pulses, wheel, magnets)) * 1000.0));
}

// A lap with fixed temperatures, so held channels read the same at every sample.
LapSpec SteadyLap(int count, int seed)
{
    // The first argument sets the sample count, which the tests later read back as m_SpeedCount.
    LapSpec lap = LapImageBuilder::MakeLap(count, count * 2.5, 1000, 1, seed);
    for (auto& s : lap.samples) {
        // The seed is added to the temperatures, ambient and battery, so each lap's values differ
        // and a mix-up between laps shows. Channels 4 to 7 stay 301 to 304 in every lap.
        s.temps = {uint16_t(600 + seed), uint16_t(610 + seed), uint16_t(900 + seed), 301, 302, 303, 304};
        s.env = uint16_t(200 + seed);
        s.battery = uint8_t(120 + seed);
    }
    // Tyre runs 1..8 and engine 1..32, the ranges the split record can hold as value - 1 in 3 and
    // 5 bits.
    lap.tyre = uint8_t(1 + seed % 8);
    lap.engine = uint8_t(1 + seed % 32);
    return lap;
}

// Turns an absolute byte offset into the record's page and in-page offset. With 528-byte pages,
// 200 * 528 + 445 gives page 200, offset 445.
SplitRecordFields RecordEndingAt(uint32_t offset, uint32_t pageSize, uint16_t time)
{
    SplitRecordFields f;
    f.time = time;
    f.page = uint16_t(offset / pageSize);
    f.offset = uint16_t(offset % pageSize);
    return f;
}

} // namespace

TEST(LapRecordingTest, NewerFormatDecodesWhatWasLogged)
{
    struct Case
    {
        uint16_t model;
        uint8_t splits;
    };
    // Model 5388 uses 528-byte pages and the others 264-byte pages, so both page sizes are
    // covered, with and without splits.
    const Case cases[] = {{5388, 0}, {4815, 0}, {5261, 2}, {4937, 3}};
    const int counts[] = {137, 58, 201, 12, 333, 1, 66};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.model);
        LapImageBuilder b(LapImageBuilder::kLargeImage);
        b.SetModel(c.model);
        b.SetLogFormat(LapImageBuilder::LogFormat::Newer);
        b.SetSplitCount(c.splits);
        std::vector<LapSpec> laps;
        for (int i = 0; i < int(std::size(counts)); ++i) {
            laps.push_back(SteadyLap(counts[i], i));
            if (c.splits > 0)
                laps.back().sectorTimes.assign(c.splits + 1, uint16_t(counts[i] * 10 / (c.splits + 1)));
            b.AddLap(laps.back());
        }
        TLapFile f;
        ASSERT_TRUE(f.LoadImage(b.Build()));
        ASSERT_EQ(f.m_LastLap, laps.size());
        for (size_t l = 0; l < laps.size(); ++l) {
            SCOPED_TRACE(l + 1);
            const auto& want = laps[l].samples;
            // Laps are numbered from 1.
            const TLapRecording& got = *f.Lap(int(l + 1));
            ASSERT_EQ(got.m_SpeedCount, want.size());
            EXPECT_EQ(got.m_Lap_LogCount, want.size());
            EXPECT_EQ(got.m_LapNo[0], l + 1);
            for (size_t i = 0; i < want.size(); ++i) {
                EXPECT_EQ(got.m_Laptime[i], want[i].time) << i;
                EXPECT_EQ(got.m_RPM[i], want[i].rpm) << i;
                EXPECT_EQ(got.m_Speed[i], want[i].speed) << i;
                EXPECT_EQ(got.m_Brake[i] != 0, want[i].brake) << i;
                EXPECT_EQ(got.m_Temp1[i], want[i].temps[0]) << i;
                EXPECT_EQ(got.m_Temp3[i], want[i].temps[2]) << i;
                EXPECT_EQ(got.m_Temp7[i], want[i].temps[6]) << i;
                EXPECT_EQ(got.m_TempEnv[i], want[i].env) << i;
                EXPECT_EQ(got.m_Battery[i], want[i].battery) << i;
                EXPECT_EQ(got.m_Tire[i], laps[l].tyre) << i;
                EXPECT_EQ(got.m_Engine[i], laps[l].engine) << i;
                // Without wheel pulses over the lap every sample counts as one metre.
                const bool pulsed = f.Split(int(l + 1), 0)->m_Wheel > 0;
                EXPECT_EQ(got.m_Position[i], pulsed ? Mm(want[i].pulses, 1000, 1) : uint32_t(i * 1000)) << i;
            }
            // Newer format: entry i - 1 holds the speed step from sample i - 1 to i divided by
            // 3.6, and the last entry stays 0. For speeds 500 then 536: 36 / 3.6 = 10.
            for (size_t i = 1; i < want.size(); ++i)
                EXPECT_FLOAT_EQ(got.m_AccBrake[i - 1], float((double(want[i].speed) - want[i - 1].speed) / 3.6)) << i;
            EXPECT_EQ(got.m_AccBrake[want.size() - 1], 0.0f);
            double kmh = 0;
            for (const auto& s : want)
                kmh += s.speed;
            // Speeds are in tenths of km/h, so the mean of the raw speeds is divided by 10.
            EXPECT_NEAR(got.m_AvgKMH, kmh / want.size() / 10.0, 1e-9);
            // Temperatures are in tenths of a degree. Infrared 4 reads channel 7 (304), so its
            // average is 30.4.
            EXPECT_NEAR(got.m_AvgTemp1, (600 + l) / 10.0, 1e-9);
            EXPECT_NEAR(got.m_AvgInfra4, 30.4, 1e-9);
            EXPECT_FLOAT_EQ(f.Split(int(l + 1), 0)->m_AvgKMH, float(got.m_AvgKMH));
            // The split's lap time is in hundredths of a second; m_TimeOfLap is in seconds.
            EXPECT_DOUBLE_EQ(got.m_TimeOfLap, f.Split(int(l + 1), 0)->m_Laptime / 100.0);
        }
    }
}

TEST(LapRecordingTest, NewerFormatPositionsFollowThePulseCount)
{
    LapImageBuilder b;
    b.SetLogFormat(LapImageBuilder::LogFormat::Newer);
    b.Settings().wheelSize = 1100;
    b.Settings().wheelMagnets = 2;
    LapSpec lap = SteadyLap(25, 0);
    uint32_t pulses = 500;
    for (size_t i = 0; i < lap.samples.size(); ++i) {
        lap.samples[i].pulses = pulses;
        // Increments of 21 to 23 stay within the six bits a short record holds for the pulse
        // increment.
        pulses += 21 + uint32_t(i % 3); // fits the six-bit increments
    }
    b.AddLap(lap);
    TLapFile f;
    ASSERT_TRUE(f.LoadImage(b.Build()));
    const TLapRecording& got = *f.Lap(1);
    ASSERT_EQ(got.m_SpeedCount, 25);
    for (size_t i = 0; i < lap.samples.size(); ++i)
        EXPECT_EQ(got.m_Position[i], Mm(lap.samples[i].pulses, 1100, 2)) << i;
    // The lap length is the pulse count of split 0 converted with the same wheel size and magnet
    // count.
    EXPECT_NEAR(got.m_LengthOfLap, TCommon::Count2Meter(f.Split(1, 0)->m_Wheel, 1100, 2), 1e-4);
}

TEST(LapRecordingTest, NextLapHeaderFollowsThePreviousLapEnd)
{
    struct Case
    {
        uint16_t model;
        uint32_t page;
        uint32_t offset;
        uint32_t startPage;
        uint32_t startOffset;
    };
    // The next lap's header starts at the first slot at or after the previous lap's end. Slots sit
    // at 48 + 66k within a page. With 528-byte pages the last slot used is 444, so an end at 445
    // moves to page 201 at 48, while an end at 49 rounds up to 114. With 264-byte pages the last
    // slot is 180, so 181 goes to the next page. An end at 0 rounds up to 48.
    const Case cases[] = {
        {5388, 200, 445, 201, 48}, {5388, 200, 48, 200, 48},  {5388, 200, 49, 200, 114},  {5388, 200, 444, 200, 444},
        {5388, 200, 0, 200, 48},   {4815, 300, 181, 301, 48}, {4815, 300, 114, 300, 114}, {4815, 300, 115, 300, 180},
    };
    for (const auto& c : cases) {
        const uint32_t pageSize = c.model == 5388 ? 528 : 264;
        LapImageBuilder b;
        b.SetModel(c.model);
        b.SetLogFormat(LapImageBuilder::LogFormat::Newer);
        // Lap 2's own record ends three pages later, giving lap 2 a window whose start is the
        // value under test.
        b.Settings().lastLap = 2;
        b.OverrideRecord(1, RecordEndingAt(c.page * pageSize + c.offset, pageSize, 3000));
        b.OverrideRecord(2, RecordEndingAt((c.page + 3) * pageSize, pageSize, 3000));
        TLapFile f;
        ASSERT_TRUE(f.LoadImage(b.Build()));
        EXPECT_EQ(f.Lap(2)->m_Lap_LogStart, c.startPage * pageSize + c.startOffset)
            << c.model << " " << c.page << ":" << c.offset;
    }
}

TEST(LapRecordingTest, MovedLogStartsWhereTheMarkerSays)
{
    // Two starts, 67632 and 69680 (69632 + 48), show the marker's value is used as given.
    for (uint32_t start : {67632u, 69632u + 48u}) {
        LapImageBuilder b;
        b.SetLogFormat(LapImageBuilder::LogFormat::Newer);
        b.SetMovedLogStart(start);
        const LapSpec lap = SteadyLap(40, 3);
        b.AddLap(lap);
        TLapFile f;
        ASSERT_TRUE(f.LoadImage(b.Build()));
        const TLapRecording& got = *f.Lap(1);
        EXPECT_EQ(got.m_Lap_LogStart, start);
        ASSERT_EQ(got.m_SpeedCount, 40);
        // Reading the last sample's RPM correctly shows the whole window was read from the moved
        // start.
        EXPECT_EQ(got.m_RPM[39], lap.samples[39].rpm);
    }
}

TEST(LapRecordingTest, SlipAtStandstillIsLargeNotAnError)
{
    LapImageBuilder b;
    b.SetLogFormat(LapImageBuilder::LogFormat::Newer);
    LapSpec lap = SteadyLap(3, 0);
    lap.samples[1].rpm = 1000;
    lap.samples[1].speed = 0;
    b.AddLap(lap);
    TLapFile f;
    ASSERT_TRUE(f.LoadImage(b.Build()));
    // Slip is 0.0006 × 1000 × rpm / (speed + 0.00001). The 0.00001 keeps a zero speed from
    // dividing by zero: rpm 1000 at speed 0 gives 600 / 0.00001 = 6e7.
    EXPECT_FLOAT_EQ(f.Lap(1)->m_Slip[1], float(1000 * 0.0006 * 1000 / 0.00001));
    EXPECT_FLOAT_EQ(f.Lap(1)->m_Slip[2], float(1000 * 0.0006 * lap.samples[2].rpm / (lap.samples[2].speed + 0.00001)));
}

TEST(LapRecordingTest, OlderFormatShortWindows)
{
    struct Case
    {
        int logged;
        uint16_t speedCount;
        size_t entries;
    };
    // k logged samples: sample 0 repeats the first logged sample, then k samples follow when k >= 2.
    const Case cases[] = {{3, 4, 4}, {1, 1, 2}, {2, 3, 3}, {10, 11, 11}};
    for (const auto& c : cases) {
        LapImageBuilder b;
        b.SetLogFormat(LapImageBuilder::LogFormat::Older);
        const LapSpec lap = SteadyLap(c.logged, 1);
        b.AddLap(lap);
        TLapFile f;
        ASSERT_TRUE(f.LoadImage(b.Build()));
        const TLapRecording& got = *f.Lap(1);
        EXPECT_EQ(got.m_SpeedCount, c.speedCount) << c.logged;
        EXPECT_EQ(got.m_RPM.size(), c.entries) << c.logged;
        EXPECT_EQ(got.m_RPM[0], lap.samples[0].rpm);
        // Sample 0 marks the lap start, so its lap time is 0.
        EXPECT_EQ(got.m_Laptime[0], 0);
        if (c.speedCount > 1) {
            EXPECT_EQ(got.m_RPM[1], lap.samples[0].rpm);
            EXPECT_EQ(got.m_Speed[c.speedCount - 1], lap.samples[size_t(c.logged - 1)].speed);
            EXPECT_EQ(got.m_Laptime[c.speedCount - 1], lap.samples[size_t(c.logged - 1)].time);
            EXPECT_EQ(got.m_LapNo[c.speedCount - 1], 1);
        } else {
            EXPECT_EQ(got.m_RPM[1], 0); // the second entry stays 0
            EXPECT_EQ(got.m_Speed[1], 0);
        }
    }
}

TEST(LapRecordingTest, OlderFormatTemperatureChannelsAndFahrenheit)
{
    for (uint8_t tempType : {uint8_t(1), uint8_t(0)}) {
        LapImageBuilder b;
        b.SetLogFormat(LapImageBuilder::LogFormat::Older);
        b.Settings().tempType = tempType;
        LapSpec lap = SteadyLap(8, 0);
        for (auto& s : lap.samples) {
            s.temps[0] = 500;
            s.temps[1] = 100;
            s.temps[2] = 1000;
            s.env = 250;
        }
        b.AddLap(lap);
        TLapFile f;
        ASSERT_TRUE(f.LoadImage(b.Build()));
        const TLapRecording& got = *f.Lap(1);
        // A temperature type of 0 means Fahrenheit: every channel is converted. A type of 1 keeps
        // the raw tenths of a degree Celsius.
        auto conv = [&](uint16_t v) { return tempType == 0 ? TCommon::Cel2Fah(v) : v; };
        // Sample 0 of lap 1 takes its four channels from the first four logged samples.
        for (uint16_t i = 0; i < got.m_SpeedCount; ++i) {
            EXPECT_EQ(got.m_Temp1[i], conv(500)) << i;
            EXPECT_EQ(got.m_Temp2[i], conv(100)) << i;
            EXPECT_EQ(got.m_Temp3[i], conv(1000)) << i;
            EXPECT_EQ(got.m_TempEnv[i], conv(250)) << i;
        }
        if (tempType == 0) {
            EXPECT_EQ(got.m_Temp2[0], 500); // 10.0 C = 50.0 F
        }
        EXPECT_NEAR(got.m_AvgTemp2, conv(100) / 10.0, 1e-9);
        // The older format has no infrared channels, so their averages stay 0.
        EXPECT_EQ(got.m_AvgInfra1, 0.0);
    }
}

TEST(LapRecordingTest, OlderFormatLaterLapStartsFromThePreviousLapsLastSample)
{
    LapImageBuilder b;
    b.SetLogFormat(LapImageBuilder::LogFormat::Older);
    const LapSpec first = SteadyLap(10, 0), second = SteadyLap(12, 5);
    b.AddLap(first);
    b.AddLap(second);
    TLapFile f;
    ASSERT_TRUE(f.LoadImage(b.Build()));
    const TLapRecording& got = *f.Lap(2);
    // The 12 logged samples plus the sample carried over from lap 1.
    ASSERT_EQ(got.m_SpeedCount, 13);
    EXPECT_EQ(got.m_RPM[0], first.samples.back().rpm);
    EXPECT_EQ(got.m_Speed[0], first.samples.back().speed);
    for (size_t i = 0; i < second.samples.size(); ++i)
        EXPECT_EQ(got.m_RPM[i + 1], second.samples[i].rpm) << i;
    // Older format: entries 0 and 1 are both measured from the carried-over sample. From entry 2
    // on, each entry is the step from the previous sample, so entry 5 is second[3] → second[4].
    EXPECT_FLOAT_EQ(got.m_AccBrake[0], float((double(second.samples[0].speed) - first.samples.back().speed) / 3.6));
    EXPECT_FLOAT_EQ(got.m_AccBrake[1], float((double(second.samples[1].speed) - first.samples.back().speed) / 3.6));
    EXPECT_FLOAT_EQ(got.m_AccBrake[5], float((double(second.samples[4].speed) - second.samples[3].speed) / 3.6));
}

TEST(LapRecordingTest, LapWithoutWheelPulsesCountsAMetreASample)
{
    LapImageBuilder b;
    b.SetLogFormat(LapImageBuilder::LogFormat::Newer);
    LapSpec lap = SteadyLap(30, 0);
    for (auto& s : lap.samples)
        s.pulses = 0;
    b.AddLap(lap);
    TLapFile f;
    ASSERT_TRUE(f.LoadImage(b.Build()));
    const TLapRecording& got = *f.Lap(1);
    // Thirty samples at one metre each, counted from 0, give 29 m. Sample 7 sits at 7000 mm.
    EXPECT_EQ(got.m_LengthOfLap, 29.0);
    EXPECT_EQ(got.m_Position[7], 7000u);
}

TEST(LapRecordingTest, SamplesAreLimitedTo65535AndToTheImage)
{
    struct Case
    {
        uint16_t version;
        uint32_t imageSize;
        uint32_t logEnd;
        uint16_t expected;
    };
    const Case cases[] = {
        // The older format's window is already cut to one sample a tenth of the lap time.
        {118, LapImageBuilder::kHugeImage, 4000u * 528u, 6554},
        {118, LapImageBuilder::kMediumImage, 4095u * 528u, 6554},
        {130, LapImageBuilder::kHugeImage, 4000u * 528u, 65535},
        {130, LapImageBuilder::kMediumImage, 4095u * 528u, uint16_t((327680 - 67632) / 6)}, // end clamped
    };
    for (const auto& c : cases) {
        LapImageBuilder b(c.imageSize);
        b.Settings().versionNo = c.version;
        b.Settings().lastLap = 1;
        b.OverrideRecord(1, RecordEndingAt(c.logEnd, 528, 0xFFFE));
        TLapFile f;
        ASSERT_TRUE(f.LoadImage(b.Build()));
        const TLapRecording& got = *f.Lap(1);
        EXPECT_LE(got.m_SpeedCount, 65535);
        if (c.version <= 120) {
            EXPECT_EQ(got.m_SpeedCount, c.expected);
        } else {
            // For the newer format the RPM array size is compared, not m_SpeedCount.
            EXPECT_EQ(got.m_RPM.size(), c.expected);
        }
        EXPECT_LE(got.m_Lap_LogEnd, c.imageSize);
    }
}
