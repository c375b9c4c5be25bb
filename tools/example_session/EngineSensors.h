// The engine side of the logged channels: throttle, power valve, lambda, water and exhaust.
#pragma once

// A two-stroke engine's sensors as they follow the driver's right foot. The throttle moves
// continuously (the foot needs a moment to open it fully and less to close it); the exhaust
// power valve opens with engine speed and exhaust pressure; the mixture is rich at full
// load (leaning out as the engine revs on), near stoichiometric at part load and lean on the
// overrun, and the float bowl leans it a little in long turns. Sensor lags are first order.
class EngineSensors
{
public:
    // Throttle the driver wants (0..1), engine speed, lateral acceleration in g, seconds
    // since the run started; one step of `dt` seconds.
    void Step(double dt, double wantedThrottle, double rpm, double lateralG, double runTime);
    // Standing in the pits for `seconds`: the engine cools, the throttle is closed.
    void Stand(double seconds, double ambient);

    double Throttle() const { return m_Throttle; } // 0..1
    double Valve() const { return m_Valve; } // power-valve opening 0..1
    double Lambda() const { return m_Lambda; }
    double Water() const { return m_Water; } // degrees Celsius
    double Exhaust() const { return m_Exhaust; } // degrees Celsius

private:
    double m_Throttle = 0;
    double m_Valve = 0;
    double m_Lambda = 1.05;
    double m_Water = 31.0; // degrees Celsius
    double m_Exhaust = 140.0; // degrees Celsius
};
