// Tests of split records, runs and the best, worst and rolling statistics of a lap file.
#include "model/lapfile/LapFile.h"
#include "support/LapImageBuilder.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

// Builds a lap with the given lap time in hundredths and optional sector times. newRun sets the
// lap record's new-run bit.
LapSpec TimedLap(uint16_t time, std::vector<uint16_t> sectors = {}, bool newRun = false)
{
    LapSpec lap = LapImageBuilder::MakeLap(20, 150.0, 1000, 1);
    lap.lapTime = time;
    lap.sectorTimes = std::move(sectors);
    lap.newRun = newRun;
    return lap;
}

// A hand-made lap record whose log window is empty but valid (its end is the log area's start).
SplitRecordFields RecordAtLogStart(uint16_t time)
{
    SplitRecordFields f;
    f.time = time;
    // The log area starts at page 128, and 128 * 528 = 67,584 is the same address that
    // LapLogWindowOfTheLapRecord expects as the first lap's log start.
    f.page = 128; // 128 * 528 = the log area's first byte
    f.offset = 0;
    return f;
}

// Loads a builder's image. It uses EXPECT, not ASSERT, because ASSERT cannot be used in a function
// that returns a value.
TLapFile Load(const LapImageBuilder& b)
{
    TLapFile f;
    EXPECT_TRUE(f.LoadImage(b.Build()));
    return f;
}

} // namespace

TEST(LapFileStatisticsTest, EmptyLapRecordIsDisabledAndTakesNoPart)
{
    LapImageBuilder b;
    b.AddLap(TimedLap(5000));
    LapSpec empty;
    empty.empty = true;
    // An empty record in the middle still counts as a lap, so m_LastLap is 3 with lap 2 empty.
    b.AddLap(empty);
    b.AddLap(TimedLap(5200));
    TLapFile f = Load(b);
    ASSERT_EQ(f.m_LastLap, 3);
    f.CalcMinMax();
    const TSplitData* lap2 = f.Split(2, 0);
    ASSERT_NE(lap2, nullptr);
    // An empty record reads as time 0xFFFF. The loader disables it and leaves its values and run
    // number at 0.
    EXPECT_EQ(lap2->m_Laptime, 0xFFFF);
    EXPECT_FALSE(lap2->m_Enabled);
    EXPECT_EQ(lap2->m_MinRPM, 0);
    EXPECT_EQ(lap2->m_RunNo, 0);
    EXPECT_EQ(f.Lap(2)->m_SpeedCount, 0);
    EXPECT_EQ(f.GetTime(2, 0), QString());
    // Only laps 1 and 3 count, so the best is 5000 and the worst 5200. The empty lap's 0xFFFF
    // never becomes the worst.
    EXPECT_EQ(f.m_BestSplitTime[0], 5000);
    EXPECT_EQ(f.m_WorstSplitTime[0], 5200);
    EXPECT_EQ(f.m_BestLap, 1);
    EXPECT_FALSE(lap2->m_Best || lap2->m_Worst);
}

