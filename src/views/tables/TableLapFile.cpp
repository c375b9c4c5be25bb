// The sectors and laps the lap-time tables show.
#include "views/tables/TableLapFile.h"

#include "model/lapfile/LapFile.h"
#include "model/lapfile/LapImageLayout.h"

// Gives the tables two things: the sector count to show, which is 0 when the file's count exceeds
// the layout maximum, and the enabled laps from 1 to the last, in ascending order.
int TableSplitCount(const TLapFile& lapFile)
{
    return lapFile.m_SplitCount <= LapImageLayout::kMaxSplitCount ? lapFile.m_SplitCount : 0;
}

std::vector<uint16_t> ShownLaps(const TLapFile& lapFile)
{
    std::vector<uint16_t> laps;
    // Reserves room for every lap being shown; a last lap of 0 gives an empty list.
    laps.reserve(lapFile.m_LastLap);
    for (int lap = 1; lap <= lapFile.m_LastLap; ++lap) {
        if (lapFile.GetEnabled(uint16_t(lap)))
            laps.push_back(uint16_t(lap));
    }
    return laps;
}
