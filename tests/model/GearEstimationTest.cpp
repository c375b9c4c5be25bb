// Tests of the gear estimation: scaling, histogram, gear boundaries, final gears and dip filling.
#include "model/lapfile/GearRunData.h"
#include "model/lapfile/LapFile.h"
#include "model/lapfile/LapRecording.h"
#include "support/LapImageBuilder.h"

#include <gtest/gtest.h>

namespace {

// A lap recording holding only floating gear values, as the final-gear step sees it.
TLapRecording WithFloatingGears(const std::vector<float>& values)
{
    TLapRecording rec;
    rec.m_SpeedCount = uint16_t(values.size());
    rec.m_GearData = values;
    rec.m_Gear.assign(values.size(), 0);
    return rec;
}

TGearRunData WithSplits(std::array<uint32_t, 6> splits)
{
    TGearRunData g;
    g.initialize();
    g.gearSplits = splits;
    return g;
}

} // namespace

TEST(GearEstimationTest, ScalingPutsTheTopSpeedAtGearSix)
{
    TGearRunData g;
    g.initialize();
    g.ChooseGearScaling();
    EXPECT_FLOAT_EQ(g.scaleFactor, 1.0f); // no speed at all
    g.SetMaxSpeedOfLap(1000, 10000);
    g.SetMaxSpeedOfLap(1000, 5000); // an equal speed does not replace the pair
    g.SetMaxSpeedOfLap(900, 12000);
    g.ChooseGearScaling();
    EXPECT_EQ(g.RpmAtMaxSpeed, 10000);
    EXPECT_FLOAT_EQ(g.scaleFactor, 600.0f);
}

TEST(GearEstimationTest, HistogramTakesIntervalsOfFourOrMore)
{
    TGearRunData g;
    g.initialize();
    const std::vector<float> v = {0, 2.0f, 2.0f, 2.0f, 0, 3.0f, 3.0f, 3.0f, 3.0f, 0, 9.0f, 9, 9, 9, 9};
    g.UpdateHistogramWithInterval(v, 1, 3); // three samples: ignored
    g.UpdateHistogramWithInterval(v, 5, 8);
    g.UpdateHistogramWithInterval(v, 10, 14); // bin 90 lies outside the histogram
    uint32_t total = 0;
    for (uint32_t h : g.histogram)
        total += h;
    EXPECT_EQ(g.histogram[30], 4u);
    EXPECT_EQ(total, 4u);
}

TEST(GearEstimationTest, GearSplitsLieInTheValleysBetweenPeaks)
{
    TGearRunData g;
    g.initialize();
    for (int peak : {12, 22, 32, 42, 52, 62})
        g.histogram[peak] = 20;
    g.ChooseGearSplitValues(1);
    EXPECT_EQ(g.histogram[12], 19u); // one count off every bin for a run of up to two laps
    EXPECT_EQ(g.histogramFiltered[12], 19u);
    EXPECT_EQ(g.histogramFiltered[13], 9u);
    const std::array<uint32_t, 6> expected = {0, 14, 24, 34, 44, 54};
    EXPECT_EQ(g.gearSplits, expected);

    TGearRunData many;
    many.initialize();
    many.histogram[40] = 2;
    many.ChooseGearSplitValues(3); // three counts off for longer runs
    EXPECT_EQ(many.histogram[40], 0u);
    EXPECT_EQ(many.gearSplits[5], 0u);
}

TEST(GearEstimationTest, DetermineGearFromTheIntervalMaximum)
{
    const TGearRunData g = WithSplits({0, 15, 25, 35, 45, 55});
    struct Case
    {
        float value;
        uint8_t gear;
    };
    const Case cases[] = {{1.0f, 1}, {1.5f, 2}, {2.4f, 2}, {3.0f, 3}, {4.0f, 4}, {5.0f, 5}, {6.0f, 6}, {9.0f, 6}};
    for (const auto& c : cases) {
        const std::vector<float> v = {1.0f, c.value, 1.0f};
        EXPECT_EQ(g.DetermineGear(v, 0, 2), c.gear) << c.value;
    }
    EXPECT_EQ(WithSplits({}).DetermineGear({3.0f}, 0, 0), 100);
}

