// The lap lists of the three driver slots: run headings and lap lines, the lap-check matrix and the selection rules.
#pragma once

#include <QString>
#include <Qt>

#include <array>
#include <cstdint>
#include <vector>

class Session;
class TLapFile;

// One item of a lap list. `text` is the list's HTML item text (the only link from an item
// back to its lap is the empty link at its end); the other fields are what the widget draws.
struct LapListItem
{
    QString text;
    bool heading = false; // a run heading: no check box
    bool checked = false;
    bool best = false; // drawn as the best lap line
    bool reference = false; // carries the reference mark
    uint16_t lap = 0; // 0 for a heading
    uint16_t run = 0;
    QString time; // lap time as shown
};

// The list of one slot.
struct LapListModel
{
    std::vector<LapListItem> items;
    int currentItem = -1; // the list's current item, -1 none
    int tag = 0; // the slot's current lap, for the lap navigation
};

// Colours of the run headings: caption font, caption and caption end, as Windows colour values ($BBGGRR).
struct RunHeadingColors
{
    uint32_t font = 0xFFFFFF;
    uint32_t caption = 0x8B4513;
    uint32_t captionTo = 0xD8A070;
};

// What the lap lists need from the rest of the main window: the list controls, the driver bar and the windows
// that follow a choice at a fixed step. The slots' data and the lap checks are the session's.
class LapListHost
{
public:
    virtual ~LapListHost() = default;
    // True while the slot's file label reads "No file".
    virtual bool SlotEmpty(int slot) const = 0;
    virtual void ShowDriverLap(int slot, uint16_t lap) = 0;
    virtual void ShowLapNavigation() = 0;
    virtual void HideLapNavigation() = 0;
    virtual bool LapNavigationShown() const = 0;
    virtual void ScrollTablesToLap(int slot, uint16_t lap) = 0;
    // The distribution chart follows the selected slot's single checked lap; 0 clears it.
    virtual void DistributionChartLap(int slot, uint16_t lap) = 0;
    // A Ctrl choice ends a Ctrl-pan of the active graph.
    virtual void EndCtrlPan() = 0;
    // The pop-up menu opens on the slot's list (runs while the slot's mode is 4).
    virtual void OpenLapsPopup(int slot) = 0;
    virtual void ListChanged(int slot) = 0;
};

// Item texts of the lists.
QString ColorToHex(uint32_t color);
// The word in front of a run heading's run number ("RUN #") and a lap line's lap number with its word ("LAP 5"), in
// the user's language: the lists show them beside the numbers in every language.
QString RunHeadingWord();
QString LapHeading(int lap);
QString RunHeadingText(const RunHeadingColors& colors, int run);
QString BestLapText(uint16_t lap, const QString& time);
QString LapLineText(uint16_t lap, const QString& time);
extern const QString ReferenceMark;
// The lap of an item text: the number inside its empty link; 0 for a heading.
uint16_t String2Lap(const QString& itemText);

// The three lap lists with their selection state.
class LapLists
{
public:
    // What the key or mouse button held in a list means.
    enum SelectMode : uint8_t { ModeIdle = 0, ModePlain = 1, ModeReference = 2, ModeSeveral = 3, ModePopup = 4 };
    static constexpr int CheckBoxWidth = 15; // px from the list's left edge

    LapLists(Session& session, LapListHost& host) : m_Session(session), m_Host(host) {}

    LapListModel& List(int slot) { return m_Lists[Index(slot)]; }
    const LapListModel& List(int slot) const { return m_Lists[Index(slot)]; }
    void SetHeadingColors(const RunHeadingColors& colors) { m_Colors = colors; }
    const RunHeadingColors& HeadingColors() const { return m_Colors; }

    int LapSelectMode(int slot) const { return m_LapSelectMode[Index(slot)]; }

    // Closing a slot: its lap checks, its counters and its list emptied.
    void ClearSlot(int slot);

    // Rebuilds a slot's list from its lap file; `unCheck` clears every check (a newly opened file).
    void UpdateLapParam(int slot, const TLapFile& lapFile, bool unCheck);
    // Checks lap `lap` alone in the slot's list.
    void SetLapCheck(int slot, int lap);
    uint16_t String2Lap(int slot, int index) const;
    void CheckManyLaps(int slot);
    void UpdateLapNavigation(int slot);
    // Puts the reference mark on item `item` of slot 1's list.
    void SetNewReferenceLap(int item, bool redraw);
    // Every item of the slot's list whose text holds "#" is a heading again, once the first item no longer is.
    void RestoreHeadings(int slot);
    // New heading colours into the run headings of every open slot.
    void UpdateRunColor(const RunHeadingColors& colors);

    // "All" and "Clear" of a slot.
    void AllLaps(int slot);
    void ClearLaps(int slot);
    // "Select All" / "Clear" under "Current Run", and "Set Reference Lap": on the list the menu opened on.
    void SelectRun(bool select);
    void SetReferencePopup();
    // "Select All" / "Clear" under "All Runs": on the list the menu opened on.
    void AllRunsPopup(bool select);

    // Input of a list. `item` is the item under the pointer (-1 none), `x` the distance from the list's left edge.
    void MouseDown(int slot, Qt::MouseButton button, Qt::KeyboardModifiers modifiers, int item, int x);
    void MouseUp(int slot);
    // Returns true when the key was taken (Space with no Shift); other keys go to the list's own handling.
    bool KeyDown(int slot, int key, Qt::KeyboardModifiers modifiers);
    void KeyUp(int slot);
    // The list control toggled the check box of `item` itself (a click on the box).
    void CheckClick(int slot, int item);

private:
    static int Index(int slot) { return slot >= 1 && slot <= 3 ? slot : 0; }
    bool IsLapItem(int slot, int item) const;
    void ToggleItem(int slot, int item);
    void PlainChoice(int slot, int item, bool testEdge, int x);
    void SeveralChoice(int slot, int item, bool testEdge, int x, bool endPan);
    int PopupSlot() const;

    Session& m_Session;
    LapListHost& m_Host;
    RunHeadingColors m_Colors;
    std::array<LapListModel, 4> m_Lists; // index 1..3; 0 takes out-of-range slots
    std::array<int, 4> m_LapSelectMode{};
};
