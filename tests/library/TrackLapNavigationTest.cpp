// Tests of the track editor's lap steps and of the lap a build takes from the lap spin.
#include "library/track/TrackLapNavigation.h"

#include <gtest/gtest.h>
#include <set>

TEST(TrackLapNavigationTest, StepsOverTenLapsWithTwoDisabled)
{
    const std::set<int> disabled = {8, 9};
    const auto enabled = [&](int lap) { return !disabled.count(lap); };
    struct Case
    {
        TrackLapStep step;
        int from;
        std::optional<int> to;
    } cases[] = {
        {TrackLapStep::Forward5, 3, 10}, // 8 and 9 are passed over
        {TrackLapStep::Forward5, 7, 10}, // past the end: the last lap
        {TrackLapStep::Forward5, 2, 7},
        {TrackLapStep::Forward5, 10, std::nullopt},
        {TrackLapStep::Back5, 4, 1}, // before the start: the first lap
        {TrackLapStep::Back5, 1, std::nullopt},
        {TrackLapStep::Back5, 10, 5},
        {TrackLapStep::Back5, 14, 7}, // a spin beyond the laps: 9 and 8 passed over backwards
        {TrackLapStep::Next, 7, 8}, // next and previous take disabled laps too
        {TrackLapStep::Previous, 10, 9},
        {TrackLapStep::Next, 10, std::nullopt},
        {TrackLapStep::Previous, 1, std::nullopt},
        {TrackLapStep::First, 6, 1},
        {TrackLapStep::First, 1, std::nullopt},
        {TrackLapStep::Last, 6, 10},
        {TrackLapStep::Last, 10, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StepLap(c.step, c.from, 10, enabled), c.to) << int(c.step) << " from " << c.from;
}

TEST(TrackLapNavigationTest, BackwardPassesDisabledLapsDownToTheFirst)
{
    const auto enabled = [](int lap) { return lap == 1 || lap > 5; };
    EXPECT_EQ(StepLap(TrackLapStep::Back5, 9, 12, enabled), 1); // 4, 3, 2 disabled: on to 1
}

TEST(TrackLapNavigationTest, AFileWithoutLapsGoesNowhere)
{
    for (TrackLapStep step : {TrackLapStep::First, TrackLapStep::Previous, TrackLapStep::Next, TrackLapStep::Last,
                              TrackLapStep::Back5, TrackLapStep::Forward5})
        EXPECT_FALSE(StepLap(step, 1, 0, {}));
}

TEST(TrackLapNavigationTest, BuildLapIsRoundedAndKeptWithinTheLaps)
{
    EXPECT_EQ(BuildLapFor(12, 10), 10); // above the last lap: the last lap
    EXPECT_EQ(BuildLapFor(0, 10), 1); // 0 builds lap 1
    EXPECT_EQ(BuildLapFor(4.6, 10), 5);
    EXPECT_EQ(BuildLapFor(-3, 10), 1);
    EXPECT_EQ(BuildLapFor(3, 0), 1);
}
