// The g-force low-pass: overlapping 1,024-point FFT windows that keep the lowest frequencies.
#pragma once

#include "model/numeric/Fft.h"
#include "model/numeric/RealFft.h"

#include <complex>
#include <vector>

// Window length and step of the g-force low-pass, and the highest passed element.
constexpr int kGfcFilterPoints = 1024;
constexpr int kGfcFilterStep = 512;
constexpr int kGfcFilterCutFirst = 39; // elements 39..983 of a window are cleared
constexpr int kGfcFilterCutLast = 983;

// Low-pass filters series s (samples at indexes 1..n; index 0 unused) into f (same indexing; f must hold at least
// n + 1 entries and start at 0; entries the filter does not reach keep their value). The filter works in windows of
// N = 1,024 points that step by 512: each window takes s[k+1 .. k+N-1] into elements 0..N-2 (element N-1 is 0),
// transforms forward, clears elements 39..983 (elements 0..38 and 984..1023 pass) and transforms back; the real part
// of element e belongs to index k + 1 + e.
//
// - Windows start at k = 0, 512, ... while k + N < n. The first window writes f[1..512], every window writes
//   f[k+512 .. k+1023].
// - When n > N, a last window starts at k' = n - N and writes f[j] for j from max(k, k' + 1) (k the first start the
//   loop did not use) to n - 1, so it never reads an element before its start.
// - When 1 <= n <= N, one window at k = 0 holds s[1 .. min(n, N-1)], zero-padded, and writes f[1 .. n-1].
// - f[0] is set to 0; f[n] is never written.
//
// Only the real part of a window's result is kept, and the input is real, so each window runs as a transform of real
// input (RealFft): the kept real part is the signal of the spectrum's conjugate-symmetric half, in which elements
// 0..38 pass whole, 39 and 40 pass at half their value (their mirror elements 985 and 984 pass, they do not) and the
// rest is 0. Each filter has its own transform and buffers: one per thread.
class GfcLowPassFilter
{
public:
    GfcLowPassFilter();
    void Run(const std::vector<double>& s, int n, std::vector<double>& f);

private:
    void FilterWindow(const std::vector<double>& s, int n, int k);
    void WriteWindow(std::vector<double>& f, int k, int from, int to) const;

    RealFft m_Fft{kGfcFilterPoints};
    std::vector<double> m_Window; // one window's values, then its filtered real part
    std::vector<std::complex<double>> m_Spectrum; // elements 0..N/2 of the window's spectrum
};

// The same for one series; `fft` is set to 1,024 points, as the main window's transform is left by a filtered file.
void GfcLowPass(const std::vector<double>& s, int n, std::vector<double>& f, Fft& fft);
