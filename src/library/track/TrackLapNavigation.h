// Lap navigation of the track editor: first, previous, next, last, and five laps back or forward past disabled laps.
#pragma once

#include <functional>
#include <optional>

enum class TrackLapStep { First, Previous, Next, Last, Back5, Forward5 };

// The lap to go to from `lap` of laps 1..`lastLap`, or none when the step changes nothing (also
// for a file without laps). Previous and next step one lap whatever it is; the five-lap steps go on
// past laps that are not enabled (`enabled`), and land on the first or last lap when they overrun.
std::optional<int> StepLap(TrackLapStep step, int lap, int lastLap, const std::function<bool(int)>& enabled);

// The lap a build uses for the spin's value: rounded, at most the last lap, then at least 1.
int BuildLapFor(double spinValue, int lastLap);
