// What an unfiltered accelerometer on a kart's chassis picks up besides the kart's motion.
#pragma once

#include "SeededRandom.h"

#include <array>
#include <utility>

// Engine vibration (stronger at high engine speed and load), the track's bumps and kerbs.
// The sensor shakes with the chassis round a mean position, so the noise carries no steady
// part: each draw is the difference of two shakes two samples apart, so summed over a lap,
// or over every other sample of it, the noise cancels, and the speeds and headings the
// g-forces give stay those of the kart's motion.
class ChassisVibration
{
public:
    // Next sample's noise, lateral and longitudinal, in g. `rough` is true on a kerb or the grass.
    std::pair<double, double> Next(SeededRandom& random, double rpm, double throttle, double speed, bool rough);

private:
    // The shakes of the last two samples, the older first, g.
    std::array<double, 2> m_Lateral{};
    std::array<double, 2> m_Longitudinal{};
};
