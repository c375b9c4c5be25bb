// Lap navigation, the "Hide Slow" limit, the graph options page by window and the tiling of child windows.
#include "app/LapNavigation.h"

#include "model/text/NumberText.h"

#include <algorithm>

namespace {

// A lap counts as shown only inside 1..lastLap and only when a `shown` callback is set and returns
// true, so an empty callback hides every lap.
bool Shown(const ShownLaps& laps, int lap)
{
    return lap >= 1 && lap <= laps.lastLap && laps.shown && laps.shown(lap);
}

// Scans upwards from max(from, 1) to min(to, lastLap) and returns the first shown lap, or 0 when
// the range is empty or holds no shown lap.
int LowestShown(const ShownLaps& laps, int from, int to)
{
    for (int lap = std::max(from, 1); lap <= std::min(to, laps.lastLap); ++lap)
        if (Shown(laps, lap))
            return lap;
    return 0;
}

// Scans downwards from min(from, lastLap) to max(to, 1) and returns the first shown lap, or 0 when
// none is found.
int HighestShown(const ShownLaps& laps, int from, int to)
{
    for (int lap = std::min(from, laps.lastLap); lap >= std::max(to, 1); --lap)
        if (Shown(laps, lap))
            return lap;
    return 0;
}

} // namespace

int NavigateLap(LapNavigationCommand command, int current, const ShownLaps& laps)
{
    const int last = laps.lastLap;
    // A file with no laps chooses nothing, whatever the command.
    if (last < 1)
        return 0;
    switch (command) {
    case LapNavigationCommand::First: return LowestShown(laps, 1, last);
    case LapNavigationCommand::Last: return HighestShown(laps, last, 1);
    // With no current lap (0) or at lap 1 there is nothing before, so the result is 0.
    case LapNavigationCommand::Previous: return current > 1 ? HighestShown(laps, current - 1, 1) : 0;
    case LapNavigationCommand::Next: return current < last ? LowestShown(laps, current + 1, last) : 0;
    case LapNavigationCommand::Backward5: {
        // Example: current 4 goes past lap 1, so the lowest shown lap is taken.
        if (current - 5 < 1)
            return LowestShown(laps, 1, last);
        int lap = std::min(current - 5, last);
        // Example: current 8, lap 3 hidden, lap 2 shown gives 2; if laps 1 to 3 are all hidden the
        // walk stops at lap 1.
        while (lap > 1 && !Shown(laps, lap))
            --lap;
        return lap;
    }
    case LapNavigationCommand::Forward5: {
        if (current >= last)
            return 0;
        // Example: current 10 with last 12 goes past the end, so the highest shown lap is taken.
        if (current + 5 > last)
            return HighestShown(laps, last, 1);
        int lap = std::max(current + 5, 1);
        // Example: current 3, last 20, lap 8 hidden, lap 9 shown gives 9; if every lap from 8 up
        // is hidden the walk stops at lap 20.
        while (lap < last && !Shown(laps, lap))
            ++lap;
        return lap;
    }
    }
    return 0;
}

int64_t HideSlowLimit(uint32_t best, uint32_t worst)
{
    // The spread is taken in double so that a worst below best gives a negative half instead of an
    // unsigned wrap. Example: best 4200, worst 4301 gives a half of 50.5, rounded to 50, so the
    // limit is 4250.
    return int64_t(best) + RoundHalfEven((double(worst) - double(best)) / 2.0);
}

GraphOptionsPage GraphOptionsPageFor(int activeGraphChannel, bool multiGraphShown)
{
    // A shown multi-graph wins over whatever graph window is active.
    if (multiGraphShown)
        return GraphOptionsPage::MultiGraph;
    switch (activeGraphChannel) {
    case 18: return GraphOptionsPage::Torque;
    case 8: return GraphOptionsPage::PowerValve;
    case 19:
    case 22: return GraphOptionsPage::XY;
    // Any other channel, 0 for none included, falls back to the multi-graph page.
    default: return GraphOptionsPage::MultiGraph;
    }
}

std::vector<QRect> TileRects(const QRect& area, int count, bool horizontal)
{
    std::vector<QRect> out;
    // No windows or an empty area gives no rectangles.
    if (count < 1 || area.isEmpty())
        return out;
    const int span = horizontal ? area.height() : area.width();
    // Example: a span of 100 in 3 windows gives a step of 33, so the windows start at 0, 33 and 66
    // and the last is 34 wide. The step is at least 1 when there are more windows than pixels.
    const int step = std::max(1, span / count);
    for (int i = 0; i < count; ++i) {
        const int start = i * step;
        // The std::max below keeps each size at least 1 px even when the last start runs past the
        // span.
        const int size = i == count - 1 ? span - start : step;
        if (horizontal)
            out.emplace_back(area.left(), area.top() + start, area.width(), std::max(1, size));
        else
            out.emplace_back(area.left() + start, area.top(), std::max(1, size), area.height());
    }
    return out;
}
