// Tests of the display channels: statistics, time-axis resolutions, distance resampling, empty sources, smoothing.
#include "model/channels/ViewingLap.h"
#include "SyntheticLaps.h"
#include "model/companion/InfraredLapRecording.h"
#include "model/companion/LambdaLapRecording.h"
#include "model/companion/PValveLapRecording.h"
#include "model/numeric/SmoothingSpline.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

// The power-valve lap reads 7.5 as its real value and 40 as its percent value at every sample. The
// vectors run ten entries past the sample count, like the g-force laps in SyntheticLaps.h.
TPValveLapRecording PValveLap(std::uint16_t samples)
{
    TPValveLapRecording p;
    p.m_NumSamples = samples;
    p.m_SampleReal.assign(size_t(samples) + 10, 7.5);
    p.m_SampleRealPer.assign(size_t(samples) + 10, 40.0);
    return p;
}

// The lambda lap reads 0.95 at every sample, with the same ten extra entries.
TLambdaLapRecording LambdaLap(std::uint16_t samples)
{
    TLambdaLapRecording l;
    l.m_NumSamples = samples;
    l.m_SampleReal.assign(size_t(samples) + 10, 0.95);
    return l;
}

// A viewing lap whose distance grid has the given lap times.
void SetGrid(TViewingLap& view, const std::vector<double>& times)
{
    // The test writes the reference track's curve generator directly: N grid times give N-1
    // remapped samples, with zero positions of matching length.
    TLapCurveGenerator& g = view.m_RefTrack.m_LapCurveGenerator;
    g.m_numRemappedSamples = int(times.size()) - 1;
    g.aRemappedTime = times;
    g.aRemappedPositionX.assign(times.size(), 0.0);
    g.aRemappedPositionY.assign(times.size(), 0.0);
    g.m_GfcTimeInterval = 0.05;
}

TEST(ViewingData, StatisticsFollowEveryValueSet)
{
    TViewingData d;
    // At size 0, SetValue at index 0 is dropped. The statistics keep their reset values: minimum
    // 1e34 and maximum 0.
    d.SetSize(0);
    d.SetValue(0, 5.0f);
    EXPECT_EQ(d.GetLength(), 0u);
    EXPECT_EQ(d.m_Min, 1.0e34f);
    EXPECT_EQ(d.m_Max, 0.0f);

    // The maximum starts at 0, not at the first value, so three negatives leave it at 0. The mean
    // is (-3 - 1 - 2) / 3 = -2.
    d.SetSize(3);
    for (std::uint32_t i = 0; i < 3; ++i)
        d.SetValue(i, std::array<float, 3>{-3, -1, -2}[i]);
    EXPECT_EQ(d.m_Min, -3.0f);
    EXPECT_EQ(d.m_Max, 0.0f); // the reset value: all values were negative
    EXPECT_FLOAT_EQ(d.m_Mean, -2.0f);
    EXPECT_EQ(d.m_NumInMean, 3u);
    d.SetValue(3, 100.0f); // outside: ignored
    EXPECT_EQ(d.m_Max, 0.0f);

    d.SetSize(2);
    // Non-finite values are stored as 0 and count as 0, which pulls the minimum up to 0.
    d.SetValue(0, NAN);
    d.SetValue(1, INFINITY);
    EXPECT_EQ(d.GetValue(0), 0.0f);
    EXPECT_EQ(d.GetValue(1), 0.0f);
    EXPECT_EQ(d.m_Min, 0.0f);
    // 1 is the resolution of a channel nobody has given one.
    EXPECT_EQ(d.m_resolution, 1.0f);
}

