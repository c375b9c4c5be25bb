// Iterative radix-2 decimation-in-time butterflies on (real, imaginary) pairs of doubles.
#include "model/numeric/FftKernel.h"

#include <cmath>
#include <numbers>
#include <utility>

std::vector<double> FftTwiddles(std::size_t n)
{
    // n/2 (cos, sin) pairs of angle -2πk/n fill the n doubles; for n 8, k 2 gives (0, -1).
    std::vector<double> twiddles(n); // n / 2 pairs
    for (std::size_t k = 0; k < n / 2; ++k) {
        const double angle = -2.0 * std::numbers::pi * double(k) / double(n);
        twiddles[2 * k] = std::cos(angle);
        twiddles[2 * k + 1] = std::sin(angle);
    }
    return twiddles;
}

void FftInPlace(double* data, std::size_t n, const double* twiddles, bool inverse)
{
    // Bit-reversal permutation.
    for (std::size_t i = 1, j = 0; i < n; ++i) {
        // j is i with its bits reversed. Its set top bits are cleared and the next bit is set, so
        // with n 8, i 1 gives j 4 and i 3 gives j 6.
        std::size_t bit = n >> 1;
        for (; j & bit; bit >>= 1)
            j ^= bit;
        j ^= bit;
        // Swapping only when i < j moves each pair exactly once.
        if (i < j) {
            std::swap(data[2 * i], data[2 * j]);
            std::swap(data[2 * i + 1], data[2 * j + 1]);
        }
    }
    const double sign = inverse ? -1.0 : 1.0; // the inverse turns with the conjugate twiddles
    for (std::size_t len = 2; len <= n; len <<= 1) {
        const std::size_t half = len / 2;
        // Using every stride-th twiddle lets one table of n serve every stage; with n 8 and len 4,
        // k 1 reads pair 2.
        const std::size_t stride = n / len;
        for (std::size_t k = 0; k < half; ++k) {
            const double wr = twiddles[2 * k * stride];
            const double wi = sign * twiddles[2 * k * stride + 1];
            for (std::size_t start = 0; start < n; start += len) {
                double* even = data + 2 * (start + k);
                double* odd = data + 2 * (start + k + half);
                const double oddRe = wr * odd[0] - wi * odd[1];
                const double oddIm = wr * odd[1] + wi * odd[0];
                // The odd half is written first because both halves need the old even value.
                odd[0] = even[0] - oddRe;
                odd[1] = even[1] - oddIm;
                even[0] += oddRe;
                even[1] += oddIm;
            }
        }
    }
}
