// The transform of real input: N real values through one complex transform of N / 2 points, half the work of a
// complex transform of N points whose imaginary parts are all 0.
#pragma once

#include <complex>
#include <cstddef>
#include <vector>

class RealFft
{
public:
    // N: a power of two from 4 to 65,536; any other value takes 1,024.
    explicit RealFft(int numPoints);
    int NumPoints() const { return int(m_Points); }

    // spectrum[k] := sum_n x[n] e^(-2 pi i k n / N) for k = 0..N/2; x holds N values, spectrum N/2 + 1 (the bins
    // above N/2 are the conjugates of those below it).
    void Forward(const double* x, std::complex<double>* spectrum);
    // x[n] := (1/N) sum_k X[k] e^(2 pi i k n / N) for n < N, where X[k] = spectrum[k] for k <= N/2 and
    // conj(spectrum[N - k]) above: the real signal of that spectrum. The imaginary parts of bins 0 and N/2 are not
    // read (a real signal has none).
    void Inverse(const std::complex<double>* spectrum, double* x);

private:
    std::size_t m_Points; // N
    std::vector<double> m_Work; // N/2 complex numbers as (real, imaginary) pairs
    std::vector<double> m_HalfTwiddles; // of the N/2-point transform
    std::vector<double> m_Twiddles; // e^(-2 pi i k / N), k < N/2, as pairs
};