TEST(ViewingData, StatisticsOfManyChannelsAtOnceEqualThoseOfEveryValueSetInTurn)
{
    // Channels of different lengths (none, one, long), more than one batch of them, with large and tiny values
    // whose running mean rounds differently in every step.
    std::vector<TViewingData> one(40), many(40);
    // Only the batch copies go through AccumulateStatistics. Their values are written straight
    // into m_Data, bypassing SetValue.
    std::vector<TViewingData*> pointers;
    for (size_t c = 0; c < one.size(); ++c) {
        // The lengths are 0 and 1, then 50 + 37c, which gives 124, 161 and so on.
        const auto length = std::uint32_t(c == 0 ? 0 : c == 1 ? 1 : 50 + 37 * c);
        one[c].SetSize(length);
        many[c].SetSize(length);
        for (std::uint32_t i = 0; i < length; ++i) {
            // Amplitudes range from 1e-2 to 1e4 by c % 7, and every third channel is shifted down
            // by 500.
            const float v = float(std::sin(0.3 * i + c) * std::pow(10.0, double(c % 7) - 2.0) - (c % 3 == 0 ? 500 : 0));
            one[c].SetValue(i, v);
            many[c].m_Data[i] = v;
        }
        pointers.push_back(&many[c]);
    }
    // The results are compared with exact equality, so the batch must round its running mean
    // exactly as the one-by-one path does.
    TViewingData::AccumulateStatistics(pointers.data(), pointers.size());
    for (size_t c = 0; c < one.size(); ++c) {
        EXPECT_EQ(many[c].m_Mean, one[c].m_Mean) << c;
        EXPECT_EQ(many[c].m_Min, one[c].m_Min) << c;
        EXPECT_EQ(many[c].m_Max, one[c].m_Max) << c;
        EXPECT_EQ(many[c].m_NumInMean, one[c].m_NumInMean) << c;
    }
}

TEST(ViewingLap, TimeAxisResolutionsAndNames)
{
    // 360 tenths of km/h is 10 m/s, so there is 1 m per 0.1 s sample over 60 s. The 1200 g-force
    // samples span the same 60 s at 0.05 s.
    const TLapRecording lap = ConstantSpeedLap(600, 360);
    const TGfcLapRecording gfc = ConstantGfcLap(1200, 0.2, -0.1);
    TViewingLap view;
    view.SetViewDataWithTimeRef(lap, &gfc, nullptr, nullptr, nullptr, 60.0);
    // These lap channels keep the lap's 0.1 s step and 600 values. The g-force channels 10 and 11
    // use 0.05 s.
    for (int c : {0, 1, 2, 3, 4, 9, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22}) {
        EXPECT_FLOAT_EQ(view.m_GraphData[size_t(c)].m_resolution, 0.1f) << c;
        EXPECT_EQ(view.m_GraphData[size_t(c)].GetLength(), 600u) << c;
    }
    EXPECT_FLOAT_EQ(view.m_GraphData[10].m_resolution, 0.05f);
    EXPECT_FLOAT_EQ(view.m_GraphData[11].m_resolution, 0.05f);
    EXPECT_EQ(view.m_GraphData[10].GetValue(5), -0.1f); // longitudinal
    EXPECT_EQ(view.m_GraphData[11].GetValue(5), 0.2f); // lateral
    // 360 tenths reads as 36.0 km/h.
    EXPECT_FLOAT_EQ(view.m_GraphData[1].GetValue(10), 36.0f); // km/h
    // Temp4 holds 321 in every sample, shown as 32.1.
    EXPECT_FLOAT_EQ(view.m_GraphData[5].GetValue(3), 32.1f);
    // Sample 10 is stored as 10000 at 1 m per sample and shown as 10 metres.
    EXPECT_FLOAT_EQ(view.m_GraphData[20].GetValue(10), 10.0f); // metres
    EXPECT_EQ(view.m_GraphData[20].m_CurveName, QString("Position"));
    EXPECT_EQ(view.m_GraphData[5].m_CurveName, QString("Temp4"));
    EXPECT_EQ(view.m_GraphData[12].m_CurveName, QString()); // no power-valve lap given
    // The second argument chooses between the two spellings of channel 12.
    EXPECT_EQ(DisplayChannelName(12, false), QString("Power Value"));
    EXPECT_EQ(DisplayChannelName(12, true), QString("Power Valve"));
    EXPECT_EQ(DisplayChannelName(6, true, true), QString("FL"));
    EXPECT_EQ(DisplayChannelName(24, true), QString());
}

