// Tread temperatures of a kart's four tyres as infrared sensors see them.
#pragma once

#include <array>

// Each tyre has a thin tread surface, which heats in a few seconds of hard work and cools on
// the straights, over a carcass that follows it slowly. Cornering works the outside tyres,
// braking the fronts more than the rears, driving out of a turn the rears only; the narrower
// fronts cool quicker. Wheel order: front right, front left, rear right, rear left.
class TyreTemperatures
{
public:
    explicit TyreTemperatures(double ambient);

    // One step of `dt` seconds at `speed` (m/s) with lateral acceleration `lateral` (m/s²,
    // positive in a right-hander) and longitudinal `accel` (m/s²).
    void Step(double dt, double speed, double lateral, double accel, double ambient);
    // Standing in the pits for `seconds`: everything cools towards the air.
    void Stand(double seconds, double ambient);
    const std::array<double, 4>& Surface() const { return m_Surface; } // degrees Celsius
    double Mean() const; // mean surface temperature, degrees Celsius

private:
    std::array<double, 4> m_Surface{}; // degrees Celsius
    std::array<double, 4> m_Carcass{}; // degrees Celsius
};
