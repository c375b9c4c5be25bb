// Tread temperatures of a kart's four tyres as infrared sensors see them.
#include "TyreTemperatures.h"

#include <algorithm>

namespace {

constexpr double kRolling = 0.060; // surface heating per m/s of speed, °C/s
constexpr double kWork = 0.013; // surface heating per W/kg of tyre work, °C/s
constexpr double kSurfaceToCarcass = 0.25; // 1/s
constexpr double kCarcassFromSurface = 0.035; // 1/s
constexpr double kCarcassLoss = 0.0015; // 1/s to the air and the rim
constexpr double kStandingCooling = 0.006; // 1/s, surface to the air in the pits
constexpr double kAirCooling = 0.0045; // 1/s per m/s of speed, surface to the air

constexpr double kOutside = 1.7, kInside = 0.3; // share of the cornering work, outside and inside tyre
constexpr double kFrontBrake = 0.7, kRearBrake = 0.3; // share of the braking work
constexpr double kFrontCornering = 1.1, kRearCornering = 1.0; // share of the cornering work by axle
constexpr double kFrontCooling = 1.1; // the narrower fronts lose heat quicker
constexpr double kFrontResponse = 1.4; // and their thinner tread heats and cools quicker

bool IsFront(size_t w)
{
    return w < 2;
}

bool IsLeft(size_t w)
{
    return w == 1 || w == 3;
}

} // namespace

TyreTemperatures::TyreTemperatures(double ambient)
{
    m_Surface.fill(ambient + 5.5);
    m_Carcass.fill(ambient + 5.5);
}

void TyreTemperatures::Step(double dt, double speed, double lateral, double accel, double ambient)
{
    const double v = std::max(speed, 0.0);
    for (size_t w = 0; w < 4; ++w) {
        const bool front = IsFront(w);
        // In a right-hander (lateral > 0) the left tyres are on the outside.
        const bool outside = (lateral > 0) == IsLeft(w);
        const double cornering =
            std::abs(lateral) * v * (outside ? kOutside : kInside) * (front ? kFrontCornering : kRearCornering);
        const double braking = std::max(-accel, 0.0) * v * (front ? kFrontBrake : kRearBrake);
        const double driving = front ? 0.0 : std::max(accel, 0.0) * v;
        const double heat = kRolling * v + kWork * (cornering + braking + driving);
        const double cooling = kAirCooling * v * (front ? kFrontCooling : 1.0);
        double& s = m_Surface[w];
        double& c = m_Carcass[w];
        const double ds = heat - kSurfaceToCarcass * (s - c) - cooling * (s - ambient);
        const double dc = kCarcassFromSurface * (s - c) - kCarcassLoss * (c - ambient);
        s += ds * dt * (front ? kFrontResponse : 1.0);
        c += dc * dt;
    }
}

void TyreTemperatures::Stand(double seconds, double ambient)
{
    for (int t = 0; t < int(seconds); ++t)
        for (size_t w = 0; w < 4; ++w) {
            double& s = m_Surface[w];
            double& c = m_Carcass[w];
            const double ds = -kSurfaceToCarcass * (s - c) - kStandingCooling * (s - ambient);
            const double dc = kCarcassFromSurface * (s - c) - kCarcassLoss * (c - ambient);
            s += ds;
            c += dc;
        }
}

double TyreTemperatures::Mean() const
{
    return (m_Surface[0] + m_Surface[1] + m_Surface[2] + m_Surface[3]) / 4.0;
}