TEST(ViewingLap, DistanceResamplingInterpolatesBetweenNeighbours)
{
    // Samples are 0.1 s apart, so 1.25 s falls between sample 12 at 1.2 s and sample 13 at 1.3 s.
    TLapRecording lap = ConstantSpeedLap(20, 360);
    lap.m_RPM.assign(20, 0);
    lap.m_RPM[12] = 10;
    lap.m_RPM[13] = 20;
    lap.m_RPM[19] = 77;
    lap.m_Brake.assign(20, 0);
    lap.m_Brake[13] = 1;
    lap.m_Speed[19] = 500;
    TViewingLap view;
    // The grid has four times, so every distance channel gets four values.
    SetGrid(view, {0.0, 1.25, 1.3, 99.0});
    view.SetViewDataWithDistRef(lap, nullptr, nullptr, nullptr, nullptr);
    const TViewingData& rpm = view.m_GraphData[0];
    ASSERT_EQ(rpm.GetLength(), 4u);
    EXPECT_FLOAT_EQ(rpm.GetValue(1), 15.0f); // k = 12, half-way to 13
    EXPECT_FLOAT_EQ(rpm.GetValue(2), 20.0f); // exactly on sample 13
    EXPECT_FLOAT_EQ(rpm.GetValue(3), 77.0f); // beyond the last sample: the last value
    // Speed sample 19 is 500 tenths, read as 50 km/h beyond the last sample.
    EXPECT_FLOAT_EQ(view.m_GraphData[1].GetValue(3), 50.0f);
    // The brake reads 1 at 1.25 s, not the half-way 0.5.
    EXPECT_EQ(view.m_GraphData[19].GetValue(1), 1.0f); // brake between off and on
    EXPECT_EQ(view.m_GraphData[19].GetValue(0), 0.0f);
    EXPECT_FLOAT_EQ(view.m_GraphData[20].GetValue(1), 1.25f); // the grid's own lap time
    EXPECT_EQ(view.m_GraphData[20].m_CurveName, QString("Time"));
    EXPECT_EQ(view.m_GraphData[0].m_resolution, 1.0f);
}

TEST(ViewingLap, TimeChannelOnTheDistanceAxisOfAConstantSpeedLap)
{
    // 600 m at 10 m/s: distance step j of M is passed at j * 60 / M seconds.
    const TLapRecording lap = ConstantSpeedLap(600, 360);
    TViewingLap view;
    // A 0.5 m distance step on a 600 m lap gives 1200 steps, so the grid holds 1201 values.
    view.SetLap(1, 0.0, nullptr, 0.0, 0.1, lap, 0.1, 0.5, 600.0);
    EXPECT_FLOAT_EQ(view.GetDistanceResolution(), 0.5f);
    EXPECT_FLOAT_EQ(view.GetTimeResolution(), 0.1f);
    view.SetViewDataWithDistRef(lap, nullptr, nullptr, nullptr, nullptr);
    const TViewingData& time = view.m_GraphData[20];
    const std::uint32_t m = 1200;
    ASSERT_EQ(time.GetLength(), m + 1);
    // Every 37th step is checked against the constant-speed time 60 * j / 1200.
    for (std::uint32_t j = 0; j <= m; j += 37)
        EXPECT_NEAR(time.GetValue(j), 60.0 * j / m, 1e-4) << j;
    EXPECT_NEAR(time.GetValue(m), 60.0, 1e-4);
    // A constant speed makes the speed channel's minimum and maximum both 36.
    EXPECT_FLOAT_EQ(view.m_GraphData[1].m_Min, 36.0f);
    EXPECT_FLOAT_EQ(view.m_GraphData[1].m_Max, 36.0f);
}

