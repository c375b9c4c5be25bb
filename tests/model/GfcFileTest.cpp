// Tests of the g-force file: header, sample addresses and values, validity, low-pass, errors.
#include "model/companion/GfcFile.h"
#include "model/companion/GfcFilter.h"
#include "support/CompanionBuilders.h"

#include <QDir>
#include <QTemporaryDir>
#include <cmath>
#include <gtest/gtest.h>

namespace {

GfcLapSpec Lap(uint16_t lapNo, const std::vector<uint16_t>& x, const std::vector<uint16_t>& y)
{
    // Every lap gets lap time 4321, which several tests read back.
    GfcLapSpec lap;
    lap.lapNo = lapNo;
    lap.lapTime = 4321;
    lap.xCounts = x;
    lap.yCounts = y;
    return lap;
}

TEST(GfcFile, SampleCountsBecomeAccelerations)
{
    // Counts 1..0x7FF decode to -count/340 g, counts 0x801..0xFFF decode to (0x1000 - count)/340
    // g, and both 0 and 0x800 decode to 0. For example, 340 gives -1.0 and 0x1000 - 340 gives
    // +1.0.
    struct Case
    {
        uint16_t count;
        double g;
    } cases[] = {
        {0x001, -1.0 / 340}, {0xFFF, 1.0 / 340}, {0x7FF, -2047.0 / 340}, {0x801, 2047.0 / 340}, {0x800, 0.0},
        {0x000, 0.0},        {340, -1.0},        {0x1000 - 340, 1.0},
    };
    for (const Case& c : cases) {
        const double g = GfcCountToG(c.count);
        EXPECT_NEAR(g, c.g, 1e-12) << c.count;
        // A zero result must not carry a sign bit; a negated 0.0 would fail this check.
        if (c.g == 0.0) {
            EXPECT_FALSE(std::signbit(g)) << "no -0 for count " << c.count;
        }
    }
}

TEST(GfcFile, DecodesHeaderAndSamplesAtTheirPageAddresses)
{
    GfcLapSpec lap = Lap(0, {}, {});
    lap.mode = 3;
    lap.lapLength = 812;
    lap.startSpeed = 455;
    lap.endSpeed = 460;
    lap.startAddr = 270; // page 1, offset 6
    for (int i = 1; i <= 100; ++i) {
        lap.xCounts.push_back(uint16_t(i));
        lap.yCounts.push_back(uint16_t(0x1000 - i));
    }
    GfcLapSpec second = Lap(1, {5, 6, 7}, {0, 0, 1});
    const QByteArray bytes = GfcFileBuilder().AddLap(lap).AddLap(second).Build();
    Fft fft;
    TGfcFile file;
    ASSERT_TRUE(file.LoadBytes(bytes, fft, 2));
    EXPECT_EQ(file.NumLaps(), 2);
    EXPECT_EQ(file.GetSize(), bytes.size());
    const TGfcLapRecording* r = file.Lap(0);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->m_Mode, 3);
    EXPECT_EQ(r->m_LapNo, 0);
    EXPECT_EQ(r->m_LapTime, 4321);
    EXPECT_EQ(r->m_LapLength, 812);
    EXPECT_EQ(r->m_StartSpeed, 455);
    EXPECT_EQ(r->m_EndSpeed, 460);
    EXPECT_EQ(r->m_NumSamples, 100);
    EXPECT_EQ(r->m_StartAddr, 270u);
    // The sample arrays are 1-based with element 0 set to 0, and are sized NumSamples + 10: 100
    // samples give 110 entries.
    ASSERT_EQ(r->m_SampleX.size(), 110u);
    EXPECT_EQ(r->m_SampleX[0], 0.0);
    for (int i : {1, 16, 17, 80, 81, 100}) {
        EXPECT_NEAR(r->m_SampleX[size_t(i)], -i / 340.0, 1e-12) << i;
        EXPECT_NEAR(r->m_SampleY[size_t(i)], i / 340.0, 1e-12) << i;
    }
    EXPECT_TRUE(r->m_validDataInLap);
    // The second lap follows in the next free block.
    const TGfcLapRecording* r2 = file.Lap(1);
    ASSERT_NE(r2, nullptr);
    // In the second lap, X count 7 gives -7/340 and Y count 1 gives -1/340.
    EXPECT_NEAR(r2->m_SampleX[3], -7 / 340.0, 1e-12);
    EXPECT_NEAR(r2->m_SampleY[3], -1 / 340.0, 1e-12);
    // Laps count from 0.
    EXPECT_EQ(file.Lap(2), nullptr);
    EXPECT_EQ(file.Lap(-1), nullptr);
}

