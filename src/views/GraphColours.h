// Lap colour gradients of the graph windows, and the wheel-pulse distance helper of the tables.
#pragma once

#include <cstdint>

class ChannelSetup;

// The gradient of one slot's checked laps, from colour C1 to C2 ($BBGGRR).
struct LapGradient
{
    uint32_t C1 = 0, C2 = 0;
    int Count = 0; // checked laps of the slot
    double StepR = 0, StepG = 0, StepB = 0; // per lap

    // Prepares the steps for `count` checked laps.
    void Prepare(uint32_t c1, uint32_t c2, int count);
    // Colour of the lap at `index` (laps drawn since the clear pass); a single checked lap takes C2.
    uint32_t Colour(int index) const;
};

// The colour of lap `lap` of a slot in the gradient of set-up row `row`: the highlighted lap takes
// row "Highlight"'s to colour.
uint32_t LapShadeColor(const ChannelSetup& setup, int row, int checkedCount, int highlightedLap, int lap, int index);

// Wheel pulses to metres (wheel circumference in mm); a magnet count outside 1..6 counts as 6.
double PulsesToMeters(uint32_t pulses, uint16_t wheel, uint8_t magnets);
