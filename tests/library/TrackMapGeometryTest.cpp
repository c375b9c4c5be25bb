// Tests of the drawing transform of tracks and the equal-scale fit of the track map and the track editor.
#include "library/track/TrackMapGeometry.h"

#include "library/TrackTestSupport.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

TEST(TrackViewTransformTest, SwapsFirstThenMirrors)
{
    struct Case
    {
        TrackViewTransform t;
        QPointF expected;
    } cases[] = {
        {{false, false, false}, {3, 5}}, {{true, false, false}, {5, 3}},  {{false, true, false}, {-3, 5}},
        {{false, false, true}, {3, -5}}, {{true, true, false}, {-5, 3}},  {{true, false, true}, {5, -3}},
        {{true, true, true}, {-5, -3}},  {{false, true, true}, {-3, -5}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.t.Apply(3, 5), c.expected) << c.t.SwapXY << c.t.MirrorX << c.t.MirrorY;
}

TEST(TrackExtentTest, LeavesOutPointsThatAreNotFiniteOrTooFar)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const TrackExtent e =
        TrackExtent::Of({{1, 2}, {nan, 9}, {-4, 7}, {2e10, 0}, {3, std::numeric_limits<double>::infinity()}});
    EXPECT_FALSE(e.Empty);
    EXPECT_EQ(e.MinX, -4);
    EXPECT_EQ(e.MaxX, 1);
    EXPECT_EQ(e.MinY, 2);
    EXPECT_EQ(e.MaxY, 7);
    EXPECT_TRUE(TrackExtent::Of({}).Empty);
    EXPECT_EQ(TrackExtent::Of({}).SpanX(), 0);
}

// A track twice as wide as high in a square area: the width limits, so x gets the 3 % margin and y is
// widened around its centre to the same scale.
TEST(FitEqualScaleTest, WideTrackInSquareAreaKeepsEqualScales)
{
    TrackExtent e = TrackExtent::Of({{0, 0}, {200, 100}});
    const auto r = FitEqualScale(e, 400, 400);
    ASSERT_TRUE(r);
    EXPECT_DOUBLE_EQ(r->XLo, -6);
    EXPECT_DOUBLE_EQ(r->XHi, 206);
    // kx = 2, ky = 4: half height (4 / 2) * 100 / 2 = 100 around y 50, and the margin.
    EXPECT_DOUBLE_EQ(r->YLo, 50 - 100 - 6);
    EXPECT_DOUBLE_EQ(r->YHi, 50 + 100 + 6);
    // Metres across and up take the same pixels (within the margin's share).
    const double scaleX = 400 / (r->XHi - r->XLo), scaleY = 400 / (r->YHi - r->YLo);
    EXPECT_NEAR(scaleX, scaleY, 1e-12);
}

TEST(FitEqualScaleTest, TallTrackInWideAreaCentresX)
{
    TrackExtent e = TrackExtent::Of({{10, -50}, {30, 150}}); // 20 wide, 200 high
    const auto r = FitEqualScale(e, 600, 300);
    ASSERT_TRUE(r);
    // kx = 30, ky = 1.5: the height limits; y gets the margin of 3 % of 200.
    EXPECT_DOUBLE_EQ(r->YLo, -56);
    EXPECT_DOUBLE_EQ(r->YHi, 156);
    const double h = (30.0 / 1.5) * 20 / 2; // 200
    EXPECT_DOUBLE_EQ(r->XLo, 20 - h - 6);
    EXPECT_DOUBLE_EQ(r->XHi, 20 + h + 6);
}

TEST(FitEqualScaleTest, ZeroSpanOrAreaLeavesTheRange)
{
    EXPECT_FALSE(FitEqualScale(TrackExtent::Of({{5, 0}, {5, 100}}), 400, 300)); // one vertical line
    EXPECT_FALSE(FitEqualScale(TrackExtent::Of({{0, 7}, {100, 7}}), 400, 300)); // one horizontal line
    EXPECT_FALSE(FitEqualScale(TrackExtent::Of({{1, 1}}), 400, 300));
    EXPECT_FALSE(FitEqualScale(TrackExtent::Of({}), 400, 300));
    EXPECT_FALSE(FitEqualScale(TrackExtent::Of({{0, 0}, {10, 10}}), 0, 300));
    EXPECT_FALSE(FitEqualScale(TrackExtent::Of({{0, 0}, {10, 10}}), 400, std::nan("")));
}

TEST(TrackPointsTest, CurveAndGeneratorPointsFollowTheTransform)
{
    const TReferenceTrack track = BuiltTrack();
    const TrackViewTransform plain;
    const TrackViewTransform swapped{true, true, false};
    const std::vector<QPointF> curve = TrackCurvePoints(track, plain);
    ASSERT_EQ(int(curve.size()), track.GetNumCurveSamples());
    ASSERT_GT(curve.size(), 100u);
    const std::vector<QPointF> turned = TrackCurvePoints(track, swapped);
    for (size_t i = 0; i < curve.size(); i += 37) {
        EXPECT_EQ(curve[i], QPointF(track.GetCurveX(uint16_t(i)), track.GetCurveY(uint16_t(i))));
        EXPECT_EQ(turned[i], QPointF(-curve[i].y(), curve[i].x()));
    }
    const std::vector<QPointF> generator = TrackGeneratorPoints(track, plain);
    ASSERT_EQ(int(generator.size()), track.m_LapCurveGenerator.GetNumSamplePointsPlusOne());
    EXPECT_EQ(generator.back(),
              QPointF(track.m_LapCurveGenerator.aPositionX.back(), track.m_LapCurveGenerator.aPositionY.back()));
    EXPECT_TRUE(TrackCurvePoints(TReferenceTrack(), plain).empty());
    EXPECT_TRUE(TrackGeneratorPoints(TReferenceTrack(), plain).empty());
}
