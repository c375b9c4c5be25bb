// The window channel table of the graph windows.
#include "views/GraphChannelTable.h"
#include "model/text/Tr.h"
#include "platform/CommandNames.h"

#include <array>

namespace {

// TS fills the last four fields in struct order: distance caption, distance read-out, time
// caption, time read-out; an entry listing eight fields before it is thus complete.
#define TS TrNoop("Lap Distance [m]"), "%1.1n m", TrNoop("Lap Time [sec.]"), "%1.2n s"
// The X-Y windows: X is a channel, not time or distance; both axis modes show the X channel.
#define XY_RPM TrNoop("RPM"), "%0.0n RPM", TrNoop("RPM"), "%0.0n RPM"
// The friction circle entry uses this, so both axis modes show lateral acceleration on X.
#define XY_LAT TrNoop("Accel Lateral (g)"), "%0.2n G", TrNoop("Accel Lateral (g)"), "%0.2n G"

// The array holds GraphChannelCount + 1 entries so a window channel indexes it directly; entry 0
// is the empty entry for out-of-range numbers, and entries 12 and 17 are empty as well. Entry
// positions must match the GraphCh constants, e.g. the external box at 13, the delta window at 15
// and the ICR window at 24.
const std::array<GraphChannelInfo, GraphChannelCount + 1> Table = {{
    {"", -1, -1, "", "", 0, 0, "", "", "", "", ""},
    {Cmd::RPMToolBtn.data(), 0, 0, "", "[RPM]", 0, 43, "%0.0n RPM", TS},
    {Cmd::SpeedToolBtn.data(), 1, 1, "", "[km/h]", 1, 9, "%1.1n km/h", TS},
    {Cmd::Temp1ToolBtn.data(), 2, 2, "", "[°C]", 1, 1, "%0.1n °C", TS},
    {Cmd::Temp2ToolBtn.data(), 3, 3, "", "[°C]", 1, 2, "%0.1n °C", TS},
    {Cmd::Temp3ToolBtn.data(), 4, 4, "", "[°C]", 1, 3, "%0.1n °C", TS},
    {Cmd::TempEnvToolBtn.data(), 9, 9, "", "[°C]", 1, 31, "%0.1n °C", TS},
    {Cmd::BatteryToolBtn.data(), 18, 18, "", "[V]", 1, 47, "%0.0n V", TS},
    {Cmd::PValveToolBtn.data(), 12, 12, "", "[%]", 1, 114, "%0.2f [mm]", TS},
    {Cmd::SlipToolBtn.data(), 13, 13, "", "[RPM/Speed ratio]", 1, 46, "%0.1n", TS},
    {Cmd::BrakeToolBtn.data(), 14, 14, "", "[m^2/sec]", 1, 45, "%0.2n", TS},
    {Cmd::LongitudeToolBtn.data(), 10, 10, "", "[G]", 2, 142, "%0.2n G", TS},
    {"", -1, -1, "", "", 0, 0, "", TS},
    {Cmd::FRToolBtn.data(), 5, 5, TrNoop("External Box Graph"), "[°C / %]", 1, 143, "%0.0n °C/%", TS},
    {Cmd::LatitudeToolBtn.data(), 11, 11, "", "[G]", 2, 142, "%0.2n G", TS},
    {Cmd::DeltaTimeToolBtn.data(), -1, 30, TrNoop("Delta Time Graph"), "[sec]", 3, 108, "%0.3n s", TS},
    {"MultiRPMBtn", -1, 0, TrNoop("Multi Graph"), "[RPM]", 0, 43, "%0.0n RPM", TS},
    {"", -1, -1, "", "", 0, 0, "", TS},
    {Cmd::TorqueToolBtn.data(), -1, -1, TrNoop("Torque Graph"), "", 1, 44, "%0.1n", TS},
    {Cmd::SpeedRPMToolBtn.data(), -1, 1, TrNoop("Speed vs RPM Graph"), "[km/h]", 1, 9, "%1.1n km/h", XY_RPM},
    {Cmd::GearToolBtn.data(), 22, 22, "", "[gear]", 0, 149, "%0.0f", TS},
    {Cmd::LambdaToolBtn.data(), 23, 23, "", "[Lambda]", 2, 1, "%0.2f", TS},
    {Cmd::PowerVRPMToolBtn.data(), -1, 1, TrNoop("Power Valve vs RPM Graph"), TrNoop("Power Valve"), 1, 9, "%0.1n",
     XY_RPM},
    {Cmd::blbFrictionCircle.data(), -1, 10, TrNoop("Friction Circle Graph"), TrNoop("Accel Longitude (g)"), 1, 9,
     "%0.2n G", XY_LAT},
    {Cmd::blbICR.data(), 38, 38, "", "[g-Latitude/(speed*speed)]", 1, 9, "%0.3n", TS},
}};

} // namespace

const GraphChannelInfo& GraphChannel(int channel)
{
    // Channel 0, negatives and numbers above 24 all return entry 0, whose Button and texts are
    // empty and whose channels are -1.
    return channel >= 1 && channel <= GraphChannelCount ? Table[size_t(channel)] : Table[0];
}

int GraphChannelOfButton(const QString& button)
{
    // The three other tyre commands open the external box window, whose table entry carries only
    // the FR command; they are tested before the scan.
    if (button == Cmd::FLToolBtn || button == Cmd::RRToolBtn || button == Cmd::RLToolBtn)
        return GraphChExtBox;
    // A linear scan over 1..24 returning the first match, so GearToolBtn gives 20; entries with an
    // empty Button fail the first test and can never match, and an unknown command gives 0.
    for (int ch = 1; ch <= GraphChannelCount; ++ch)
        if (*Table[size_t(ch)].Button && button == QLatin1String(Table[size_t(ch)].Button))
            return ch;
    return 0;
}

bool IsXYChannel(int channel)
{
    // Exactly three windows are X-Y plots: speed against RPM (19), power valve against RPM (22)
    // and the friction circle (23).
    return channel == GraphChSpeedRpm || channel == GraphChPValveRpm || channel == GraphChFriction;
}
