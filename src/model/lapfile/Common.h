// Unit conversions shared by the lap-file decoders and the sizes of the raw images of a lap file set.
#pragma once

#include <cstddef>
#include <cstdint>

class TCommon
{
public:
    // Largest memory image plus one byte: the most a lap or companion file may hold.
    static constexpr size_t kRawLapFileSize = 2228225;
    // The view size of a companion sensor file (g-force, power valve, infrared, lambda).
    static constexpr size_t kRawGfcFileSize = 680001;
    static constexpr size_t kRawPwvFileSize = 680001;
    static constexpr size_t kRawLmdFileSize = 680001;

    // Wheel pulses to metres: Count * WheelSize / (WheelMagnets * 1000). A magnet count
    // of 0 or above 6 counts as 6; the product Count * WheelSize wraps as unsigned 32-bit.
    static float Count2Meter(uint32_t count, uint16_t wheelSize /* mm */, uint8_t wheelMagnets)
    {
        const uint32_t magnets = (wheelMagnets == 0 || wheelMagnets > 6) ? 6u : wheelMagnets;
        const uint32_t product = count * uint32_t(wheelSize); // wraps as the timer's 32-bit product does
        return float(double(product) / (double(magnets) * 1000.0));
    }

    // Tenths of a degree Celsius to tenths of a degree Fahrenheit, rounded half to even;
    // 0 stays 0 (the timer's "no value").
    static uint16_t Cel2Fah(uint16_t cel);
};
