// Tests of the track curve geometry against closed forms: integration, closing, scaling, rotation, resampling, Bezier.
#include "model/track/LapCurveGenerator.h"
#include "SyntheticLaps.h"

#include <cmath>
#include <gtest/gtest.h>
#include <numbers>
#include <random>

namespace {

constexpr double Pi = std::numbers::pi;

// A generator holding a wandering curve of n + 1 points that does not end where it starts.
TLapCurveGenerator WanderingCurve(int n, unsigned seed)
{
    TLapCurveGenerator g;
    g.SetNumSamplePoints(n);
    std::mt19937 rng(seed);
    std::uniform_real_distribution<double> step(0.2, 2.0), turn(-0.3, 0.5);
    double heading = 0;
    for (int i = 1; i <= n; ++i) {
        heading += turn(rng);
        const double length = step(rng);
        g.aPositionX[size_t(i)] = g.aPositionX[size_t(i - 1)] + length * std::cos(heading);
        g.aPositionY[size_t(i)] = g.aPositionY[size_t(i - 1)] + length * std::sin(heading);
    }
    return g;
}

TLapCurveSpeedSource SourceOf(const TLapRecording& lap)
{
    return {lap.m_Laptime, lap.m_Position, lap.m_Speed, lap.m_SpeedCount, lap.m_LengthOfLap, lap.m_TimeOfLap};
}

TEST(LapCurveGenerator, AngleFollowsTheQuadrantRules)
{
    struct Case
    {
        double dx, dy, expected;
    };
    const Case cases[] = {
        {1, 0, 0},   {1, 1, Pi / 4},      {0, 2, Pi / 2},        {0, 0, Pi / 2},   {0, -1, -Pi / 2},
        {-1, 0, Pi}, {-1, 1, 3 * Pi / 4}, {-1, -1, -3 * Pi / 4}, {1, -1, -Pi / 4},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(TLapCurveGenerator::Angle(c.dx, c.dy), c.expected, 1e-12) << c.dx << "," << c.dy;
}

TEST(LapCurveGenerator, ConstantSpeedLapGivesEvenInputs)
{
    // 600 samples at 36 km/h: 10 m/s, one metre per sample, 60 s.
    const TLapRecording lap = ConstantSpeedLap(600, 360);
    struct Case
    {
        int points; // integration points
        double referenceLength; // metres
    };
    for (const Case c : {Case{600, 600.0}, Case{1200, 600.0}, Case{1200, 1200.0}, Case{300, 450.0}}) {
        TLapCurveGenerator g;
        g.SetInputWithSpeed(c.points, {}, lap.m_SpeedCount, SourceOf(lap), c.referenceLength);
        ASSERT_EQ(g.m_numSamples, c.points);
        const double interval = 60.0 / c.points;
        EXPECT_NEAR(g.m_GfcTimeInterval, interval, 1e-12);
        EXPECT_DOUBLE_EQ(g.m_LapLength, c.referenceLength);
        for (int l = 0; l <= c.points; ++l) {
            const size_t k = size_t(l);
            EXPECT_NEAR(g.aTime[k], l * interval, 1e-9);
            EXPECT_NEAR(g.aSpeed[k], 10.0, 1e-9) << l;
            EXPECT_NEAR(g.aDistance[k], c.referenceLength * l / c.points, 1e-6) << l;
            EXPECT_EQ(g.aAccLongitude[k], 0.1); // no g-force lap
            EXPECT_EQ(g.aAccLatitude[k], 0.1);
        }
    }
}

TEST(LapCurveGenerator, DamagedLapsGiveZeroInputsAndNeverReadPastTheArrays)
{
    TLapRecording lap = ConstantSpeedLap(50, 360);
    // A count above what the arrays hold is bounded by the arrays.
    TLapCurveSpeedSource source = SourceOf(lap);
    source.speedCount = 60000;
    TLapCurveGenerator g;
    g.SetInputWithSpeed(80, {}, 60000, source, 50.0);
    for (double d : g.aDistance) {
        EXPECT_TRUE(std::isfinite(d));
        EXPECT_LE(d, 50.0 + 1e-9);
    }
    // A lap time longer than the samples cover: positions beyond the last sample run to the lap's end.
    source = SourceOf(lap);
    source.timeOfLap = 9.0; // samples cover 5 s
    g.SetInputWithSpeed(90, {}, lap.m_SpeedCount, source, 50.0);
    for (size_t l = 1; l < g.aDistance.size(); ++l) {
        EXPECT_TRUE(std::isfinite(g.aDistance[l]));
        EXPECT_GE(g.aDistance[l] + 1e-9, g.aDistance[l - 1]) << l;
    }
    // No samples at all, or a lap without length: an all-zero curve input.
    for (int count : {0, 50}) {
        source = SourceOf(lap);
        source.speedCount = count;
        if (count != 0)
            source.lengthOfLap = 0;
        g.SetInputWithSpeed(40, {}, count, source, 50.0);
        EXPECT_EQ(g.m_LapLength, 0.0);
        for (double v : g.aDistance)
            EXPECT_EQ(v, 0.0);
        for (double v : g.aSpeed)
            EXPECT_EQ(v, 0.0);
    }
    // No points: an empty curve, not the previous inputs.
    g.SetInputWithSpeed(0, {}, lap.m_SpeedCount, SourceOf(lap), 50.0);
    EXPECT_EQ(g.m_numSamples, 0);
    EXPECT_EQ(g.GetNumSamplePointsPlusOne(), 0);
}

TEST(LapCurveGenerator, StraightConstantSpeedIntegratesToEvenSteps)
{
    TLapCurveGenerator g;
    const int n = 200;
    g.SetNumSamplePoints(n);
    std::fill(g.aSpeedPredicted.begin(), g.aSpeedPredicted.end(), 12.5);
    g.aAccLatitude.assign(size_t(n + 1), 0.3); // ignored with a scale of 0
    g.CalculatePositionFromAccelometerData(0.0, 0.0, 40.0); // dt = 0.2 s: 2.5 m a step
    for (int i = 0; i <= n; ++i) {
        EXPECT_NEAR(g.aPositionX[size_t(i)], 2.5 * i, 1e-9) << i;
        EXPECT_NEAR(g.aPositionY[size_t(i)], 0.0, 1e-12) << i;
    }
}

TEST(LapCurveGenerator, ConstantLateralAccelerationByHand)
{
    TLapCurveGenerator g;
    g.SetNumSamplePoints(5);
    std::fill(g.aSpeedPredicted.begin(), g.aSpeedPredicted.end(), 10.0);
    std::fill(g.aAccLatitude.begin(), g.aAccLatitude.end(), 0.2);
    g.CalculatePositionFromAccelometerData(1.0, 1.0, 0.5); // dt = 0.1 s
    // Each step: dt * v along the heading, 100 * b * dt^2 = 0.2 to its right.
    // The heading lags: (1, 0) for points 1 and 2, then the direction of the step before last.
    const double hx = 1 / std::sqrt(1.04), hy = -0.2 / std::sqrt(1.04); // direction of P1 - P0
    const double p3x = 2 + hx + 0.2 * hy, p3y = -0.4 + hy - 0.2 * hx;
    const double p4x = p3x + hx + 0.2 * hy, p4y = p3y + hy - 0.2 * hx;
    const double expected[6][2] = {{0, 0},     {1, -0.2},  {2, -0.4},
                                   {p3x, p3y}, {p4x, p4y}, {2 * p4x - p3x, 2 * p4y - p3y}};
    for (int i = 0; i <= 5; ++i) {
        EXPECT_NEAR(g.aPositionX[size_t(i)], expected[i][0], 1e-12) << i;
        EXPECT_NEAR(g.aPositionY[size_t(i)], expected[i][1], 1e-12) << i;
    }
}

TEST(LapCurveGenerator, JoiningTheEndsLandsExactlyOnTheFirstPoint)
{
    TLapCurveGenerator g = WanderingCurve(157, 7);
    const TLapCurveGenerator before = g;
    g.ConnectBeginAndEndPoints();
    const int n = g.m_numSamples;
    EXPECT_EQ(g.aPositionX[size_t(n)], g.aPositionX[0]);
    EXPECT_EQ(g.aPositionY[size_t(n)], g.aPositionY[0]);
    const double gapX = before.aPositionX[0] - before.aPositionX[size_t(n)];
    const double gapY = before.aPositionY[0] - before.aPositionY[size_t(n)];
    for (int i = 0; i < n; ++i) {
        EXPECT_NEAR(g.aPositionX[size_t(i)], before.aPositionX[size_t(i)] + i * gapX / n, 1e-9) << i;
        EXPECT_NEAR(g.aPositionY[size_t(i)], before.aPositionY[size_t(i)] + i * gapY / n, 1e-9) << i;
    }
}

TEST(LapCurveGenerator, AligningSteersEachStepByItsShareOfTheMissingTurn)
{
    // Unit steps turning 10 degrees each: 35 turns between steps 0..36 make T = +350 degrees,
    // so h = +10 degrees / n and step i turns by (i + 1) * h.
    const int n = 37;
    TLapCurveGenerator g;
    g.SetNumSamplePoints(n);
    const double deg = Pi / 180;
    for (int i = 0; i < n; ++i) {
        g.aPositionX[size_t(i + 1)] = g.aPositionX[size_t(i)] + std::cos(i * 10 * deg);
        g.aPositionY[size_t(i + 1)] = g.aPositionY[size_t(i)] + std::sin(i * 10 * deg);
    }
    g.ConnectBeginAndEndVectors();
    const double h = 10 * deg / n;
    for (int i = 0; i < n; ++i) {
        const double dx = g.aPositionX[size_t(i + 1)] - g.aPositionX[size_t(i)];
        const double dy = g.aPositionY[size_t(i + 1)] - g.aPositionY[size_t(i)];
        EXPECT_NEAR(std::hypot(dx, dy), 1.0, 1e-12) << i;
        const double turned = std::remainder(std::atan2(dy, dx) - (i * 10 * deg + (i + 1) * h), 2 * Pi);
        EXPECT_NEAR(turned, 0.0, 1e-9) << i;
    }
    // Turning the other way steers towards minus one turn.
    TLapCurveGenerator mirrored;
    mirrored.SetNumSamplePoints(n);
    for (int i = 0; i < n; ++i) {
        mirrored.aPositionX[size_t(i + 1)] = mirrored.aPositionX[size_t(i)] + std::cos(-i * 10 * deg);
        mirrored.aPositionY[size_t(i + 1)] = mirrored.aPositionY[size_t(i)] + std::sin(-i * 10 * deg);
    }
    mirrored.ConnectBeginAndEndVectors();
    for (int i = 0; i <= n; ++i)
        EXPECT_NEAR(mirrored.aPositionY[size_t(i)], -g.aPositionY[size_t(i)], 1e-9) << i;
}

TEST(LapCurveGenerator, LengthFitScalesAgainstTheIntegratedLength)
{
    TLapCurveGenerator g = WanderingCurve(90, 3);
    for (int i = 0; i <= 90; ++i)
        g.aDistance[size_t(i)] = i * 2.0;
    g.m_LapLength = g.m_BaseLength = 180.0;
    const TLapCurveGenerator before = g;
    g.AdjustLengthOfCurve(270.0);
    for (int i = 0; i <= 90; ++i) {
        EXPECT_NEAR(g.aPositionX[size_t(i)], 1.5 * before.aPositionX[size_t(i)], 1e-9);
        EXPECT_NEAR(g.aPositionY[size_t(i)], 1.5 * before.aPositionY[size_t(i)], 1e-9);
        EXPECT_NEAR(g.aDistance[size_t(i)], 3.0 * i, 1e-9);
    }
    EXPECT_EQ(g.m_LapLength, 270.0);
    // A freshly integrated curve (positions as before) fitted again lands on the same curve:
    // the factor is taken against the integration, never against the previous fit.
    g.aPositionX = before.aPositionX;
    g.aPositionY = before.aPositionY;
    const std::vector<double> firstX = [&] {
        TLapCurveGenerator again = before;
        again.AdjustLengthOfCurve(270.0);
        return again.aPositionX;
    }();
    g.AdjustLengthOfCurve(270.0);
    EXPECT_EQ(g.aPositionX, firstX);
    for (int i = 0; i <= 90; ++i)
        EXPECT_NEAR(g.aDistance[size_t(i)], 3.0 * i, 1e-9);
}

TEST(LapCurveGenerator, RotationIsRigidAndAimsTheFirstStep)
{
    for (double degrees : {0.0, 30.0, -135.0, 270.0}) {
        TLapCurveGenerator g = WanderingCurve(60, 11);
        const TLapCurveGenerator before = g;
        g.SetCurveRotation(degrees);
        EXPECT_NEAR(std::remainder(std::atan2(g.aPositionY[1] - g.aPositionY[0], g.aPositionX[1] - g.aPositionX[0])
                                       - degrees * Pi / 180,
                                   2 * Pi),
                    0.0, 1e-9);
        for (int a = 0; a <= 60; a += 7) {
            for (int b = a + 1; b <= 60; b += 5) {
                const double d0 = std::hypot(before.aPositionX[size_t(a)] - before.aPositionX[size_t(b)],
                                             before.aPositionY[size_t(a)] - before.aPositionY[size_t(b)]);
                const double d1 = std::hypot(g.aPositionX[size_t(a)] - g.aPositionX[size_t(b)],
                                             g.aPositionY[size_t(a)] - g.aPositionY[size_t(b)]);
                EXPECT_NEAR(d1, d0, 1e-9) << degrees << " " << a << "-" << b;
            }
        }
    }
}

TEST(LapCurveGenerator, ResamplingAStraightLinePutsPointsAtWholeSteps)
{
    // 100 input steps of 1.3 m at 8 m/s, resampled every 0.5 m.
    const int n = 100;
    const double s = 1.3, v = 8.0, r = 0.5;
    TLapCurveGenerator g;
    g.SetNumSamplePoints(n);
    for (int i = 0; i <= n; ++i) {
        g.aPositionX[size_t(i)] = i * s;
        g.aDistance[size_t(i)] = i * s;
        g.aTime[size_t(i)] = i * s / v;
    }
    g.m_LapLength = n * s;
    const int m = int(n * s / r); // 260
    g.RemapToFixedDistanceBetweenSamples(r, m, false);
    ASSERT_EQ(g.GetNumRemappedSamplePointsPlusOne(), m + 1);
    for (int j = 0; j < m; ++j) {
        EXPECT_NEAR(g.aRemappedPositionX[size_t(j)], j * r, 1e-9) << j;
        EXPECT_NEAR(g.aRemappedPositionY[size_t(j)], 0.0, 1e-12) << j;
        EXPECT_NEAR(g.aRemappedTime[size_t(j)], j * r / v, 1e-9) << j;
    }
    // The last point closes the curve at its start and carries the lap's last time.
    EXPECT_EQ(g.aRemappedPositionX[size_t(m)], 0.0);
    EXPECT_EQ(g.aRemappedTime[size_t(m)], g.aTime[size_t(n)]);
}

TEST(LapCurveGenerator, ResamplingWithoutResolutionOrLengthLeavesZeros)
{
    TLapCurveGenerator g = WanderingCurve(20, 5);
    for (int i = 0; i <= 20; ++i) {
        g.aDistance[size_t(i)] = i;
        g.aTime[size_t(i)] = i;
    }
    struct Case
    {
        double resolution, lapLength;
    };
    for (const Case c : {Case{0.0, 20.0}, Case{-1.0, 20.0}, Case{0.5, 0.0}, Case{NAN, 20.0}}) {
        g.m_LapLength = c.lapLength;
        g.RemapToFixedDistanceBetweenSamples(c.resolution, 40, false);
        ASSERT_EQ(g.aRemappedTime.size(), 41u);
        for (size_t j = 0; j < 41; ++j) {
            EXPECT_EQ(g.aRemappedTime[j], 0.0);
            EXPECT_EQ(g.aRemappedPositionX[j], 0.0);
        }
    }
    // Never more than the most points a curve may have.
    g.m_LapLength = 20;
    g.RemapToFixedDistanceBetweenSamples(0.5, 1000000, false);
    EXPECT_EQ(g.GetNumRemappedSamplePointsPlusOne(), TLapCurveGenerator::MaxCurvePoints);
}

TEST(LapCurveGenerator, MirroredPointsReflectAboutTheEnds)
{
    const std::vector<BezierPoint> p{{0, 0}, {10, 1}, {20, 4}, {30, 9}};
    const int m = 4;
    const BezierPoint above = GetMirroredPoint(p, m, true);
    EXPECT_EQ(above.x, 2 * 30 - 20);
    EXPECT_EQ(above.y, 2 * 9 - 4);
    const BezierPoint below = GetMirroredPoint(p, -2, true);
    EXPECT_EQ(below.x, -20);
    EXPECT_EQ(below.y, -4);
    const BezierPoint far = GetMirroredPoint(p, 10, true);
    EXPECT_EQ(far.x, 0);
    EXPECT_EQ(far.y, 0);
    EXPECT_EQ(GetMirroredPoint(p, 5, false).x, 0);
    EXPECT_EQ(GetMirroredPoint(p, 2, false).x, 20);
}

TEST(LapCurveGenerator, BezierFitStaysNearTheCurveAndSamplesOncePerUnit)
{
    // A circle of 40 m radius: 720 points, in metres.
    TLapCurveGenerator g;
    const int n = 720;
    g.SetNumSamplePoints(n);
    for (int i = 0; i <= n; ++i) {
        g.aPositionX[size_t(i)] = 40 * std::sin(2 * Pi * i / n);
        g.aPositionY[size_t(i)] = 40 - 40 * std::cos(2 * Pi * i / n);
    }
    g.CreateBezierApprox();
    ASSERT_GE(g.BezierCount, 2);
    ASSERT_EQ(g.numBezierPoints, int(g.aBezierPositionX.size()));
    // Curve units are 1/25 m. A segment grows until its error reaches the bound (37.5 units)
    // and is kept with that last point, so one point short of its end it still fitted.
    std::vector<BezierPoint> points(size_t(n + 1));
    for (int i = 0; i <= n; ++i)
        points[size_t(i)] = {int(g.aPositionX[size_t(i)] * 25), int(g.aPositionY[size_t(i)] * 25)};
    int start = 0;
    for (int s = 0; s + 1 < g.BezierCount; ++s) {
        int end = start;
        while (points[size_t(end)].x != g.BezierList[size_t(s)].x3
               || points[size_t(end)].y != g.BezierList[size_t(s)].y3)
            ++end;
        ASSERT_GT(end, start);
        EXPECT_GE(BezierSegmentError(points, start, g.BezierList[size_t(s)], end), 37.5) << s;
        if (end - start > 1) {
            const BezierSegment shorter = BezierControlPoints(points, start, end - 1, 0.5);
            EXPECT_LT(BezierSegmentError(points, start, shorter, end - 1), 37.5) << s;
        }
        start = end;
    }
    // The polyline therefore stays close to the circle (radius 1,000 units).
    for (int k = 0; k < g.numBezierPoints; ++k) {
        const double radius = std::hypot(g.aBezierPositionX[size_t(k)], g.aBezierPositionY[size_t(k)] - 1000.0);
        EXPECT_NEAR(radius, 1000.0, 50.0) << k;
    }
    for (int k = 1; k < g.numBezierPoints; ++k) {
        const double step = std::hypot(g.aBezierPositionX[size_t(k)] - g.aBezierPositionX[size_t(k - 1)],
                                       g.aBezierPositionY[size_t(k)] - g.aBezierPositionY[size_t(k - 1)]);
        EXPECT_LE(step, 3.0) << k;
    }
    // One segment is no polyline.
    EXPECT_TRUE(BezierToPolyline({g.BezierList.front()}).empty());
}

} // namespace