TEST(ViewingLap, EmptySourcesEmptyTheirChannelsAndTheRestIsFilled)
{
    const TLapRecording full = ConstantSpeedLap(300, 360);
    const TGfcLapRecording gfc = ConstantGfcLap(600, 0.2, 0.1);
    const TPValveLapRecording valve = PValveLap(300);
    const TLambdaLapRecording lambda = LambdaLap(300);
    const TLapRecording noSamples = ConstantSpeedLap(0, 360);
    const TGfcLapRecording emptyGfc = ConstantGfcLap(0, 0, 0);
    const TPValveLapRecording emptyValve = PValveLap(0);
    const TLambdaLapRecording emptyLambda = LambdaLap(0);

    // Every step below runs once on the time axis and once on the distance axis.
    for (bool distance : {false, true}) {
        TViewingLap view;
        view.SetLap(1, 0.025, &gfc, 1.0, 0.1, full, 0.1, 0.5, 300.0);
        const auto fill = [&](const TLapRecording& lap, const TGfcLapRecording* g, const TPValveLapRecording* p,
                              const TLambdaLapRecording* l) {
            if (distance)
                view.SetViewDataWithDistRef(lap, g, p, l, nullptr);
            else
                view.SetViewDataWithTimeRef(lap, g, p, l, nullptr, lap.m_TimeOfLap);
        };
        fill(full, &gfc, &valve, &lambda);
        // Channels 10 and 11 are the g-force channels, 12 the power valve and 23 lambda.
        for (int c : {10, 11, 12, 23})
            ASSERT_GT(view.m_GraphData[size_t(c)].GetLength(), 0u) << c;

        // Companion laps given but empty: their channels are cleared, not left with the previous lap.
        fill(full, &emptyGfc, &emptyValve, &emptyLambda);
        // Empty companion laps leave their channels empty but still named.
        for (int c : {10, 11, 12, 23}) {
            EXPECT_EQ(view.m_GraphData[size_t(c)].GetLength(), 0u) << c << " distance " << distance;
            EXPECT_FALSE(view.m_GraphData[size_t(c)].m_CurveName.isEmpty());
        }
        // The lap's own channels stay filled beside the emptied companions.
        for (int c : {13, 20, 22})
            EXPECT_GT(view.m_GraphData[size_t(c)].GetLength(), 0u) << c;

        // Companion laps not given keep what they showed.
        fill(full, &gfc, &valve, &lambda);
        // Null companions leave channels 12 and 23 with the previous fill.
        fill(full, nullptr, nullptr, nullptr);
        EXPECT_GT(view.m_GraphData[12].GetLength(), 0u);
        EXPECT_FLOAT_EQ(view.m_GraphData[23].GetValue(2), 0.95f);

        // A lap without samples empties the lap channels; the companions are still filled.
        fill(noSamples, &gfc, &valve, &lambda);
        // A lap with no samples leaves the lap channels empty, while channels 10, 12 and 23 are
        // still filled from their companions.
        for (int c : {0, 1, 5, 9, 13, 19, 22})
            EXPECT_EQ(view.m_GraphData[size_t(c)].GetLength(), 0u) << c << " distance " << distance;
        for (int c : {10, 12, 23})
            EXPECT_GT(view.m_GraphData[size_t(c)].GetLength(), 0u) << c << " distance " << distance;
        // With no samples, every resolution and every stored value must stay finite.
        for (const TViewingData& d : view.m_GraphData) {
            EXPECT_TRUE(std::isfinite(d.m_resolution));
            for (float v : d.m_Data)
                EXPECT_TRUE(std::isfinite(v));
        }
    }
}

