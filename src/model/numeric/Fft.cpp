// Iterative radix-2 decimation-in-time transform with precomputed twiddle factors.
#include "model/numeric/Fft.h"

#include <cmath>
#include <numbers>
#include <utility>

Fft::Fft(int numPoints)
{
    if (!SetNumPoints(numPoints))
        SetNumPoints(kDefaultPoints);
}

bool Fft::SetNumPoints(int numPoints)
{
    if (numPoints < 2 || numPoints > 65536 || (numPoints & (numPoints - 1)) != 0)
        return false;
    m_Data.assign(size_t(numPoints), {0.0, 0.0});
    m_Twiddle.resize(size_t(numPoints / 2));
    for (int k = 0; k < numPoints / 2; ++k) {
        const double angle = -2.0 * std::numbers::pi * k / numPoints;
        m_Twiddle[size_t(k)] = {std::cos(angle), std::sin(angle)};
    }
    return true;
}

void Fft::Clear()
{
    for (auto& c : m_Data)
        c = {0.0, 0.0};
}

void Fft::Transform()
{
    Run(false);
}

void Fft::InverseTransform()
{
    Run(true);
    const double scale = 1.0 / double(m_Data.size());
    for (auto& c : m_Data)
        c *= scale;
}

void Fft::Run(bool inverse)
{
    const size_t n = m_Data.size();
    // Bit-reversal permutation.
    for (size_t i = 1, j = 0; i < n; ++i) {
        size_t bit = n >> 1;
        for (; j & bit; bit >>= 1)
            j ^= bit;
        j ^= bit;
        if (i < j)
            std::swap(m_Data[i], m_Data[j]);
    }
    for (size_t len = 2; len <= n; len <<= 1) {
        const size_t half = len / 2;
        const size_t stride = n / len;
        for (size_t start = 0; start < n; start += len) {
            for (size_t k = 0; k < half; ++k) {
                std::complex<double> w = m_Twiddle[k * stride];
                if (inverse)
                    w = std::conj(w);
                const std::complex<double> odd = w * m_Data[start + k + half];
                const std::complex<double> even = m_Data[start + k];
                m_Data[start + k] = even + odd;
                m_Data[start + k + half] = even - odd;
            }
        }
    }
}
