// How a driver uses a six-speed sequential kart gearbox: shift points, engine speed, clutch.
#pragma once

#include <array>

constexpr double kWheelCircumference = 0.88; // metres
constexpr std::array<double, 6> kGearRatios = {12.0, 9.7, 8.2, 7.1, 6.2, 5.45}; // engine turns per wheel turn

// Engine speed at a road speed (m/s) in a gear (1..6) with the clutch engaged.
double GearedRpm(double speed, int gear);

// What the driver knows of the road ahead when he picks a gear.
struct RoadAhead
{
    double apexSpeed = 0; // m/s at the slowest point of the coming turn
    double brakingIn = 1e9; // seconds until he next brakes
};

// The gear a driver has in. Up at the shift light, unless he is about to brake and the engine
// can rev on until then; down while slowing, one gear at a time and no quicker than his foot
// allows, as soon as the lower gear stays under his downshift RPM, but no lower than the gear
// that pulls out of the coming turn's slowest point from under his apex RPM. First gear only
// to get going again from walking pace.
class DriverGearbox
{
public:
    DriverGearbox(double upshiftRpm, double downshiftRpm, double apexRpm)
        : m_UpshiftRpm(upshiftRpm), m_DownshiftRpm(downshiftRpm), m_ApexRpm(apexRpm)
    {}

    int Gear() const { return m_Gear; }
    void Engage(int gear);
    // One step of `dt` seconds at `speed` (m/s) with acceleration `accel` (m/s²).
    void Step(double dt, double speed, double accel, const RoadAhead& ahead);
    // Engine speed now: the geared RPM, held up by the slipping clutch at low speed in first.
    double Rpm(double speed, double accel) const;
    // The gear for a turn whose slowest point is `apexSpeed` (m/s): 2 to 6.
    int ApexGear(double apexSpeed) const;

private:
    double m_UpshiftRpm;
    double m_DownshiftRpm;
    double m_ApexRpm;
    int m_Gear = 1;
    double m_SinceShift = 1.0; // seconds since the last shift
};
