// Lap times as text: hundredths of a second shown as minutes:seconds:hundredths.
#pragma once

#include <QString>
#include <cstdint>

// The timer's marker of a missing time (an empty record).
constexpr uint32_t kMissingLaptime = 0xFFFF;

// "m:ss:hh" with the minutes unpadded, e.g. 6123 -> "1:01:23". A missing time (0xFFFF)
// gives an empty text rather than a made-up 10:55:35.
QString LaptimeToStr(uint32_t hundredths);
