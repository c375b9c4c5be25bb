// Track curve geometry: integrating a lap into a curve, closing, scaling, rotating, Bezier fitting and resampling.
#pragma once

#include "model/track/BezierFit.h"

#include <cstdint>
#include <span>
#include <vector>

// The lap samples the integration reads (10 samples a second), as plain arrays.
struct TLapCurveSpeedSource
{
    std::span<const std::uint16_t> laptime; // hundredths of a second since the lap start
    std::span<const std::uint32_t> position; // millimetres since the lap start
    std::span<const std::uint16_t> speed; // tenths of km/h
    int speedCount = 0; // valid samples of the arrays
    double lengthOfLap = 0; // metres
    double timeOfLap = 0; // seconds
};

// The g-force samples the integration reads (g); empty spans mean no g-force lap.
struct TLapCurveGfcSource
{
    std::span<const double> sampleX; // lateral
    std::span<const double> sampleY; // longitudinal
};

class TLapCurveGenerator
{
public:
    // The most points a curve or its resampling may have, so a point index fits the chart's data tag.
    static constexpr int MaxCurvePoints = 65534;

    int m_numSamples = 0; // n: the curve has points 0..n
    int m_numRemappedSamples = 0; // M: the resampled curve has points 0..M
    double m_GfcTimeInterval = 0; // seconds between two input samples
    double m_LapLength = 0; // metres the curve stands for
    std::vector<double> aAccLongitude, aAccLatitude; // g
    std::vector<double> aSpeed, aSpeedPredicted; // m/s
    std::vector<double> aDistance; // metres travelled at each input point
    std::vector<double> aPositionX, aPositionY; // metres
    std::vector<double> aTime; // seconds
    std::vector<double> aRemappedPositionX, aRemappedPositionY; // metres
    std::vector<double> aRemappedTime; // seconds at each fixed distance step
    std::vector<BezierSegment> BezierList;
    int BezierCount = 0;
    std::vector<double> aBezierPositionX, aBezierPositionY; // curve units of 1/25 m
    int numBezierPoints = 0;
    // Length the integrated inputs stand for: every length fit scales the freshly integrated
    // curve against it, so a remap with unchanged options gives the same curve.
    double m_BaseLength = 0; // metres

    int GetNumSamplePointsPlusOne() const;
    int GetNumRemappedSamplePointsPlusOne() const;
    // Sizes the input and curve arrays to n + 1 entries (none for n < 0), all zero.
    void SetNumSamplePoints(int n);

    // Fills the inputs from `gfcSamples` points of a lap (see the track builder).
    void SetInputWithSpeed(int gfcSamples, const TLapCurveGfcSource& gfc, int speedSamples,
                           const TLapCurveSpeedSource& lap, double referenceLength);
    void CalculatePositionFromAccelometerData(double speedScale, double accelometerScale, double lapTime);
    void ConnectBeginAndEndVectors();
    void ConnectBeginAndEndPoints();
    void AdjustLengthOfCurve(double newLength);
    void SetCurveRotation(double angleInDegrees);
    void CreateBezierApprox();
    void RegenerateBezierPoints();
    void RemapToFixedDistanceBetweenSamples(double distanceResolution, int numSamples, bool useBezierFit);

    // Angle of (dx, dy) in radians, -pi..pi, pi/2 for the zero vector.
    static double Angle(double dx, double dy);

private:
    void ResampleBezierPolyline(int numSamples);
};