TEST(LapFileStatisticsTest, TemperatureAndInfraredRangeLimits)
{
    struct Case
    {
        const char* what;
        std::function<void(SplitRecordFields&)> set;
        std::function<double(const TSplitData&)> get;
        double expected;
    };
    // Temperatures are in tenths. Each case sets one value at or just past a limit: a maximum
    // below its floor or above its ceiling reads as 0.0, while a minimum of 9.5 is kept and 0.9 is
    // dropped.
    const std::vector<Case> cases = {
        {"MaxTemp1 9.5 is below its 10.0 floor", [](auto& r) { r.maxTemp1 = 95; }, [](auto& s) { return s.m_MaxTemp1; },
         0.0},
        {"MaxTemp1 10.0", [](auto& r) { r.maxTemp1 = 100; }, [](auto& s) { return s.m_MaxTemp1; }, 10.0},
        {"MinTemp1 9.5", [](auto& r) { r.minTemp1 = 95; }, [](auto& s) { return s.m_MinTemp1; }, 9.5},
        {"MinTemp1 0.9", [](auto& r) { r.minTemp1 = 9; }, [](auto& s) { return s.m_MinTemp1; }, 0.0},
        {"MaxTemp2 819.0", [](auto& r) { r.maxTemp2 = 8190; }, [](auto& s) { return s.m_MaxTemp2; }, 819.0},
        {"MaxTemp2 819.1", [](auto& r) { r.maxTemp2 = 8191; }, [](auto& s) { return s.m_MaxTemp2; }, 0.0},
        {"MinTemp2 1.0", [](auto& r) { r.minTemp2 = 10; }, [](auto& s) { return s.m_MinTemp2; }, 1.0},
        {"MaxTemp3 14 bits out of range", [](auto& r) { r.maxTemp3 = 9000; }, [](auto& s) { return s.m_MaxTemp3; },
         0.0},
        {"MinTemp3 500.5", [](auto& r) { r.minTemp3 = 5005; }, [](auto& s) { return s.m_MinTemp3; }, 500.5},
        {"MaxInfra1 127", [](auto& r) { r.maxInfra[0] = 127; }, [](auto& s) { return s.m_MaxInfra1; }, 127.0},
        {"MinInfra4 0", [](auto& r) { r.minInfra[3] = 0; }, [](auto& s) { return s.m_MinInfra4; }, 0.0},
        {"MinInfra3 33", [](auto& r) { r.minInfra[2] = 33; }, [](auto& s) { return s.m_MinInfra3; }, 33.0},
        {"ambient", [](auto& r) { r.envTemp = 101; }, [](auto& s) { return s.m_EnvTemp; }, 20.2},
        {"speeds 12 bit",
         [](auto& r) {
             // Both speeds are 12-bit tenths: 0xFFF = 4095 gives 409.5 and 0x801 = 2049 gives
             // 204.9. The sum packs both values into one number to compare.
             r.maxSpeed = 0xFFF;
             r.minSpeed = 0x801;
         },
         [](auto& s) { return s.m_MaxKmh * 10000 + s.m_MinKmh; }, 409.5 * 10000 + 204.9},
        {"batteries",
         [](auto& r) {
             r.minBatt = 120;
             r.maxBatt = 140;
         },
         [](auto& s) { return s.m_MinBatt * 1000.0 + s.m_MaxBatt; }, 120140.0},
        {"tyre and engine",
         [](auto& r) {
             r.tyre = 8;
             r.engine = 17;
         },
         [](auto& s) { return s.m_Tire * 100.0 + s.m_Engine; }, 817.0},
    };
    for (const auto& c : cases) {
        LapImageBuilder b;
        // One lap is declared, and its record is replaced with hand-set fields.
        b.Settings().lastLap = 1;
        SplitRecordFields r = RecordAtLogStart(4000);
        c.set(r);
        b.OverrideRecord(1, r);
        TLapFile f = Load(b);
        ASSERT_EQ(f.m_LastLap, 1);
        // Each case must stay enabled so that a value of 0.0 comes from the range rule, not from a
        // disabled lap.
        ASSERT_TRUE(f.Split(1, 0)->m_Enabled) << c.what;
        EXPECT_NEAR(c.get(*f.Split(1, 0)), c.expected, 1e-9) << c.what;
    }
}

TEST(LapFileStatisticsTest, NewRunBitClosesItsRun)
{
    LapImageBuilder b;
    // One split gives three records per lap: the lap record and two sectors of 3000 each.
    b.SetSplitCount(1);
    b.AddLap(TimedLap(6000, {3000, 3000}));
    // Lap 2 carries the new-run bit, so run 1 covers laps 1 to 2 and run 2 starts at lap 3.
    b.AddLap(TimedLap(6000, {3000, 3000}, true));
    b.AddLap(TimedLap(6000, {3000, 3000}));
    const QByteArray image = b.Build();
    TLapFile f;
    for (int load = 0; load < 2; ++load) { // the numbering starts afresh on every load
        ASSERT_TRUE(f.LoadImage(image));
        ASSERT_EQ(f.m_Runs, 2);
        EXPECT_EQ(f.m_StartRun[1], 1);
        EXPECT_EQ(f.m_EndRun[1], 2);
        EXPECT_EQ(f.m_StartRun[2], 3);
        EXPECT_EQ(f.m_EndRun[2], 3);
        EXPECT_TRUE(f.Split(2, 0)->m_NewRun);
        EXPECT_EQ(f.Split(2, 0)->m_RunNo, 1);
        // Only the lap record keeps the run it ends. Its sectors are counted in the next run.
        EXPECT_EQ(f.Split(2, 1)->m_RunNo, 2); // the marked lap's sectors already count the next run
        EXPECT_EQ(f.Split(3, 0)->m_RunNo, 2);
    }
}

