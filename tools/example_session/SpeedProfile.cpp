// The speed a kart can carry round the example circuit: forward and backward passes over the lap.
#include "SpeedProfile.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kG = 9.81; // m/s² per g
constexpr double kMass = 178.0; // kart and driver, kg
constexpr double kPower = 29000.0; // at the wheel, W
constexpr double kDrag = 0.0031; // m/s² per (m/s)²
constexpr double kTopSpeed = 38.5; // m/s
constexpr double kOffStart = -12.0; // metres from the apex where an excursion leaves the track
constexpr double kOffLength = 50.0; // metres on the grass
constexpr double kOffTrackRise = 3.0; // m/s above the slowest speed on the grass at its two ends
constexpr double kLiftTime = 0.1; // seconds either side of a braking point over which the throttle comes off

double EngineAccel(double speed)
{
    return kPower / (kMass * std::max(speed, 1.0)) - kDrag * speed * speed;
}

// Share of the braking limit the driver uses: more at high speed, where the drag helps.
double BrakeShare(double speed)
{
    return 0.84 + 0.10 * std::min(speed / kTopSpeed, 1.0);
}

} // namespace

double ThrottleFor(double speed, double accel)
{
    const double v = std::max(speed, 1.0);
    const double needed = accel + kDrag * v * v;
    return std::clamp(needed / (kPower / (kMass * v)), 0.0, 1.0);
}

SpeedProfile DriveLap(const ExampleCircuit& circuit, const LapGrip& grip, double entrySpeed)
{
    const int n = circuit.PointCount();
    SpeedProfile p;
    p.step = circuit.Length() / n;
    std::vector<double> limit(size_t(n) + 1), lateralLimit(size_t(n) + 1);
    const std::vector<double>& apexes = circuit.Apexes();
    if (grip.offTurn >= 0 && size_t(grip.offTurn) < apexes.size()) {
        p.offFrom = apexes[size_t(grip.offTurn)] + kOffStart;
        p.offTo = p.offFrom + kOffLength;
    }
    for (int i = 0; i <= n; ++i) {
        const double s = i * p.step;
        size_t nearest = 0;
        for (size_t t = 1; t < apexes.size(); ++t)
            if (std::abs(apexes[t] - s) < std::abs(apexes[nearest] - s))
                nearest = t;
        const double factor = nearest < grip.turnFactor.size() ? grip.turnFactor[nearest] : 1.0;
        const double aLat = grip.lateral * factor * kG;
        lateralLimit[size_t(i)] = aLat;
        const double k = std::abs(circuit.CurvatureAt(s));
        double v = kTopSpeed;
        if (k > 1e-6)
            v = std::min(v, std::sqrt(aLat / k));
        if (s > p.offFrom && s < p.offTo) {
            // Off the track: sliding to a crawl on the grass, then picking up speed to rejoin.
            const double x = (s - (p.offFrom + p.offTo) / 2) / (kOffLength / 2);
            v = std::min(v, kOffTrackSpeed + kOffTrackRise * x * x);
        }
        limit[size_t(i)] = v;
    }
    // The part of the tyres' grip left over for speeding up or braking at a speed.
    auto share = [&](int i, double v) {
        const double lat = v * v * std::abs(circuit.CurvatureAt(i * p.step)) / lateralLimit[size_t(i)];
        return std::sqrt(std::max(0.0, 1.0 - std::min(1.0, lat * lat)));
    };
    std::vector<double>& v = p.speed;
    v.assign(size_t(n) + 1, 0.0);
    v[0] = std::min(entrySpeed, limit[0]);
    for (int i = 0; i < n; ++i) {
        const double speed = std::max(v[size_t(i)], 1.0);
        const double traction = grip.traction * kG * std::max(share(i, v[size_t(i)]), 0.05);
        const double a = std::min(traction, EngineAccel(speed));
        v[size_t(i) + 1] = std::min(limit[size_t(i) + 1], std::sqrt(std::max(0.0, speed * speed + 2 * a * p.step)));
    }
    p.brakeDemand.assign(size_t(n) + 1, 0.0);
    for (int i = n - 1; i >= 0; --i) {
        const double next = v[size_t(i) + 1];
        const double brake = grip.braking * BrakeShare(next) * kG * std::max(share(i + 1, next), 0.05);
        const double reachable = std::sqrt(next * next + 2 * brake * p.step);
        if (reachable < v[size_t(i)]) {
            v[size_t(i)] = reachable;
            p.brakeDemand[size_t(i)] = brake;
        }
    }

    // The throttle comes off and the brake pressure builds up over a short moment: where the
    // speed turns from rising to falling, it follows its local mean, which lies below it there.
    std::vector<double> sum(size_t(n) + 2, 0.0);
    for (int i = 0; i <= n; ++i)
        sum[size_t(i) + 1] = sum[size_t(i)] + v[size_t(i)];
    std::vector<double> rounded = v;
    for (int i = 0; i <= n; ++i) {
        const int half = std::max(1, int(std::lround(kLiftTime * v[size_t(i)] / p.step)));
        const int lo = std::max(0, i - half), hi = std::min(n, i + half);
        const double mean = (sum[size_t(hi) + 1] - sum[size_t(lo)]) / (hi - lo + 1);
        if (mean < rounded[size_t(i)] && p.brakeDemand[size_t(std::min(n, i + half))] > 0) {
            rounded[size_t(i)] = mean;
        }
    }
    v = rounded;

    p.time.assign(size_t(n) + 1, 0.0);
    for (int i = 0; i < n; ++i)
        p.time[size_t(i) + 1] = p.time[size_t(i)] + 2 * p.step / std::max(v[size_t(i)] + v[size_t(i) + 1], 0.1);

    // What the driver sees ahead of him: the slowest point of the coming turn and the next braking point.
    p.apexSpeed.assign(size_t(n) + 1, v[size_t(n)]);
    p.nextBraking.assign(size_t(n) + 1, n + 1);
    for (int i = n - 1; i >= 0; --i) {
        p.apexSpeed[size_t(i)] = v[size_t(i) + 1] > v[size_t(i)] ? v[size_t(i)] : p.apexSpeed[size_t(i) + 1];
        p.nextBraking[size_t(i)] = p.brakeDemand[size_t(i)] > 0 ? i : p.nextBraking[size_t(i) + 1];
    }
    return p;
}

