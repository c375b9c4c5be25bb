// The g-force low-pass, run as transforms of real input and laps side by side, against the same filter written
// plainly: each window through the complex transform of 1,024 points, elements 39..983 cleared, the real part kept.
#include "model/companion/GfcFile.h"
#include "model/companion/GfcFilter.h"
#include "model/lapfile/LapFile.h"
#include "model/numeric/Fft.h"

#include <QDir>
#include <QString>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

namespace {

// One window of the plain filter: s[k+1 .. k+1023] (indexes above n read 0) through the complex transform.
void PlainWindow(const std::vector<double>& s, int n, int k, Fft& fft)
{
    fft.Clear();
    for (int e = 0; e <= 1022 && k + 1 + e <= n; ++e)
        fft.SetReal(e, s[size_t(k + 1 + e)]);
    fft.Transform();
    for (int e = 39; e <= 983; ++e) {
        fft.SetReal(e, 0.0);
        fft.SetImag(e, 0.0);
    }
    fft.InverseTransform();
}

void PlainWrite(std::vector<double>& f, int k, int from, int to, const Fft& fft)
{
    for (int j = std::max(from, k + 1); j <= to; ++j)
        f[size_t(j)] = fft.Real(j - k - 1);
}

// The whole series by the plain filter, with the same windows as the program's.
std::vector<double> PlainLowPass(const std::vector<double>& s, int n)
{
    Fft fft(1024);
    std::vector<double> f(s.size(), 0.0);
    if (n <= 0)
        return f;
    if (n <= 1024) {
        PlainWindow(s, n, 0, fft);
        PlainWrite(f, 0, 1, n - 1, fft);
        return f;
    }
    int k = 0;
    for (; k + 1024 < n; k += 512) {
        PlainWindow(s, n, k, fft);
        if (k == 0)
            PlainWrite(f, 0, 1, 512, fft);
        PlainWrite(f, k, k + 512, k + 1023, fft);
    }
    PlainWindow(s, n, n - 1024, fft);
    PlainWrite(f, n - 1024, std::max(k, n - 1023), n - 1, fft);
    return f;
}

void ExpectWithin(const std::vector<double>& actual, const std::vector<double>& expected, int n, const char* what)
{
    ASSERT_GE(actual.size(), size_t(n) + 1) << what;
    for (int j = 0; j <= n; ++j)
        ASSERT_NEAR(actual[size_t(j)], expected[size_t(j)], 1e-9) << what << " index " << j << " of " << n;
}

TEST(GfcLowPassReference, EveryLapOfTheExampleGForceFilesFiltersAsThePlainTransform)
{
    const QDir dir(QStringLiteral(TRELVIK_SOURCE_DIR "/examples"));
    for (const QString base : {"DriverA", "DriverB", "DriverA_Large", "DriverB_Large"}) {
        SCOPED_TRACE(base.toStdString());
        TLapFile lapFile;
        ASSERT_TRUE(lapFile.LoadFile(dir.filePath(base + ".lap")));
        Fft fft(256);
        TGfcFile gfc;
        ASSERT_TRUE(gfc.LoadFile(dir.filePath(base + ".gfc"), fft, uint16_t(lapFile.m_LastLap + 1)));
        EXPECT_EQ(fft.NumPoints(), 1024); // left as a filtered file leaves the main window's transform
        int filtered = 0;
        for (int l = 0; l <= lapFile.m_LastLap; ++l) {
            const TGfcLapRecording* lap = gfc.Lap(l);
            ASSERT_NE(lap, nullptr);
            const int n = lap->m_NumSamples;
            if (n == 0 || !lap->m_validDataInLap)
                continue;
            ExpectWithin(lap->m_SampleFiltX, PlainLowPass(lap->m_SampleX, n), n, "X");
            ExpectWithin(lap->m_SampleFiltY, PlainLowPass(lap->m_SampleY, n), n, "Y");
            ++filtered;
        }
        EXPECT_GT(filtered, 2); // the files hold laps with sensor data
    }
}

// A lap of the most samples a lap can hold: noise, a slow swing and steps, so that every window and the last,
// overlapping one carry different values; and the lengths around the window bounds.
TEST(GfcLowPassReference, LongAndBoundaryLengthsFilterAsThePlainTransform)
{
    std::mt19937 random(53);
    std::uniform_real_distribution<double> noise(-0.8, 0.8);
    for (const int n : {1, 2, 39, 1023, 1024, 1025, 1535, 1536, 1537, 4000, 65535}) {
        std::vector<double> s(size_t(n) + 10, 0.0);
        for (int i = 1; i <= n; ++i)
            s[size_t(i)] = 1.5 * std::sin(i * 0.003) + noise(random) + ((i / 700) % 2 ? 0.9 : -0.4);
        std::vector<double> f(s.size(), 0.0);
        GfcLowPassFilter().Run(s, n, f);
        ExpectWithin(f, PlainLowPass(s, n), n, "series");
    }
}

// One filter run over series of different lengths one after another keeps nothing of the last one.
TEST(GfcLowPassReference, AFilterReusedForManySeriesGivesEachItsOwnValues)
{
    GfcLowPassFilter filter;
    for (const int n : {3000, 700, 1600, 700}) {
        std::vector<double> s(size_t(n) + 10, 0.0);
        for (int i = 1; i <= n; ++i)
            s[size_t(i)] = std::cos(i * 0.01 * n / 700.0);
        std::vector<double> f(s.size(), 0.0);
        filter.Run(s, n, f);
        ExpectWithin(f, PlainLowPass(s, n), n, "reused");
    }
}

} // namespace
