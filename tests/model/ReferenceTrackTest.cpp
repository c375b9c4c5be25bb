// Tests of reference tracks built from laps: distance steps, stable remaps, length fits, copies, turns and straights.
#include "model/track/ReferenceTrack.h"
#include "SyntheticLaps.h"
#include "model/channels/ViewingLap.h"
#include "model/track/LapDistanceSteps.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <numbers>

namespace {

constexpr double Pi = std::numbers::pi;

// Builds the track through SetReferenceLap. Between tests only the reference length, the distance
// resolution, the g-force lap and the last curve option vary; the other source and curve arguments
// stay fixed, so curves from separate builds can be compared exactly.
void Build(TReferenceTrack& track, const TLapRecording& lap, const TGfcLapRecording* gfc, double referenceLength,
           double resolution = 0.5, double rotation = 20.0)
{
    track.SetReferenceLap(TrackLapSource{"Driver", 3, 0.025, gfc, 0.1, &lap, referenceLength, true, resolution, 0.1},
                          TrackCurveOptions{1.0, true, true, true, false, rotation});
}

// Holds copies of the remapped X, Y and time arrays, so a snapshot stays as it was when the track
// is remapped or fitted later.
struct Curve
{
    std::vector<double> x, y, t;
};

Curve CurveOf(const TReferenceTrack& track)
{
    // The brace initialisation in the return copies each vector out of the generator, so the
    // returned curve shares nothing with the track.
    const TLapCurveGenerator& g = track.m_LapCurveGenerator;
    return {g.aRemappedPositionX, g.aRemappedPositionY, g.aRemappedTime};
}

TEST(ReferenceTrack, DistanceStepsFollowTheReferenceLength)
{
    const TLapRecording lap = ConstantSpeedLap(600, 360);
    struct Case
    {
        double length, resolution;
        int steps;
        float adjusted;
    };
    // The step count is the length over the resolution, rounded down, and the resolution is then
    // stretched so the steps span the length exactly. For example, 1000.3 / 0.5 = 2000.6 gives
    // 2000 steps of 1000.3 / 2000 = 0.50015 m. A length shorter than one step, such as 0.2 m,
    // still gets one step of 0.2 m.
    for (const Case c : {Case{1000.0, 0.5, 2000, 0.5f}, Case{1000.3, 0.5, 2000, 0.50015f}, Case{600.0, 0.5, 1200, 0.5f},
                         Case{0.2, 0.5, 1, 0.2f}}) {
        TReferenceTrack track;
        Build(track, lap, nullptr, c.length, c.resolution);
        EXPECT_EQ(track.m_NumSamplesWithDistanceMapping, c.steps) << c.length;
        EXPECT_FLOAT_EQ(track.m_AdjustedDistanceResolution, c.adjusted) << c.length;
        // The curve holds one point more than it has steps, because both ends are stored.
        EXPECT_EQ(track.GetNumCurveSamples(), c.steps + 1) << c.length;
        EXPECT_DOUBLE_EQ(track.GetCurveLength(), c.length);
    }
}

TEST(ReferenceTrack, LapWithoutGforceIsNotAlignedAndKeepsValidTimes)
{
    // 600 samples at 10 m/s, 60 s: the lap passes step j of M at j * 60 / M seconds.
    const TLapRecording lap = ConstantSpeedLap(600, 360);
    for (double length : {600.0, 1000.3}) {
        TReferenceTrack track;
        Build(track, lap, nullptr, length);
        // With no g-force lap, begin and end are neither aligned nor connected. The time checks
        // below show the plain distance mapping of the speed samples.
        EXPECT_FALSE(track.m_DoAlignBeginAndEnd);
        EXPECT_FALSE(track.m_DoConnectBeginAndEnd);
        const int m = track.m_NumSamplesWithDistanceMapping;
        const auto& t = track.m_LapCurveGenerator.aRemappedTime;
        for (int j = 0; j <= m; ++j)
            EXPECT_NEAR(t[size_t(j)], 60.0 * j / m, 1e-5) << j; // steps are single precision
    }
}

TEST(ReferenceTrack, RemapWithUnchangedOptionsGivesTheSameCurve)
{
    const TLapRecording lap = ConstantSpeedLap(600, 360);
    const TGfcLapRecording gfc = ConstantGfcLap(1200, 0.3, 0.0);
    TReferenceTrack track;
    Build(track, lap, &gfc, 1000.0);
    // The g-force lap turns alignment on, so this test covers the aligned path, where a remap
    // could drift.
    ASSERT_TRUE(track.m_DoAlignBeginAndEnd);
    const Curve built = CurveOf(track);
    track.RemapReferenceLap(TrackCurveOptions{1.0, true, true, true, false, 20.0});
    const Curve remapped = CurveOf(track);
    EXPECT_EQ(remapped.x, built.x);
    EXPECT_EQ(remapped.y, built.y);
    EXPECT_EQ(remapped.t, built.t);

    // The track is its own reference here. Fitting twice to the same length must leave the curve
    // as the first fit made it.
    track.AdjustTrackLength(1500.0f, &track);
    const Curve fitted = CurveOf(track);
    track.AdjustTrackLength(1500.0f, &track);
    EXPECT_EQ(CurveOf(track).x, fitted.x);
    // A remap after a fit keeps the fitted geometry; it does not fall back to the curve as first
    // built.
    track.RemapReferenceLap(TrackCurveOptions{1.0, true, true, true, false, 20.0});
    EXPECT_EQ(CurveOf(track).y, fitted.y);
}

TEST(ReferenceTrack, LengthFitIsAUniformScaling)
{
    const TLapRecording lap = ConstantSpeedLap(600, 360);
    const TGfcLapRecording gfc = ConstantGfcLap(1200, 0.3, 0.05);
    TReferenceTrack track;
    Build(track, lap, &gfc, 1000.0);
    const Curve before = CurveOf(track);
    const int points = track.GetNumCurveSamples();
    // Fitting 1000 m to 1500 m scales every position by 1.5 and leaves the times alone. The point
    // count comes from the reference, which is the track itself, so the resolution becomes 0.5 *
    // 1.5 = 0.75.
    track.AdjustTrackLength(1500.0f, &track);
    ASSERT_EQ(track.GetNumCurveSamples(), points);
    EXPECT_FLOAT_EQ(track.m_AdjustedDistanceResolution, 0.75f);
    const Curve after = CurveOf(track);
    for (size_t j = 0; j < size_t(points); ++j) {
        EXPECT_NEAR(after.x[j], 1.5 * before.x[j], 1e-6) << j;
        EXPECT_NEAR(after.y[j], 1.5 * before.y[j], 1e-6) << j;
        EXPECT_NEAR(after.t[j], before.t[j], 1e-9) << j;
    }
}

TEST(ReferenceTrack, LengthFitTakesTheReferencesPointCount)
{
    const TLapRecording lap = ConstantSpeedLap(600, 360);
    TReferenceTrack track, reference;
    Build(track, lap, nullptr, 600.0);
    Build(reference, lap, nullptr, 400.0);
    // The reference has 400 / 0.5 = 800 steps. The 1200-step track, fitted to 550 m, takes those
    // 800 steps, each 550 / 800 = 0.6875 m long.
    track.AdjustTrackLength(550.0f, &reference);
    EXPECT_EQ(track.GetNumCurveSamples(), reference.GetNumCurveSamples());
    EXPECT_EQ(track.m_NumSamplesWithDistanceMapping, 800);
    EXPECT_FLOAT_EQ(track.m_AdjustedDistanceResolution, 550.0f / 800);

    // Without a reference, or one without points, nothing changes.
    const Curve before = CurveOf(track);
    // A default-constructed track has no curve points. Neither it nor a null reference changes the
    // curve or the stored length.
    const TReferenceTrack empty;
    track.AdjustTrackLength(300.0f, &empty);
    track.AdjustTrackLength(300.0f, nullptr);
    EXPECT_EQ(CurveOf(track).x, before.x);
    EXPECT_EQ(track.m_LapFileCurveLen, 550.0);
}

TEST(ReferenceTrack, CopiesRebuildTheSameCurveAlsoFromThemselves)
{
    const TLapRecording lap = ConstantSpeedLap(600, 360);
    const TGfcLapRecording gfc = ConstantGfcLap(1200, -0.25, 0.0);
    TReferenceTrack source;
    Build(source, lap, &gfc, 700.0);
    // An offset of 9 is set before copying, so the check after SetFrom shows that the field is
    // carried over, and that it reads back as a float.
    source.m_TurnMeterScanOffset = 9;
    TReferenceTrack copy;
    copy.SetFrom(source);
    EXPECT_EQ(copy.m_TurnMeterScanOffset, 9.0f);
    EXPECT_EQ(CurveOf(copy).x, CurveOf(source).x);
    EXPECT_EQ(CurveOf(copy).t, CurveOf(source).t);
    // Copying a track onto itself must rebuild the same curve and keep the speed lap with its 600
    // samples.
    source.SetFrom(source);
    EXPECT_EQ(CurveOf(source).y, CurveOf(copy).y);
    ASSERT_TRUE(source.m_SpeedLap);
    EXPECT_EQ(source.m_SpeedLap->m_SpeedCount, 600);
}

TEST(ReferenceTrack, CurveNeverHasMorePointsThanAnIndexCanName)
{
    const TLapRecording lap = ConstantSpeedLap(600, 360);
    TReferenceTrack track;
    // 100000 m at 0.5 m would need 200000 steps, so the point count is clamped to MaxCurvePoints.
    Build(track, lap, nullptr, 100000.0);
    EXPECT_EQ(track.GetNumCurveSamples(), TLapCurveGenerator::MaxCurvePoints);
    // Reads outside the curve give 0.
    EXPECT_EQ(track.GetCurveX(65535), 0.0);
    EXPECT_EQ(track.GetPathPartStart(-1), 0);
    EXPECT_EQ(track.GetPathPartType(3), 0);
}

// A stadium: 100 m straights joined by half circles of 20 m radius, driven counterclockwise,
// resampled evenly; the curve starts `startAt` metres after the start of the lower straight.
TReferenceTrack Stadium(double startAt)
{
    const double radius = 20, straight = 100;
    // total = 200 + 40π ≈ 325.66 m.
    const double total = 2 * straight + 2 * Pi * radius;
    // m = int(651.3) = 651 steps, and r = total / 651 ≈ 0.50025 m, so the steps tile the loop
    // exactly.
    const int m = int(total / 0.5);
    const double r = total / m;
    TReferenceTrack track;
    // FindTurnsAndStraights needs both the calibrated flag and a nonzero resolution, as
    // TurnsNeedADistanceCalibratedCurve shows. Both are set directly here because the curve is not
    // built from a lap; the resized time array stays all zero.
    track.m_IsDistanceCalibratedData = true;
    track.m_AdjustedDistanceResolution = float(r);
    TLapCurveGenerator& g = track.m_LapCurveGenerator;
    g.m_numRemappedSamples = m;
    g.aRemappedPositionX.resize(size_t(m + 1));
    g.aRemappedPositionY.resize(size_t(m + 1));
    g.aRemappedTime.resize(size_t(m + 1));
    const double arc = Pi * radius;
    for (int j = 0; j <= m; ++j) {
        // The last point takes offset 0, so it lands exactly on the first point and closes the
        // loop without rounding drift; fmod wraps distances past the end of the loop.
        const double s = std::fmod(startAt + (j == m ? 0 : j * r), total);
        double x = 0, y = 0;
        // The pieces, in driving order, are: the lower straight at y = 0; the right half circle
        // centred at (100, 20); the upper straight at y = 40, running back; and the left half
        // circle centred at (0, 20). For example, s = 100 + 10π gives a = π/2, so the point is
        // (120, 20).
        if (s < straight) {
            x = s;
        } else if (s < straight + arc) {
            const double a = (s - straight) / radius;
            x = straight + radius * std::sin(a);
            y = radius - radius * std::cos(a);
        } else if (s < 2 * straight + arc) {
            x = straight - (s - straight - arc);
            y = 2 * radius;
        } else {
            const double a = (s - 2 * straight - arc) / radius;
            x = -radius * std::sin(a);
            y = radius + radius * std::cos(a);
        }
        g.aRemappedPositionX[size_t(j)] = x;
        g.aRemappedPositionY[size_t(j)] = y;
    }
    return track;
}

// Checks that the parts tile the points from 0 to the last one with no gap or overlap, and that no
// two neighbouring parts share a type.
void ExpectContiguous(const TReferenceTrack& track)
{
    const int parts = track.GetNumPathParts();
    ASSERT_GT(parts, 0);
    EXPECT_EQ(track.GetPathPartStart(0), 0);
    for (int p = 1; p < parts; ++p) {
        EXPECT_EQ(track.GetPathPartStart(p), track.GetPathPartStop(p - 1) + 1) << p;
        EXPECT_NE(track.GetPathPartType(p), track.GetPathPartType(p - 1)) << p;
    }
    EXPECT_EQ(track.GetPathPartStop(parts - 1), track.GetNumCurveSamples() - 1);
}

TEST(ReferenceTrack, StadiumSplitsIntoTwoStraightsAndTwoTurns)
{
    // Starting 50 m into the lower straight puts a straight first. The last two checks show that
    // the scan offset and the straight-angle limit passed in are kept on the track.
    TReferenceTrack track = Stadium(50.0);
    track.FindTurnsAndStraights(8.0f, 3.5, 20.0f, 5.0f);
    ASSERT_EQ(track.GetNumPathParts(), 4);
    ExpectContiguous(track);
    EXPECT_EQ(track.GetPathPartType(0), 0);
    EXPECT_EQ(track.GetPathPartType(2), 0);
    EXPECT_NE(track.GetPathPartType(1), 0);
    EXPECT_EQ(track.GetPathPartType(1), track.GetPathPartType(3));
    // A half circle is 62.8 m: 125 points, widened by the look-ahead on each side.
    const int turn = track.GetPathPartStop(1) - track.GetPathPartStart(1) + 1;
    EXPECT_GT(turn, 100);
    EXPECT_LT(turn, 170);
    EXPECT_EQ(track.m_TurnMeterScanOffset, 8.0f);
    EXPECT_EQ(track.m_TurnMaxStraightAngle, 3.5);
}

TEST(ReferenceTrack, CurveStartingInATurnBeginsWithAnEmptyStraight)
{
    // 10π m is half of the 20π m arc, so the first point lies in the middle of a turn.
    TReferenceTrack track = Stadium(100.0 + Pi * 10.0); // middle of the first half circle
    track.FindTurnsAndStraights(8.0f, 3.5, 20.0f, 5.0f);
    ASSERT_EQ(track.GetNumPathParts(), 5);
    EXPECT_EQ(track.GetPathPartStart(0), 0);
    // An empty straight, from 0 to -1, goes first so the parts still begin with a straight. The
    // turn in part 1 then starts at 0, and the contiguity rule start = previous stop + 1 holds.
    EXPECT_EQ(track.GetPathPartStop(0), -1);
    EXPECT_EQ(track.GetPathPartType(0), 0);
    EXPECT_NE(track.GetPathPartType(1), 0);
    EXPECT_EQ(track.GetPathPartStart(1), 0);
    EXPECT_EQ(track.GetPathPartType(4), 0);
    EXPECT_EQ(track.GetPathPartStop(4), track.GetNumCurveSamples() - 1);
}

TEST(ReferenceTrack, TurnsNeedADistanceCalibratedCurve)
{
    TReferenceTrack track = Stadium(50.0);
    track.m_IsDistanceCalibratedData = false;
    // An uncalibrated curve yields no parts, and so does a calibrated one whose resolution is 0.
    track.FindTurnsAndStraights(8.0f, 3.5, 20.0f, 5.0f);
    EXPECT_EQ(track.GetNumPathParts(), 0);
    track.m_IsDistanceCalibratedData = true;
    track.m_AdjustedDistanceResolution = 0;
    track.FindTurnsAndStraights(8.0f, 3.5, 20.0f, 5.0f);
    EXPECT_EQ(track.GetNumPathParts(), 0);
}

} // namespace

