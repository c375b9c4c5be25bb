// What the views need from the main window: user-interface services (status, dialogs, commands, options).
#pragma once

#include <QPoint>
#include <QString>

#include <cstdint>
#include <vector>

class Chart;
class MessageDialog;
class StatusText;
class ViewReceiver;

// What the ribbon shows of the active graph window.
struct GraphWindowSettings
{
    int Channel = 0;
    bool XAutoScale = true, YAutoScale = true;
    bool Accelerating = false;
    bool Zeroline = false;
    int SmoothFactor = 0; // 0..25000
    bool SmoothEnable = false;
};

class ViewHost
{
public:
    virtual ~ViewHost() = default;

    // While the multi-channel graph panel is shown it is drawn instead of the graph windows.
    virtual bool MultiGraphShown() const = 0;
    virtual void DrawMultiGraph(int slot) = 0;

    // Options of the main window and its tool windows.
    virtual bool MoveHighlighted() const = 0;
    virtual bool ShowPercent() const = 0; // power valve in percent
    virtual int MarkSel() const = 0; // X-Y mark style 0..47
    virtual bool UseLines() const = 0; // X-Y windows draw lines
    virtual bool TyreButtonDown(int tyre /* 0..3: FR, FL, RR, RL */) const = 0;
    virtual QString TyreCaption(int tyre) const = 0;
    virtual QString ColorScheme() const = 0;

    // The child windows (graph, table and chart windows) in the main window's child order, then the
    // receivers that follow them (data information window, track map) while they take messages.
    virtual std::vector<ViewReceiver*> ChildReceivers() = 0;

    // Status bar read-outs ("btnXAxis", "btnYAxis") and messages. The read-outs are hidden until the mouse
    // first enters a chart, which shows them.
    virtual void SetAxisReadouts(const QString& x, const QString& y) = 0;
    virtual void ShowAxisReadouts() = 0;
    virtual StatusText* Status() = 0;
    // The graph popup commands the windows read and set ("MeasurePopup", "DeleteLabelPopup",
    // "ModifyLabelPopup", "CalculatePopup").
    virtual bool PopupDown(const QString& name) const = 0;
    virtual void SetPopupDown(const QString& name, bool down) = 0;
    virtual void SetPopupEnabled(const QString& name, bool enabled) = 0;
    // Opens the graph windows' pop-up menu at a screen position; its commands act on the active graph window.
    virtual void OpenGraphPopup(QPoint globalPos) = 0;
    // The data information window rebuilds its table from the viewing laps and repaints.
    virtual void UpdateDataTable() = 0;
    // The label dialog over a label's caption; false when it was cancelled (or there is none).
    virtual bool EditLabelCaption(QString& caption) = 0;
    // The magnifier follows the cursor, in hundredths of chart units, while its command is down.
    virtual void MagnifyCursor(int x100, int y100) = 0;
    // The mouse entered a graph window's chart: the magnifier shows that chart from now on.
    virtual void MagnifyScale(Chart& chart) = 0;
    virtual MessageDialog* Dialog() = 0;
    // The ribbon commands that follow the graph windows.
    virtual void EnableGraphCommands(bool enabled) = 0;
    virtual void EnableSmoothingCommands(bool enabled) = 0;
    // A graph window became active: the axis locks, "Only Accelerating" and "Zeroline" show its settings.
    virtual void ShowGraphSettings(const GraphWindowSettings& settings) = 0;
    // Another graph or chart window became active, or the active one closed (0: none); the commands that
    // need an active window follow.
    virtual void ActiveWindowChanged(int graphChannel, int chartChannel) = 0;
    // A graph window's button is released when the window closes.
    virtual void ReleaseButton(const QString& button) = 0;
    virtual void NotImplemented() = 0;
};
