// The colour ramp of the track map's data colouring and its colour scale: from colour A at the minimum to B at the maximum.
#pragma once

#include <cstdint>

class TrackColourRamp
{
public:
    // `from` and `to` are Windows colour values (0x00BBGGRR); `min` and `max` the channel's range.
    TrackColourRamp(uint32_t from, uint32_t to, double min, double max);

    // The colour of a sample on the track: each byte A + Ceil((value - min) * (B - A) / (max - min)),
    // kept within 0..255. A range of zero width (or one that is not finite) gives colour A for every value.
    uint32_t TrackColour(double value) const;
    // The colour of row k (1..rows) of the colour scale: each byte A + Round((B - A) * k / rows),
    // halves to even, kept within 0..255; colour A for a range of zero width or no rows.
    uint32_t ScaleColour(int row, int rows) const;
    // The value row k of the colour scale stands for: min + (max - min) * k / rows.
    double ScaleValue(int row, int rows) const;

    // True when the range has no width: every value gets one colour.
    bool Flat() const { return m_Flat; }

private:
    int m_From[3]; // red, green, blue of colour A
    int m_To[3]; // of colour B
    double m_Min, m_Max;
    bool m_Flat;
};
