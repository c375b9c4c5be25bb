// The g-force low-pass: overlapping 1,024-point FFT windows that keep the lowest frequencies.
#include "model/companion/GfcFilter.h"

#include <algorithm>

GfcLowPassFilter::GfcLowPassFilter()
    : m_Window(size_t(kGfcFilterPoints), 0.0)
    , m_Spectrum(size_t(kGfcFilterPoints / 2 + 1))
{
}

// Loads s[k+1 .. k+N-1] (indexes above n read as 0) into the window, filters it.
void GfcLowPassFilter::FilterWindow(const std::vector<double>& s, int n, int k)
{
    std::fill(m_Window.begin(), m_Window.end(), 0.0);
    for (int e = 0; e <= kGfcFilterPoints - 2; ++e) {
        const int index = k + 1 + e;
        if (index > n || index < 0 || size_t(index) >= s.size())
            break;
        m_Window[size_t(e)] = s[size_t(index)];
    }
    m_Fft.Forward(m_Window.data(), m_Spectrum.data());
    // Elements kGfcFilterCutFirst..kGfcFilterCutLast of the whole spectrum cleared, as seen by the real part.
    const int mirrorOfLast = kGfcFilterPoints - kGfcFilterCutLast - 1; // 40: its mirror, 984, passes
    for (int e = kGfcFilterCutFirst; e <= mirrorOfLast; ++e)
        m_Spectrum[size_t(e)] *= 0.5;
    for (size_t e = size_t(mirrorOfLast) + 1; e < m_Spectrum.size(); ++e)
        m_Spectrum[e] = {0.0, 0.0};
    m_Fft.Inverse(m_Spectrum.data(), m_Window.data());
}

// f[j] := the filtered value of the element that belongs to index j, for j in [from, to].
void GfcLowPassFilter::WriteWindow(std::vector<double>& f, int k, int from, int to) const
{
    for (int j = std::max(from, k + 1); j <= to; ++j) {
        if (size_t(j) >= f.size())
            break;
        f[size_t(j)] = m_Window[size_t(j - k - 1)];
    }
}

void GfcLowPassFilter::Run(const std::vector<double>& s, int n, std::vector<double>& f)
{
    if (!f.empty())
        f[0] = 0.0;
    if (n <= 0)
        return;
    const int N = kGfcFilterPoints;
    if (n <= N) {
        FilterWindow(s, n, 0);
        WriteWindow(f, 0, 1, n - 1);
        return;
    }
    int k = 0;
    for (; k + N < n; k += kGfcFilterStep) {
        FilterWindow(s, n, k);
        if (k == 0)
            WriteWindow(f, 0, 1, kGfcFilterStep);
        WriteWindow(f, k, k + kGfcFilterStep, k + N - 1);
    }
    const int last = n - N;
    FilterWindow(s, n, last);
    WriteWindow(f, last, std::max(k, last + 1), n - 1);
}

void GfcLowPass(const std::vector<double>& s, int n, std::vector<double>& f, Fft& fft)
{
    fft.SetNumPoints(kGfcFilterPoints);
    GfcLowPassFilter().Run(s, n, f);
}