TEST(LapDistanceSteps, EqualTheStepsOfTheViewedLapsTrack)
{
    struct Case
    {
        const char* name;
        std::uint16_t samples, speed, gfcSamples;
        double referenceLength;
    };
    const Case cases[] = {{"g-force lap", 600, 360, 2400, 612.5},
                          {"speed alone", 600, 360, 0, 600.0},
                          {"fitted shorter", 300, 500, 1200, 333.3},
                          {"no length", 300, 500, 1200, 0.0},
                          {"empty lap", 0, 0, 0, 100.0}};
    // One scratch generator serves all cases, so each case also checks that what an earlier case
    // left in it does not change the steps.
    TLapCurveGenerator scratch;
    for (const Case& c : cases) {
        const TLapRecording lap = ConstantSpeedLap(c.samples, c.speed);
        const TGfcLapRecording gfc = ConstantGfcLap(c.gfcSamples, 0.3, -0.1);
        // A case with no g-force samples passes a null lap and takes the speed-only path.
        const TGfcLapRecording* gfcLap = c.gfcSamples > 0 ? &gfc : nullptr;
        TViewingLap view;
        view.SetLap(3, 0.025, gfcLap, 1.0, 0.1, lap, 0.1, 0.5, c.referenceLength);
        const TLapCurveGenerator& g = view.GetTrack().m_LapCurveGenerator;
        // Only the points that both the count and the stored time array cover are compared, so the
        // slice cannot run past either one.
        const size_t points = std::min<size_t>(size_t(g.GetNumRemappedSamplePointsPlusOne()), g.aRemappedTime.size());
        LapDistanceSteps steps;
        // The standalone step computation must match the viewed lap's track in its times, its
        // g-force interval and its resolution.
        ComputeLapDistanceSteps(lap, gfcLap, c.referenceLength, 0.5, scratch, steps);
        EXPECT_EQ(steps.Times, std::vector<double>(g.aRemappedTime.begin(), g.aRemappedTime.begin() + long(points)))
            << c.name;
        EXPECT_EQ(steps.GfcInterval, g.m_GfcTimeInterval) << c.name;
        EXPECT_EQ(steps.Resolution, view.GetDistanceResolution()) << c.name;
    }
}
