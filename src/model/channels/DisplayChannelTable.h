// The 24 display channels of a viewed lap: numbers and names on the time and the distance axis.
#pragma once

#include <QString>

constexpr int kDisplayChannelCount = 24;

// Display channel numbers, 0 "RPM" to 23 "Lambda".
enum DisplayChannel : int {
    kChannelRpm = 0,
    kChannelSpeed = 1,
    kChannelTemp1 = 2,
    kChannelTemp2 = 3,
    kChannelTemp3 = 4,
    kChannelTemp4 = 5, // "FR" with an infrared lap
    kChannelTemp5 = 6, // "FL"
    kChannelTemp6 = 7, // "RR"
    kChannelTemp7 = 8, // "RL"
    kChannelTempEnv = 9,
    kChannelAccLongitude = 10,
    kChannelAccLatitude = 11,
    kChannelPowerValve = 12,
    kChannelSlip = 13,
    kChannelAccBrake = 14,
    kChannelTire = 15,
    kChannelEngine = 16,
    kChannelTempInput = 17,
    kChannelBattery = 18,
    kChannelBrake = 19,
    kChannelPosition = 20, // "Time" on the distance axis
    kChannelGearData = 21,
    kChannelGear = 22,
    kChannelLambda = 23,
};

// The channel's name; channels 5 to 8 are named after the infrared channels when
// `infrared` is set. Empty for a number outside 0..23.
QString DisplayChannelName(int channel, bool distanceAxis, bool infrared = false);
