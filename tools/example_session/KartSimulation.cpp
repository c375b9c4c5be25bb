// Simulation of a gearbox kart on the example circuit: speed profile, engine, sensors, temperatures.
#include "KartSimulation.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kG = 9.81; // m/s² per g
constexpr double kMass = 178.0; // kart and driver, kg
constexpr double kPower = 29000.0; // at the wheel, W
constexpr double kDrag = 0.0031; // m/s² per (m/s)²
constexpr double kTractionG = 1.0; // what the rear tyres give in a straight line, g
constexpr double kTopSpeed = 38.5; // m/s
constexpr double kAmbient = 21.5; // degrees Celsius at the start of the session
constexpr double kPitStop = 300.0; // seconds between two runs

// Small, fast and fully specified random numbers (no library distributions, so every
// platform draws the same sequence).
class Random
{
public:
    explicit Random(uint64_t seed) : m_State(seed) {}
    uint64_t Next()
    {
        uint64_t z = (m_State += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    double Uniform() { return double(Next() >> 11) * (1.0 / 9007199254740992.0); } // [0, 1)
    // Roughly normal, mean 0, standard deviation 1 (sum of four uniforms).
    double Normal() { return (Uniform() + Uniform() + Uniform() + Uniform() - 2.0) * 1.7320508075688772; }

private:
    uint64_t m_State;
};

// What carries over from one lap to the next.
struct KartState
{
    double sessionTime = 0; // seconds since the session started
    double runTime = 0; // seconds since the run started
    double speed = 0; // m/s at the line
    int gear = 1;
    double water = 31.0, exhaust = 140.0;
    std::array<double, 4> tyres{27.0, 27.0, 27.0, 27.0};
    double valve = 0; // opening 0..1
    double lambda = 1.05;
};

double Rpm(double speedMs, int gear)
{
    return speedMs / kWheelCircumference * 60.0 * kGearRatios[size_t(gear - 1)];
}

// Moves a value a step of `dt` towards its target with time constant `tau`.
double Lag(double value, double target, double dt, double tau)
{
    return value + (target - value) * std::min(1.0, dt / tau);
}

struct Profile
{
    std::vector<double> speed; // m/s at each grid point 0..N (N is the line again)
    std::vector<double> time; // seconds at each grid point
    double step = 0; // metres between grid points
};

// Fastest speeds the kart can hold along the lap: grip-limited in the turns, then limited
// by traction and power when speeding up and by the brakes when slowing down, sharing the
// tyres' grip between cornering and the straight-line force.
Profile DriveLap(const ExampleCircuit& circuit, const DriverProfile& driver, double entrySpeed, double grip,
                 const std::vector<double>& turnGrip, int offTurn)
{
    const int n = circuit.PointCount();
    Profile p;
    p.step = circuit.Length() / n;
    std::vector<double> limit(size_t(n) + 1), lateralLimit(size_t(n) + 1);
    const std::vector<double>& apexes = circuit.Apexes();
    for (int i = 0; i <= n; ++i) {
        const double s = i * p.step;
        size_t nearest = 0;
        for (size_t t = 1; t < apexes.size(); ++t)
            if (std::abs(apexes[t] - s) < std::abs(apexes[nearest] - s))
                nearest = t;
        const double aLat = driver.lateralG * grip * turnGrip[nearest] * kG;
        lateralLimit[size_t(i)] = aLat;
        const double k = std::abs(circuit.CurvatureAt(s));
        double v = kTopSpeed;
        if (k > 1e-6)
            v = std::min(v, std::sqrt(aLat / k));
        if (offTurn >= 0 && size_t(offTurn) < apexes.size() && s > apexes[size_t(offTurn)] - 12.0
            && s < apexes[size_t(offTurn)] + 38.0)
            v = std::min(v, 4.5); // off the track: on the grass and back
        limit[size_t(i)] = v;
    }
    auto share = [&](int i, double v) {
        const double lat = v * v * std::abs(circuit.CurvatureAt(i * p.step)) / lateralLimit[size_t(i)];
        return std::sqrt(std::max(0.0, 1.0 - std::min(1.0, lat * lat)));
    };
    std::vector<double>& v = p.speed;
    v.assign(size_t(n) + 1, 0.0);
    v[0] = std::min(entrySpeed, limit[0]);
    for (int i = 0; i < n; ++i) {
        const double speed = std::max(v[size_t(i)], 1.0);
        const double traction = kTractionG * grip * kG * std::max(share(i, v[size_t(i)]), 0.05);
        const double engine = kPower / (kMass * speed) - kDrag * speed * speed;
        const double a = std::min(traction, engine);
        v[size_t(i) + 1] = std::min(limit[size_t(i) + 1], std::sqrt(std::max(0.0, speed * speed + 2 * a * p.step)));
    }
    for (int i = n - 1; i >= 0; --i) {
        const double brake = driver.brakingG * grip * kG * std::max(share(i + 1, v[size_t(i) + 1]), 0.05);
        v[size_t(i)] = std::min(v[size_t(i)], std::sqrt(v[size_t(i) + 1] * v[size_t(i) + 1] + 2 * brake * p.step));
    }
    p.time.assign(size_t(n) + 1, 0.0);
    for (int i = 0; i < n; ++i)
        p.time[size_t(i) + 1] = p.time[size_t(i)] + 2 * p.step / std::max(v[size_t(i)] + v[size_t(i) + 1], 0.1);
    return p;
}

// Where the kart is at time t: distance, speed and longitudinal acceleration.
struct Moment
{
    double distance = 0, speed = 0, accel = 0;
};

Moment At(const Profile& p, double t)
{
    const auto it = std::upper_bound(p.time.begin(), p.time.end(), t);
    size_t i = it == p.time.begin() ? 0 : size_t(it - p.time.begin()) - 1;
    i = std::min(i, p.time.size() - 2);
    const double span = p.time[i + 1] - p.time[i];
    const double f = span > 0 ? std::clamp((t - p.time[i]) / span, 0.0, 1.0) : 0.0;
    Moment m;
    m.distance = (i + f) * p.step;
    m.speed = p.speed[i] + (p.speed[i + 1] - p.speed[i]) * f;
    m.accel = (p.speed[i + 1] * p.speed[i + 1] - p.speed[i] * p.speed[i]) / (2 * p.step);
    return m;
}

// Time at which the lap passes a distance (linear between grid points).
double TimeAtDistance(const Profile& p, double distance)
{
    const double pos = distance / p.step;
    const size_t i = std::min(size_t(pos), p.time.size() - 2);
    const double f = pos - double(i);
    return p.time[i] + (p.time[i + 1] - p.time[i]) * f;
}

uint16_t Hundredths(double seconds)
{
    return uint16_t(std::floor(seconds * 100.0 + 0.5));
}

void LetStand(KartState& state, double seconds)
{
    // In the pits, one-second steps: the engine and tyres cool, the session clock runs on.
    for (int s = 0; s < int(seconds); ++s) {
        state.water = Lag(state.water, kAmbient + 10.0, 1.0, 400.0);
        state.exhaust = Lag(state.exhaust, 120.0, 1.0, 40.0);
        for (double& t : state.tyres)
            t = Lag(t, kAmbient + 6.0, 1.0, 220.0);
    }
    state.sessionTime += seconds;
    state.runTime = 0;
    state.valve = 0;
    state.lambda = 1.05;
}

SimulatedLap SimulateLap(const ExampleCircuit& circuit, const DriverProfile& driver, KartState& state, int lapNo,
                         bool outLap, Random& random)
{
    SimulatedLap lap;
    lap.number = lapNo;
    lap.outLap = outLap;
    lap.hasOff = lapNo == driver.offLap;

    // Grip: cold tyres give less, then the driver's own small lap-to-lap differences.
    const double tyreMean = (state.tyres[0] + state.tyres[1] + state.tyres[2] + state.tyres[3]) / 4.0;
    const double warm = std::clamp((tyreMean - 30.0) / 35.0, 0.0, 1.0);
    double grip = (0.90 + 0.10 * warm) * (1.0 + 0.004 * random.Normal());
    if (lapNo == driver.pushLap)
        grip *= 1.02;
    std::vector<double> turnGrip;
    for (size_t t = 0; t < circuit.Apexes().size(); ++t)
        turnGrip.push_back(1.0 + 0.008 * random.Normal());
    const double entry = outLap ? 11.0 : state.speed;
    const Profile p = DriveLap(circuit, driver, entry, grip, turnGrip, lap.hasOff ? driver.offTurn : -1);
    const double lapSeconds = p.time.back();
    lap.lapTime = Hundredths(lapSeconds);

    uint16_t passed = 0;
    for (int split : circuit.SplitMeters()) {
        const uint16_t at = Hundredths(TimeAtDistance(p, split));
        lap.sectorTimes.push_back(uint16_t(at - passed));
        passed = at;
    }
    lap.sectorTimes.push_back(uint16_t(lap.lapTime - passed));

    // Step through the lap at the g-force sensor's rate; every fourth step is a logged sample.
    const int gSteps = int(lapSeconds / kGForceInterval);
    const int logged = (lap.lapTime + 9) / 10;
    int gear = outLap ? 1 : state.gear;
    for (int step = 0; step <= std::max(gSteps, (logged - 1) * 4); ++step) {
        const double t = step * kGForceInterval;
        const Moment m = At(p, std::min(t, lapSeconds));
        const double kappa = circuit.CurvatureAt(m.distance);
        const bool offTrack = lap.hasOff && std::abs(m.speed - 4.5) < 0.5;
        double lateral = m.speed * m.speed * kappa / kG;
        double longitudinal = m.accel / kG;

        // Gearbox: up at the shift light, down while braking as soon as the lower gear allows it.
        if (m.accel > 0 && gear < 6 && Rpm(m.speed, gear) >= driver.upshiftRpm)
            ++gear;
        else if (m.accel < -3.0 && gear > 1 && Rpm(m.speed, gear - 1) < driver.upshiftRpm - 300)
            --gear;
        double rpm = Rpm(m.speed, gear);
        if (gear == 1 && m.accel > 0 && rpm < 7200)
            rpm = 7200; // clutch slipping away from low speed
        rpm = std::max(rpm, 2600.0);

        const double throttle = m.accel > 0.3 ? 1.0 : (m.accel > -1.5 ? 0.35 : 0.0);
        const bool brake = m.accel < -2.5;
        const double dt = kGForceInterval;
        state.water = Lag(state.water, 25.0 + 40.0 * (0.3 + 0.7 * throttle), dt, 150.0);
        const double load = (rpm / 13500.0) * (rpm / 13500.0);
        state.exhaust =
            Lag(state.exhaust, 420.0 + 230.0 * throttle * load + std::min(40.0, state.runTime / 6.0), dt, 1.4);
        const double valveTarget = throttle > 0.5 ? std::clamp((rpm - 9600.0) / 1900.0, 0.0, 1.0) : 0.0;
        state.valve = Lag(state.valve, valveTarget, dt, 0.12);
        const double lambdaTarget = throttle > 0.5 ? 0.86 + 0.04 * (1.0 - state.valve) : (throttle > 0 ? 0.97 : 1.22);
        state.lambda = Lag(state.lambda, lambdaTarget, dt, 0.15);
        // Tyres: rolling, cornering (outside tyres most) and braking or driving work against cooling.
        const double v = m.speed;
        const double aLat = std::abs(lateral) * kG;
        const bool right = kappa > 0;
        for (int w = 0; w < 4; ++w) {
            const bool front = w < 2;
            const bool leftSide = w == 1 || w == 3;
            const double outside = (right == leftSide) ? 1.45 : 0.55;
            const double axle = front ? (m.accel < 0 ? 1.3 : 0.3) : (m.accel > 0 ? 1.0 : 0.7);
            const double heat = 0.010 * v + 0.0024 * aLat * v * outside + 0.0011 * std::abs(m.accel) * v * axle
                + (offTrack ? -0.6 : 0.0);
            state.tyres[size_t(w)] += (heat - (state.tyres[size_t(w)] - kAmbient) * 0.0095 * (1.0 + v / 40.0)) * dt;
        }

        if (offTrack) {
            lateral += 0.22 * random.Normal(); // bumps of the grass
            longitudinal += 0.18 * random.Normal();
        }
        lateral += 0.025 * random.Normal(); // engine vibration
        longitudinal += 0.025 * random.Normal();
        if (step >= 1 && step <= gSteps) {
            lap.gforce.push_back({lateral, longitudinal});
            lap.maxLateralG = std::max(lap.maxLateralG, std::abs(m.speed * m.speed * kappa / kG));
            lap.maxBrakingG = std::max(lap.maxBrakingG, -m.accel / kG);
        }

        if (step % 4 == 0 && step / 4 < logged) {
            KartSample s;
            s.time = t;
            s.distance = m.distance;
            s.speed = m.speed * 3.6;
            s.rpm = rpm + 25.0 * random.Normal();
            s.gear = gear;
            s.brake = brake;
            s.water = state.water;
            s.exhaust = state.exhaust;
            s.ambient = kAmbient + state.sessionTime / 1800.0;
            s.battery = 13.1 - state.sessionTime / 3000.0 - (rpm > 12000 ? 0.1 : 0.0);
            s.valveRaw = 508.0 + 392.0 * state.valve + 1.5 * random.Normal();
            s.lambda = state.lambda + 0.008 * random.Normal();
            s.tyres = state.tyres;
            lap.samples.push_back(s);
        }
    }
    state.sessionTime += lapSeconds;
    state.runTime += lapSeconds;
    state.speed = p.speed.back();
    state.gear = gear;
    return lap;
}

} // namespace

std::vector<DriverProfile> ExampleDrivers()
{
    DriverProfile a;
    a.baseName = "DriverA";
    a.laptimerModel = 5388; // Ulvar
    a.serialNo = 4127;
    a.lateralG = 2.45;
    a.brakingG = 1.45;
    a.upshiftRpm = 13600;
    a.lapsPerRun = {7, 8};
    a.offLap = 11;
    a.offTurn = 7;
    a.pushLap = 13;
    a.seed = 0x5EED0001;

    DriverProfile b;
    b.baseName = "DriverB";
    b.laptimerModel = 5261; // Tiber
    b.serialNo = 3318;
    b.infraredBoxSerialNo = 61;
    b.lateralG = 2.36;
    b.brakingG = 1.36;
    b.upshiftRpm = 13200;
    b.lapsPerRun = {6, 8};
    b.offLap = 4;
    b.offTurn = 3;
    b.pushLap = 12;
    b.seed = 0x5EED0002;
    return {a, b};
}

SimulatedSession SimulateSession(const ExampleCircuit& circuit, const DriverProfile& driver)
{
    SimulatedSession session;
    session.driver = driver;
    KartState state;
    Random random(driver.seed);
    int lapNo = 0;
    for (size_t run = 0; run < driver.lapsPerRun.size(); ++run) {
        if (run > 0)
            LetStand(state, kPitStop);
        for (int k = 0; k < driver.lapsPerRun[run]; ++k) {
            SimulatedLap lap = SimulateLap(circuit, driver, state, ++lapNo, k == 0, random);
            lap.run = int(run) + 1;
            lap.closesRun = k + 1 == driver.lapsPerRun[run];
            session.laps.push_back(std::move(lap));
        }
    }
    for (const SimulatedLap& lap : session.laps)
        if (session.bestLap == 0 || lap.lapTime < session.laps[size_t(session.bestLap - 1)].lapTime)
            session.bestLap = lap.number;
    return session;
}
