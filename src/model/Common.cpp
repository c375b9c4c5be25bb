// Unit conversions shared by the lap-file decoders.
#include "model/Common.h"

#include <cmath>

float TCommon::Count2Meter(uint32_t count, uint16_t wheelSize, uint8_t wheelMagnets)
{
    const uint32_t magnets = (wheelMagnets == 0 || wheelMagnets > 6) ? 6u : wheelMagnets;
    const uint32_t product = count * uint32_t(wheelSize);  // wraps as the timer's 32-bit product does
    return float(double(product) / (double(magnets) * 1000.0));
}

uint16_t TCommon::Cel2Fah(uint16_t cel)
{
    if (cel == 0)
        return 0;
    // nearbyint rounds half to even in the default rounding mode.
    return uint16_t(std::nearbyint(double(cel) * 9.0 / 5.0 + 320.0));
}
