// The transform of real input through one complex transform of half the length.
//
// The N real values are taken as N/2 complex numbers z[m] = x[2m] + i x[2m+1]. With Z their transform, the
// transforms of the even and the odd values are E[k] = (Z[k] + conj(Z[M-k])) / 2 and O[k] = (Z[k] - conj(Z[M-k])) / 2i
// (M = N/2, Z[M] = Z[0]), and X[k] = E[k] + e^(-2 pi i k / N) O[k]. The inverse runs the same steps backwards.
#include "model/numeric/RealFft.h"

#include "model/numeric/FftKernel.h"

RealFft::RealFft(int numPoints)
{
    if (numPoints < 4 || numPoints > 65536 || (numPoints & (numPoints - 1)) != 0)
        numPoints = 1024;
    m_Points = std::size_t(numPoints);
    m_Work.assign(m_Points, 0.0);
    m_HalfTwiddles = FftTwiddles(m_Points / 2);
    m_Twiddles = FftTwiddles(m_Points);
}

void RealFft::Forward(const double* x, std::complex<double>* spectrum)
{
    const std::size_t m = m_Points / 2;
    double* z = m_Work.data();
    for (std::size_t i = 0; i < m_Points; ++i)
        z[i] = x[i];
    FftInPlace(z, m, m_HalfTwiddles.data(), false);
    spectrum[0] = {z[0] + z[1], 0.0};
    spectrum[m] = {z[0] - z[1], 0.0};
    for (std::size_t k = 1; k < m; ++k) {
        const double zr = z[2 * k], zi = z[2 * k + 1]; // Z[k]
        const double cr = z[2 * (m - k)], ci = -z[2 * (m - k) + 1]; // conj(Z[M-k])
        const double er = 0.5 * (zr + cr), ei = 0.5 * (zi + ci);
        // O = (Z[k] - conj(Z[M-k])) / 2i
        const double or_ = 0.5 * (zi - ci), oi = -0.5 * (zr - cr);
        const double wr = m_Twiddles[2 * k], wi = m_Twiddles[2 * k + 1];
        spectrum[k] = {er + wr * or_ - wi * oi, ei + wr * oi + wi * or_};
    }
}

void RealFft::Inverse(const std::complex<double>* spectrum, double* x)
{
    const std::size_t m = m_Points / 2;
    double* z = m_Work.data();
    for (std::size_t k = 0; k < m; ++k) {
        const double yr = spectrum[k].real(), yi = k == 0 ? 0.0 : spectrum[k].imag(); // X[k]
        const double cr = spectrum[m - k].real(), ci = k == 0 ? 0.0 : -spectrum[m - k].imag(); // conj(X[M-k])
        const double er = 0.5 * (yr + cr), ei = 0.5 * (yi + ci);
        // O = (X[k] - conj(X[M-k])) / 2 * e^(2 pi i k / N)
        const double dr = 0.5 * (yr - cr), di = 0.5 * (yi - ci);
        const double wr = m_Twiddles[2 * k], wi = -m_Twiddles[2 * k + 1];
        const double or_ = wr * dr - wi * di, oi = wr * di + wi * dr;
        // Z'[k] = E + i O
        z[2 * k] = er - oi;
        z[2 * k + 1] = ei + or_;
    }
    FftInPlace(z, m, m_HalfTwiddles.data(), true);
    const double scale = 1.0 / double(m);
    for (std::size_t i = 0; i < m_Points; ++i)
        x[i] = z[i] * scale;
}