TEST(LapFileStatisticsTest, RunCounterRestartsAtLapOneSoItsBitOpensNoRun)
{
    LapImageBuilder b;
    // The bit on lap 1 would close a run that has not started yet, so it opens no extra run. Both
    // laps stay in run 1.
    b.AddLap(TimedLap(6000, {}, true));
    b.AddLap(TimedLap(6000));
    TLapFile f = Load(b);
    EXPECT_EQ(f.m_Runs, 1);
    EXPECT_EQ(f.Split(2, 0)->m_RunNo, 1);
    EXPECT_EQ(f.m_EndRun[1], 2);
}

TEST(LapFileStatisticsTest, NoRunTableEntryWithoutRuns)
{
    // Every lap record empty: no run opens and nothing is written at run index 0.
    LapImageBuilder b;
    LapSpec empty;
    empty.empty = true;
    b.AddLap(empty);
    b.AddLap(empty);
    TLapFile f = Load(b);
    EXPECT_EQ(f.m_LastLap, 2);
    EXPECT_EQ(f.m_Runs, 0);
    // With no run opened, index 0 of the run tables keeps its zeroed value.
    EXPECT_EQ(f.m_EndRun[0], 0);
    EXPECT_EQ(f.m_StartRun[0], 0);
}

TEST(LapFileStatisticsTest, EqualBestTimesKeepTheEarlierLapBest)
{
    LapImageBuilder b;
    b.AddLap(TimedLap(5000));
    b.AddLap(TimedLap(4900));
    b.AddLap(TimedLap(4900));
    TLapFile f = Load(b);
    f.CalcMinMax();
    // The comparison is strict, so a later tie does not move m_BestLap from lap 2. Every lap with
    // the best time still gets m_Best, so laps 2 and 3 both do.
    EXPECT_EQ(f.m_BestLap, 2);
    EXPECT_EQ(f.m_BestSplitTime[0], 4900);
    EXPECT_EQ(f.m_WorstSplitTime[0], 5000);
    EXPECT_FALSE(f.Split(1, 0)->m_Best);
    EXPECT_TRUE(f.Split(2, 0)->m_Best);
    EXPECT_TRUE(f.Split(3, 0)->m_Best);
    EXPECT_TRUE(f.Split(1, 0)->m_Worst);
    EXPECT_FALSE(f.Split(2, 0)->m_Worst);
}

TEST(LapFileStatisticsTest, RpmAndSpeedStatisticsOverEnabledLaps)
{
    LapImageBuilder b;
    b.Settings().lastLap = 3;
    const uint16_t rpms[3][2] = {{5000, 11000}, {6000, 12000}, {4000, 13000}};
    // Speeds are in tenths: 350 gives 35.0.
    const uint16_t speeds[3][2] = {{300, 900}, {350, 800}, {250, 1000}};
    for (int lap = 0; lap < 3; ++lap) {
        SplitRecordFields r = RecordAtLogStart(uint16_t(5000 + lap));
        r.minRpm = rpms[lap][0];
        r.maxRpm = rpms[lap][1];
        r.minSpeed = speeds[lap][0];
        r.maxSpeed = speeds[lap][1];
        b.OverrideRecord(uint32_t(lap + 1), r);
    }
    TLapFile f = Load(b);
    // Lap 3 holds every extreme but is hidden.
    f.SetEnabled(3, false); // lap 3 holds every extreme but is hidden
    f.CalcMinMax();
    // For minimum RPM, the higher value counts as best (6000 over 5000). For maximum RPM and for
    // both speeds, the higher value also counts as best.
    EXPECT_EQ(f.m_BestMinRPM[0], 6000);
    EXPECT_EQ(f.m_WorstMinRPM[0], 5000);
    EXPECT_EQ(f.m_BestMaxRPM[0], 12000);
    EXPECT_EQ(f.m_WorstMaxRPM[0], 11000);
    EXPECT_DOUBLE_EQ(f.m_BestMinKMH[0], 35.0);
    EXPECT_DOUBLE_EQ(f.m_WorstMinKMH[0], 30.0);
    EXPECT_DOUBLE_EQ(f.m_BestMaxKMH[0], 90.0);
    EXPECT_DOUBLE_EQ(f.m_WorstMaxKMH[0], 80.0);
    // The disabled lap 3 with time 5002 is skipped, so the worst time is lap 2's 5001.
    EXPECT_EQ(f.m_WorstSplitTime[0], 5001);
}

