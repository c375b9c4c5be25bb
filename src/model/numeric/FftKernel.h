// The radix-2 butterflies every transform of the program runs: complex numbers stored as (real, imaginary) pairs of
// doubles, the products written out so that no complex multiplication goes through the C library.
#pragma once

#include <cstddef>
#include <vector>

// e^(-2 pi i k / n) for k < n / 2, as (real, imaginary) pairs.
std::vector<double> FftTwiddles(std::size_t n);

// Transforms the n complex numbers at `data` in place (n a power of two, at least 2; `twiddles` from FftTwiddles(n)):
// X[k] = sum_m x[m] e^(-+2 pi i k m / n), the exponent's sign + when `inverse`. No scaling either way.
void FftInPlace(double* data, std::size_t n, const double* twiddles, bool inverse);
