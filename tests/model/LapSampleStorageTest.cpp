// Tests of the laps' shared sample storage: same samples as a lap decoded alone, copies and moves that
// outlive the file, writes that stay inside one lap, and windows cut short by the image end.
#include "model/lapfile/LapFile.h"
#include "model/lapfile/LapRecording.h"
#include "support/LapImageBuilder.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// Lap i has 40 + 23i samples, so every lap has a different length. Laps 4 and 8 (i = 3, 7) start a
// new run.
QByteArray Image(LapImageBuilder::LogFormat format, uint32_t size, uint16_t model, int laps)
{
    LapImageBuilder b(size);
    b.SetLogFormat(format);
    b.SetModel(model);
    for (int i = 0; i < laps; ++i) {
        LapSpec lap = LapImageBuilder::MakeLap(40 + 23 * i, 400.0 + 10 * i, 1000, 1, i);
        lap.newRun = i % 4 == 3;
        b.AddLap(lap);
    }
    return b.Build();
}

ByteView ViewOf(const QByteArray& bytes)
{
    return ByteView(reinterpret_cast<const uint8_t*>(bytes.constData()), size_t(bytes.size()));
}

// Decodes one lap into its own recording with the file's decode context. This is the reference
// that the file's shared-storage laps must match.
TLapRecording DecodeAlone(const TLapFile& f, const ByteView& image, int lap)
{
    TLapRecording rec;
    rec.LoadLapRecording(f.DecodeContext(), image, uint16_t(lap));
    return rec;
}

// Every array the decoder fills (position, floating gear and gear are finished by the file).
template <typename F>
void ForEachDecodedArray(const TLapRecording& a, const TLapRecording& b, F&& check)
{
    check("Laptime", a.m_Laptime.ToVector() == b.m_Laptime.ToVector());
    check("LapNo", a.m_LapNo.ToVector() == b.m_LapNo.ToVector());
    check("RPM", a.m_RPM.ToVector() == b.m_RPM.ToVector());
    check("Speed", a.m_Speed.ToVector() == b.m_Speed.ToVector());
    check("Temp1", a.m_Temp1.ToVector() == b.m_Temp1.ToVector());
    check("Temp2", a.m_Temp2.ToVector() == b.m_Temp2.ToVector());
    check("Temp3", a.m_Temp3.ToVector() == b.m_Temp3.ToVector());
    check("Temp4", a.m_Temp4.ToVector() == b.m_Temp4.ToVector());
    check("Temp5", a.m_Temp5.ToVector() == b.m_Temp5.ToVector());
    check("Temp6", a.m_Temp6.ToVector() == b.m_Temp6.ToVector());
    check("Temp7", a.m_Temp7.ToVector() == b.m_Temp7.ToVector());
    check("TempEnv", a.m_TempEnv.ToVector() == b.m_TempEnv.ToVector());
    check("PValve", a.m_PValve.ToVector() == b.m_PValve.ToVector());
    check("Slip", a.m_Slip.ToVector() == b.m_Slip.ToVector());
    check("AccBrake", a.m_AccBrake.ToVector() == b.m_AccBrake.ToVector());
    check("Tire", a.m_Tire.ToVector() == b.m_Tire.ToVector());
    check("Engine", a.m_Engine.ToVector() == b.m_Engine.ToVector());
    check("TempInput", a.m_TempInput.ToVector() == b.m_TempInput.ToVector());
    check("Battery", a.m_Battery.ToVector() == b.m_Battery.ToVector());
    check("Brake", a.m_Brake.ToVector() == b.m_Brake.ToVector());
    // Only the sizes of the gear arrays are compared, since the file completes their contents.
    check("GearData size", a.m_GearData.size() == b.m_GearData.size());
    check("Gear size", a.m_Gear.size() == b.m_Gear.size());
}

} // namespace

