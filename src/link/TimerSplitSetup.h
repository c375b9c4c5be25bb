// The timer's split points in its setup area: read from a received setup area ("received.set"), and the frames that write them.
#pragma once

#include "link/LaptimerCommandFrame.h"
#include "link/SplitPointFile.h"

#include <cstdint>
#include <vector>

// The timer's split points in its setup area: the count byte (its top bit set means the
// timer splits at its magnets; the count is then the low 7 bits) at most 8, and the
// big-endian distance words. Bytes missing from a short block read as 0.
SplitPointSet TimerSplitPoints(const std::vector<uint8_t>& setup);
bool TimerSplitsAtMagnets(const std::vector<uint8_t>& setup);

// The frames that write a set into the timer, in order: command 0 twice, the count, then
// the high and low byte of each slot from the first up to the one after the last point (it
// holds 0xFFFF and ends the list in the timer) but never past the 8 slots, and command 6.
std::vector<LaptimerCommand> SplitPointWriteCommands(const SplitPointSet& set);
