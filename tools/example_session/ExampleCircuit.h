// The example session's circuit: a closed outdoor kart track described by its curvature along the lap.
#pragma once

#include <vector>

// One piece of the circuit as designed: a straight (radius 0) or a constant-radius turn.
struct CircuitSegment
{
    double length = 0; // metres, straights only
    double radius = 0; // metres; 0 for a straight
    double angle = 0; // degrees turned; positive to the right
};

// The circuit sampled every `kStep` metres from the start/finish line: curvature
// (positive to the right) and the position of the line a driver takes. As a driver's line
// does, it tightens towards each turn's apex and opens up towards its ends, and turn
// entries and exits are eased over a few metres; the straights are lengthened or
// shortened a little so that the line closes on itself exactly.
class ExampleCircuit
{
public:
    static constexpr double kStep = 0.25; // metres between two grid points

    ExampleCircuit();

    double Length() const { return m_Length; } // metres
    int TurnCount() const { return m_TurnCount; }
    int PointCount() const { return int(m_Curvature.size()); }
    // Curvature at a distance from the line (wraps round the lap), 1/m, positive to the right.
    double CurvatureAt(double distance) const;
    const std::vector<double>& Curvature() const { return m_Curvature; }
    const std::vector<double>& X() const { return m_X; } // metres
    const std::vector<double>& Y() const { return m_Y; } // metres
    // Where each turn's apex lies, metres from the line.
    const std::vector<double>& Apexes() const { return m_Apexes; }
    // The three split points, metres from the line (whole metres, as the timer stores them).
    const std::vector<int>& SplitMeters() const { return m_SplitMeters; }
    // Distance between the centre line's end and its start, metres (0 when it closes).
    double ClosingGap() const;

private:
    void Build(const std::vector<CircuitSegment>& segments);

    std::vector<double> m_Curvature, m_X, m_Y;
    std::vector<double> m_Apexes;
    std::vector<int> m_SplitMeters;
    double m_Length = 0;
    int m_TurnCount = 0;
};