TEST(LapSampleStorage, LapsOfAFileHoldTheSamplesOfTheLapDecodedAlone)
{
    struct Case
    {
        const char* name;
        LapImageBuilder::LogFormat format;
        uint32_t size;
        uint16_t model;
    };
    const Case cases[] = {
        {"newer, huge, 528-byte pages", LapImageBuilder::LogFormat::Newer, LapImageBuilder::kHugeImage, 5388},
        {"newer, medium, 264-byte pages", LapImageBuilder::LogFormat::Newer, LapImageBuilder::kMediumImage, 4815},
        {"older, medium, 264-byte pages", LapImageBuilder::LogFormat::Older, LapImageBuilder::kMediumImage, 4937},
        {"older, large, 528-byte pages", LapImageBuilder::LogFormat::Older, LapImageBuilder::kLargeImage, 5261},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray bytes = Image(c.format, c.size, c.model, 9);
        TLapFile f;
        ASSERT_TRUE(f.LoadImage(bytes));
        ASSERT_EQ(f.m_LastLap, 9);
        // The view is built over the file's own image.
        const ByteView image = ViewOf(f.Image());
        for (int lap = 1; lap <= f.m_LastLap; ++lap) {
            SCOPED_TRACE(lap);
            const TLapRecording& inFile = *f.Lap(lap);
            const TLapRecording alone = DecodeAlone(f, image, lap);
            // At least two samples, so each compared array has content beyond sample 0.
            ASSERT_GT(inFile.m_SpeedCount, 1);
            EXPECT_EQ(inFile.m_SpeedCount, alone.m_SpeedCount);
            EXPECT_EQ(inFile.m_Lap_LogStart, alone.m_Lap_LogStart);
            EXPECT_EQ(inFile.m_Lap_LogEnd, alone.m_Lap_LogEnd);
            EXPECT_EQ(inFile.m_AvgRPM, alone.m_AvgRPM);
            ForEachDecodedArray(inFile, alone, [](const char* array, bool same) { EXPECT_TRUE(same) << array; });
            // Positions are compared only for laps with wheel pulses. For laps without them the
            // file fills in positions at a metre a sample.
            if (f.Split(lap, 0)->m_Wheel > 0) {
                EXPECT_EQ(inFile.m_Position.ToVector(), alone.m_Position.ToVector());
            }
        }
    }
}

TEST(LapSampleStorage, CopiesAndMovesOutliveTheFileAndCopiesAreIndependent)
{
    auto f = std::make_unique<TLapFile>();
    ASSERT_TRUE(f->LoadImage(Image(LapImageBuilder::LogFormat::Newer, LapImageBuilder::kMediumImage, 4815, 5)));
    const std::vector<uint16_t> speed3 = f->Lap(3)->m_Speed.ToVector();
    const std::vector<uint8_t> gear4 = f->Lap(4)->m_Gear.ToVector();
    ASSERT_FALSE(speed3.empty());

    TLapRecording copy = *f->Lap(3);
    // m_LapList is indexed by lap number, so element 4 is lap 4, whose gears were saved in gear4.
    TLapRecording moved = std::move(f->m_LapList[4]);
    // Writing to the copy must not reach the file's lap 3.
    copy.m_Speed[0] = uint16_t(speed3[0] + 1);
    EXPECT_EQ(f->Lap(3)->m_Speed.ToVector(), speed3) << "writing a copy changed the file's lap";

    // Reloading and then destroying the file must leave the copy and the moved lap with their own
    // samples.
    f->LoadImage(Image(LapImageBuilder::LogFormat::Older, LapImageBuilder::kSmallImage, 4815, 2));
    f.reset();
    copy.m_Speed[0] = speed3[0];
    EXPECT_EQ(copy.m_Speed.ToVector(), speed3);
    EXPECT_EQ(moved.m_Gear.ToVector(), gear4);
}