TEST(GfcFile, FilteredChannelsAreTheLowPassOfTheSamples)
{
    // 300 samples fit one zero-padded window, while 1500 needs a loop window and a last window.
    for (int n : {300, 1500}) {
        std::vector<uint16_t> x, y;
        for (int i = 0; i < n; ++i) {
            // The ±0.2 swing alternates every sample, so it is fast noise on top of the slow sine.
            x.push_back(GfcCountFromG(std::sin(i * 0.01) + ((i % 2) ? 0.2 : -0.2)));
            y.push_back(GfcCountFromG(0.5));
        }
        Fft fft;
        TGfcFile file;
        ASSERT_TRUE(file.LoadBytes(GfcFileBuilder().AddLap(Lap(0, x, y)).Build(), fft, 1));
        const TGfcLapRecording* r = file.Lap(0);
        std::vector<double> expected(size_t(n) + 10, 0.0);
        Fft other;
        // A separate Fft is used because GfcLowPass resizes whatever Fft it is given.
        GfcLowPass(r->m_SampleX, n, expected, other);
        for (int j = 0; j <= n; ++j)
            ASSERT_NEAR(r->m_SampleFiltX[size_t(j)], expected[size_t(j)], 1e-12) << n << " " << j;
        // Short laps are filtered too, not left at 0.
        EXPECT_NEAR(r->m_SampleFiltY[size_t(n / 2)], 0.5, 0.05) << n;
    }
}

TEST(GfcFile, TrailingZeroSamplesMarkTheLapInvalid)
{
    struct Case
    {
        int trailingZeros;
        bool valid;
    } cases[] = {{0, true}, {5, true}, {6, false}, {30, false}};
    for (const Case& c : cases) {
        std::vector<uint16_t> x(40, 17), y(40, 0xFF0);
        for (int i = 0; i < c.trailingZeros; ++i) {
            // Both 0 and 0x800 decode to 0 g, so they count alike as zero samples.
            x[x.size() - 1 - size_t(i)] = (i % 2) ? 0x800 : 0; // both read as 0
            y[y.size() - 1 - size_t(i)] = 0;
        }
        // A zero X with a non-zero Y in the middle does not count.
        x[10] = 0;
        Fft fft;
        TGfcFile file;
        ASSERT_TRUE(file.LoadBytes(GfcFileBuilder().AddLap(Lap(0, x, y)).Build(), fft, 1));
        const TGfcLapRecording* r = file.Lap(0);
        EXPECT_EQ(r->m_validDataInLap, c.valid) << c.trailingZeros;
        EXPECT_EQ(r->m_NumSamples, 40);
        double sum = 0;
        for (size_t i = 1; i <= 40; ++i)
            sum += std::fabs(r->m_SampleX[i]) + std::fabs(r->m_SampleY[i]) + std::fabs(r->m_SampleFiltX[i])
                + std::fabs(r->m_SampleFiltY[i]);
        // An invalid lap keeps its sample count of 40 but has every raw and filtered value at
        // indexes 1..40 zeroed. A valid lap has non-zero values there.
        EXPECT_EQ(sum == 0.0, !c.valid) << c.trailingZeros;
    }
}

