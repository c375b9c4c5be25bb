// The engine side of the logged channels: throttle, power valve, lambda, water and exhaust.
#include "EngineSensors.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kOpenRate = 5.0; // throttle travel per second when opening
constexpr double kCloseRate = 12.0; // throttle travel per second when closing
constexpr double kValveStartRpm = 9000; // the power valve starts to open
constexpr double kValveFullRpm = 11400; // and is fully open under full load
constexpr double kValveOpenTime = 0.10; // seconds
constexpr double kValveCloseTime = 0.18; // seconds
constexpr double kLambdaTime = 0.12; // seconds, sensor and gas travel

// Moves a value a step of `dt` towards its target with time constant `tau`.
double Lag(double value, double target, double dt, double tau)
{
    return value + (target - value) * std::min(1.0, dt / tau);
}

double SmoothStep(double x)
{
    const double t = std::clamp(x, 0.0, 1.0);
    return t * t * (3 - 2 * t);
}

} // namespace

void EngineSensors::Step(double dt, double wantedThrottle, double rpm, double lateralG, double runTime)
{
    const double wanted = std::clamp(wantedThrottle, 0.0, 1.0);
    if (wanted > m_Throttle)
        m_Throttle = std::min(wanted, m_Throttle + kOpenRate * dt);
    else
        m_Throttle = std::max(wanted, m_Throttle - kCloseRate * dt);
    const double thr = m_Throttle;

    // The valve's spring gives way to exhaust pressure, which rises with engine speed and load.
    const double pressure = std::sqrt(0.02 + 0.98 * thr);
    const double valveTarget = SmoothStep((rpm - kValveStartRpm) / (kValveFullRpm - kValveStartRpm)) * pressure;
    m_Valve = Lag(m_Valve, valveTarget, dt, valveTarget > m_Valve ? kValveOpenTime : kValveCloseTime);

    // The carburettor's mixture leans out as the engine revs on at full load; on the overrun the
    // cylinder scavenges more air the faster the engine turns.
    const double load = std::pow(thr, 0.7);
    const double fullLoad = thr * 0.035 * (rpm - 12000.0) / 1500.0;
    const double overrun = (1.0 - thr) * 0.04 * std::clamp((rpm - 9000.0) / 4000.0, -1.0, 1.0);
    const double lambdaTarget = 1.23 - load * (0.30 + 0.06 * m_Valve) + fullLoad + overrun + 0.012 * std::abs(lateralG);
    m_Lambda = Lag(m_Lambda, lambdaTarget, dt, kLambdaTime);

    m_Water = Lag(m_Water, 25.0 + 40.0 * (0.3 + 0.7 * thr), dt, 150.0);
    const double rpmLoad = (rpm / 13500.0) * (rpm / 13500.0);
    m_Exhaust = Lag(m_Exhaust, 420.0 + 230.0 * thr * rpmLoad + std::min(40.0, runTime / 6.0), dt, 1.4);
}

void EngineSensors::Stand(double seconds, double ambient)
{
    for (int s = 0; s < int(seconds); ++s) {
        m_Water = Lag(m_Water, ambient + 10.0, 1.0, 400.0);
        m_Exhaust = Lag(m_Exhaust, 120.0, 1.0, 40.0);
    }
    m_Throttle = 0;
    m_Valve = 0;
    m_Lambda = 1.05;
}