TEST(LapFileStatisticsTest, RollingLapMayStartAtAnySector)
{
    LapImageBuilder b;
    b.SetSplitCount(1);
    // A rolling lap can start at any sector. Lap 1's second sector 3100 plus lap 2's first sector
    // 2900 gives 6000, which beats both whole laps (6100 and 6050).
    b.AddLap(TimedLap(6100, {3000, 3100}));
    b.AddLap(TimedLap(6050, {2900, 3150}));
    TLapFile f = Load(b);
    f.CalcMinMax();
    EXPECT_EQ(f.m_RollingLaptime, 6000);
    // The rolling lap is stored as its starting lap 1 and split 2. Its sectors get the m_Rolling
    // flag.
    EXPECT_EQ(f.m_RollingLapNo, 1);
    EXPECT_EQ(f.m_RollingSplit, 2);
    EXPECT_FALSE(f.Split(1, 1)->m_Rolling);
    EXPECT_TRUE(f.Split(1, 2)->m_Rolling);
    EXPECT_TRUE(f.Split(2, 1)->m_Rolling);
    EXPECT_FALSE(f.Split(2, 2)->m_Rolling);
    // Per-sector bests.
    EXPECT_EQ(f.m_BestSplitTime[1], 2900);
    EXPECT_EQ(f.m_BestSplitTime[2], 3100);
    EXPECT_TRUE(f.Split(2, 1)->m_Best);
    EXPECT_TRUE(f.Split(1, 2)->m_Best);
}

TEST(LapFileStatisticsTest, WithoutSplitsOnlyTheWholeLapHasStatistics)
{
    LapImageBuilder b;
    b.AddLap(TimedLap(5000));
    b.AddLap(TimedLap(4800));
    TLapFile f = Load(b);
    f.CalcMinMax();
    EXPECT_EQ(f.m_RollingLapNo, 0);
    EXPECT_EQ(f.m_BestSplitTime[0], 4800);
    // Index 0 holds the whole lap. Without splits, every sector slot keeps its reset value of
    // 0xFFFF.
    for (int j = 1; j < TLapFile::kStatCount; ++j)
        EXPECT_EQ(f.m_BestSplitTime[j], 0xFFFF) << j;
}

TEST(LapFileStatisticsTest, HidingEveryLapClearsPresenceAndShowingRestoresIt)
{
    LapImageBuilder b;
    // 0x07 turns on all three temperature inputs.
    b.Settings().tempInputs = 0x07;
    b.AddLap(TimedLap(5000));
    b.AddLap(TimedLap(5100));
    TLapFile f = Load(b);
    f.CalcMinMax();
    ASSERT_TRUE(f.m_SpeedEnabled);
    ASSERT_TRUE(f.m_Temp1Enabled && f.m_Temp2Enabled && f.m_Temp3Enabled);
    f.SetEnabled(1, false);
    f.SetEnabled(2, false);
    // With no enabled lap left, the presence flags are cleared, so they depend on the enabled laps
    // and not only on the settings.
    f.CalcMinMax();
    EXPECT_EQ(f.m_BestSplitTime[0], 0xFFFF);
    EXPECT_FALSE(f.m_SpeedEnabled);
    EXPECT_FALSE(f.m_Temp1Enabled || f.m_Temp2Enabled || f.m_Temp3Enabled);
    f.SetEnabled(1, true);
    f.SetEnabled(2, true);
    f.CalcMinMax();
    EXPECT_TRUE(f.m_SpeedEnabled);
    EXPECT_TRUE(f.m_Temp1Enabled && f.m_Temp2Enabled && f.m_Temp3Enabled);
    EXPECT_EQ(f.m_BestSplitTime[0], 5000);
}

