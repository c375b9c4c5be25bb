// The g-force low-pass: overlapping 1,024-point FFT windows that keep the lowest frequencies.
#include "model/companion/GfcFilter.h"

#include <algorithm>

namespace {

// Loads s[k+1 .. k+N-1] (indexes above n read as 0) into the window, filters it.
void FilterWindow(const std::vector<double>& s, int n, int k, Fft& fft)
{
    fft.Clear();
    for (int e = 0; e <= kGfcFilterPoints - 2; ++e) {
        const int index = k + 1 + e;
        if (index > n || index < 0 || size_t(index) >= s.size())
            break;
        fft.SetReal(e, s[size_t(index)]);
    }
    fft.Transform();
    auto& data = fft.Data();
    for (int e = kGfcFilterCutFirst; e <= kGfcFilterCutLast; ++e)
        data[size_t(e)] = {0.0, 0.0};
    fft.InverseTransform();
}

// f[j] := real part of the element that belongs to index j, for j in [from, to].
void WriteWindow(std::vector<double>& f, int k, int from, int to, const Fft& fft)
{
    for (int j = std::max(from, k + 1); j <= to; ++j) {
        if (size_t(j) >= f.size())
            break;
        f[size_t(j)] = fft.Real(j - k - 1);
    }
}

} // namespace

void GfcLowPass(const std::vector<double>& s, int n, std::vector<double>& f, Fft& fft)
{
    fft.SetNumPoints(kGfcFilterPoints);
    if (!f.empty())
        f[0] = 0.0;
    if (n <= 0)
        return;
    const int N = kGfcFilterPoints;
    if (n <= N) {
        FilterWindow(s, n, 0, fft);
        WriteWindow(f, 0, 1, n - 1, fft);
        return;
    }
    int k = 0;
    for (; k + N < n; k += kGfcFilterStep) {
        FilterWindow(s, n, k, fft);
        if (k == 0)
            WriteWindow(f, 0, 1, kGfcFilterStep, fft);
        WriteWindow(f, k, k + kGfcFilterStep, k + N - 1, fft);
    }
    const int last = n - N;
    FilterWindow(s, n, last, fft);
    WriteWindow(f, last, std::max(k, last + 1), n - 1, fft);
}