TEST(GfcFile, EmptyLapsHaveNoSamples)
{
    // A lap number of 0xFFFF, or a lap time of 0xFFFF, marks a lap as empty.
    GfcLapSpec noNumber = Lap(0xFFFF, {1, 2, 3}, {1, 2, 3});
    GfcLapSpec noTime = Lap(1, {1, 2, 3}, {1, 2, 3});
    noTime.lapTime = 0xFFFF;
    Fft fft;
    TGfcFile file;
    // Lap 2 has no header at all (0xFF bytes): empty as well.
    ASSERT_TRUE(file.LoadBytes(GfcFileBuilder().AddLap(noNumber).AddLap(noTime).Build(), fft, 3));
    for (int lap = 0; lap < 3; ++lap) {
        EXPECT_EQ(file.Lap(lap)->m_NumSamples, 0) << lap;
        EXPECT_TRUE(file.Lap(lap)->m_SampleX.empty()) << lap;
    }
}

TEST(GfcFile, MissingEmptyAndFolderAreClearErrors)
{
    QTemporaryDir dir;
    const QString empty = dir.filePath("empty.gfc");
    ASSERT_TRUE(WriteCompanionFile(empty, QByteArray()));
    Fft fft;
    // Each file is first loaded with one lap, to show that a failed LoadFile clears the earlier
    // content, size and file name.
    for (const QString& name : {dir.filePath("missing.gfc"), empty, dir.path(), QString()}) {
        TGfcFile file;
        ASSERT_TRUE(file.LoadBytes(GfcFileBuilder().AddLap(Lap(0, {1}, {1})).Build(), fft, 1));
        QString error;
        EXPECT_FALSE(file.LoadFile(name, fft, 5, &error)) << name.toStdString();
        EXPECT_FALSE(error.isEmpty());
        EXPECT_EQ(file.NumLaps(), 0); // cleaned, nothing decoded
        EXPECT_EQ(file.GetSize(), 0);
        EXPECT_EQ(file.Lap(0), nullptr);
        EXPECT_TRUE(file.FileName().isEmpty());
    }
}

TEST(GfcFile, ReadsAtMostTheLargestImageAndLoadsAgainCleanly)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("RUN.GFC");
    QByteArray big = GfcFileBuilder().AddLap(Lap(0, {9, 9}, {9, 9})).Build();
    // The file is padded to 1000 bytes past the cap, and the load reads only 2228225 bytes.
    big.append(QByteArray(2228225 + 1000 - big.size(), char(0x11)));
    ASSERT_TRUE(WriteCompanionFile(path, big));
    Fft fft;
    TGfcFile file;
    ASSERT_TRUE(file.LoadFile(path, fft, 1));
    EXPECT_EQ(file.GetSize(), 2228225);
    EXPECT_EQ(file.FileName(), path);
    EXPECT_NEAR(file.Lap(0)->m_SampleX[2], -9 / 340.0, 1e-12);

    const QString small = dir.filePath("small.gfc");
    ASSERT_TRUE(WriteCompanionFile(small, QByteArray(5, char(0))));
    ASSERT_TRUE(file.LoadFile(small, fft, 2));
    EXPECT_EQ(file.GetSize(), 5);
    EXPECT_EQ(file.NumLaps(), 2);
    EXPECT_EQ(file.Lap(1)->m_NumSamples, 0); // header bytes past the end read 0: lap 0, time 0, no samples
}

TEST(GfcFile, SetFromAndClear)
{
    Fft fft;
    TGfcFile file;
    GfcLapSpec lap = Lap(0, {4, 5}, {6, 7});
    lap.lapLength = 900;
    ASSERT_TRUE(file.LoadBytes(GfcFileBuilder().AddLap(lap).Build(), fft, 1));
    TGfcLapRecording copy;
    copy.SetFrom(*file.Lap(0));
    EXPECT_EQ(copy.m_LapLength, 900);
    EXPECT_EQ(copy.m_LapTime, 4321);
    EXPECT_EQ(copy.m_SampleY, file.Lap(0)->m_SampleY);
    EXPECT_TRUE(copy.m_validDataInLap);
    copy.Clear();
    EXPECT_EQ(copy.m_NumSamples, 0);
    EXPECT_EQ(copy.m_LapLength, 0);
    // Clear resets the length, samples and sample count, but keeps the lap time.
    EXPECT_EQ(copy.m_LapTime, 4321); // the time stays
    EXPECT_TRUE(copy.m_SampleX.empty());
}

} // namespace
