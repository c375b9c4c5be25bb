// How a driver uses a six-speed sequential kart gearbox: shift points, engine speed, clutch.
#include "Gearbox.h"

#include <algorithm>

namespace {

constexpr double kShiftPause = 0.22; // seconds between two downshifts
constexpr double kFirstGearSpeed = 7.0; // m/s: first gear only below walking-pace-and-a-bit
constexpr double kClutchRpm = 7200; // the clutch slips below this in first gear
constexpr double kIdleRpm = 2600;
constexpr double kHoldBeforeBraking = 0.35; // seconds: no upshift this close to a braking point
constexpr double kOverRev = 300; // RPM past the shift light the driver lets the engine rev

} // namespace

double GearedRpm(double speed, int gear)
{
    return speed / kWheelCircumference * 60.0 * kGearRatios[size_t(std::clamp(gear, 1, 6) - 1)];
}

void DriverGearbox::Engage(int gear)
{
    m_Gear = std::clamp(gear, 1, 6);
    m_SinceShift = 1.0;
}

int DriverGearbox::ApexGear(double apexSpeed) const
{
    int gear = 2;
    while (gear < 6 && GearedRpm(apexSpeed, gear) > m_ApexRpm)
        ++gear;
    return gear;
}

void DriverGearbox::Step(double dt, double speed, double accel, const RoadAhead& ahead)
{
    m_SinceShift += dt;
    if (accel > 0 && m_Gear < 6 && GearedRpm(speed, m_Gear) >= m_UpshiftRpm) {
        // Revving on into the braking zone instead of a shift that would last a moment.
        const bool holdOn = ahead.brakingIn < kHoldBeforeBraking
            && GearedRpm(speed + accel * ahead.brakingIn, m_Gear) <= m_UpshiftRpm + kOverRev;
        if (!holdOn) {
            ++m_Gear;
            m_SinceShift = 0;
        }
    } else if (accel < -1.0 && m_SinceShift >= kShiftPause) {
        const bool toFirst = m_Gear == 2 && speed < kFirstGearSpeed;
        const bool down = m_Gear > ApexGear(ahead.apexSpeed) && GearedRpm(speed, m_Gear - 1) <= m_DownshiftRpm;
        if (toFirst || down) {
            --m_Gear;
            m_SinceShift = 0;
        }
    }
}

double DriverGearbox::Rpm(double speed, double accel) const
{
    double rpm = GearedRpm(speed, m_Gear);
    if (m_Gear == 1 && accel > 0)
        rpm = std::max(rpm, kClutchRpm);
    return std::max(rpm, kIdleRpm);
}
