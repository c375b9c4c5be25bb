// Tests of the cursor messages the track map reads into one dot per slot, and of the dots RemoveDots takes away.
#include "library/track/TrackMapCursor.h"

#include <gtest/gtest.h>

namespace {

uint32_t Tag(int slot, int lap, int sample)
{
    return (uint32_t(slot) << 30) | (uint32_t(lap) << 16) | uint32_t(sample);
}

} // namespace

TEST(TrackMapCursorTest, TaggedMessagesNameTheSlotOfTheirTag)
{
    struct Case
    {
        int position;
        uint32_t tag;
        int selected;
        std::optional<TrackMapDot> dot;
    } cases[] = {
        // Each slot's graph cursor: its own class and mark, the sample index as the point.
        {17, Tag(1, 3, 120), 2, TrackMapDot{1, 120, 200, 24}},
        {17, Tag(2, 3, 120), 1, TrackMapDot{2, 120, 201, 26}},
        {17, Tag(3, 9, 4), 1, TrackMapDot{3, 4, 202, 28}},
        // No slot bits: the selected slot, with its own mark.
        {17, Tag(0, 5, 33), 2, TrackMapDot{2, 33, 201, 26}},
        {17, Tag(0, 5, 33), 0, std::nullopt},
        // A free position (no tag): the selected slot's dot, marked as a picked point whatever the slot.
        {250, 0, 2, TrackMapDot{2, 250, 201, 24}},
        {250, 0, 3, TrackMapDot{3, 250, 202, 24}},
        {250, 0, 0, std::nullopt},
        // Points the track does not have are refused: a longer lap, a time-axis sample, a negative position.
        {17, Tag(1, 3, 999), 1, std::nullopt},
        {999, 0, 1, std::nullopt},
        {-1, 0, 1, std::nullopt},
        {998, 0, 1, TrackMapDot{1, 998, 200, 24}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TrackMapDotFor(c.position, c.tag, c.selected, 999), c.dot) << c.position << " " << c.tag;
}

TEST(TrackMapCursorTest, AnEmptyTrackTakesNoDot)
{
    EXPECT_FALSE(TrackMapDotFor(0, 0, 1, 0));
    EXPECT_FALSE(TrackMapDotFor(0, Tag(1, 1, 0), 1, 0));
}

TEST(TrackMapCursorTest, RemoveDotsKeepsTheSelectedSlotsDot)
{
    EXPECT_EQ(TrackDotClassesToRemove(1), (std::vector<int>{201, 202}));
    EXPECT_EQ(TrackDotClassesToRemove(2), (std::vector<int>{200, 202}));
    EXPECT_EQ(TrackDotClassesToRemove(3), (std::vector<int>{200, 201}));
    EXPECT_TRUE(TrackDotClassesToRemove(0).empty());
}

TEST(TrackMapCursorTest, PositionTextIsTheDistanceOfThePoint)
{
    EXPECT_EQ(TrackPositionText(0.5, 301), "150.5 m");
    EXPECT_EQ(TrackPositionText(0.49987, 2200), "1099.7 m");
    EXPECT_EQ(TrackPositionText(0.5, 0), "0.0 m");
}