TEST(ViewingLap, BuildingTheTrackFromALapWithoutSamplesIsSafe)
{
    const TLapRecording noSamples = ConstantSpeedLap(0, 360);
    TViewingLap view;
    // The lap is set with zero samples and zero length.
    view.SetLap(1, 0.0, nullptr, 0.0, 0.1, noSamples, 0.1, 0.5, 0.0);
    view.SetViewDataWithDistRef(noSamples, nullptr, nullptr, nullptr, nullptr);
    EXPECT_EQ(view.m_GraphData[0].GetLength(), 0u);
    // Any time values on the distance axis must be 0.
    for (float t : view.m_GraphData[20].m_Data)
        EXPECT_EQ(t, 0.0f);
}

TEST(ViewingLap, PowerValvePercentOnlyOnTheDistanceAxis)
{
    const TLapRecording lap = ConstantSpeedLap(100, 360);
    TPValveLapRecording valve = PValveLap(100);
    // With the percent flag, the distance axis shows the percent values (40) and the time axis the
    // real values (7.5).
    valve.m_Percent = true;
    TViewingLap view;
    view.SetLap(1, 0.0, nullptr, 0.0, 0.1, lap, 0.1, 0.5, 100.0);
    view.SetViewDataWithDistRef(lap, nullptr, &valve, nullptr, nullptr);
    EXPECT_FLOAT_EQ(view.m_GraphData[12].GetValue(10), 40.0f);
    view.SetViewDataWithTimeRef(lap, nullptr, &valve, nullptr, nullptr, 10.0);
    EXPECT_FLOAT_EQ(view.m_GraphData[12].GetValue(10), 7.5f);
}

TEST(ViewingLap, SmoothingLeavesCentredChannelsAndSmoothsOthers)
{
    TViewingLap view;
    TViewingData& centred = view.m_GraphData[10];
    centred.SetSize(100);
    for (std::uint32_t i = 0; i < 100; ++i)
        centred.SetValue(i, (i % 2 ? 1.0f : -1.0f) + 0.005f);
    ASSERT_NEAR(centred.m_Mean, 0.005f, 1e-6);
    const std::vector<float> before = centred.m_Data;
    SmoothingSpline fit;
    // Channel 10 stays exactly as it was, even with factor 1000.
    view.Smoothing(10, fit, 1000.0);
    EXPECT_EQ(centred.m_Data, before);

    TViewingData& rpm = view.m_GraphData[0];
    rpm.SetSize(200);
    for (std::uint32_t i = 0; i < 200; ++i)
        rpm.SetValue(i, 8000.0f + 10.0f * float(i) + (i % 2 ? 300.0f : -300.0f));
    const float min = rpm.m_Min, max = rpm.m_Max, mean = rpm.m_Mean;
    // Roughness is the sum of absolute steps, about 600 per step before smoothing.
    const auto roughness = [&rpm] {
        double sum = 0;
        for (size_t i = 1; i < rpm.m_Data.size(); ++i)
            sum += std::fabs(rpm.m_Data[i] - rpm.m_Data[i - 1]);
        return sum;
    };
    const double roughBefore = roughness();
    view.Smoothing(0, fit, 1000.0);
    // Smoothing must cut the roughness at least fivefold while keeping the trend.
    EXPECT_LT(roughness(), roughBefore / 5);
    EXPECT_NEAR(rpm.GetValue(100), 9000.0f, 100.0f);
    EXPECT_EQ(rpm.m_Min, min); // statistics are left as they were
    EXPECT_EQ(rpm.m_Max, max);
    EXPECT_EQ(rpm.m_Mean, mean);
    // Index 24 is past the last channel.
    view.Smoothing(24, fit, 1.0); // no such channel: nothing happens
}

