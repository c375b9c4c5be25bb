// The one object through which the session announces its changes; views subscribe to its typed signals.
#pragma once

#include <QObject>

class SessionNotifier : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

signals:
    // A lap file set was opened into the slot (its tables, charts and sheets follow).
    void SlotOpened(int slot);
    // The slot was emptied.
    void SlotClosed(int slot);
    // The checked laps of the slot are to be drawn again (a check changed, or the slot's colours did).
    void LapsChecked(int slot);
    // The highlighted lap of a slot changed (0 when no slot holds one).
    void HighlightChanged(int slot);
    // The slot's viewing lap holds another lap.
    void ViewedLapChanged(int slot);
    // A companion file of the slot holds laps but not a readable one for the lap whose display channels were
    // just filled: its channels show only what could be read.
    void ViewDataFailed(int slot);
    // The X axis switched between time and distance.
    void AxisChanged(bool timeAxis);
    // The reference lap's track, its length or the selected reference track changed.
    void ReferenceTrackChanged();
    // The slot's kart setup sheet changed.
    void SetupChanged(int slot);
    // Another slot became the selected one (0: none).
    void SelectedDriverChanged(int slot);
    // A graph window left the cursor for a mouse mode that pans or zooms (or a free cursor) and took its
    // cursor marks away: the track map takes away the position dots of the slots not selected.
    void CursorMarksRemoved();
};
