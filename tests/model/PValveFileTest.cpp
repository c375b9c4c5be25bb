// Tests of the power-valve file: 10-bit values in blocks, calibration branches, percent.
#include "model/companion/PValveFile.h"
#include "support/CompanionBuilders.h"

#include <QTemporaryDir>
#include <cmath>
#include <gtest/gtest.h>

namespace {

// A fresh spline filled by EnterPValveCalibration; evaluating this copy gives the values LoadBytes
// is expected to store.
SmoothingSpline Calibration()
{
    SmoothingSpline fit;
    EnterPValveCalibration(fit);
    return fit;
}

// Steps of 3 from 514 give 129 samples ending at 514 + 3*128 = 898, which becomes m_Max. The
// minimum equals the rest reading 514 and the maximum is above 525, so x is raw - 514.
TEST(PValveFile, ValvesOpeningUpwardsUseTheDistanceFromTheRestReading)
{
    // Raw values 514..900: x = raw - 514, so raw 514 reads 70.
    std::vector<uint16_t> raw;
    for (int v = 514; v <= 900; v += 3)
        raw.push_back(uint16_t(v));
    SmoothingSpline fit;
    fit.AddPoint(0, 1000); // whatever the fitter held before is replaced
    TPValveFile file;
    // The empty fourth field leaves the header count equal to the number of raw values. The second
    // LoadBytes argument is the number of laps to read.
    ASSERT_TRUE(file.LoadBytes(PValveFileBuilder().AddLap({5, 2000, raw, std::nullopt}).Build(), 1, fit));
    const SmoothingSpline calibration = Calibration();
    const TPValveLapRecording* lap = file.Lap(1);
    ASSERT_NE(lap, nullptr);
    EXPECT_EQ(lap->m_LapNo, 5);
    EXPECT_EQ(lap->m_LapTime, 2000);
    ASSERT_EQ(lap->m_NumSamples, raw.size());
    EXPECT_EQ(lap->m_DecodedSamples, raw.size());
    // m_SampleWord is ten entries longer than the sample count; the extra tail stays zero.
    EXPECT_EQ(lap->m_SampleWord.size(), raw.size() + 10);
    EXPECT_EQ(lap->m_Min, 514);
    EXPECT_EQ(lap->m_Max, 898);
    for (size_t i = 0; i < raw.size(); ++i) {
        EXPECT_EQ(lap->m_SampleWord[i], raw[i]) << i;
        EXPECT_NEAR(lap->m_SampleReal[i], calibration.Evaluate(raw[i] - 514.0), 1e-9) << i;
    }
    EXPECT_NEAR(lap->m_SampleReal[0], 70.0, 1e-9);
    // Raw 520 is the third sample (514, 517, 520).
    EXPECT_NEAR(lap->m_SampleReal[2], 30.0, 1e-9); // raw 520: x = 6
    EXPECT_NEAR(lap->m_MaxPer, 70.0, 1e-9);
    // Percent: the lowest calibrated value is 100 %, the highest 0 %.
    EXPECT_NEAR(lap->m_SampleRealPer[0], 0.0, 1e-9);
    const size_t last = raw.size() - 1;
    EXPECT_NEAR(lap->m_SampleRealPer[last], 100.0, 1e-9);
    // The last sample is at 100 %, so it holds the lowest calibrated value, and m_MinPer stores
    // that value itself rather than a percent.
    EXPECT_NEAR(lap->m_MinPer, lap->m_SampleReal[last], 1e-12);
}

// Worked case: for {520, 400, 526} the maximum exceeds 525 and the minimum 400 lies below 514, so
// x = raw - 400 and raw 520 is evaluated at 120. Readings that stay within 505..525 get no
// calibration.
TEST(PValveFile, CalibrationBranchesByTheRawRange)
{
    const SmoothingSpline calibration = Calibration();
    struct Case
    {
        std::vector<uint16_t> raw;
        int (*x)(int raw); // the x the fit is evaluated at; nullptr: not calibrated
    } cases[] = {
        {{600, 540, 530}, [](int r) { return r - 514; }}, // max > 525, min above 514
        {{520, 400, 526}, [](int r) { return r - 400; }}, // max > 525, min below 514
        {{300, 450, 504}, [](int r) { return 514 - r; }}, // min < 505, max below 514
        {{300, 450, 520}, [](int r) { return 520 - r; }}, // min < 505, max 514..525
        {{505, 525, 514, 510}, nullptr}, // rest band only
    };
    for (const Case& c : cases) {
        SmoothingSpline fit;
        TPValveFile file;
        ASSERT_TRUE(file.LoadBytes(PValveFileBuilder().AddLap({1, 100, c.raw, std::nullopt}).Build(), 1, fit));
        const TPValveLapRecording* lap = file.Lap(1);
        for (size_t i = 0; i < c.raw.size(); ++i) {
            const double expected = c.x ? calibration.Evaluate(c.x(c.raw[i])) : 0.0;
            EXPECT_NEAR(lap->m_SampleReal[i], expected, 1e-9) << c.raw[i];
            if (!c.x) {
                EXPECT_EQ(lap->m_SampleRealPer[i], 0.0);
                // The uncalibrated percent must be +0.0, not -0.0.
                EXPECT_FALSE(std::signbit(lap->m_SampleRealPer[i]));
            }
        }
    }
}

// 0xFC01 masked to its low ten bits (0x3FF) is lap 1. Entry 0 exists but is empty, a lap with no
// values gets no padded words, and an index past the lap count gives nullptr.
TEST(PValveFile, LapsCountFromOneAndHeaderFieldsAreMasked)
{
    PValveFileBuilder builder;
    builder.AddLap({0xFC01, 100, {600, 601}, std::nullopt}); // only bits 9..0 are the lap number
    builder.AddLap({2, 200, {}, std::nullopt});
    builder.AddLap({3, 300, {700, 710, 720, 730, 740, 750, 760, 770, 780}, std::nullopt});
    SmoothingSpline fit;
    TPValveFile file;
    ASSERT_TRUE(file.LoadBytes(builder.Build(), 3, fit));
    EXPECT_EQ(file.NumLaps(), 3);
    ASSERT_NE(file.Lap(0), nullptr);
    EXPECT_EQ(file.Lap(0)->m_NumSamples, 0); // entry 0 stays empty
    EXPECT_EQ(file.Lap(1)->m_LapNo, 1);
    EXPECT_EQ(file.Lap(2)->m_NumSamples, 0);
    EXPECT_TRUE(file.Lap(2)->m_SampleWord.empty());
    EXPECT_EQ(file.Lap(3)->m_SampleWord[8], 780);
    EXPECT_EQ(file.Lap(4), nullptr);
}

// m_NumSamples keeps the header's 40, while m_DecodedSamples and m_Max see only the five values
// present (800 is the fifth). Entries 5 through 49, that is 40 plus the ten padding entries, stay
// zero.
TEST(PValveFile, SamplesCountedButNotInTheFileStayZero)
{
    std::vector<uint16_t> raw = {600, 650, 700, 750, 800, 850, 900, 950};
    QByteArray bytes = PValveFileBuilder().AddLap({1, 100, raw, uint16_t(40)}).Build();
    // The header counts 40 values; the file ends after the fifth value's bytes.
    bytes.truncate(26404 + 5 + 2);
    SmoothingSpline fit;
    TPValveFile file;
    ASSERT_TRUE(file.LoadBytes(bytes, 1, fit));
    const TPValveLapRecording* lap = file.Lap(1);
    EXPECT_EQ(lap->m_NumSamples, 40);
    EXPECT_EQ(lap->m_DecodedSamples, 5);
    EXPECT_EQ(lap->m_Max, 800);
    for (size_t i = 5; i < 50; ++i) {
        EXPECT_EQ(lap->m_SampleWord[i], 0);
        EXPECT_EQ(lap->m_SampleReal[i], 0.0);
        EXPECT_EQ(lap->m_SampleRealPer[i], 0.0);
    }
}

// A missing file fails with a message and leaves no laps, so even Lap(1) is nullptr.
TEST(PValveFile, MissingFileIsAnError)
{
    QTemporaryDir dir;
    SmoothingSpline fit;
    TPValveFile file;
    QString error;
    EXPECT_FALSE(file.LoadFile(dir.filePath("none.pwv"), 3, fit, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(file.NumLaps(), 0);
    EXPECT_EQ(file.Lap(1), nullptr);
}

} // namespace
