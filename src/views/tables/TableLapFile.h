// What the lap-time tables read of a lap file before any cell is made: the sectors they show and the laps that are shown.
#pragma once

#include <cstdint>
#include <vector>

class TLapFile;

// The split points whose sectors the tables show: the file's split count, or 0 for a damaged file
// naming more than a timer can hold (its records cannot be laid out, and the statistics arrays
// hold at most that many sectors).
int TableSplitCount(const TLapFile& lapFile);
// The laps whose whole-lap record is enabled, ascending: the laps the tables show.
std::vector<uint16_t> ShownLaps(const TLapFile& lapFile);
