// The general complex transform of N points; its butterflies are the kernel's.
#include "model/numeric/Fft.h"

#include "model/numeric/FftKernel.h"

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
    m_Twiddle = FftTwiddles(size_t(numPoints));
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
    // std::complex<double> is laid out as two doubles, real part first, so the array is the pairs the kernel takes.
    FftInPlace(reinterpret_cast<double*>(m_Data.data()), m_Data.size(), m_Twiddle.data(), inverse);
}