TEST(GearEstimationTest, ShortDipsAreFilled)
{
    const TGearRunData g = WithSplits({0, 15, 25, 35, 45, 55});
    struct Case
    {
        std::vector<float> values;
        std::vector<uint8_t> gears;
    };
    const std::vector<Case> cases = {
        // 4,4,4,3,3,4 -> all 4
        {{4, 0, 0, 3, 0, 4}, {4, 4, 4, 4, 4, 4}},
        // a dip of nine samples stays
        {{4, 0, 0, 3, 0, 0, 0, 0, 0, 0, 0, 0, 4}, {4, 4, 4, 3, 3, 3, 3, 3, 3, 3, 3, 3, 4}},
        // the raised segment lifts the next one
        {{5, 0, 3, 0, 4, 0, 6}, {5, 5, 5, 5, 5, 5, 6}},
        // a lower gear at the end is no dip
        {{5, 0, 3, 0}, {5, 5, 3, 3}},
        // the first segment is never raised
        {{3, 0, 5, 0}, {3, 3, 5, 5}},
    };
    for (const auto& c : cases) {
        TLapRecording rec = WithFloatingGears(c.values);
        rec.SetFinalGear(2, g);
        EXPECT_EQ(rec.m_Gear, c.gears);
    }
}

TEST(GearEstimationTest, UnknownGearsEndAsZeroAfterTheCarriedGear)
{
    const TGearRunData empty = WithSplits({});
    TLapRecording rec = WithFloatingGears({0, 0, 2.0f, 2.0f, 0, 0});
    rec.SetFinalGear(3, empty);
    EXPECT_EQ(rec.m_Gear, (std::vector<uint8_t>{3, 3, 0, 0, 0, 0}));
    EXPECT_EQ(rec.GetLastGear(), 0);

    TLapRecording quiet = WithFloatingGears({0, 0, 0});
    quiet.SetFinalGear(4, empty);
    EXPECT_EQ(quiet.m_Gear, (std::vector<uint8_t>{4, 4, 4}));
    EXPECT_EQ(TLapRecording().GetLastGear(), 1); // a lap without samples
}

TEST(GearEstimationTest, FloatingGearOnlyWhileAcceleratingWithoutUpshift)
{
    TGearRunData g;
    g.initialize();
    g.scaleFactor = 600.0f;
    TLapRecording rec;
    rec.m_SpeedCount = 7;
    rec.m_Speed = {100, 110, 120, 130, 125, 124, 140};
    rec.m_RPM = {5000, 5000, 6000, 7000, 7000, 6000, 6600};
    rec.m_GearData.assign(7, -1.0f);
    rec.CalcFloatingGear(g);
    EXPECT_EQ(rec.m_GearData[0], 0.0f); // the first three samples never hold a value
    EXPECT_EQ(rec.m_GearData[2], 0.0f);
    EXPECT_FLOAT_EQ(rec.m_GearData[3], 13.0f * 600.0f / 6000.0f);
    EXPECT_FLOAT_EQ(rec.m_GearData[4], 12.5f * 600.0f / 7000.0f); // rises against sample 2
    EXPECT_EQ(rec.m_GearData[5], 0.0f); // slower than both samples before it
    EXPECT_EQ(rec.m_GearData[6], 0.0f); // RPM fell by more than 500 before it: an upshift
}

TEST(GearEstimationTest, LoadCarriesGearTwoThroughLapsWithoutAcceleration)
{
    LapImageBuilder b;
    for (int lap = 0; lap < 3; ++lap) {
        LapSpec spec = LapImageBuilder::MakeLap(40, 100.0, 1000, 1, lap);
        for (auto& s : spec.samples)
            s.speed = 500; // steady speed: no floating gear anywhere
        b.AddLap(spec);
    }
    TLapFile f;
    ASSERT_TRUE(f.LoadImage(b.Build()));
    for (int lap = 1; lap <= 3; ++lap) {
        const TLapRecording& rec = *f.Lap(lap);
        ASSERT_EQ(rec.m_SpeedCount, 40);
        for (uint16_t i = 0; i < rec.m_SpeedCount; ++i)
            ASSERT_EQ(rec.m_Gear[i], 2) << lap << ":" << i;
    }
}

TEST(GearEstimationTest, LoadEstimatesGearsWithinTheRange)
{
    LapImageBuilder b;
    for (int lap = 0; lap < 6; ++lap)
        b.AddLap(LapImageBuilder::MakeLap(600, 1200.0, 1000, 1, lap));
    TLapFile f;
    ASSERT_TRUE(f.LoadImage(b.Build()));
    int geared = 0;
    for (int lap = 1; lap <= 6; ++lap) {
        const TLapRecording& rec = *f.Lap(lap);
        for (uint16_t i = 0; i < rec.m_SpeedCount; ++i) {
            EXPECT_LE(rec.m_Gear[i], 6);
            geared += rec.m_Gear[i] != 0 && rec.m_GearData[i] != 0.0f;
        }
    }
    EXPECT_GT(geared, 0);
}