TEST(ViewingLap, TakingATrackKeepsThisLapsScaleAndLeavesTheTrackAlone)
{
    const TLapRecording lap = ConstantSpeedLap(600, 360);
    const TGfcLapRecording gfc = ConstantGfcLap(1200, 0.3, 0.0);
    TReferenceTrack reference;
    // The reference track is built from an 800 m lap with g-force scale 2.
    reference.SetReferenceLap(TrackLapSource{"Ref", 2, 0.025, &gfc, 0.1, &lap, 800.0, true, 0.5, 0.1},
                              TrackCurveOptions{2.0, true, true, true, false, 0.0});
    const std::vector<double> referenceCurve = reference.m_LapCurveGenerator.aRemappedPositionX;
    TViewingLap view;
    view.SetLap(1, 0.025, &gfc, 1.0, 0.1, lap, 0.1, 0.5, 600.0);
    // SetTrack takes the curve but keeps the view's own scale of 1.0 from SetLap, and leaves the
    // reference unchanged.
    view.SetTrack(reference);
    EXPECT_EQ(reference.m_GfcScale, 2.0);
    EXPECT_EQ(reference.m_LapCurveGenerator.aRemappedPositionX, referenceCurve);
    EXPECT_EQ(view.GetTrack().m_GfcScale, 1.0);
    EXPECT_EQ(view.GetTrack().GetNumCurveSamples(), reference.GetNumCurveSamples());
    const std::vector<double> own = view.GetTrack().m_LapCurveGenerator.aRemappedPositionY;
    // Passing the view's own track must leave its curve unchanged.
    view.SetTrack(view.GetTrack()); // its own track
    EXPECT_EQ(view.GetTrack().m_LapCurveGenerator.aRemappedPositionY, own);
}

} // namespace

TEST(ViewingLap, AnInfraredLapWithoutSamplesGivesZeroTyreChannelsOnTheDistanceAxis)
{
    const TLapRecording lap = ConstantSpeedLap(300, 360);
    const TInfraredLapRecording noSamples;
    TInfraredLapRecording tyres;
    tyres.m_NumSamples = 300;
    // Tyre channel c reads 60 + c, so the second tyre channel reads 62.
    for (int c = 1; c <= 4; ++c)
        tyres.SampleReal(c).assign(310, 60.0 + c);

    TViewingLap view;
    view.SetLap(1, 0.0, nullptr, 0.0, 0.1, lap, 0.1, 0.5, 300.0);
    view.SetViewDataWithDistRef(lap, nullptr, nullptr, nullptr, &tyres);
    const std::uint32_t steps = view.m_GraphData[0].GetLength();
    ASSERT_GT(steps, 0u);
    // Channel 6, the second tyre name FL, is filled from SampleReal(2) = 62.
    EXPECT_FLOAT_EQ(view.m_GraphData[6].GetValue(steps / 2), 62.0f);

    // Without samples the four tyre channels keep their tyre names and read 0 at every step; the lap's own
    // inputs 4 to 7 are not shown in their place.
    view.SetViewDataWithDistRef(lap, nullptr, nullptr, nullptr, &noSamples);
    const char* names[] = {"FR", "FL", "RR", "RL"};
    // Channels 5 to 8 carry the tyres FR, FL, RR and RL in that order.
    for (int k = 0; k < 4; ++k) {
        const TViewingData& ch = view.m_GraphData[size_t(5 + k)];
        EXPECT_EQ(ch.m_CurveName, QString(names[k]));
        ASSERT_EQ(ch.GetLength(), steps) << k;
        for (std::uint32_t j = 0; j < steps; j += 50)
            EXPECT_EQ(ch.GetValue(j), 0.0f) << k << " step " << j;
        EXPECT_EQ(ch.m_Max, 0.0f);
    }

    // On the time axis a lap without infrared samples shows inputs 4 to 7 under their own names.
    view.SetViewDataWithTimeRef(lap, nullptr, nullptr, nullptr, &noSamples, 30.0);
    // On the time axis, Temp4's 321 tenths shows as 32.1.
    EXPECT_EQ(view.m_GraphData[5].m_CurveName, QString("Temp4"));
    EXPECT_FLOAT_EQ(view.m_GraphData[5].GetValue(3), 32.1f);
}
