// The track map's position dots: which slot and track point a cursor message names, and how each slot's dot looks.
#pragma once

#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

// Item classes of the dots of slots 1, 2 and 3; the track's own items are class 0.
constexpr int kTrackDotClassBase = 200;
// Mark styles of the dots: slot 1, 2 and 3 of a graph window's cursor; a point picked on the map.
constexpr int kTrackDotMarks[3] = {24, 26, 28};
constexpr int kTrackPickedDotMark = 24;

// One dot to place: the slot it belongs to, the track point, its item class and mark style.
struct TrackMapDot
{
    int slot = 0; // 1..3
    int point = 0; // 0..points - 1
    int itemClass = 0;
    int markStyle = 0;
    bool operator==(const TrackMapDot&) const = default;
};

// The dot a cursor message asks for. With a chart data tag (`tag` not 0) the point is the tag's sample
// index and the slot its top two bits, or the selected slot when they are 0; the mark is the slot's.
// Without a tag the point is `samplePosition` and the slot the selected one, marked as a picked point.
// None when no slot results, or when the point lies outside the track's `points` (a position from a
// window whose lap is longer than the track, or a time-axis sample).
std::optional<TrackMapDot> TrackMapDotFor(int samplePosition, uint32_t tag, int selectedDriver, int points);

// The item classes RemoveDots takes away: the dots of the two slots other than the selected one;
// none when no slot is selected.
std::vector<int> TrackDotClassesToRemove(int selectedDriver);

// The position read-out: the point's distance from the start, "%1.1f m" of resolution × point.
QString TrackPositionText(double distanceResolution, int point);
