// Simulation of a gearbox kart on the example circuit: laps, runs and every logged channel.
#include "KartSimulation.h"

#include "ChassisVibration.h"
#include "EngineSensors.h"
#include "SeededRandom.h"
#include "SpeedProfile.h"
#include "TyreTemperatures.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kG = 9.81; // m/s² per g
constexpr double kAmbient = 21.5; // degrees Celsius at the start of the session
constexpr double kPitStop = 300.0; // seconds between two runs
constexpr double kOutLapSpeed = 11.0; // m/s when the kart leaves the pit lane
constexpr double kSpeedJitter = 0.12; // km/h, standard deviation of the wheel sensor's reading
constexpr double kGrassSpeedJitter = 0.6; // km/h, the same on the grass
constexpr double kThrottleWobble = 0.03; // the part throttle's unsteadiness (a slow random walk), 0..1
constexpr double kBrakeSwitch = 2.5; // m/s² of braking at which the brake light switch closes
constexpr double kKerbChance = 0.35; // a driver clips the exit kerb of a turn on about a third of his laps

// What carries over from one lap to the next.
struct KartState
{
    explicit KartState(const DriverProfile& driver)
        : gearbox(driver.upshiftRpm, driver.downshiftRpm, driver.apexRpm), tyres(kAmbient)
    {}
    double sessionTime = 0; // seconds since the session started
    double runTime = 0; // seconds since the run started
    double speed = 0; // m/s at the line
    DriverGearbox gearbox;
    EngineSensors engine;
    TyreTemperatures tyres;
    ChassisVibration vibration;
};

uint16_t Hundredths(double seconds)
{
    return uint16_t(std::floor(seconds * 100.0 + 0.5));
}

void LetStand(KartState& state, double seconds)
{
    state.engine.Stand(seconds, kAmbient);
    state.tyres.Stand(seconds, kAmbient);
    state.sessionTime += seconds;
    state.runTime = 0;
}

// Stretches of the lap (metres from the line) where the kart runs over a kerb.
std::vector<std::pair<double, double>> KerbsOfLap(const ExampleCircuit& circuit, SeededRandom& random)
{
    std::vector<std::pair<double, double>> kerbs;
    for (double apex : circuit.Apexes())
        if (random.Uniform() < kKerbChance) {
            const double from = apex + 3.0 + 6.0 * random.Uniform();
            kerbs.emplace_back(from, from + 2.0 + 3.0 * random.Uniform());
        }
    return kerbs;
}

SimulatedLap SimulateLap(const ExampleCircuit& circuit, const DriverProfile& driver, KartState& state, int lapNo,
                         bool outLap, SeededRandom& random)
{
    SimulatedLap lap;
    lap.number = lapNo;
    lap.outLap = outLap;
    lap.hasOff = lapNo == driver.offLap;

    // Grip: cold tyres give less, then the driver's own small lap-to-lap differences.
    const double warm = std::clamp((state.tyres.Mean() - 30.0) / 35.0, 0.0, 1.0);
    double level = (0.90 + 0.10 * warm) * (1.0 + 0.004 * random.Normal());
    if (lapNo == driver.pushLap)
        level *= 1.02;
    LapGrip grip;
    grip.lateral = driver.lateralG * level;
    grip.braking = driver.brakingG * level;
    grip.traction = level;
    for (size_t t = 0; t < circuit.Apexes().size(); ++t)
        grip.turnFactor.push_back(1.0 + 0.008 * random.Normal());
    grip.offTurn = lap.hasOff ? driver.offTurn : -1;
    const SpeedProfile p = DriveLap(circuit, grip, outLap ? kOutLapSpeed : state.speed);
    const double lapSeconds = p.time.back();
    lap.lapTime = Hundredths(lapSeconds);
    const std::vector<std::pair<double, double>> kerbs = KerbsOfLap(circuit, random);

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
    if (outLap)
        state.gearbox.Engage(1);
    const double dt = kGForceInterval;
    double wobble = 0; // of the part throttle, 0..1
    for (int step = 0; step <= std::max(gSteps, (logged - 1) * 4); ++step) {
        const double t = step * dt;
        const ProfileMoment m = ProfileAt(p, std::min(t, lapSeconds));
        const double kappa = circuit.CurvatureAt(m.distance);
        const double lateral = m.speed * m.speed * kappa; // m/s², positive in a right-hander

        state.gearbox.Step(dt, m.speed, m.accel, RoadAhead{m.apexSpeed, m.brakingIn});
        const double rpm = state.gearbox.Rpm(m.speed, m.accel);
        // The driver's foot never holds a part throttle quite still.
        wobble = 0.9 * wobble + kThrottleWobble * random.Normal();
        double wanted = m.brakeDemand > 0 ? 0.0 : ThrottleFor(m.speed, m.accel);
        if (wanted > 0 && wanted < 0.97)
            wanted += wobble;
        state.engine.Step(dt, wanted, rpm, lateral / kG, state.runTime + t);
        state.tyres.Step(dt, m.speed, lateral, m.accel, kAmbient);

        bool onKerb = m.offTrack;
        for (const auto& [from, to] : kerbs)
            onKerb = onKerb || (m.distance >= from && m.distance < to);
        const auto [shakeX, shakeY] = state.vibration.Next(random, rpm, state.engine.Throttle(), m.speed, onKerb);
        if (step >= 1 && step <= gSteps) {
            lap.gforce.push_back({lateral / kG + shakeX, m.accel / kG + shakeY});
            lap.maxLateralG = std::max(lap.maxLateralG, std::abs(lateral / kG));
            lap.maxBrakingG = std::max(lap.maxBrakingG, -m.accel / kG);
        }

        if (step % 4 == 0 && step / 4 < logged) {
            const double elapsed = state.sessionTime + t;
            KartSample s;
            s.time = t;
            s.distance = m.distance;
            // On the grass the wheels slip and bounce, and the sensor reads them.
            const double jitter = m.offTrack ? kGrassSpeedJitter : kSpeedJitter;
            s.speed = std::max(0.0, m.speed * 3.6 + jitter * random.Normal());
            s.rpm = rpm + 25.0 * random.Normal();
            s.gear = state.gearbox.Gear();
            s.brake = m.brakeDemand > kBrakeSwitch;
            s.water = state.engine.Water();
            s.exhaust = state.engine.Exhaust();
            s.ambient = kAmbient + elapsed / 1800.0;
            s.battery = 13.1 - elapsed / 3000.0 - (rpm > 12000 ? 0.1 : 0.0);
            s.valveRaw = 508.0 + 392.0 * state.engine.Valve() + 1.5 * random.Normal();
            s.lambda = state.engine.Lambda() + 0.006 * random.Normal();
            for (size_t w = 0; w < 4; ++w)
                s.tyres[w] = state.tyres.Surface()[w] + 0.15 * random.Normal();
            lap.samples.push_back(s);
        }
    }
    state.sessionTime += lapSeconds;
    state.runTime += lapSeconds;
    state.speed = p.speed.back();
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
    a.brakingG = 1.6;
    a.upshiftRpm = 13600;
    a.downshiftRpm = 12400;
    a.apexRpm = 11600;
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
    b.brakingG = 1.5;
    b.upshiftRpm = 13200;
    b.downshiftRpm = 12100;
    b.apexRpm = 11300;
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
    KartState state(driver);
    SeededRandom random(driver.seed);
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