ProfileMoment ProfileAt(const SpeedProfile& p, double t)
{
    const auto it = std::upper_bound(p.time.begin(), p.time.end(), t);
    size_t i = it == p.time.begin() ? 0 : size_t(it - p.time.begin()) - 1;
    i = std::min(i, p.time.size() - 2);
    const double span = p.time[i + 1] - p.time[i];
    const double f = span > 0 ? std::clamp((t - p.time[i]) / span, 0.0, 1.0) : 0.0;
    ProfileMoment m;
    m.distance = (i + f) * p.step;
    m.speed = p.speed[i] + (p.speed[i + 1] - p.speed[i]) * f;
    m.accel = (p.speed[i + 1] * p.speed[i + 1] - p.speed[i] * p.speed[i]) / (2 * p.step);
    m.brakeDemand = p.brakeDemand[i];
    m.apexSpeed = p.apexSpeed[i + 1];
    m.offTrack = m.distance > p.offFrom && m.distance < p.offTo;
    const int braking = p.nextBraking[i + 1];
    if (braking < int(p.time.size()))
        m.brakingIn = std::max(0.0, p.time[size_t(braking)] - t);
    return m;
}

double TimeAtDistance(const SpeedProfile& p, double distance)
{
    const double pos = distance / p.step;
    const size_t i = std::min(size_t(pos), p.time.size() - 2);
    const double f = pos - double(i);
    return p.time[i] + (p.time[i + 1] - p.time[i]) * f;
}