TEST(LapFileStatisticsTest, TemperatureInputsSwitchedOffStayAbsent)
{
    LapImageBuilder b;
    // Only bit 1 is set, so only input 2 may show, whatever data the records hold.
    b.Settings().tempInputs = 0x02;
    b.AddLap(TimedLap(5000));
    TLapFile f = Load(b);
    f.CalcMinMax();
    EXPECT_FALSE(f.m_Temp1Enabled);
    EXPECT_TRUE(f.m_Temp2Enabled);
    EXPECT_FALSE(f.m_Temp3Enabled);
}

TEST(LapFileStatisticsTest, CalcMinMaxWithoutLapsOnlyResets)
{
    TLapFile f;
    // This is a default object with no image loaded. The call only sets the reset values.
    f.CalcMinMax();
    EXPECT_EQ(f.m_BestSplitTime[0], 0xFFFF);
    EXPECT_EQ(f.m_WorstMinRPM[0], 0xFFFF);
    EXPECT_FALSE(f.m_SpeedEnabled);
}

TEST(LapFileStatisticsTest, SplitCountAboveEightIsADamagedFile)
{
    struct Case
    {
        uint8_t splitByte;
        uint8_t magnets;
    };
    // Split bytes above 8, and the magnet bit with 0 or 11 magnets, all mark the file as damaged.
    const Case cases[] = {{9, 0}, {200, 0}, {0x80, 0}, {0x80, 11}};
    for (const auto& c : cases) {
        LapImageBuilder b;
        b.Settings().splitCount = c.splitByte;
        b.Settings().magnetCount = c.magnets;
        b.Settings().lastLap = 5;
        TLapFile f = Load(b);
        // A damaged file keeps no laps, reports a load error, and has no lap 1. CalcMinMax after
        // that must still run.
        EXPECT_EQ(f.m_LastLap, 0) << int(c.splitByte);
        EXPECT_FALSE(f.LoadError().isEmpty());
        EXPECT_EQ(f.Lap(1), nullptr);
        f.CalcMinMax();
    }
}

TEST(LapFileStatisticsTest, LastLapIsLimitedToTheRecordArea)
{
    struct Case
    {
        uint8_t splits;
        uint16_t expected;
    };
    // With s splits a lap takes s + 2 records of 2,048; without, its successor's record too.
    const Case cases[] = {{0, 2046}, {1, 681}, {8, 203}};
    for (const auto& c : cases) {
        LapImageBuilder b;
        b.SetSplitCount(c.splits);
        b.Settings().lastLap = 60000;
        TLapFile f = Load(b);
        EXPECT_EQ(f.m_LastLap, c.expected) << int(c.splits);
        // There are splits + 2 entries for each lap, lap 0 included: 3 * 682 with one split.
        EXPECT_EQ(f.m_SplitList.size(), size_t(c.splits + 2) * (c.expected + 1));
        f.CalcMinMax();
    }
}

TEST(LapFileStatisticsTest, SectorMinimumRpmDropsBitFifteen)
{
    LapImageBuilder b;
    b.SetSplitCount(1);
    b.Settings().lastLap = 1;
    // With one split, each lap uses three records. Records 3 and 4 are lap 1's lap record and its
    // first sector.
    b.OverrideRecord(3, RecordAtLogStart(4000)); // lap 1's record (lap 0 owns records 0..2)
    SplitRecordFields sector;
    sector.time = 2000;
    sector.minRpm = 6500;
    // The new-run bit is bit 15 of the minimum-RPM word. On a sector record it is masked off, so
    // the RPM reads 6500 and no run is marked.
    sector.newRun = true; // the bit only means something on a lap record
    b.OverrideRecord(4, sector);
    TLapFile f = Load(b);
    ASSERT_EQ(f.m_LastLap, 1);
    EXPECT_EQ(f.Split(1, 1)->m_MinRPM, 6500);
    EXPECT_FALSE(f.Split(1, 1)->m_NewRun);
}

