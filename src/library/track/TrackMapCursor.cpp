// Reading the cursor messages the track map receives into dots, and the dots RemoveDots takes away.
#include "library/track/TrackMapCursor.h"

#include "model/text/ShownNumber.h"

// The point and slot come from the tag when one is given, otherwise from `samplePosition` and the
// selected driver; one range check at the end covers both cases.
std::optional<TrackMapDot> TrackMapDotFor(int samplePosition, uint32_t tag, int selectedDriver, int points)
{
    TrackMapDot dot;
    if (tag != 0) {
        // The low 16 bits hold the sample index and bits 30 and 31 the slot; bits 16 to 29 are
        // ignored. For example, tag 0x80000005 gives point 5 and slot 2.
        dot.point = int(tag & 0xFFFF);
        const int bits = int(tag >> 30);
        dot.slot = bits != 0 ? bits : selectedDriver;
        if (dot.slot >= 1 && dot.slot <= 3)
            dot.markStyle = kTrackDotMarks[dot.slot - 1];
    } else {
        dot.point = samplePosition & 0xFFFF;
        // The point is masked before this check, so a negative position would otherwise yield a
        // bogus low point.
        if (samplePosition < 0)
            return std::nullopt;
        dot.slot = selectedDriver;
        dot.markStyle = kTrackPickedDotMark;
    }
    if (dot.slot < 1 || dot.slot > 3 || dot.point < 0 || dot.point >= points)
        return std::nullopt;
    // For example, slot 2 gives class 201.
    dot.itemClass = kTrackDotClassBase + dot.slot - 1;
    return dot;
}

std::vector<int> TrackDotClassesToRemove(int selectedDriver)
{
    if (selectedDriver < 1 || selectedDriver > 3)
        return {};
    std::vector<int> classes;
    // For example, selected driver 2 gives classes 200 and 202.
    for (int slot = 1; slot <= 3; ++slot)
        if (slot != selectedDriver)
            classes.push_back(kTrackDotClassBase + slot - 1);
    return classes;
}

QString TrackPositionText(double distanceResolution, int point)
{
    return ShownFormat(QStringLiteral("%1.1f m"), {distanceResolution * point});
}
