// Tests that a companion file whose lap headers claim far more samples than it holds costs memory in proportion to its size.
#include "model/companion/GfcFile.h"
#include "model/companion/InfraredFile.h"
#include "model/companion/LambdaFile.h"
#include "model/companion/PValveFile.h"
#include "support/CompanionBuilders.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace {

// Every lap header of these files claims the largest count and a data range from the first
// sample byte to the end of the file, overlapping the one real lap. Without a bound each of
// them would take arrays for 65,535 samples: gigabytes for a file of some kilobytes.
constexpr size_t kBytesPerFileByte = 100; // what the decoded laps may take per byte of the file

void PutWord(QByteArray& image, qsizetype at, uint16_t value)
{
    image[at] = char(value & 0xFF);
    image[at + 1] = char(value >> 8);
}

// The two sizes each format is tried with: as built, and padded with 0xFF bytes (which
// decode as samples) so that the laps could each claim a large part of the file.
std::vector<QByteArray> Sizes(const QByteArray& built)
{
    QByteArray padded = built;
    padded.append(QByteArray(300000, char(0xFF)));
    return {built, padded};
}

// Lap headers `first`..`last` of a power-valve, lambda or infrared file: count 65,535,
// lap time 65,534, data from `start` to the last byte of the file.
QByteArray ClaimEverything(QByteArray image, uint32_t first, uint32_t last, uint32_t start)
{
    for (uint32_t lap = first; lap <= last; ++lap) {
        const qsizetype at = qsizetype(lap) * 12;
        PutWord(image, at, 0xFFFF);
        PutWord(image, at + 2, uint16_t(lap));
        PutWord(image, at + 4, 0xFFFE);
        image.replace(at + 6, 3, EncodeCompanionAddress(start));
        image.replace(at + 9, 3, EncodeCompanionAddress(uint32_t(image.size() - 1)));
    }
    return image;
}

template <typename T>
size_t Bytes(const std::vector<T>& v)
{
    return v.size() * sizeof(T);
}

TEST(CompanionMemoryBound, GForceLapsClaimingTheWholeFile)
{
    std::vector<uint16_t> x, y;
    for (int i = 1; i <= 100; ++i) {
        x.push_back(uint16_t(i));
        y.push_back(uint16_t(0x1000 - i));
    }
    GfcLapSpec real;
    real.lapTime = 1234;
    real.xCounts = x;
    real.yCounts = y;
    for (QByteArray image : Sizes(GfcFileBuilder().AddLap(real).Build())) {
        const uint16_t numLaps = 512; // every header below the sample area
        for (uint16_t lap = 1; lap < numLaps; ++lap) {
            const qsizetype at = qsizetype(lap) * 32;
            PutWord(image, at + 2, lap);
            PutWord(image, at + 4, 1000);
            PutWord(image, at + 8, 0xFFFF);
            image.replace(at + 14, 3, EncodeCompanionAddress(0));
            image.replace(at + 17, 3, EncodeCompanionAddress(uint32_t(image.size())));
        }
        Fft fft;
        TGfcFile file;
        ASSERT_TRUE(file.LoadBytes(image, fft, numLaps));
        size_t total = 0;
        for (int lap = 0; lap < numLaps; ++lap) {
            const TGfcLapRecording* r = file.Lap(lap);
            ASSERT_NE(r, nullptr);
            total += Bytes(r->m_SampleX) + Bytes(r->m_SampleY) + Bytes(r->m_SampleFiltX) + Bytes(r->m_SampleFiltY);
            ASSERT_EQ(r->m_SampleX.size(), size_t(r->m_NumSamples) + 10) << lap;
            ASSERT_EQ(r->m_SampleFiltY.size(), size_t(r->m_NumSamples) + 10) << lap;
        }
        EXPECT_LE(total, kBytesPerFileByte * size_t(image.size())) << image.size();
        // The real lap is read whole and right.
        const TGfcLapRecording* r = file.Lap(0);
        ASSERT_EQ(r->m_NumSamples, 100);
        EXPECT_TRUE(r->m_validDataInLap);
        for (int i : {1, 17, 81, 100}) {
            EXPECT_NEAR(r->m_SampleX[size_t(i)], -i / 340.0, 1e-12) << i;
            EXPECT_NEAR(r->m_SampleY[size_t(i)], i / 340.0, 1e-12) << i;
        }
        // The first overlapping lap ends six samples past the end of the file: the samples
        // it holds, then a run of zeros that marks it invalid, as its full count would.
        // (In the padded file it holds all 65,535 it claims, and they are valid.)
        const TGfcLapRecording* first = file.Lap(1);
        const uint32_t inFile = GfcSamplesInFile(0, size_t(image.size()));
        EXPECT_EQ(first->m_NumSamples, std::min<uint32_t>(inFile + 6, 65535));
        EXPECT_EQ(first->m_validDataInLap, inFile + 6 > 65535);
    }
}

TEST(CompanionMemoryBound, GForceSamplesInFileIsTheLastSampleBeginningInside)
{
    for (uint32_t start : {0u, 270u, 1000u}) {
        for (size_t size : {size_t(0), size_t(16384), size_t(16900), size_t(40000), size_t(2228225)}) {
            const uint32_t n = GfcSamplesInFile(start, size);
            if (n > 0) {
                EXPECT_LT(GfcSampleOffset(start, n), size) << start << " " << size;
            }
            if (n < 65535) {
                EXPECT_GE(GfcSampleOffset(start, n + 1), size) << start << " " << size;
            }
        }
    }
}

