// What an unfiltered accelerometer on a kart's chassis picks up besides the kart's motion.
#include "ChassisVibration.h"

#include <cmath>

// Each call draws one new shake per axis and returns that shake minus the one drawn two calls
// earlier.
std::pair<double, double> ChassisVibration::Next(SeededRandom& random, double rpm, double throttle, double speed,
                                                 bool rough)
{
    // At 13500 rpm and full throttle this term is 1; at 6750 rpm with the throttle shut it is 0.25
    // × 0.4 = 0.1.
    const double engine = (rpm / 13500.0) * (rpm / 13500.0) * (0.4 + 0.6 * throttle);
    const double base = 0.035 + 0.11 * engine + 0.0025 * speed + (rough ? 0.30 : 0.0); // g
    const double lateral = base * random.Normal();
    const double longitudinal = 0.8 * base * random.Normal();
    // Dividing by √2 keeps the difference's spread near `base` when both shakes share it.
    const std::pair<double, double> out{(lateral - m_Lateral[0]) / std::sqrt(2.0),
                                        (longitudinal - m_Longitudinal[0]) / std::sqrt(2.0)};
    m_Lateral = {m_Lateral[1], lateral};
    m_Longitudinal = {m_Longitudinal[1], longitudinal};
    return out;
}
