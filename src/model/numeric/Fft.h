// Radix-2 fast Fourier transform on complex doubles, in place, inverse scaled by 1/N.
#pragma once

#include <complex>
#include <vector>

// A reusable transform buffer of N points (a power of two, 1,024 unless set).
// Transform computes X[k] = sum_n x[n] e^(-2 pi i k n / N) with no scaling and no
// weighting window; InverseTransform computes x[n] = (1/N) sum_k X[k] e^(2 pi i k n / N),
// so a forward transform followed by an inverse one gives the input back.
class Fft
{
public:
    static constexpr int kDefaultPoints = 1024;

    explicit Fft(int numPoints = kDefaultPoints);

    // Sets the number of points and clears the buffer. False (and nothing changed)
    // when numPoints is not a power of two from 2 to 65,536.
    bool SetNumPoints(int numPoints);
    int NumPoints() const { return static_cast<int>(m_Data.size()); }

    // Sets every element to 0.
    void Clear();

    // Element access; an index outside 0..N-1 reads as 0 and is ignored on write.
    double Real(int i) const { return InRange(i) ? m_Data[size_t(i)].real() : 0.0; }
    double Imag(int i) const { return InRange(i) ? m_Data[size_t(i)].imag() : 0.0; }
    void SetReal(int i, double v)
    {
        if (InRange(i))
            m_Data[size_t(i)].real(v);
    }
    void SetImag(int i, double v)
    {
        if (InRange(i))
            m_Data[size_t(i)].imag(v);
    }
    std::vector<std::complex<double>>& Data() { return m_Data; }
    const std::vector<std::complex<double>>& Data() const { return m_Data; }

    void Transform();
    void InverseTransform();

private:
    bool InRange(int i) const { return i >= 0 && size_t(i) < m_Data.size(); }
    void Run(bool inverse);

    std::vector<std::complex<double>> m_Data;
    std::vector<double> m_Twiddle; // e^(-2 pi i k / N), k < N/2, as (real, imaginary) pairs
};