TEST(CompanionMemoryBound, PowerValveLapsClaimingTheWholeFile)
{
    std::vector<uint16_t> raw;
    for (int i = 0; i < 50; ++i)
        raw.push_back(uint16_t(514 + i * 7));
    const QByteArray built = PValveFileBuilder().AddLap({1, 3000, raw, std::nullopt}).Build();
    for (const QByteArray& sized : Sizes(built)) {
        const uint16_t numLaps = 2199; // every header below the sample data
        const QByteArray image = ClaimEverything(sized, 2, numLaps, 26400);
        SmoothingSpline fit;
        TPValveFile file;
        ASSERT_TRUE(file.LoadBytes(image, numLaps, fit));
        size_t total = 0;
        for (int lap = 1; lap <= numLaps; ++lap) {
            const TPValveLapRecording* r = file.Lap(lap);
            total += Bytes(r->m_SampleWord) + Bytes(r->m_SampleReal) + Bytes(r->m_SampleRealPer);
            ASSERT_TRUE(r->m_SampleWord.empty() || r->m_SampleWord.size() == size_t(r->m_NumSamples) + 10) << lap;
        }
        EXPECT_LE(total, kBytesPerFileByte * size_t(image.size())) << image.size();
        const TPValveLapRecording* r = file.Lap(1);
        ASSERT_EQ(r->m_DecodedSamples, raw.size());
        for (size_t i = 0; i < raw.size(); ++i)
            EXPECT_EQ(r->m_SampleWord[i], raw[i]) << i;
        // An overlapping lap decodes what the file holds from its start on.
        EXPECT_GE(file.Lap(2)->m_DecodedSamples, raw.size());
        EXPECT_EQ(file.Lap(2)->m_SampleWord[0], raw[0]);
    }
}

TEST(CompanionMemoryBound, LambdaLapsClaimingTheWholeFile)
{
    std::vector<uint8_t> bytes;
    for (int i = 0; i < 60; ++i)
        bytes.push_back(uint8_t(80 + i));
    const QByteArray built = LambdaFileBuilder().AddLap({1, 3000, bytes, uint16_t(59)}).Build();
    for (const QByteArray& sized : Sizes(built)) {
        const uint16_t numLaps = 2199;
        const QByteArray image = ClaimEverything(sized, 2, numLaps, 26400);
        TLambdaFile file;
        ASSERT_TRUE(file.LoadBytes(image, numLaps));
        size_t total = 0;
        for (int lap = 1; lap <= numLaps; ++lap) {
            const TLambdaLapRecording* r = file.Lap(lap);
            total += Bytes(r->m_SampleReal);
            ASSERT_TRUE(r->m_SampleReal.empty() || r->m_SampleReal.size() == size_t(r->m_NumSamples) + 10) << lap;
        }
        EXPECT_LE(total, kBytesPerFileByte * size_t(image.size())) << image.size();
        const TLambdaLapRecording* r = file.Lap(1);
        ASSERT_EQ(r->m_NumSamples, 59);
        for (size_t i = 0; i < bytes.size(); ++i)
            EXPECT_DOUBLE_EQ(r->m_SampleReal[i], bytes[i] / 100.0) << i;
        EXPECT_DOUBLE_EQ(file.Lap(2)->m_SampleReal[59], bytes[59] / 100.0);
    }
}

TEST(CompanionMemoryBound, InfraredLapsClaimingTheWholeFile)
{
    InfraredLapSpec real;
    real.lapNo = 1;
    real.lapTime = 3000;
    for (int i = 0; i < 30; ++i) {
        real.ch1.push_back(uint16_t(100 + i));
        real.ch2.push_back(uint16_t(200 + i));
        real.ch3.push_back(uint16_t(300 + i));
        real.ch4.push_back(uint16_t(400 + i));
    }
    const QByteArray built = InfraredFileBuilder().AddLap(real).Build();
    for (const QByteArray& sized : Sizes(built)) {
        const uint16_t numLaps = 2199;
        const QByteArray image = ClaimEverything(sized, 2, numLaps, 26400);
        TInfraredFile file;
        ASSERT_TRUE(file.LoadBytes(image, numLaps, 0));
        size_t total = 0;
        for (int lap = 1; lap <= numLaps; ++lap) {
            const TInfraredLapRecording* r = file.Lap(lap);
            total +=
                Bytes(r->m_SampleWord1) + Bytes(r->m_SampleWord2) + Bytes(r->m_SampleWord3) + Bytes(r->m_SampleWord4);
            for (int c = 1; c <= 4; ++c) {
                total += Bytes(r->SampleReal(c));
                ASSERT_TRUE(r->SampleReal(c).empty() || r->SampleReal(c).size() == size_t(r->m_NumSamples) + 10) << lap;
            }
        }
        EXPECT_LE(total, kBytesPerFileByte * size_t(image.size())) << image.size();
        const TInfraredLapRecording* r = file.Lap(1);
        ASSERT_EQ(r->m_NumSamples, 30);
        for (size_t i = 0; i < 30; ++i) {
            EXPECT_EQ(r->m_SampleWord1[i], real.ch1[i]) << i;
            EXPECT_EQ(r->m_SampleWord4[i], real.ch4[i]) << i;
        }
        EXPECT_EQ(file.Lap(2)->m_SampleWord3[0], real.ch3[0]);
    }
}

} // namespace
