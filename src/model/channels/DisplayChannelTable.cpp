// The 24 display channels of a viewed lap: numbers and names on the time and the distance axis.
#include "model/channels/DisplayChannelTable.h"

namespace {

struct ChannelNames
{
    const char* time;
    const char* distance;
};

// Indexed by display channel number, with one time-axis and one distance-axis name each; channel
// 20 is "Position" on the time axis and "Time" on the distance axis.
constexpr ChannelNames Names[kDisplayChannelCount] = {
    {"RPM", "RPM"},
    {"Speed", "Speed"},
    {"Temp1", "Temp1"},
    {"Temp2", "Temp2"},
    {"Temp3", "Temp3"},
    {"Temp4", "Temp4"},
    {"Temp5", "Temp5"},
    {"Temp6", "Temp6"},
    {"Temp7", "Temp7"},
    {"TempEnv", "TempEnv"},
    {"Acc.Longitude", "Acc.Longitude"},
    {"Acc.Latitude", "Acc.Latitude"},
    {"Power Value", "Power Valve"},
    {"Slip", "Slip"},
    {"Acc. Brake", "Acc. Brake"},
    {"Tire", "Tire"},
    {"Engine", "Engine"},
    {"Temp input", "Temp input"},
    {"Battery", "Battery"},
    {"Brake", "Brake"},
    {"Position", "Time"},
    {"Gear data", "Gear data"},
    {"Gear", "Gear"},
    {"Lambda", "Lambda"},
};

// Names for channels 5 to 8 in that order, used only with an infrared lap.
constexpr const char* InfraredNames[4] = {"FR", "FL", "RR", "RL"};

} // namespace

QString DisplayChannelName(int channel, bool distanceAxis, bool infrared)
{
    if (channel < 0 || channel >= kDisplayChannelCount)
        return {};
    // The infrared names apply on either axis, so channel 6 of an infrared lap is "FL" whatever
    // distanceAxis says.
    if (infrared && channel >= kChannelTemp4 && channel <= kChannelTemp7)
        return QString::fromLatin1(InfraredNames[channel - kChannelTemp4]);
    return QString::fromLatin1(distanceAxis ? Names[channel].distance : Names[channel].time);
}
