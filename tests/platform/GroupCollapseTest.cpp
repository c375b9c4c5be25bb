// Tests of the choice of a command bar row's expanded groups: the most commands shown that the width holds, groups
// to the left preferred among equal choices, and no group left collapsed that the room left over would hold.
#include "platform/GroupCollapse.h"

#include <gtest/gtest.h>

#include <random>

namespace {

constexpr int Spacing = 6;

int Width(const std::vector<RowGroup>& groups, const std::vector<bool>& expanded)
{
    int width = Spacing * std::max(0, int(groups.size()) - 1);
    for (size_t i = 0; i < groups.size(); ++i)
        width += expanded[i] ? groups[i].expandedWidth : groups[i].collapsedWidth;
    return width;
}

int Shown(const std::vector<RowGroup>& groups, const std::vector<bool>& expanded)
{
    int shown = 0;
    for (size_t i = 0; i < groups.size(); ++i)
        shown += expanded[i] ? groups[i].commands : 0;
    return shown;
}

// The most commands any choice that fits shows, found by trying every choice.
int BestByTrial(const std::vector<RowGroup>& groups, int available)
{
    int best = 0;
    const size_t n = groups.size();
    for (unsigned mask = 0; mask < (1u << n); ++mask) {
        std::vector<bool> expanded(n);
        for (size_t i = 0; i < n; ++i)
            expanded[i] = (mask >> i) & 1u;
        if (Width(groups, expanded) <= available)
            best = std::max(best, Shown(groups, expanded));
    }
    return best;
}

} // namespace

TEST(GroupCollapse, ChoosesTheGroupsThatKeepTheMostCommandsShown)
{
    struct Case
    {
        const char* what;
        std::vector<RowGroup> groups;
        int available;
        std::vector<bool> expected;
    };
    const Case cases[] = {
        {"all fit", {{100, 40, 5}, {200, 40, 9}, {80, 40, 3}}, 400, {true, true, true}},
        // A wide second group no longer collapses every group right of it.
        {"a wide group collapses, narrower ones right of it stay",
         {{100, 40, 5}, {600, 40, 9}, {120, 40, 6}, {150, 40, 7}},
         500,
         {true, false, true, true}},
        {"the wide group stays when it shows more than the narrow ones together",
         {{100, 40, 5}, {300, 40, 20}, {120, 40, 6}, {150, 40, 7}},
         500,
         {true, true, false, false}},
        {"of two choices that show as many, the groups further left",
         {{100, 40, 4}, {100, 40, 4}, {100, 40, 4}},
         100 + 6 + 100 + 6 + 40 + 8,
         {true, true, false}},
        {"every group collapsed is still too wide", {{100, 40, 4}, {100, 40, 4}}, 60, {false, false}},
        {"a group narrower expanded than collapsed never collapses", {{30, 40, 1}, {300, 40, 4}}, 40 + 6 + 40,
         {true, false}},
        {"a group with every command hidden takes room that is left", {{60, 40, 0}, {300, 40, 4}}, 60 + 6 + 40,
         {true, false}},
        {"no groups", {}, 500, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<bool> expanded = ChooseExpandedGroups(c.groups, c.available, Spacing);
        EXPECT_EQ(expanded, c.expected);
        if (!c.groups.empty() && c.expected != std::vector<bool>(c.groups.size(), false)) {
            EXPECT_LE(Width(c.groups, expanded), c.available);
        }
    }
}

// Rows of random groups at random widths: the choice fits, shows as many commands as the best choice found by trying
// every one, and leaves no collapsed group that the room left over would hold.
TEST(GroupCollapse, MatchesTheBestChoiceAndLeavesNoRoomForACollapsedGroup)
{
    std::mt19937 random(51);
    std::uniform_int_distribution<int> count(1, 9), expandedWidth(20, 500), collapsedWidth(30, 70), commands(1, 12),
        available(100, 1700);
    for (int trial = 0; trial < 400; ++trial) {
        std::vector<RowGroup> groups(size_t(count(random)));
        for (RowGroup& g : groups)
            g = {expandedWidth(random), collapsedWidth(random), commands(random)};
        const int width = available(random);
        SCOPED_TRACE(testing::Message() << "trial " << trial << ", " << groups.size() << " groups in " << width);
        const std::vector<bool> expanded = ChooseExpandedGroups(groups, width, Spacing);
        ASSERT_EQ(expanded.size(), groups.size());
        const int used = Width(groups, expanded);
        if (Width(groups, std::vector<bool>(groups.size(), false)) > width) {
            EXPECT_EQ(expanded, std::vector<bool>(groups.size(), false));
            continue;
        }
        EXPECT_LE(used, width);
        EXPECT_EQ(Shown(groups, expanded), BestByTrial(groups, width));
        for (size_t i = 0; i < groups.size(); ++i)
            if (!expanded[i]) {
                EXPECT_GT(used + groups[i].expandedWidth - groups[i].collapsedWidth, width)
                    << "group " << i << " would fit in the room left";
            }
    }
}
