// Tests of the infrared file: channel order, modes, serial-number scale, sample cap, averages.
#include "model/companion/InfraredFile.h"
#include "support/CompanionBuilders.h"

#include <gtest/gtest.h>

namespace {

// Builds a lap numbered 1 with a lap time of 6000 and the four channels moved in; modes and any
// sample count come from what InfraredLapSpec gives by default unless a test sets them.
InfraredLapSpec Lap(std::vector<uint16_t> ch1, std::vector<uint16_t> ch2, std::vector<uint16_t> ch3,
                    std::vector<uint16_t> ch4)
{
    InfraredLapSpec lap;
    lap.lapNo = 1;
    lap.lapTime = 6000;
    lap.ch1 = std::move(ch1);
    lap.ch2 = std::move(ch2);
    lap.ch3 = std::move(ch3);
    lap.ch4 = std::move(ch4);
    return lap;
}

TEST(InfraredFile, ChannelsComeInTheirPackingOrderAndModesByChannel)
{
    // Channel 1 runs from 100 to 300, so the percent mode maps 100, 200, 300 to 0, 50, 100: (200 -
    // 100) / (300 - 100) * 100 = 50. Channel 2 is the same range turned round, channel 3 reads in
    // tenths (456 gives 45.6) and channel 4, switched off, reads 0.
    InfraredLapSpec lap = Lap({100, 200, 300}, {11, 12, 13}, {456, 457, 458}, {1, 1, 1});
    lap.mode1 = 1; // percent of the range
    lap.mode2 = 2; // 100 minus that
    lap.mode3 = 3; // degrees
    lap.mode4 = 0; // off
    TInfraredFile file;
    ASSERT_TRUE(file.LoadBytes(InfraredFileBuilder().AddLap(lap).Build(), 1, 105));
    const TInfraredLapRecording* r = file.Lap(1);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->m_Mode1, 1);
    EXPECT_EQ(r->m_Mode2, 2);
    EXPECT_EQ(r->m_Mode3, 3);
    EXPECT_EQ(r->m_Mode4, 0);
    EXPECT_EQ(r->m_Mode, 0x78);
    EXPECT_EQ(r->m_NumSamples, 3);
    EXPECT_EQ(r->m_SampleWord1[1], 200);
    EXPECT_EQ(r->m_SampleWord2[2], 13);
    EXPECT_EQ(r->m_SampleWord3[0], 456);
    EXPECT_EQ(r->m_SampleWord4[0], 1);
    EXPECT_EQ(r->m_Min1, 100);
    EXPECT_EQ(r->m_Max1, 300);
    EXPECT_DOUBLE_EQ(r->m_Avg1, 200.0);
    EXPECT_DOUBLE_EQ(r->m_Avg3, 457.0);
    const double expected1[] = {0, 50, 100};
    const double expected2[] = {100, 50, 0};
    for (size_t j = 0; j < 3; ++j) {
        EXPECT_NEAR(r->m_SampleReal1[j], expected1[j], 1e-12);
        EXPECT_NEAR(r->m_SampleReal2[j], expected2[j], 1e-12);
        EXPECT_EQ(r->m_SampleReal4[j], 0.0);
    }
    EXPECT_NEAR(r->m_SampleReal3[0], 45.6, 1e-12);
}

TEST(InfraredFile, ModeThreeIsDoubledFromSerial106On)
{
    struct Case
    {
        uint16_t serial;
        double value;
    } cases[] = {{0, 45.6}, {105, 45.6}, {106, 91.2}, {255, 91.2}};
    for (const Case& c : cases) {
        TInfraredFile file;
        ASSERT_TRUE(file.LoadBytes(InfraredFileBuilder().AddLap(Lap({456}, {456}, {456}, {456})).Build(), 1, c.serial));
        for (int ch = 1; ch <= 4; ++ch)
            EXPECT_NEAR(file.Lap(1)->SampleReal(ch)[0], c.value, 1e-12) << c.serial << " channel " << ch;
    }
}

