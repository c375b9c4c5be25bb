// The number and time texts of the lap-time tables.
#pragma once

#include <QString>
#include <cstdint>

// A time computed by the tables (sums and differences), in hundredths of a second, as
// minutes:seconds:hundredths. Unlike a split record's time, every value is a time here: a sum of
// 655.35 s or more is shown as what it is.
QString ComputedTimeText(uint32_t hundredths);
// The figures below are in the separators of the desktop's locale ("12,345" in English, "12.345" in Danish).
// RPM with thousands separators and no decimals ("12,345").
QString RpmText(double rpm);
// Speeds with one decimal.
QString SpeedText(double speed);
// A length in metres, no decimals, thousands separators and " m".
QString LengthText(double metres);
// A temperature with one decimal and the lap file's unit ("21.4 °C").
QString TemperatureText(double degrees, const QString& unit);
