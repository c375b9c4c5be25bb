// Tests of the FFT and the transform of real input against a naive DFT, and of the g-force low-pass window
// bookkeeping.
#include "model/numeric/Fft.h"
#include "model/numeric/RealFft.h"
#include "model/companion/GfcFilter.h"

#include <cmath>
#include <complex>
#include <gtest/gtest.h>
#include <numbers>
#include <random>
#include <vector>

namespace {

using Complex = std::complex<double>;

// Reference transform summed directly in O(n²): forward uses exp(-2πi·jk/n), and inverse uses
// exp(+2πi·jk/n) and divides by n, so applying forward then inverse returns the input. The Fft
// tests hold the class to this same sign and scaling.
std::vector<Complex> NaiveDft(const std::vector<Complex>& in, bool inverse)
{
    const size_t n = in.size();
    std::vector<Complex> out(n);
    const double sign = inverse ? 1.0 : -1.0;
    // The n roots are built once. The exponent jk only matters modulo n, so later lookups reuse
    // this table instead of calling polar for every pair.
    std::vector<Complex> root(n);
    for (size_t r = 0; r < n; ++r)
        root[r] = std::polar(1.0, sign * 2.0 * std::numbers::pi * double(r) / double(n));
    for (size_t k = 0; k < n; ++k) {
        Complex sum = 0;
        for (size_t j = 0; j < n; ++j)
            sum += in[j] * root[(k * j) % n];
        out[k] = inverse ? sum / double(n) : sum;
    }
    return out;
}

TEST(Fft, ForwardAndInverseMatchANaiveDft)
{
    std::mt19937 random(11);
    std::uniform_real_distribution<double> value(-5.0, 5.0);
    // Sizes run from the smallest power of two up to the default size, all checked to 1e-9.
    for (int n : {2, 8, 64, 1024}) {
        std::vector<Complex> input(static_cast<size_t>(n));
        for (auto& c : input)
            c = {value(random), value(random)};
        Fft fft(n);
        ASSERT_EQ(fft.NumPoints(), n);
        // Data() accepts a whole vector, so it hands out the working buffer itself. Transform and
        // InverseTransform then work on that buffer in place, and Real and Imag read from it.
        fft.Data() = input;
        fft.Transform();
        const std::vector<Complex> expected = NaiveDft(input, false);
        for (int k = 0; k < n; ++k) {
            EXPECT_NEAR(fft.Real(k), expected[size_t(k)].real(), 1e-9) << n << " " << k;
            EXPECT_NEAR(fft.Imag(k), expected[size_t(k)].imag(), 1e-9) << n << " " << k;
        }
        // After the inverse, the buffer must match both the naive inverse of the spectrum and the
        // original random input.
        const std::vector<Complex> back = NaiveDft(expected, true);
        fft.InverseTransform();
        for (int k = 0; k < n; ++k) {
            EXPECT_NEAR(fft.Real(k), back[size_t(k)].real(), 1e-9);
            EXPECT_NEAR(fft.Real(k), input[size_t(k)].real(), 1e-9);
            EXPECT_NEAR(fft.Imag(k), input[size_t(k)].imag(), 1e-9);
        }
    }
}

// The default size is 1024. A unit impulse at index 0 has a flat spectrum, so the inverse puts
// 1/1024 in every point.
TEST(Fft, InverseIsScaledByOneOverN)
{
    Fft fft;
    EXPECT_EQ(fft.NumPoints(), 1024);
    fft.SetReal(0, 1.0);
    fft.InverseTransform();
    for (int k : {0, 1, 511, 1023})
        EXPECT_NEAR(fft.Real(k), 1.0 / 1024.0, 1e-15);
    EXPECT_EQ(fft.Real(1024), 0.0); // outside reads 0
    fft.SetReal(-1, 5.0); // outside is ignored
}

TEST(Fft, RefusesSizesThatAreNotPowersOfTwo)
{
    Fft fft(16);
    // 0, 1, 3, 1000 and -8 are all refused. 131072 is also refused, so the check covers an upper
    // bound as well as powers of two.
    for (int bad : {0, 1, 3, 1000, 131072, -8})
        EXPECT_FALSE(fft.SetNumPoints(bad)) << bad;
    // A refused size leaves the earlier size in place.
    EXPECT_EQ(fft.NumPoints(), 16);
}

TEST(RealFft, ForwardGivesTheLowerHalfOfANaiveDftAndInverseGivesTheSignalBack)
{
    std::mt19937 random(17);
    std::uniform_real_distribution<double> value(-5.0, 5.0);
    for (int n : {4, 16, 1024}) {
        std::vector<double> x(static_cast<size_t>(n));
        std::vector<Complex> asComplex(static_cast<size_t>(n));
        for (int i = 0; i < n; ++i)
            asComplex[size_t(i)] = x[size_t(i)] = value(random);
        RealFft fft(n);
        ASSERT_EQ(fft.NumPoints(), n);
        // Forward writes n/2 + 1 bins, from 0 through n/2. For n = 4 that is bins 0, 1 and 2.
        std::vector<Complex> spectrum(size_t(n / 2 + 1));
        fft.Forward(x.data(), spectrum.data());
        const std::vector<Complex> expected = NaiveDft(asComplex, false);
        for (int k = 0; k <= n / 2; ++k) {
            EXPECT_NEAR(spectrum[size_t(k)].real(), expected[size_t(k)].real(), 1e-9) << n << " " << k;
            EXPECT_NEAR(spectrum[size_t(k)].imag(), expected[size_t(k)].imag(), 1e-9) << n << " " << k;
        }
        // A changed half spectrum comes back as the real part of the naive inverse of its conjugate-symmetric whole.
        spectrum[1] *= Complex(0.3, -2.0);
        // The n/2 bin is set with no imaginary part, because in the conjugate-symmetric whole that
        // bin pairs with itself and must be real.
        spectrum[size_t(n / 2)] = {1.5, 0.0};
        std::vector<Complex> whole(static_cast<size_t>(n));
        for (int k = 0; k < n; ++k)
            whole[size_t(k)] = k <= n / 2 ? spectrum[size_t(k)] : std::conj(spectrum[size_t(n - k)]);
        const std::vector<Complex> back = NaiveDft(whole, true);
        std::vector<double> signal(static_cast<size_t>(n));
        fft.Inverse(spectrum.data(), signal.data());
        for (int i = 0; i < n; ++i)
            EXPECT_NEAR(signal[size_t(i)], back[size_t(i)].real(), 1e-9) << n << " " << i;
    }
    // Unlike Fft::SetNumPoints, which refuses such a size, the RealFft constructor rounds 1000 up
    // to the next power of two.
    EXPECT_EQ(RealFft(1000).NumPoints(), 1024); // not a power of two
}

// The low-pass of one window by a naive DFT: s[k+1 .. k+1023] (indexes above n read 0),
// element 1023 zero, elements 39..983 cleared.
std::vector<double> NaiveWindow(const std::vector<double>& s, int n, int k)
{
    std::vector<Complex> w(1024, 0.0);
    // Series are 1-based, so window element e reads s[k + 1 + e]. For n = 1100 and k = 512,
    // elements 0..587 read s[513..1100] and the rest stay 0.
    for (int e = 0; e < 1023; ++e)
        if (k + 1 + e <= n)
            w[size_t(e)] = s[size_t(k + 1 + e)];
    std::vector<Complex> spectrum = NaiveDft(w, false);
    // Bins 0..38 and 984..1023 survive. Only the real part of the inverse is kept as the reference
    // output.
    for (int e = 39; e <= 983; ++e)
        spectrum[size_t(e)] = 0.0;
    const std::vector<Complex> back = NaiveDft(spectrum, true);
    std::vector<double> real(1024);
    for (int e = 0; e < 1024; ++e)
        real[size_t(e)] = back[size_t(e)].real();
    return real;
}

// Which window writes index j last, by the rule: windows k = 0, 512, ... while k + 1024 < n
// write k + 512 .. k + 1023 (the first also 1 .. 512); the last at n - 1024 writes from
// max(first unused k, n - 1023) to n - 1.
std::vector<double> NaiveLowPass(const std::vector<double>& s, int n)
{
    // Index 0 and index n are never written, so they stay 0, like the arrays the tests pass to the
    // filter.
    std::vector<double> f(size_t(n) + 10, 0.0);
    int k = 0;
    // With n = 2000 the loop runs for k = 0 and k = 512, and stops with k = 1024 because 2048 <
    // 2000 is false.
    for (; k + 1024 < n; k += 512) {
        const std::vector<double> w = NaiveWindow(s, n, k);
        // The first window writes 1..1023. Later windows write only their second half, for example
        // 1024..1535 for k = 512. The element index is j - k - 1 because window element e holds
        // s[k + 1 + e].
        for (int j = (k == 0 ? 1 : k + 512); j <= k + 1023; ++j)
            f[size_t(j)] = w[size_t(j - k - 1)];
    }
    const int last = n - 1024;
    const std::vector<double> w = NaiveWindow(s, n, last);
    // For n = 2000, last = 976 and writing starts at max(1024, 977) = 1024, using element 1024 -
    // 977 = 47. The max keeps the last window from rewriting indexes a loop window already wrote
    // and from writing before its own first element.
    for (int j = std::max(k, last + 1); j <= n - 1; ++j)
        f[size_t(j)] = w[size_t(j - last - 1)];
    return f;
}

std::vector<double> Series(int n, unsigned seed)
{
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> noise(-0.3, 0.3);
    // The series is 1-based with s[0] = 0 and ten zero slots past n. It is a slow sine with
    // uniform noise of ±0.3.
    std::vector<double> s(size_t(n) + 10, 0.0);
    for (int i = 1; i <= n; ++i)
        s[size_t(i)] = std::sin(i * 0.02) + noise(random);
    return s;
}

TEST(GfcLowPass, WindowBookkeepingMatchesANaiveReference)
{
    // 1100 gives one loop window plus the last window, 1536 makes the last window start where the
    // loop stopped, and 2000 gives two loop windows.
    for (int n : {1100, 1536, 2000}) {
        const std::vector<double> s = Series(n, unsigned(n));
        std::vector<double> f(size_t(n) + 10, 0.0);
        Fft fft(64); // the filter sets its own size
        GfcLowPass(s, n, f, fft);
        const std::vector<double> expected = NaiveLowPass(s, n);
        for (int j = 0; j <= n; ++j)
            ASSERT_NEAR(f[size_t(j)], expected[size_t(j)], 1e-9) << "n " << n << " j " << j;
        EXPECT_EQ(f[size_t(n)], 0.0) << n;
        EXPECT_EQ(fft.NumPoints(), 1024);
    }
}

TEST(GfcLowPass, TheLastWindowNeverStartsBeforeItsElements)
{
    // n = 1536: the loop leaves k = 512 and the last window starts at 512, so index 512
    // belongs to the first window; the last one starts writing at 513.
    const int n = 1536;
    const std::vector<double> s = Series(n, 3);
    std::vector<double> f(size_t(n) + 10, 0.0);
    Fft fft;
    GfcLowPass(s, n, f, fft);
    const std::vector<double> first = NaiveWindow(s, n, 0);
    // Index 512 lies in the first window's range, so it takes element 512 - 0 - 1 = 511.
    EXPECT_NEAR(f[512], first[511], 1e-9);
    const std::vector<double> last = NaiveWindow(s, n, 512);
    // 513 - 512 - 1 = 0, so index 513 takes the last window's first element.
    EXPECT_NEAR(f[513], last[0], 1e-9);
}

TEST(GfcLowPass, ShortLapsAreFilteredWithOneZeroPaddedWindow)
{
    // For n ≤ 1024 the loop rule never runs and n - 1024 would not be a valid start. These laps
    // instead use a single window at k = 0, zero-padded past n.
    for (int n : {1, 40, 700, 1024}) {
        const std::vector<double> s = Series(n, unsigned(n) + 100);
        std::vector<double> f(size_t(n) + 10, 0.0);
        Fft fft;
        GfcLowPass(s, n, f, fft);
        const std::vector<double> w = NaiveWindow(s, n, 0);
        for (int j = 1; j <= n - 1; ++j)
            ASSERT_NEAR(f[size_t(j)], w[size_t(j - 1)], 1e-9) << n << " " << j;
        EXPECT_EQ(f[size_t(n)], 0.0);
    }
    // Nothing to do for an empty series.
    std::vector<double> f(10, 0.0);
    Fft fft;
    // With n = 0 the filter writes nothing, even though the series holds ones.
    GfcLowPass(std::vector<double>(10, 1.0), 0, f, fft);
    for (double v : f)
        EXPECT_EQ(v, 0.0);
}

TEST(GfcLowPass, KeepsSlowMotionAndRemovesFastNoise)
{
    const int n = 3000;
    std::vector<double> s(size_t(n) + 10, 0.0), slow(size_t(n) + 10, 0.0);
    for (int i = 1; i <= n; ++i) {
        // The slow part makes 4 cycles per 1024 samples, so it lands in bin 4, which is kept. The
        // fast part at 300 cycles lands in bin 300, inside the cleared range 39..983.
        slow[size_t(i)] = std::sin(2.0 * std::numbers::pi * 4.0 * i / 1024.0);
        s[size_t(i)] = slow[size_t(i)] + 0.5 * std::sin(2.0 * std::numbers::pi * 300.0 * i / 1024.0);
    }
    std::vector<double> f(size_t(n) + 10, 0.0);
    Fft fft;
    GfcLowPass(s, n, f, fft);
    // Away from the window edges the fast part is gone.
    for (int j = 600; j < 2400; j += 37)
        EXPECT_NEAR(f[size_t(j)], slow[size_t(j)], 0.08) << j;
}

} // namespace
