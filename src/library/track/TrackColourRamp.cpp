// Colours of the data colouring along the track and of the colour scale's rows.
#include "library/track/TrackColourRamp.h"

#include <algorithm>
#include <cmath>

namespace {

void Split(uint32_t colour, int (&rgb)[3])
{
    // Colours are 0x00BBGGRR, so the low byte is red and the top byte is dropped: 0x0000FF00
    // splits into {0, 255, 0}.
    rgb[0] = int(colour & 0xFF);
    rgb[1] = int((colour >> 8) & 0xFF);
    rgb[2] = int((colour >> 16) & 0xFF);
}

uint32_t Join(const int (&rgb)[3])
{
    return uint32_t(rgb[0]) | (uint32_t(rgb[1]) << 8) | (uint32_t(rgb[2]) << 16);
}

int Byte(double v)
{
    // NaN or infinity gives 0; otherwise the value is clamped and truncated, so 254.7 becomes 254
    // and -3 becomes 0.
    if (!std::isfinite(v))
        return 0;
    return int(std::clamp(v, 0.0, 255.0));
}

} // namespace

TrackColourRamp::TrackColourRamp(uint32_t from, uint32_t to, double min, double max) : m_Min(min), m_Max(max)
{
    Split(from, m_From);
    Split(to, m_To);
    const double d = max - min;
    // NaN fails every comparison, so a NaN bound makes the ramp flat; so does an infinite one,
    // since its difference is then not finite.
    m_Flat = !(std::isfinite(d) && std::isfinite(min) && d != 0);
}

uint32_t TrackColourRamp::TrackColour(double value) const
{
    int rgb[3] = {m_From[0], m_From[1], m_From[2]};
    if (!m_Flat && std::isfinite(value)) {
        const double d = m_Max - m_Min;
        for (int c = 0; c < 3; ++c) {
            const double slope = (m_To[c] - m_From[c]) / d;
            // For red going from 0 to 255 over 0..100, a value of 50 gives ceil(50 × 2.55) = 128.
            // A value of 200 gives 510, which Byte holds to 255.
            rgb[c] = Byte(m_From[c] + std::ceil((value - m_Min) * slope));
        }
    }
    return Join(rgb);
}

uint32_t TrackColourRamp::ScaleColour(int row, int rows) const
{
    int rgb[3] = {m_From[0], m_From[1], m_From[2]};
    if (!m_Flat && rows > 0) {
        for (int c = 0; c < 3; ++c)
            rgb[c] = Byte(m_From[c] + std::nearbyint(double(m_To[c] - m_From[c]) * row / rows));
    }
    return Join(rgb);
}

double TrackColourRamp::ScaleValue(int row, int rows) const
{
    if (rows <= 0)
        return m_Min;
    return m_Min + (m_Max - m_Min) / rows * row;
}
