// The example session's circuit: segments, eased curvature, closing the centre line.
#include "ExampleCircuit.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr double kEaseLength = 6.0; // metres over which a turn's curvature builds up
// How much tighter than its mean the driven line is at a turn's apex (and wider at its ends):
// the speed then has a rounded minimum at the apex instead of a flat stretch through the turn.
constexpr double kApexTightening = 0.25;

// Clockwise, about 1.2 km, twelve turns: a hairpin, fast kinks, a few chicanes.
// The line lies on the main straight, 100 m before turn 1.
std::vector<CircuitSegment> Design()
{
    return {
        {100, 0, 0},  {0, 25, 90},  {110, 0, 0},  {0, 40, 60},  {85, 0, 0},   {0, 35, -45}, {80, 0, 0},
        {0, 10, 130}, {50, 0, 0},   {0, 60, -30}, {30, 0, 0},   {0, 22, -70}, {35, 0, 0},   {0, 20, 80},
        {60, 0, 0},   {0, 11, 100}, {45, 0, 0},   {0, 30, -50}, {30, 0, 0},   {0, 28, 65},  {70, 0, 0},
        {0, 45, -35}, {40, 0, 0},   {0, 30, 65},  {51, 0, 0},
    };
}

double SegmentLength(const CircuitSegment& s)
{
    return s.radius > 0 ? s.radius * std::abs(s.angle) * std::numbers::pi / 180.0 : s.length;
}

// Integral of the turn's curvature shape 1 + a cos(2 pi (u - mid) / length) from u = mid - length / 2
// to u = x; over the whole turn it is the turn's length, so the turn keeps its angle.
double ShapeIntegral(double x, double mid, double length)
{
    const double u = std::clamp(x - mid, -length / 2, length / 2);
    return u + length / 2
        + kApexTightening * length / (2 * std::numbers::pi) * std::sin(2 * std::numbers::pi * u / length);
}

double RoundTo(double value, double step)
{
    return std::floor(value / step + 0.5) * step;
}

} // namespace

ExampleCircuit::ExampleCircuit()
{
    std::vector<CircuitSegment> segments = Design();
    // The straights take up the gap the eased turns leave, spread least-squares over all of
    // them; a few rounds settle it. Lengths are kept in whole centimetres.
    for (int round = 0; round < 4; ++round) {
        Build(segments);
        const double gx = m_X.front() - m_X.back() - (m_X.back() - m_X[m_X.size() - 2]);
        const double gy = m_Y.front() - m_Y.back() - (m_Y.back() - m_Y[m_Y.size() - 2]);
        // Direction of every straight from the headings the turns before it give.
        double heading = 0, sxx = 0, sxy = 0, syy = 0;
        std::vector<std::pair<double, double>> dirs;
        for (const CircuitSegment& s : segments) {
            if (s.radius > 0) {
                heading -= s.angle * std::numbers::pi / 180.0;
                dirs.emplace_back(0.0, 0.0);
                continue;
            }
            const double dx = std::cos(heading), dy = std::sin(heading);
            dirs.emplace_back(dx, dy);
            sxx += dx * dx;
            sxy += dx * dy;
            syy += dy * dy;
        }
        const double det = sxx * syy - sxy * sxy;
        const double lx = (syy * gx - sxy * gy) / det;
        const double ly = (sxx * gy - sxy * gx) / det;
        for (size_t i = 0; i < segments.size(); ++i)
            if (segments[i].radius == 0)
                segments[i].length = RoundTo(segments[i].length + dirs[i].first * lx + dirs[i].second * ly, 0.01);
    }
    Build(segments);
}

void ExampleCircuit::Build(const std::vector<CircuitSegment>& segments)
{
    m_Length = 0;
    for (const CircuitSegment& s : segments)
        m_Length += SegmentLength(s);
    const int count = int(std::lround(m_Length / kStep));
    const double step = m_Length / count;

    // Curvature of the segments as designed, then eased by a centred moving average
    // (which keeps each turn's total angle).
    std::vector<double> raw(size_t(count), 0.0);
    m_Apexes.clear();
    m_TurnCount = 0;
    double start = 0;
    for (const CircuitSegment& s : segments) {
        const double length = SegmentLength(s);
        if (s.radius > 0) {
            ++m_TurnCount;
            const double mid = start + length / 2;
            m_Apexes.push_back(mid);
            const double k = (s.angle > 0 ? 1.0 : -1.0) / s.radius;
            // Each grid cell takes the share of the turn that lies inside it, so the lap's
            // total angle does not depend on where the grid falls.
            for (int i = int(std::floor(start / step)); i < count && i * step < start + length; ++i) {
                const double share = ShapeIntegral((i + 1) * step, mid, length) - ShapeIntegral(i * step, mid, length);
                if (share > 0)
                    raw[size_t(i)] += k * share / step;
            }
        }
        start += length;
    }
    const int half = int(kEaseLength / step / 2);
    m_Curvature.assign(size_t(count), 0.0);
    for (int i = 0; i < count; ++i) {
        double sum = 0;
        for (int j = -half; j <= half; ++j)
            sum += raw[size_t(((i + j) % count + count) % count)];
        m_Curvature[size_t(i)] = sum / (2 * half + 1);
    }
    // Scale so the lap turns exactly one full turn (the grid cuts turn edges slightly).
    double total = 0;
    for (double k : m_Curvature)
        total += k * step;
    for (double& k : m_Curvature)
        k *= 2.0 * std::numbers::pi / total;

    // Centre line: heading from the curvature, midpoint rule.
    m_X.assign(size_t(count), 0.0);
    m_Y.assign(size_t(count), 0.0);
    double heading = 0;
    for (int i = 1; i < count; ++i) {
        const double mid = heading - 0.5 * m_Curvature[size_t(i - 1)] * step;
        m_X[size_t(i)] = m_X[size_t(i - 1)] + std::cos(mid) * step;
        m_Y[size_t(i)] = m_Y[size_t(i - 1)] + std::sin(mid) * step;
        heading -= m_Curvature[size_t(i - 1)] * step;
    }

    m_SplitMeters.clear();
    for (int q = 1; q <= 3; ++q)
        m_SplitMeters.push_back(int(std::lround(m_Length * q / 4.0)));
}

double ExampleCircuit::CurvatureAt(double distance) const
{
    const int count = PointCount();
    if (count == 0 || m_Length <= 0)
        return 0;
    double d = std::fmod(distance, m_Length);
    if (d < 0)
        d += m_Length;
    const double pos = d / m_Length * count;
    const int i = int(pos) % count;
    const double f = pos - std::floor(pos);
    return m_Curvature[size_t(i)] * (1 - f) + m_Curvature[size_t((i + 1) % count)] * f;
}

double ExampleCircuit::ClosingGap() const
{
    if (m_X.size() < 2)
        return 0;
    // The step from the last grid point continues to where the line began.
    const size_t n = m_X.size();
    const double ex = m_X[n - 1] + (m_X[n - 1] - m_X[n - 2]);
    const double ey = m_Y[n - 1] + (m_Y[n - 1] - m_Y[n - 2]);
    return std::hypot(ex - m_X[0], ey - m_Y[0]);
}
