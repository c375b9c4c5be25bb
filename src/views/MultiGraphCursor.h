// The multi-channel grid's read-out at a snap cursor: every shown row's value per open slot, and where the cursor is.
#pragma once

#include <QString>

#include <array>
#include <cstdint>

class MultiChannelTable;
class Session;
class TViewingLap;

struct MultiReadout
{
    // "Driver", "Lap", "Position" and "Time" of the cursor's slot; written only when that slot's time channel
    // reaches the cursor's sample.
    bool Placed = false;
    QString Driver, Lap, Position, Time;
    // Value of channel row r (1..17) in slot k (1..3); empty where the slot has no value at the cursor's sample.
    std::array<std::array<QString, 4>, 18> Values{};
};

// The read-out of the snap cursor on sample TagSample(tag) of slot TagSlot(tag)'s lap TagLap(tag), for the slots
// 1..OpenDriverCount. A channel shorter than the sample (a shorter lap) or without samples gives an empty value.
MultiReadout MultiCursorReadout(const Session& session, const MultiChannelTable& rows, uint32_t tag);

// The X step of a lap's samples: its distance resolution (metres), on either axis of the graph windows, as the
// panel's x scale ("Lap Distance [m]") says.
double MultiSampleStep(const TViewingLap& view);
