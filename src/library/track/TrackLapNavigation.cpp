// The six lap steps of the track editor and the lap a build takes from the lap spin.
#include "library/track/TrackLapNavigation.h"

#include <algorithm>
#include <cmath>

namespace {

// None when the target equals the current lap, so a caller can tell a step that changes nothing
// from a move.
std::optional<int> Changed(int from, int to)
{
    return to == from ? std::nullopt : std::optional<int>(to);
}

} // namespace

std::optional<int> StepLap(TrackLapStep step, int lap, int lastLap, const std::function<bool(int)>& enabled)
{
    // A file without laps (lastLap 0 or less) gives no step, whatever the step is.
    if (lastLap <= 0)
        return std::nullopt;
    // A null `enabled` counts every lap as enabled.
    const auto isEnabled = [&](int l) { return !enabled || enabled(l); };
    switch (step) {
    case TrackLapStep::First: return lap >= 2 ? Changed(lap, 1) : std::nullopt;
    case TrackLapStep::Previous: return lap >= 2 ? Changed(lap, lap - 1) : std::nullopt;
    case TrackLapStep::Next: return lap < lastLap ? Changed(lap, lap + 1) : std::nullopt;
    case TrackLapStep::Last: return lap < lastLap ? Changed(lap, lastLap) : std::nullopt;
    case TrackLapStep::Forward5: {
        int l = lap + 5;
        // The search stops at lastLap even when that lap is disabled. For lap 3 of 20 with laps 8
        // and 9 disabled, it lands on 10. From lap 18, the target is 23, which overruns, so the
        // step falls to Last (20).
        while (l < lastLap && !isEnabled(l))
            ++l;
        if (l > lastLap)
            return StepLap(TrackLapStep::Last, lap, lastLap, enabled);
        return Changed(lap, l);
    }
    case TrackLapStep::Back5: {
        int l = lap - 5;
        // Lap 3 gives -2, below 1, so the step falls to First and lands on 1. From lap 1, First
        // gives none.
        while (l > 1 && !isEnabled(l))
            --l;
        if (l < 1)
            return StepLap(TrackLapStep::First, lap, lastLap, enabled);
        return Changed(lap, l);
    }
    }
    return std::nullopt;
}

int BuildLapFor(double spinValue, int lastLap)
{
    // A NaN or infinite value counts as 1. With lastLap 10, 3.6 gives 4 and 12.4 gives 10. A
    // lastLap of 0, or a negative spin, gives 1.
    const double rounded = std::isfinite(spinValue) ? std::round(spinValue) : 1.0;
    const double limited = std::min(rounded, double(std::max(lastLap, 0)));
    return int(std::max(limited, 1.0));
}
