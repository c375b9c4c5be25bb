// Unit conversions shared by the lap-file decoders (the pulse conversion is inline in the header).
#include "model/lapfile/Common.h"

#include <cmath>

uint16_t TCommon::Cel2Fah(uint16_t cel)
{
    if (cel == 0)
        return 0;
    // nearbyint rounds half to even in the default rounding mode.
    return uint16_t(std::nearbyint(double(cel) * 9.0 / 5.0 + 320.0));
}
