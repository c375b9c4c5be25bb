// Golden bytes that anchor the companion-file builders to the documented record layouts.
#include "support/CompanionBuilders.h"

#include <gtest/gtest.h>

namespace {

QByteArray Hex(const char* text)
{
    return QByteArray::fromHex(text);
}

TEST(CompanionBuilders, GoldenBytesOfSamplesAddressesAndGroups)
{
    // X = -1/340 g is the count 1, X = +1/340 g the count 0xFFF.
    EXPECT_EQ(GfcCountFromG(-1.0 / 340.0), 1);
    EXPECT_EQ(GfcCountFromG(1.0 / 340.0), 0xFFF);
    EXPECT_EQ(EncodeGfcSample(1, 0), Hex("010000"));
    EXPECT_EQ(EncodeGfcSample(0xFFF, 0), Hex("ff0f00"));
    EXPECT_EQ(EncodeGfcSample(0x123, 0xABC), Hex("23c1ab"));
    // Address 270 is page 1, offset 6.
    EXPECT_EQ(EncodeCompanionAddress(270), Hex("016000"));
    EXPECT_EQ(EncodeCompanionAddress(26400), Hex("640000")); // page 100, offset 0
    EXPECT_EQ(EncodeCompanionAddress(4095 * 264 + 263), Hex("ff7f10"));
    // Four 10-bit values, high bit first.
    EXPECT_EQ(Pack10(1, 2, 3, 4),
              Hex("004020"
                  "0c04"));
    EXPECT_EQ(Pack10(0x3FF, 0, 0, 0x3FF), Hex("ffc00003ff"));
}

TEST(CompanionBuilders, GfcSamplesOfALapStartingAtPageOneOffsetSix)
{
    GfcLapSpec lap;
    lap.lapNo = 0;
    lap.lapTime = 5000;
    for (uint16_t i = 1; i <= 100; ++i) {
        lap.xCounts.push_back(i);
        lap.yCounts.push_back(0);
    }
    lap.startAddr = 270;
    const QByteArray image = GfcFileBuilder().AddLap(lap).Build();
    // Header: bytes 14..16 hold the start address, 8..9 the count.
    EXPECT_EQ(image.mid(14, 3), Hex("016000"));
    EXPECT_EQ(image.mid(8, 2), Hex("6400"));
    // Sample 1 at 16,384 + 264 + 4, sample 17 one block later, sample 81 after the next page header.
    EXPECT_EQ(image.mid(16652, 3), Hex("010000"));
    EXPECT_EQ(image.mid(16704, 3), Hex("110000"));
    EXPECT_EQ(image.mid(16916, 3), Hex("510000"));
    EXPECT_EQ(image.mid(16912, 4), Hex("ffffffff")); // that page header is left alone
}

TEST(CompanionBuilders, SensorHeadersAndBlocks)
{
    const QByteArray lmd = LambdaFileBuilder().AddLap({7, 6543, {98, 100}, std::nullopt}).Build();
    // Lap 1's header at 12: count 2, lap 7, time 6543, start 26,400 (page 100), end one block on.
    EXPECT_EQ(lmd.mid(12, 12),
              Hex("0200"
                  "0700"
                  "8f19"
                  "640000"
                  "64c002"));
    EXPECT_EQ(lmd.mid(26400 + 6, 2), Hex("6264"));

    InfraredLapSpec ir;
    ir.lapNo = 1;
    ir.lapTime = 1000;
    ir.mode1 = 1;
    ir.mode2 = 2;
    ir.mode3 = 3;
    ir.mode4 = 0;
    ir.ch1 = {2};
    ir.ch2 = {1};
    ir.ch3 = {4};
    ir.ch4 = {3};
    const QByteArray ifr = InfraredFileBuilder().AddLap(ir).Build();
    EXPECT_EQ(uint8_t(ifr[26400 + 4]), 0x78); // modes 1, 3, 2, 4 in bit pairs from the top
    EXPECT_EQ(ifr.mid(26400 + 6, 5), Pack10(1, 2, 3, 4)); // channel 2, 1, 4, 3

    const QByteArray pwv = PValveFileBuilder().AddLap({3, 100, {514, 600, 700, 800, 900}, std::nullopt}).Build();
    EXPECT_EQ(pwv.mid(26400, 4), Hex("ffffffff"));
    EXPECT_EQ(pwv.mid(26404, 5), Pack10(514, 600, 700, 800));
    // Start: first byte of the first value; end: first byte of the fifth (group 2, value 0).
    EXPECT_EQ(pwv.mid(12 + 6, 3), EncodeCompanionAddress(26404));
    EXPECT_EQ(pwv.mid(12 + 9, 3), EncodeCompanionAddress(26409));
}

} // namespace