TEST(LapSampleStorage, WritingOneLapsArraysLeavesItsNeighboursAlone)
{
    const QByteArray bytes = Image(LapImageBuilder::LogFormat::Newer, LapImageBuilder::kMediumImage, 4815, 3);
    using Before = std::vector<uint16_t>;
    struct Case
    {
        const char* name;
        // Captureless lambdas convert to these function pointers, so each case needs no
        // std::function.
        void (*write)(TSampleArray<uint16_t>&, size_t n);
        Before (*expected)(const Before& before);
    };
    const Case cases[] = {
        {"fill in place", [](TSampleArray<uint16_t>& a, size_t n) { a.assign(n, 0xFFFF); },
         [](const Before& before) { return Before(before.size(), 0xFFFF); }},
        {"write one entry", [](TSampleArray<uint16_t>& a, size_t n) { a[n - 1] = 4321; },
         [](const Before& before) {
             Before v = before;
             v.back() = 4321;
             return v;
         }},
        {"grow", [](TSampleArray<uint16_t>& a, size_t n) { a.resize(n + 3); },
         [](const Before& before) {
             Before v = before;
             v.resize(v.size() + 3);
             return v;
         }},
        {"shrink", [](TSampleArray<uint16_t>& a, size_t) { a.resize(2); },
         [](const Before& before) { return Before(before.begin(), before.begin() + 2); }},
        {"assign a vector",
         [](TSampleArray<uint16_t>& a, size_t) {
             a = Before{7, 8, 9};
         },
         [](const Before&) {
             return Before{7, 8, 9};
         }},
        {"clear", [](TSampleArray<uint16_t>& a, size_t) { a.clear(); }, [](const Before&) { return Before{}; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TLapFile f;
        ASSERT_TRUE(f.LoadImage(bytes));
        const Before rpm1 = f.Lap(1)->m_RPM.ToVector();
        const Before rpm3 = f.Lap(3)->m_RPM.ToVector();
        const Before speed2 = f.Lap(2)->m_Speed.ToVector();
        TLapRecording& lap2 = *f.Lap(2);
        const Before before = lap2.m_RPM.ToVector();
        ASSERT_GT(before.size(), 3u);
        c.write(lap2.m_RPM, before.size());
        // Compares the sample array directly with a std::vector.
        EXPECT_TRUE(lap2.m_RPM == c.expected(before));
        // Growing or writing lap 2's RPM must not spill into lap 1, lap 3, or lap 2's other
        // arrays.
        EXPECT_EQ(f.Lap(1)->m_RPM.ToVector(), rpm1);
        EXPECT_EQ(f.Lap(3)->m_RPM.ToVector(), rpm3);
        EXPECT_EQ(lap2.m_Speed.ToVector(), speed2);
    }
}

TEST(LapSampleStorage, AWindowCutByTheImageEndKeepsTheSamplesBeforeTheCut)
{
    TLapFile f;
    ASSERT_TRUE(f.LoadImage(Image(LapImageBuilder::LogFormat::Newer, LapImageBuilder::kMediumImage, 4815, 3)));
    const QByteArray whole = f.Image();
    const TLapRecording full = DecodeAlone(f, ViewOf(whole), 3);
    ASSERT_GT(full.m_SpeedCount, 20);
    const uint32_t b = full.m_Lap_LogStart;
    // Sample i >= 1 lies in frames of one 12-byte record and nine 6-byte records after the 18-byte header.
    auto recordEnd = [b](uint32_t i) {
        const uint32_t slot = (i - 1) % 10;
        const uint32_t at = b + 18 + (i - 1) / 10 * 66 + (slot == 0 ? 0 : 12 + (slot - 1) * 6);
        return at + (slot == 0 ? 12 : 6);
    };
    const uint32_t e = full.m_Lap_LogEnd;
    // Cuts run from 40 bytes before the log end to 13 past it, in steps of 3.
    for (uint32_t cut = e - 40; cut <= e + 13; cut += 3) {
        SCOPED_TRACE(cut);
        const QByteArray cutImage = whole.left(qsizetype(cut));
        const TLapRecording got = DecodeAlone(f, ViewOf(cutImage), 3);
        ASSERT_GE(got.m_SpeedCount, 1);
        ASSERT_LE(got.m_SpeedCount, full.m_SpeedCount);
        // The decoded window never reaches past the cut.
        EXPECT_LE(got.m_Lap_LogEnd, cut);
        // Only samples whose whole record lies before the cut must match the full decode.
        for (uint32_t i = 1; i < got.m_SpeedCount && recordEnd(i) <= cut; ++i) {
            EXPECT_EQ(got.m_Laptime[i], full.m_Laptime[i]) << i;
            EXPECT_EQ(got.m_RPM[i], full.m_RPM[i]) << i;
            EXPECT_EQ(got.m_Speed[i], full.m_Speed[i]) << i;
            EXPECT_EQ(got.m_Position[i], full.m_Position[i]) << i;
            EXPECT_EQ(got.m_Temp1[i], full.m_Temp1[i]) << i;
            EXPECT_EQ(got.m_Battery[i], full.m_Battery[i]) << i;
        }
        // The arrays may be longer than m_SpeedCount. Entries past the last decoded sample keep
        // their zero fill.
        for (uint32_t i = got.m_SpeedCount; i < got.m_RPM.size(); ++i)
            EXPECT_EQ(got.m_RPM[i], 0) << "entries past the decoded samples stay 0";
    }
}
