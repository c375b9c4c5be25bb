// The speed a kart can carry round the example circuit: grip, power and brakes along one lap.
#pragma once

#include "ExampleCircuit.h"

#include <vector>

// What the tyres give on one lap, and where (if anywhere) the driver goes off.
struct LapGrip
{
    double lateral = 2.45; // cornering limit, g
    double braking = 1.6; // braking limit, g
    double traction = 1.0; // what the rear tyres give in a straight line, g
    std::vector<double> turnFactor; // per turn, multiplies the cornering limit
    int offTurn = -1; // the turn (0-based) where the kart leaves the track; -1 for none
};

// Speed along the lap on the circuit's grid (point N is the line again) and the time at
// which each grid point is passed.
struct SpeedProfile
{
    std::vector<double> speed; // m/s at each grid point 0..N
    std::vector<double> time; // seconds at each grid point
    std::vector<double> brakeDemand; // deceleration asked of the tyres at each grid point, m/s²
    std::vector<double> apexSpeed; // m/s at the next point where the speed stops falling
    std::vector<int> nextBraking; // grid point where the brakes next go on (N + 1 when they do not)
    double step = 0; // metres between grid points
    double offFrom = 0, offTo = 0; // metres from the line where the kart is off the track (equal: never)
};

// Where the kart is at a moment of the lap.
struct ProfileMoment
{
    double distance = 0; // metres since the line
    double speed = 0; // m/s
    double accel = 0; // m/s², negative when slowing down
    double brakeDemand = 0; // m/s² the brakes take
    double apexSpeed = 0; // m/s at the next point where the speed stops falling
    double brakingIn = 1e9; // seconds until the brakes next go on
    bool offTrack = false; // on the grass
};

constexpr double kOffTrackSpeed = 4.5; // m/s at the slowest point of an excursion onto the grass

// Fastest lap the kart can drive from `entrySpeed` (m/s at the line): grip-limited in the
// turns, limited by traction and power when speeding up and by the brakes when slowing
// down, sharing the tyres' grip between cornering and the straight-line force. The driver
// eases off the throttle over a tenth of a second before each braking point and brakes a
// little harder at high speed, where the kart's drag helps.
SpeedProfile DriveLap(const ExampleCircuit& circuit, const LapGrip& grip, double entrySpeed);

// Share of the engine's full power the driver asks for to reach `accel` (m/s²) at `speed`
// (m/s) against the drag, 0..1; 0 while slowing down harder than the drag alone does.
double ThrottleFor(double speed, double accel);

// Distance, speed and acceleration at `t` seconds after the line (clamped to the lap).
ProfileMoment ProfileAt(const SpeedProfile& p, double t);
// Time at which the lap passes `distance` metres (linear between grid points).
double TimeAtDistance(const SpeedProfile& p, double distance);
