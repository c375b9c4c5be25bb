// Simulation of a gearbox kart driving the example circuit: per-lap samples of every logged channel.
#pragma once

#include "ExampleCircuit.h"
#include "Gearbox.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

// How one driver drives and which timer he carries.
struct DriverProfile
{
    std::string baseName; // file base name of his lap file set
    uint16_t laptimerModel = 5388;
    uint16_t serialNo = 0;
    uint8_t infraredBoxSerialNo = 57; // below 106: the box reports tenths of a degree
    double lateralG = 2.45; // grip limit in the turns, g
    double brakingG = 1.6; // braking limit, g (he uses up to about nine tenths of it)
    double upshiftRpm = 13500;
    double downshiftRpm = 12300; // the lower gear goes in once it stays under this
    double apexRpm = 11500; // a turn's gear pulls out of its slowest point from under this
    std::vector<int> lapsPerRun; // laps of each run, in order
    int offLap = 0; // the lap (1-based) with an excursion off the track
    int offTurn = 7; // the turn (0-based) where it happens
    int pushLap = 0; // the lap where he finds a little more grip
    uint64_t seed = 1;
};

// One logged sample, ten a second, in physical units.
struct KartSample
{
    double time = 0; // seconds since the lap start
    double distance = 0; // metres since the lap start
    double speed = 0; // km/h as the wheel sensor measures it
    double rpm = 0;
    int gear = 1;
    bool brake = false;
    double water = 0; // degrees Celsius
    double exhaust = 0; // degrees Celsius
    double ambient = 0; // degrees Celsius
    double battery = 0; // volts
    double valveRaw = 0; // power-valve sensor reading, 10 bits
    double lambda = 1;
    std::array<double, 4> tyres{}; // front right, front left, rear right, rear left; degrees Celsius
};

// One sample of the g-force sensor, forty a second.
struct GForceSample
{
    double lateral = 0; // g, positive towards the right
    double longitudinal = 0; // g, positive when speeding up
};

struct SimulatedLap
{
    int number = 0; // 1-based
    int run = 0; // 1-based
    bool closesRun = false; // last lap of its run
    bool outLap = false;
    bool hasOff = false;
    uint16_t lapTime = 0; // hundredths of a second
    std::vector<uint16_t> sectorTimes; // hundredths, one per sector
    std::vector<KartSample> samples; // at 0.0, 0.1, 0.2 ... s while the lap lasts
    std::vector<GForceSample> gforce; // sample i at i * kGForceInterval, i = 1..n
    double maxLateralG = 0; // largest lateral acceleration of the lap, g
    double maxBrakingG = 0; // hardest deceleration, g
};

struct SimulatedSession
{
    DriverProfile driver;
    std::vector<SimulatedLap> laps;
    int bestLap = 0; // the fastest lap, 1-based
};

constexpr double kSampleInterval = 0.1; // seconds between two logged samples
constexpr double kGForceInterval = 0.025; // seconds between two g-force samples
constexpr int kWheelMagnets = 6;

// The two drivers of the shipped example.
std::vector<DriverProfile> ExampleDrivers();

// Drives the whole session (every run, with a pit stop between runs). Deterministic: the
// same circuit and profile always give the same numbers.
SimulatedSession SimulateSession(const ExampleCircuit& circuit, const DriverProfile& driver);
