// The split point wizard's points: the placed set, the loaded set, which one is active, and the lines of its lists.
#pragma once

#include "link/SplitPointFile.h"

#include <QStringList>

#include <array>
#include <cstdint>

class TLapFile;

// Placed points live in the first `fManualSplitNo` slots of `fManualSplitBuf`, empty slots
// holding 0xFFFF; at most 8. Distances are whole metres in 0 to 65,534 (65,535 marks an
// empty slot).
class SplitWizardPoints
{
public:
    static constexpr uint16_t MaxDistance = EmptySplitSlot - 1; // metres

    // Showing the wizard: "Delete All", then the split points of slot 1's lap file (none
    // without one; a count above 8 gives its first 8).
    void Show(const TLapFile* lapFile);
    bool HasLapFile() const { return m_HasLapFile; }

    // A double-click at `metres` on the lap: a new point, rounded to the nearest whole metre
    // (halves to even) and clamped to the distance range. Nothing at 8 points or for a
    // position that is no number.
    bool AddPoint(double metres);
    // The end of a drag: point `n` (1 to the count) moves to `metres`, rounded and clamped.
    bool MovePoint(int n, double metres);
    // Removes point `n` (a number above the count removes the last one); the points after
    // it move down a slot and the freed last slot gets 0xFFFF. Nothing without points.
    void DelSplit(int n);
    // "Delete All".
    void DeleteAll();
    // The placed point nearest to `metres` (1 to the count; the lower number on a tie), 0 without points.
    int NearestPoint(double metres) const;
    // Sorts the 8 slots ascending (empty slots last). The wizard renumbers its markers from
    // the slots afterwards, so marker n always names slot n.
    void UpdateSplitList();

    // The Save page: the placed points become the active set.
    void EnterSavePage() { ManualSplitsActive = true; }
    // A split point file was loaded: its points become the active set.
    void LoadFile(const SplitPointSet& file);
    // The set that is saved and written: placed or loaded, its count at most 8, its points
    // sorted ascending in the first slots and every other slot 0xFFFF (so the slot after the
    // last point always ends the list in the timer).
    SplitPointSet ActiveSet() const;

    // `SplitListBox`: "<B>Split n:</B>   %7d m" for each placed point, then the closing lines.
    QStringList SplitListLines() const;
    // `NewSplitListBox` on the Save page: the placed points in slot order, then the closing
    // lines (always, or only when there are points).
    QStringList NewListPlaced(bool closingAlways) const;
    // `NewSplitListBox` after a load: the loaded points in stored order and the closing lines.
    QStringList NewListLoaded() const;
    // `NewSplitListBox` after reading the timer: the active set sorted, then the closing lines.
    QStringList NewListActive() const;
    // `OldSplitListBox` after reading the timer: its points, then the closing lines.
    static QStringList OldListTimer(const SplitPointSet& timerSet);
    static QStringList OldListNotFound();
    static QStringList OldListNoResponse();
    // Said before writing to a timer that splits at its magnets.
    static QString MagnetSplitWarning();

    uint8_t fManualSplitNo = 0; // points placed, 0 to 8
    std::array<uint16_t, MaxSplitPoints> fManualSplitBuf = EmptySlots(); // metres; 0xFFFF empty
    uint8_t fFileSplitNo = 0; // points of the last loaded file (kept between showings)
    std::array<uint16_t, MaxSplitPoints> fFileSplitBuf = EmptySlots();
    bool ManualSplitsActive = true; // the placed points are the set listed as new, saved and written

private:
    static std::array<uint16_t, MaxSplitPoints> EmptySlots() { return SplitPointSet{}.distances; }

    bool m_HasLapFile = false;
};
