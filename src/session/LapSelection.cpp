// The lap-check matrix and the selection counters of the three driver slots.
#include "session/LapSelection.h"

#include <algorithm>

bool LapSelection::LapChecked(int slot, int lap) const
{
    const auto& column = m_LapChecked[Index(slot)];
    // Lap 0 is never a checkable lap. A slot outside 1..3 reads column 0, which no setter here
    // ever grows, so it reads false.
    return Index(slot) != 0 && lap > 0 && lap < int(column.size()) && column[size_t(lap)];
}

void LapSelection::SetLapChecked(int slot, int lap, bool checked)
{
    auto& column = m_LapChecked[Index(slot)];
    if (Index(slot) != 0 && lap > 0 && lap < int(column.size()))
        column[size_t(lap)] = checked;
}

void LapSelection::SizeForLaps(int slot, int lastLap)
{
    if (Index(slot) != 0)
        m_LapChecked[Index(slot)].resize(size_t(std::max(lastLap, 0)) + 1, false);
}

void LapSelection::UncheckAll(int slot)
{
    auto& column = m_LapChecked[Index(slot)];
    // A slot outside 1..3 fills column 0, which stays empty, so nothing changes.
    std::fill(column.begin(), column.end(), false);
}

int LapSelection::Recount(int slot) const
{
    if (Index(slot) == 0)
        return 0;
    const auto& column = m_LapChecked[Index(slot)];
    // Lap 0 is counted too, but it is only ever filled with false, so the count is of checked laps
    // alone.
    return int(std::count(column.begin(), column.end(), true));
}

int LapSelection::FirstCheckedLap(int slot) const
{
    // A slot outside 1..3 has size 0, so the loop never runs and the result is 0.
    for (int lap = 1; lap < LapCheckedSize(slot); ++lap)
        if (LapChecked(slot, lap))
            return lap;
    return 0;
}

void LapSelection::SetCheckedLapCount(int slot, int count)
{
    if (Index(slot) != 0)
        m_CheckedLapCount[Index(slot)] = std::max(count, 0);
}

void LapSelection::SetCurrentLap(int slot, int item, int lap)
{
    if (Index(slot) == 0)
        return;
    m_CurrentLapItem[Index(slot)] = item;
    m_CurrentLapNo[Index(slot)] = lap;
}

void LapSelection::SetHighlightedLap(int slot, int lap)
{
    if (Index(slot) != 0)
        m_HighlightedLap[Index(slot)] = std::max(lap, 0);
}

void LapSelection::ResetSlot(int slot)
{
    const int s = Index(slot);
    if (s == 0)
        return;
    // Only slot 1 carries the reference lap. Unlike ClearSlot, this leaves the lap-check column
    // and the highlight as they are.
    if (s == 1) {
        m_ReferenceLap = 0;
        m_ReferenceItem = 0;
    }
    m_CurrentLapItem[s] = m_CurrentLapNo[s] = m_CheckedLapCount[s] = 0;
}

void LapSelection::ClearSlot(int slot)
{
    const int s = Index(slot);
    if (s == 0)
        return;
    m_LapChecked[s].clear();
    m_CurrentLapItem[s] = m_CurrentLapNo[s] = m_CheckedLapCount[s] = 0;
    m_HighlightedLap[s] = 0;
    // The highlight owner is cleared only when it is this slot.
    if (m_HighLightDriver == s)
        m_HighLightDriver = 0;
    if (s == 1) {
        m_ReferenceLap = 0;
        m_ReferenceItem = 0;
    }
}
