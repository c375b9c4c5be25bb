// The split point wizard's curve: the speed of one lap of slot 1 over its distance, and where it accelerates.
#pragma once

#include <cstdint>
#include <vector>

class Session;

// The lap's speed (display channel 1) on the distance axis, point i at x = step x i, and
// whether the kart accelerates there (display channel 14 above 0). Split points are metres
// from the finish line, so the curve is always on the distance axis of the lap's own length,
// whatever axis the main window shows; it is computed apart from the session, so neither the
// main window's axis nor slot 1's viewed lap and channels change.
struct SplitLapCurve
{
    uint16_t lap = 0; // 0: no curve (no lap file in slot 1, or no such lap)
    double step = 0; // metres between two points
    std::vector<float> speed; // km/h
    std::vector<bool> accelerating;

    bool Empty() const { return speed.empty(); }
    double Length() const { return speed.empty() ? 0.0 : step * double(speed.size() - 1); } // metres
};

// The curve of lap `lap` of slot 1's lap file set (with its g-force file for the track, when
// it has one); an empty curve without a lap file or for a lap the file does not hold.
SplitLapCurve BuildSplitLapCurve(Session& session, int lap);

// The chart data tag of point `index` of a slot's lap: the slot in bits 30 to 31, the lap in
// bits 16 to 29, the point in bits 0 to 15.
constexpr uint32_t SplitCurveDataTag(int slot, int lap, int index)
{
    return (uint32_t(slot & 0x3) << 30) | (uint32_t(lap & 0x3FFF) << 16) | uint32_t(index & 0xFFFF);
}
