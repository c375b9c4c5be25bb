// Chooses the expanded groups of a command bar row: a small knapsack over the room the collapsed row leaves.
#include "platform/GroupCollapse.h"

#include <algorithm>

namespace {

// The px a group needs beyond its collapsed button when it is expanded (negative: it is narrower expanded).
int Extra(const RowGroup& g)
{
    return g.expandedWidth - g.collapsedWidth;
}

} // namespace

std::vector<bool> ChooseExpandedGroups(const std::vector<RowGroup>& groups, int available, int spacing)
{
    const size_t n = groups.size();
    std::vector<bool> expanded(n, false);
    int collapsedRow = spacing * std::max(0, int(n) - 1);
    for (const RowGroup& g : groups)
        collapsedRow += g.collapsedWidth;
    if (n == 0 || available < collapsedRow)
        return expanded;
    // A group no wider expanded than collapsed always stays expanded, and gives the room it saves to the others.
    int room = available - collapsedRow;
    for (size_t i = 0; i < n; ++i)
        if (Extra(groups[i]) <= 0) {
            expanded[i] = true;
            room -= Extra(groups[i]);
        }

    // best[i][r]: the most commands groups i.. can show with r px of room. Filled from the right, so that the
    // choice can then be made from the left, each group expanded whenever that still reaches the best.
    std::vector<std::vector<int>> best(n + 1, std::vector<int>(size_t(room) + 1, 0));
    for (size_t i = n; i-- > 0;) {
        const int extra = Extra(groups[i]);
        const int value = std::max(0, groups[i].commands);
        for (int r = 0; r <= room; ++r) {
            int b = best[i + 1][size_t(r)];
            if (!expanded[i] && extra <= r)
                b = std::max(b, best[i + 1][size_t(r - extra)] + value);
            best[i][size_t(r)] = b;
        }
    }
    int left = room;
    for (size_t i = 0; i < n; ++i) {
        const int extra = Extra(groups[i]);
        const int value = std::max(0, groups[i].commands);
        if (!expanded[i] && extra <= left && best[i + 1][size_t(left - extra)] + value == best[i][size_t(left)]) {
            expanded[i] = true;
            left -= extra;
        }
    }
    // Groups that show no commands (all hidden) take the room still left, so that none stays collapsed needlessly.
    for (size_t i = 0; i < n; ++i)
        if (!expanded[i] && Extra(groups[i]) <= left) {
            expanded[i] = true;
            left -= Extra(groups[i]);
        }
    return expanded;
}
