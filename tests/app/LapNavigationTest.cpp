// Tests of the lap navigation over sets of shown laps, the "Hide Slow" limit, the graph options page by window
// and the tiling of child windows.
#include "app/LapNavigation.h"

#include <gtest/gtest.h>

#include <set>

namespace {

// Laps 1..last with the given laps hidden.
ShownLaps Laps(int last, std::set<int> hidden = {})
{
    return {last, [hidden](int lap) { return !hidden.count(lap); }};
}

using C = LapNavigationCommand;

const char* Name(C c)
{
    switch (c) {
    case C::First: return "First";
    case C::Backward5: return "Backward5";
    case C::Previous: return "Previous";
    case C::Next: return "Next";
    case C::Forward5: return "Forward5";
    case C::Last: return "Last";
    }
    return "?";
}

} // namespace

TEST(LapNavigationTest, CommandsChooseAmongTheShownLaps)
{
    struct Case
    {
        C command;
        int last;
        std::set<int> hidden;
        int current, expected;
    };
    const Case cases[] = {
        // Laps 1..10 with 6 and 7 hidden.
        {C::Previous, 10, {6, 7}, 8, 5},
        {C::Backward5, 10, {6, 7}, 8, 3},
        {C::Forward5, 10, {6, 7}, 2, 8}, // 7 is hidden: on to 8
        {C::Next, 10, {6, 7}, 5, 8},
        {C::Forward5, 10, {6, 7}, 1, 8}, // 6 and 7 hidden
        {C::Backward5, 10, {6, 7}, 3, 1}, // below lap 1: First
        {C::Backward5, 10, {1, 2, 3}, 3, 4}, // as First: the lowest shown lap
        {C::Backward5, 10, {1, 2, 3}, 8, 1}, // lap 1 is taken even when hidden
        {C::Forward5, 10, {8, 9, 10}, 4, 10}, // the last lap is taken even when hidden
        {C::Forward5, 10, {9, 10}, 6, 8}, // beyond the last lap: Last, the highest shown lap
        {C::Forward5, 10, {}, 10, 0}, // at the last lap: nothing
        {C::Previous, 10, {}, 1, 0},
        {C::Previous, 10, {1, 2}, 3, 0}, // no shown lap below
        {C::Next, 10, {}, 10, 0},
        {C::Next, 10, {9, 10}, 8, 0}, // no shown lap above
        {C::First, 10, {1, 2}, 7, 3},
        {C::Last, 10, {10}, 2, 9},
        // A file whose only shown lap is its last lap.
        {C::First, 6, {1, 2, 3, 4, 5}, 6, 6},
        {C::Last, 6, {1, 2, 3, 4, 5}, 1, 6},
        // Every lap hidden: First and Last choose none.
        {C::First, 3, {1, 2, 3}, 2, 0},
        {C::Last, 3, {1, 2, 3}, 2, 0},
        // No lap current (several laps were checked): Next starts from the beginning.
        {C::Next, 5, {1}, 0, 2},
        // A file without laps.
        {C::First, 0, {}, 0, 0},
        {C::Backward5, 0, {}, 3, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << Name(c.command) << " from " << c.current << " of " << c.last);
        EXPECT_EQ(NavigateLap(c.command, c.current, Laps(c.last, c.hidden)), c.expected);
    }
}

TEST(LapNavigationTest, ResultsStayInsideTheFileWhateverTheCurrentLap)
{
    // A current lap left over from a longer file, or below 0, never leads outside laps 1..last.
    for (C c : {C::First, C::Backward5, C::Previous, C::Next, C::Forward5, C::Last})
        for (int current : {-7, 0, 1, 4, 5, 6, 12, 500}) {
            const int lap = NavigateLap(c, current, Laps(5, {2}));
            SCOPED_TRACE(testing::Message() << Name(c) << " from " << current);
            EXPECT_GE(lap, 0);
            EXPECT_LE(lap, 5);
        }
}

TEST(LapNavigationTest, HideSlowLimitRoundsHalfTheSpreadToEven)
{
    struct Case
    {
        uint32_t best, worst;
        int64_t limit;
    };
    const Case cases[] = {
        {6000, 6101, 6050}, // 50.5 rounds to 50
        {6000, 6103, 6052}, // 51.5 rounds to 52
        {6000, 6100, 6050}, {6000, 6102, 6051}, {6000, 6001, 6000}, // 0.5 rounds to 0
        {6000, 6003, 6002}, // 1.5 rounds to 2
        {6000, 6000, 6000}, {5999, 6000, 5999},
    };
    for (const Case& c : cases)
        EXPECT_EQ(HideSlowLimit(c.best, c.worst), c.limit) << c.best << " " << c.worst;
}

TEST(LapNavigationTest, GraphOptionsOpenOnThePageOfTheActiveWindow)
{
    struct Case
    {
        int channel;
        bool multi;
        GraphOptionsPage page;
    };
    const Case cases[] = {
        {0, false, GraphOptionsPage::MultiGraph},  {1, false, GraphOptionsPage::MultiGraph},
        {18, false, GraphOptionsPage::Torque},     {8, false, GraphOptionsPage::PowerValve},
        {19, false, GraphOptionsPage::XY},         {22, false, GraphOptionsPage::XY},
        {23, false, GraphOptionsPage::MultiGraph}, {16, false, GraphOptionsPage::MultiGraph},
        {8, true, GraphOptionsPage::MultiGraph},   {19, true, GraphOptionsPage::MultiGraph},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GraphOptionsPageFor(c.channel, c.multi), c.page) << c.channel << " " << c.multi;
}

TEST(LapNavigationTest, TilingCoversTheAreaWithoutOverlap)
{
    const QRect area(10, 20, 301, 200);
    for (bool horizontal : {true, false})
        for (int count : {1, 2, 3, 7}) {
            const std::vector<QRect> rects = TileRects(area, count, horizontal);
            ASSERT_EQ(int(rects.size()), count);
            int covered = 0;
            for (size_t i = 0; i < rects.size(); ++i) {
                EXPECT_TRUE(area.contains(rects[i])) << i;
                covered += rects[i].width() * rects[i].height();
                for (size_t j = i + 1; j < rects.size(); ++j)
                    EXPECT_FALSE(rects[i].intersects(rects[j])) << i << " " << j;
                // Horizontal tiling stacks full-width strips; vertical tiling puts full-height columns side by side.
                EXPECT_EQ(horizontal ? rects[i].width() : rects[i].height(), horizontal ? area.width() : area.height());
            }
            EXPECT_EQ(covered, area.width() * area.height()) << horizontal << " " << count;
        }
    EXPECT_TRUE(TileRects(area, 0, true).empty());
    EXPECT_TRUE(TileRects(QRect(), 3, true).empty());
}
