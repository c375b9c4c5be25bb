// What the view manager asks of an open graph window (the real window, or a fake in tests).
#pragma once

#include "platform/chart/ChartTypes.h"
#include "views/ViewHost.h"
#include "views/ViewReceiver.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <span>

struct TGraphWindowRec;

class GraphView : public ViewReceiver
{
public:
    virtual int Channel() const = 0;
    virtual void DrawGraph(int driver, int lap, bool clear, bool scale) = 0;
    // Whether drawing lap `lap` of the slot needs the slot's viewing lap loaded with that lap; a window that draws
    // it from the session's kept channels does not.
    virtual bool NeedsLoadedLap(int /*driver*/, int /*lap*/) { return true; }
    // The laps of the slot about to be drawn: a window may compute what it will draw of them ahead, side by side.
    virtual void ComputeAhead(int /*driver*/, std::span<const int> /*laps*/) {}
    virtual bool XAutoScale() const = 0;
    virtual bool SmoothEnable() const = 0;
    virtual int ViewChannel() const = 0;
    virtual int SmoothFactor() const = 0;
    // Ends the paint suppression the clear pass began.
    virtual void EndPaintSuppression() = 0;
    // Title and colours from the channel set-up (an empty title keeps the window's).
    virtual void ApplySetupRow(const QString& title, uint32_t fromColor, uint32_t toColor) = 0;
    // The slot was emptied: its curves go.
    virtual void RemoveSlotItems(int slot) = 0;
    // The X axis changed: the window's captions follow it.
    virtual void UpdateCaptions() = 0;
    // Writes the window's settings into its record and closes it.
    virtual void CloseView() = 0;
    // The manager is going away: the window reports nothing more to it.
    virtual void DetachManager() {}
    // What a left drag in the window's chart does (Ctrl turns it to panning for a while).
    virtual ChartMouseAction MouseAction() const { return ChartMouseAction::None; }
    virtual void SetMouseAction(ChartMouseAction /*action*/) {}
    // The Y of the chart's data point `index` (its items counted from the first drawn); none beyond them.
    virtual std::optional<double> DataPointY(int /*index*/) const { return std::nullopt; }
    // Shows where the window's cursor stands in the main window's read-outs: the point of the curve it marks, or its
    // X alone when it marks none.
    virtual void ShowCursorReadouts() {}
    // The settings the ribbon shows while the window is active.
    virtual GraphWindowSettings Settings() const
    {
        GraphWindowSettings s;
        s.Channel = Channel();
        s.XAutoScale = XAutoScale();
        return s;
    }
};

// The arguments a graph window is created with.
struct GraphCreateArgs
{
    QString Title, YTxt, XTxtDist, XStrDist, XTxtTime, XStrTime, YStr;
    int Channel = 0;
    int Icon = 0;
    uint32_t FromColor = 0, ToColor = 0; // $BBGGRR
    QString Button;
    int Digits = 0;
    int ViewChannel = -1;
    bool PlacedByRecord = true; // false: no layout or earlier window placed it, the main window chooses
};

// Makes graph windows; the main window makes them inside its child-window area.
class GraphWindowFactory
{
public:
    virtual ~GraphWindowFactory() = default;
    // Creates the window from the arguments and its record's settings; nullptr when it cannot.
    virtual GraphView* CreateGraphWindow(const GraphCreateArgs& args, TGraphWindowRec& record) = 0;
    // Restores the saved window state after creation.
    virtual void RestoreWindowState(GraphView& /*view*/, uint8_t /*state*/) {}
};