TEST(LapFileStatisticsTest, AccessorsCheckTheirLapAndSplit)
{
    LapImageBuilder b;
    b.SetSplitCount(1);
    b.AddLap(TimedLap(6123, {3000, 3123}));
    TLapFile f = Load(b);
    EXPECT_EQ(f.GetTimeWord(1, 0), 6123);
    // Times are in hundredths and shown as minutes:seconds:hundredths. 6123 is 61.23 s, which
    // shows as 1:01:23, and sector 2's 3123 shows as 0:31:23.
    EXPECT_EQ(f.GetTime(1, 0), QStringLiteral("1:01:23"));
    EXPECT_EQ(f.GetTime(1, 2), QStringLiteral("0:31:23"));
    EXPECT_TRUE(f.GetEnabled(1));
    struct Bad
    {
        uint16_t lap;
        uint8_t split;
    };
    // The index ranges run from lap 1 to m_LastLap and from split 0 to the split count + 1.
    // Anything outside these ranges returns 0xFFFF and an empty string.
    const Bad bad[] = {{0, 0}, {2, 0}, {1, 3}, {65535, 255}};
    for (const auto& x : bad) {
        EXPECT_EQ(f.GetTimeWord(x.lap, x.split), 0xFFFF);
        EXPECT_EQ(f.GetTime(x.lap, x.split), QString());
    }
    EXPECT_FALSE(f.GetEnabled(0));
    EXPECT_FALSE(f.GetEnabled(2));
    // SetEnabled ignores laps outside the range and leaves lap 1 unchanged.
    f.SetEnabled(0, false);
    f.SetEnabled(2, false);
    EXPECT_TRUE(f.GetEnabled(1));
    f.SetEnabled(1, false);
    EXPECT_FALSE(f.GetEnabled(1));
}

TEST(LapFileStatisticsTest, LapLogWindowOfTheLapRecord)
{
    LapImageBuilder b;
    b.SetLogFormat(LapImageBuilder::LogFormat::Older);
    // In the older log format, each sample takes 12 bytes. Lap 1 is 2.00 s, so its window is 20
    // samples, or 240 bytes, from 67,584.
    b.AddLap(TimedLap(200)); // 20 samples, 2.00 s: a full window
    // Lap 2's log ends at 480, after its 20 samples. Its 1.00 s time limits the window to 10
    // samples, which makes it start 120 bytes before that end.
    b.AddLap(TimedLap(100)); // 20 samples but 1.00 s: the window is cut to 10 samples
    TLapFile f = Load(b);
    const TSplitData* lap1 = f.Split(1, 0);
    EXPECT_EQ(lap1->m_LogStart, 67584);
    EXPECT_EQ(lap1->m_LogEnd, 67584 + 240);
    const TSplitData* lap2 = f.Split(2, 0);
    EXPECT_EQ(lap2->m_LogEnd, 67584 + 480);
    EXPECT_EQ(lap2->m_LogStart, 67584 + 480 - 120);

    // A lap whose log ends before it starts is disabled.
    LapImageBuilder back;
    back.Settings().lastLap = 1;
    SplitRecordFields r = RecordAtLogStart(3000);
    // Page 100 puts the log end at 100 * 528 = 52,800, which lies before the 67,584 log area
    // start. The lap is disabled and its window is set to 0.
    r.page = 100;
    back.OverrideRecord(1, r);
    TLapFile g = Load(back);
    EXPECT_FALSE(g.Split(1, 0)->m_Enabled);
    EXPECT_EQ(g.Split(1, 0)->m_LogStart, 0);
    EXPECT_EQ(g.Split(1, 0)->m_LogEnd, 0);
}
