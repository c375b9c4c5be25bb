// Which laps of each driver slot are checked, highlighted, chosen last, and slot 1's reference lap.
#pragma once

#include <array>
#include <vector>

class LapSelection
{
public:
    // The lap-check matrix, sized by each slot's lap file; laps outside it read false and set nothing.
    bool LapChecked(int slot, int lap) const;
    void SetLapChecked(int slot, int lap, bool checked);
    int LapCheckedSize(int slot) const { return int(m_LapChecked[Index(slot)].size()); }
    // Sizes the slot's column for laps 1..lastLap, keeping the entries of the laps that stay.
    void SizeForLaps(int slot, int lastLap);
    void UncheckAll(int slot);
    // The number of checked laps, counted anew.
    int Recount(int slot) const;
    // The lowest checked lap of the slot, 0 when none.
    int FirstCheckedLap(int slot) const;

    // The slot's count as the lap lists keep it.
    int CheckedLapCount(int slot) const { return m_CheckedLapCount[Index(slot)]; }
    void SetCheckedLapCount(int slot, int count);
    // The list item and lap of the slot's last plain choice (0: none).
    int CurrentLapItem(int slot) const { return m_CurrentLapItem[Index(slot)]; }
    int CurrentLapNo(int slot) const { return m_CurrentLapNo[Index(slot)]; }
    void SetCurrentLap(int slot, int item, int lap);
    // Slot 1's reference lap and the item of its list that carries the reference mark (0: none).
    int ReferenceLap() const { return m_ReferenceLap; }
    int ReferenceItem() const { return m_ReferenceItem; }
    void SetReferenceLap(int lap) { m_ReferenceLap = lap; }
    void SetReferenceItem(int item) { m_ReferenceItem = item; }
    // The lap drawn on top of the others in a slot (0: none), and the slot that holds the highlight.
    int HighlightedLap(int slot) const { return m_HighlightedLap[Index(slot)]; }
    void SetHighlightedLap(int slot, int lap);
    int HighLightDriver() const { return m_HighLightDriver; }
    void SetHighLightDriver(int slot) { m_HighLightDriver = slot >= 1 && slot <= 3 ? slot : 0; }

    // Opening a slot: its counters to 0 (and for slot 1 the reference lap).
    void ResetSlot(int slot);
    // Closing a slot: its column and its counters emptied.
    void ClearSlot(int slot);

private:
    static int Index(int slot) { return slot >= 1 && slot <= 3 ? slot : 0; }

    std::array<std::vector<bool>, 4> m_LapChecked; // [slot][lap], lap 0 unused; index 0 takes out-of-range slots
    std::array<int, 4> m_CheckedLapCount{}, m_CurrentLapItem{}, m_CurrentLapNo{}, m_HighlightedLap{};
    int m_ReferenceLap = 0;
    int m_ReferenceItem = 0;
    int m_HighLightDriver = 0;
};
