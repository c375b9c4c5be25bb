// The number and time texts of the lap-time tables.
#include "views/tables/TableText.h"

#include "model/text/ShownNumber.h"

// Formats the tables' computed times, and their RPM, speed, length and temperature figures through
// ShownFormat patterns.
QString ComputedTimeText(uint32_t hundredths)
{
    // For example, 12345 hundredths gives 2 minutes, 3 seconds and 45 hundredths, shown as
    // "2:03:45". Minutes are not wrapped, so 360000 gives "60:00:00".
    return QString::asprintf("%u:%02u:%02u", unsigned(hundredths / 6000), unsigned((hundredths % 6000) / 100),
                             unsigned(hundredths % 100));
}

QString RpmText(double rpm)
{
    return ShownFormat(QStringLiteral("%0.0n"), {rpm});
}

QString SpeedText(double speed)
{
    return ShownFormat(QStringLiteral("%0.1f"), {speed});
}

QString LengthText(double metres)
{
    return ShownFormat(QStringLiteral("%0.0n m"), {metres});
}

QString TemperatureText(double degrees, const QString& unit)
{
    return ShownFormat(QStringLiteral("%0.1f %s"), {degrees, unit});
}
