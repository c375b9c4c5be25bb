// Which groups of a command bar row stay expanded: as many commands shown as the width holds.
#pragma once

#include <vector>

// One group of the row: its width expanded and collapsed to its button (px), and the commands it shows expanded.
struct RowGroup
{
    int expandedWidth = 0;
    int collapsedWidth = 0;
    int commands = 0;
};

// For each group, whether it stays expanded in a row `available` px wide with `spacing` px between groups. The
// choice shows the most commands the width holds; among choices that show as many, the one that keeps the groups
// further left expanded. A group too wide for the room left collapses while a narrower one to its right may stay,
// and no collapsed group is left that the room left over would hold. When even every group collapsed is wider
// than the row, all collapse.
std::vector<bool> ChooseExpandedGroups(const std::vector<RowGroup>& groups, int available, int spacing);
