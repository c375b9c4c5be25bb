// Lap navigation over the shown laps of a lap file, the limit of "Hide Slow", the graph options page by window,
// and the tiling of the child windows: plain rules, apart from the widgets.
#pragma once

#include "views/graphoptions/GraphOptionsPage.h"

#include <QRect>

#include <cstdint>
#include <functional>
#include <vector>

// The six commands that move the single chosen lap.
enum class LapNavigationCommand { First, Backward5, Previous, Next, Forward5, Last };

// The laps of one lap file as the navigation sees them: laps 1..lastLap, each shown or hidden.
struct ShownLaps
{
    int lastLap = 0;
    std::function<bool(int lap)> shown; // true when the lap is listed (not hidden)
};

// The lap `command` chooses from the current lap `current` (0: none is current); 0 when it chooses none.
// Only First, Last, Previous and Next skip hidden laps all the way: Backward 5 takes lap 1 and Forward 5 the
// last lap even when hidden. The result is always within 1..lastLap.
int NavigateLap(LapNavigationCommand command, int current, const ShownLaps& laps);

// "Hide Slow": best + half the spread between the best and the worst lap time (hundredths), the half rounded
// to the nearest whole number with a half going to the even neighbour.
int64_t HideSlowLimit(uint32_t best, uint32_t worst);

// The page of the graph options dialog that fits the active graph window (0: none active).
GraphOptionsPage GraphOptionsPageFor(int activeGraphChannel, bool multiGraphShown);

// Child windows tiled in `area`: horizontally they lie one above the other, each the area's full width;
// vertically side by side, each its full height. The last window takes what rounding leaves over.
std::vector<QRect> TileRects(const QRect& area, int count, bool horizontal);