TEST(InfraredFile, TheLapTimeCapsTheSampleCount)
{
    std::vector<uint16_t> v(120, 500);
    InfraredLapSpec lap = Lap(v, v, v, v);
    // 120 samples are stored, but the lap time lets only 101 through; the sample vectors hold that
    // count plus 10 entries (111).
    lap.lapTime = 1000; // at most 101 samples
    lap.numSamples = 120;
    TInfraredFile file;
    ASSERT_TRUE(file.LoadBytes(InfraredFileBuilder().AddLap(lap).Build(), 1, 0));
    const TInfraredLapRecording* r = file.Lap(1);
    EXPECT_EQ(r->m_NumSamples, 101);
    EXPECT_EQ(r->m_SampleWord1.size(), 111u);
    EXPECT_EQ(r->m_DecodedSamples, 102); // one group beyond the count is read
}

TEST(InfraredFile, EqualValuesGetScaleOneAndPercentZero)
{
    // Every value in channels 1 and 2 is 321, so the range is zero; with the scale taken as 1, the
    // percent is (321 - 321) * 1 = 0 and the reversed mode gives 100.
    InfraredLapSpec lap = Lap({321, 321, 321}, {321, 321, 321}, {0, 0, 0}, {0, 0, 0});
    lap.mode1 = 1;
    lap.mode2 = 2;
    TInfraredFile file;
    ASSERT_TRUE(file.LoadBytes(InfraredFileBuilder().AddLap(lap).Build(), 1, 0));
    const TInfraredLapRecording* r = file.Lap(1);
    for (size_t j = 0; j < 3; ++j) {
        EXPECT_EQ(r->m_SampleReal1[j], 0.0);
        EXPECT_EQ(r->m_SampleReal2[j], 100.0);
    }
}

TEST(InfraredFile, EmptyLapsAndLapsWithoutData)
{
    // Lap 1 has the number 1023 and lap 2 the lap time 0xFFFF; both are expected to come out with
    // no samples and empty vectors.
    InfraredLapSpec noNumber = Lap({1}, {1}, {1}, {1});
    noNumber.lapNo = 1023;
    InfraredLapSpec noTime = Lap({1}, {1}, {1}, {1});
    noTime.lapTime = 0xFFFF;
    InfraredLapSpec noRange = Lap({7, 8}, {7, 8}, {7, 8}, {7, 8});
    QByteArray image = InfraredFileBuilder().AddLap(noNumber).AddLap(noTime).AddLap(noRange).Build();
    // Each lap header is 12 bytes long at 12 * lap, with a 3-byte start address at +6 and a 3-byte
    // end address at +9; copying the start over the end leaves lap 3 an empty range.
    image.replace(3 * 12 + 9, 3, image.mid(3 * 12 + 6, 3)); // lap 3: end = start
    TInfraredFile file;
    ASSERT_TRUE(file.LoadBytes(image, 3, 0));
    EXPECT_EQ(file.Lap(1)->m_NumSamples, 0);
    EXPECT_TRUE(file.Lap(1)->m_SampleReal1.empty());
    EXPECT_EQ(file.Lap(2)->m_NumSamples, 0);
    const TInfraredLapRecording* r = file.Lap(3);
    // The vectors still hold the count plus 10 entries, all zero, and no group is decoded.
    EXPECT_EQ(r->m_NumSamples, 2); // keeps its count, with zero samples
    EXPECT_EQ(r->m_SampleReal1.size(), 12u);
    EXPECT_EQ(r->m_SampleReal1[0], 0.0);
    EXPECT_EQ(r->m_Avg1, 0.0);
    EXPECT_EQ(r->m_DecodedSamples, 0);
}

TEST(InfraredFile, NoGroupsInRangeGiveZeroAveragesAndUnscaledZeros)
{
    InfraredLapSpec lap = Lap({7, 8}, {7, 8}, {7, 8}, {7, 8});
    // The reversed percent mode would give a nonzero value from a zero sample if it were scaled,
    // so a 0 here shows that nothing is scaled when no group is decoded.
    lap.mode1 = 2;
    QByteArray image = InfraredFileBuilder().AddLap(lap).Build();
    // End address 2 bytes after the start: the range holds no group start.
    image.replace(12 + 9, 3, EncodeCompanionAddress(26402));
    TInfraredFile file;
    ASSERT_TRUE(file.LoadBytes(image, 1, 0));
    const TInfraredLapRecording* r = file.Lap(1);
    EXPECT_EQ(r->m_DecodedSamples, 0);
    EXPECT_EQ(r->m_Avg1, 0.0);
    EXPECT_EQ(r->m_SampleReal1[0], 0.0); // not 100 - (0 - min) * scale
}

} // namespace
