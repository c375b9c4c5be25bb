// Lap times as text.
#include "model/text/LapTime.h"

QString LaptimeToStr(uint32_t hundredths)
{
    if (hundredths == kMissingLaptime)
        return QString();
    // Minutes are not wrapped into hours, so 360000 hundredths gives "60:00:00".
    return QString::asprintf("%1u:%2.2u:%2.2u", unsigned(hundredths / 6000), unsigned((hundredths % 6000) / 100),
                             unsigned(hundredths % 100));
}
