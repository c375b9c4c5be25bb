// Tests of the lambda file: byte samples in blocks, one value beyond the count, empty laps.
#include "model/companion/LambdaFile.h"
#include "support/CompanionBuilders.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Two laps are written; the second holds 90 bytes over three blocks with a count of 89, so loading
// checks the block walk, the byte-over-100 scaling and that one value past the count is still
// decoded.
TEST(LambdaFile, BytesAreLambdaTimesHundredAcrossBlocks)
{
    std::vector<uint8_t> bytes;
    for (int i = 0; i < 90; ++i) // three blocks of 38 samples
        bytes.push_back(uint8_t(80 + i % 40));
    // Overriding the first byte gives index 0 its own value, 0.98, while 80 still appears at
    // indices 40 and 80, so the minimum stays 0.80 and the maximum is 80 + 39 = 119, or 1.19.
    bytes[0] = 98;
    LambdaLapSpec lap{4, 3000, bytes, uint16_t(89)}; // the 90th byte is the one read beyond the count
    QTemporaryDir dir;
    const QString path = dir.filePath("run.LMD");
    ASSERT_TRUE(WriteCompanionFile(path, LambdaFileBuilder().AddLap({1, 1, {}, std::nullopt}).AddLap(lap).Build()));
    TLambdaFile file;
    ASSERT_TRUE(file.LoadFile(path, 2));
    const TLambdaLapRecording* r = file.Lap(2);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->m_LapNo, 4);
    EXPECT_EQ(r->m_NumSamples, 89);
    // The sample array is expected to hold ten entries more than the count: 89 + 10 = 99, as 2 +
    // 10 = 12 in the empty-range test.
    ASSERT_EQ(r->m_SampleReal.size(), 99u);
    EXPECT_DOUBLE_EQ(r->m_SampleReal[0], 0.98);
    for (size_t i = 1; i < 90; ++i)
        EXPECT_DOUBLE_EQ(r->m_SampleReal[i], bytes[i] / 100.0) << i;
    EXPECT_EQ(r->m_DecodedSamples, 90);
    EXPECT_EQ(r->m_SampleReal[90], 0.0);
    EXPECT_DOUBLE_EQ(r->m_Min, 0.80);
    EXPECT_DOUBLE_EQ(r->m_Max, 1.19);
    EXPECT_EQ(file.Lap(1)->m_NumSamples, 0);
    // Index 0 is also expected to give a lap record, one with no samples.
    EXPECT_EQ(file.Lap(0)->m_NumSamples, 0);
}

// With 76 bytes and a count of 75, the value at index 75 ends the second block exactly and must
// still be decoded.
TEST(LambdaFile, ALapFillingItsLastBlockExactlyKeepsItsLastValue)
{
    std::vector<uint8_t> bytes(76); // exactly two full blocks of 38 samples
    for (size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = uint8_t(70 + i % 50);
    TLambdaFile file;
    ASSERT_TRUE(file.LoadBytes(LambdaFileBuilder().AddLap({1, 100, bytes, uint16_t(75)}).Build(), 1));
    const TLambdaLapRecording* r = file.Lap(1);
    ASSERT_NE(r, nullptr);
    ASSERT_EQ(r->m_DecodedSamples, 76);
    EXPECT_DOUBLE_EQ(r->m_SampleReal[75], bytes[75] / 100.0);
}

TEST(LambdaFile, LapWithoutDataRangeKeepsZeros)
{
    QByteArray image = LambdaFileBuilder().AddLap({1, 100, {50, 60}, std::nullopt}).Build();
    // End address := start address.
    image.replace(12 + 9, 3, image.mid(12 + 6, 3));
    TLambdaFile file;
    ASSERT_TRUE(file.LoadBytes(image, 1));
    const TLambdaLapRecording* r = file.Lap(1);
    // The count comes from the lap header, so it stays 2 although the empty range decodes nothing.
    EXPECT_EQ(r->m_NumSamples, 2);
    EXPECT_EQ(r->m_SampleReal.size(), 12u);
    EXPECT_EQ(r->m_SampleReal[0], 0.0);
    EXPECT_EQ(r->m_DecodedSamples, 0);
}

TEST(LambdaFile, ATruncatedFileDecodesWhatItHolds)
{
    QByteArray image = LambdaFileBuilder().AddLap({1, 100, std::vector<uint8_t>(30, 100), std::nullopt}).Build();
    // The image is cut so that only ten of the lap's thirty bytes of value 100 remain, each
    // decoding to 1.0.
    image.truncate(26400 + 6 + 10);
    TLambdaFile file;
    ASSERT_TRUE(file.LoadBytes(image, 1));
    const TLambdaLapRecording* r = file.Lap(1);
    EXPECT_EQ(r->m_DecodedSamples, 10);
    EXPECT_EQ(r->m_SampleReal[9], 1.0);
    EXPECT_EQ(r->m_SampleReal[10], 0.0);
    // GetSize is expected to equal the truncated image length.
    EXPECT_EQ(file.GetSize(), 26416);
}

} // namespace
