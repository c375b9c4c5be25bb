// Decoding of companion sensor files written byte by byte in the test, without the file builders:
// page addresses, g-force sample places and signs, power-valve and infrared 10-bit groups, lambda bytes.
#include "model/companion/GfcFile.h"
#include "model/companion/InfraredFile.h"
#include "model/companion/LambdaFile.h"
#include "model/companion/PValveFile.h"
#include "model/numeric/Fft.h"
#include "model/numeric/SmoothingSpline.h"

#include <gtest/gtest.h>
#include <initializer_list>

namespace {

QByteArray Zeros(int size)
{
    return QByteArray(size, '\0');
}

void Put(QByteArray& bytes, int offset, std::initializer_list<int> values)
{
    for (int v : values)
        bytes[offset++] = char(uint8_t(v));
}

TEST(CompanionHandBytes, GfcSamplesLieInBlocksAcrossPages)
{
    QByteArray file = Zeros(20000);
    // Lap 0: mode 3, lap 0, 43.21 s, 81 samples, first sample at address 270 (page 1, offset 6:
    // bytes 01, 6 << 4, 0).
    Put(file, 0, {3, 0, 0x00, 0x00, 0xE1, 0x10, 0x2C, 0x03, 0x51, 0x00, 0xC7, 0x01, 0xCC, 0x01, 0x01, 0x60, 0x00});
    Put(file, 16652, {0x01, 0x00, 0x00}); // sample 1: X count 1 reads -1/340 g
    Put(file, 16704, {0xFF, 0x0F, 0x00}); // sample 17, one block on: X count -1 reads +1/340 g
    Put(file, 16916, {0x00, 0x10, 0x00}); // sample 81, past the next page's header: Y count 1
    Fft fft;
    TGfcFile gfc;
    ASSERT_TRUE(gfc.LoadBytes(file, fft, 1));
    const TGfcLapRecording* lap = gfc.Lap(0);
    ASSERT_NE(lap, nullptr);
    EXPECT_EQ(lap->m_Mode, 3);
    EXPECT_EQ(lap->m_LapTime, 4321);
    EXPECT_EQ(lap->m_LapLength, 812);
    EXPECT_EQ(lap->m_StartSpeed, 455);
    EXPECT_EQ(lap->m_EndSpeed, 460);
    EXPECT_EQ(lap->m_StartAddr, 270u);
    ASSERT_EQ(lap->m_NumSamples, 81);
    ASSERT_EQ(lap->m_SampleX.size(), 91u);
    EXPECT_TRUE(lap->m_validDataInLap);
    EXPECT_DOUBLE_EQ(lap->m_SampleX[1], -1.0 / 340);
    EXPECT_DOUBLE_EQ(lap->m_SampleY[1], 0.0);
    EXPECT_DOUBLE_EQ(lap->m_SampleX[17], 1.0 / 340);
    EXPECT_DOUBLE_EQ(lap->m_SampleY[81], -1.0 / 340);
    EXPECT_DOUBLE_EQ(lap->m_SampleX[81], 0.0);
    for (int i : {0, 2, 16, 18, 80})
        EXPECT_DOUBLE_EQ(lap->m_SampleX[size_t(i)], 0.0) << i;
}

TEST(CompanionHandBytes, PValveValuesStartInTheirGroup)
{
    QByteArray file = Zeros(27000);
    // Lap 1: 4 samples, lap 1, 12.34 s, from 26,404 (page 100, offset 4) to 26,408 (offset 8).
    Put(file, 12, {4, 0, 1, 0, 0xD2, 0x04, 100, 0x40, 0x00, 100, 0x80, 0x00});
    // The block's first group, high bit first: 514, 600, 700, 800.
    Put(file, 26404, {0x80, 0xA5, 0x8A, 0xF3, 0x20});
    SmoothingSpline fit;
    TPValveFile pwv;
    ASSERT_TRUE(pwv.LoadBytes(file, 1, fit));
    const TPValveLapRecording* lap = pwv.Lap(1);
    ASSERT_NE(lap, nullptr);
    EXPECT_EQ(lap->m_LapTime, 1234);
    ASSERT_EQ(lap->m_NumSamples, 4);
    const uint16_t raw[] = {514, 600, 700, 800};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(lap->m_SampleWord[size_t(i)], raw[i]) << i;
    EXPECT_EQ(lap->m_Min, 514);
    EXPECT_EQ(lap->m_Max, 800);
    EXPECT_NEAR(lap->m_SampleReal[0], 70.0, 1e-6); // x = raw - 514 = 0
    EXPECT_NEAR(lap->m_SampleRealPer[0], 0.0, 1e-6); // the highest calibrated value is 0 %
}

TEST(CompanionHandBytes, LambdaBytesSixToFortyThreeOfEachBlock)
{
    QByteArray file = Zeros(27000);
    // Lap 1: 2 samples (three values are read), from 26,400 (page 100) to 26,444.
    Put(file, 12, {2, 0, 1, 0, 0x10, 0x27, 100, 0x00, 0x00, 100, 0xC0, 0x02});
    Put(file, 26400, {1, 2, 3, 4, 5, 6, 98, 100, 150});
    TLambdaFile lmd;
    ASSERT_TRUE(lmd.LoadBytes(file, 1));
    const TLambdaLapRecording* lap = lmd.Lap(1);
    ASSERT_NE(lap, nullptr);
    EXPECT_DOUBLE_EQ(lap->m_SampleReal[0], 0.98);
    EXPECT_DOUBLE_EQ(lap->m_SampleReal[1], 1.0);
    EXPECT_DOUBLE_EQ(lap->m_SampleReal[2], 1.5);
    EXPECT_DOUBLE_EQ(lap->m_Min, 0.98);
    EXPECT_DOUBLE_EQ(lap->m_Max, 1.5);
}

TEST(CompanionHandBytes, InfraredGroupOrderModesAndBoxSerial)
{
    QByteArray file = Zeros(27000);
    // Lap 1: 500 samples stated but 10.00 s allow 101; from 26,400 (page 100) to 26,412.
    Put(file, 12, {0xF4, 0x01, 1, 0, 0xE8, 0x03, 100, 0x00, 0x00, 100, 0xC0, 0x00});
    Put(file, 26404, {0xFF}); // every channel in mode 3 (degrees)
    // Groups at block bytes 6 and 11, each channel 2, 1, 4, 3: 456, 100, 200, 300.
    Put(file, 26406, {0x72, 0x06, 0x43, 0x21, 0x2C});
    Put(file, 26411, {0x72, 0x06, 0x43, 0x21, 0x2C});
    struct Case
    {
        uint16_t serial;
        double factor;
    };
    for (const Case c : {Case{105, 1.0}, Case{106, 2.0}}) {
        SCOPED_TRACE(c.serial);
        TInfraredFile ifr;
        ASSERT_TRUE(ifr.LoadBytes(file, 1, c.serial));
        const TInfraredLapRecording* lap = ifr.Lap(1);
        ASSERT_NE(lap, nullptr);
        EXPECT_EQ(lap->m_NumSamples, 101);
        EXPECT_EQ(lap->m_Mode1, 3);
        EXPECT_EQ(lap->m_SampleWord1[0], 100);
        EXPECT_EQ(lap->m_SampleWord2[0], 456);
        EXPECT_EQ(lap->m_SampleWord3[0], 300);
        EXPECT_EQ(lap->m_SampleWord4[0], 200);
        EXPECT_EQ(lap->m_SampleWord2[1], 456);
        EXPECT_DOUBLE_EQ(lap->m_SampleReal2[0], 45.6 * c.factor);
        EXPECT_DOUBLE_EQ(lap->m_SampleReal1[0], 10.0 * c.factor);
        EXPECT_DOUBLE_EQ(lap->m_SampleReal3[0], 30.0 * c.factor);
        EXPECT_DOUBLE_EQ(lap->m_SampleReal4[0], 20.0 * c.factor);
    }
}

} // namespace
