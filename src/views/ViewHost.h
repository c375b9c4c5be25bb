// What the views need from the main window: driver-slot accessors, lap selection, options, status, redraw.
#pragma once

#include <QString>

#include <cstdint>
#include <vector>

class MessageDialog;
class StatusText;
class TLapFile;
class TReferenceTrack;
class TViewingLap;
class ViewReceiver;

// What the ribbon shows of the active graph window.
struct GraphWindowSettings
{
    int Channel = 0;
    bool XAutoScale = true, YAutoScale = true;
    bool Accelerating = false;
    bool Zeroline = false;
};

class ViewHost
{
public:
    virtual ~ViewHost() = default;

    // Driver slots 1..3; none for any other number and for an empty slot.
    virtual int OpenDriverCount() const = 0;
    virtual const TLapFile* DriverLapFile(int slot) const = 0;
    virtual TViewingLap* DriverViewingLap(int slot) = 0;
    // Lap selection.
    virtual bool LapChecked(int slot, int lap) const = 0;
    virtual int CheckedLapCount(int slot) const = 0;
    virtual int HighlightedLap(int /*slot*/) const { return 0; }
    // Loads lap `lap` into the slot's viewing lap and fills its display channels for the current X axis.
    virtual void SetViewLap(int slot, int lap) = 0;
    virtual void UpdateViewData(int slot, int lap) = 0;
    // Drops the highlight when its slot has fewer than two checked laps or the lap is unchecked.
    virtual void DropStaleHighlight() {}
    // While the multi-channel graph panel is shown it is drawn instead of the graph windows.
    virtual bool MultiGraphShown() const { return false; }
    virtual void DrawMultiGraph(int /*slot*/) {}
    // The reference track every viewing lap follows on the distance axis; none while unset.
    virtual const TReferenceTrack* RefLapTrack() const { return nullptr; }

    // Options of the main window and its tool windows.
    virtual bool TimeAxis() const { return false; }
    virtual double GraphOffset() const { return 0.0; }
    // The highlighted lap's shift, set when it was dragged in "Move Highlighted" mode.
    virtual void SetGraphOffset(double /*offset*/) {}
    virtual bool MoveHighlighted() const { return false; }
    virtual bool ShowPercent() const { return false; } // power valve in percent
    virtual int MarkSel() const { return 0; } // X-Y mark style 0..47
    virtual bool UseLines() const { return true; } // X-Y windows draw lines
    virtual bool TyreButtonDown(int /*tyre 0..3: FR, FL, RR, RL*/) const { return true; }
    virtual QString TyreCaption(int tyre) const;
    virtual QString DriverName(int slot) const;
    // The slot's setup sheet gearing boxes (front and rear sprocket), as typed.
    virtual QString GearingFront(int /*slot*/) const { return {}; }
    virtual QString GearingRear(int /*slot*/) const { return {}; }
    virtual QString ColorScheme() const;

    // The child windows (graph, table and chart windows) in the main window's child order, then the
    // receivers that follow them (data information window, track map) while they take messages.
    virtual std::vector<ViewReceiver*> ChildReceivers() { return {}; }

    // Status bar read-outs and messages.
    virtual void SetAxisReadouts(const QString& /*x*/, const QString& /*y*/) {}
    virtual StatusText* Status() { return nullptr; }
    // The graph popup commands the windows read and set ("MeasurePopup", "DeleteLabelPopup",
    // "ModifyLabelPopup", "CalculatePopup"); unknown names read as released and set nothing.
    virtual bool PopupDown(const QString& /*name*/) const { return false; }
    virtual void SetPopupDown(const QString& /*name*/, bool /*down*/) {}
    virtual void SetPopupEnabled(const QString& /*name*/, bool /*enabled*/) {}
    // The data information window rebuilds its table from the viewing laps and repaints.
    virtual void UpdateDataTable() {}
    // The label dialog over a label's caption; false when it was cancelled (or there is none).
    virtual bool EditLabelCaption(QString& /*caption*/) { return false; }
    // The magnifier follows the cursor, in hundredths of chart units, while its command is down.
    virtual void MagnifyCursor(int /*x100*/, int /*y100*/) {}
    virtual MessageDialog* Dialog() { return nullptr; }
    // The ribbon commands that follow the graph windows.
    virtual void EnableGraphCommands(bool /*enabled*/) {}
    virtual void EnableSmoothingCommands(bool /*enabled*/) {}
    // A graph window became active: the axis locks, "Only Accelerating" and "Zeroline" show its settings.
    virtual void ShowGraphSettings(const GraphWindowSettings& /*settings*/) {}
    // A graph window's button is released when the window closes.
    virtual void ReleaseButton(const QString& /*button*/) {}
    virtual void NotImplemented() {}
};
