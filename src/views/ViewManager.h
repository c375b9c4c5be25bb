// View management: the window records, opening and closing graph windows, drawing the checked laps, messages.
#pragma once

#include "model/numeric/SmoothingSpline.h"
#include "views/GraphView.h"
#include "views/ViewRecords.h"

#include <QObject>

#include <array>

class ChannelSetup;
class Session;
class ViewHost;

// Follows the session's notifier: checked laps drawn, an emptied slot's curves removed, the axis switched.
class ViewManager
{
public:
    ViewManager(Session& session, ViewHost& host, ChannelSetup& setup);
    ~ViewManager();
    ViewManager(const ViewManager&) = delete;
    ViewManager& operator=(const ViewManager&) = delete;
    void SetFactory(GraphWindowFactory* factory) { m_Factory = factory; }

    // Window records, index 1..24, 1..3 and 1..3 (index 0 unused).
    std::array<TGraphWindowRec, 25> GraphForms{};
    std::array<TTableWindowRec, 4> TableForms{};
    std::array<TChartWindowRec, 4> ChartForms{};

    int ActiveGraphChannel = 0;
    int ActiveTableChannel = 0;
    int ActiveChartChannel = 0;
    int InChartGraphChannel = 0;
    int GraphWindowCount = 0;
    int SnapDriver = 0, SnapLap = 0;
    bool CommandsEnabled = false; // the zoom and axis commands follow the open graph windows
    bool Sliding = false; // the laps panel is sliding: the graph windows ignore the mouse moving over them

    // Ctrl panning: one at a time, over the active graph window.
    bool CtrlPan = false;
    bool LeftDown = false; // the left button is held in a graph window's chart
    int PanActivatedGraph = 0; // channel of the window being panned, 0 none
    ChartMouseAction MouseAct = ChartMouseAction::None; // the panned chart's own mouse action
    // A key was pressed with Ctrl held: the active graph window under the mouse pans until Ctrl is released.
    void StartCtrlPan();
    // A key was released: panning ends, at once unless the button is still held.
    void EndCtrlPan();
    // The left button went down, came up, or the mouse left the chart of the graph window `channel`.
    void PanMouseDown();
    void PanMouseUp();
    void PanMouseLeave(int channel);
    // The active graph window while the mouse is over it; none otherwise.
    GraphView* GraphUnderMouse() const;

    // The arguments of a channel's window from the channel table and the channel set-up.
    GraphCreateArgs ArgsFor(int channel) const;
    // Creates the window of a channel that has none (then activates it and restores its saved state).
    GraphView* CreateGraphForm(const GraphCreateArgs& args);
    // A channel command pressed (down) or released.
    void GraphButton(int channel, bool down);
    // The four tyre commands: window 13 exists while one of them is down.
    void TyreButtons(bool anyDown);
    void CloseGraph(int channel);

    // A graph window reports its life: registered after creation, gone after closing.
    void GraphCreated(int channel, GraphView* view);
    void GraphClosed(int channel);
    void GraphActivated(int channel);
    void TableOrChartActivated();

    // Many windows opened at once (a screen layout): between the two calls a new window is not drawn; the end draws
    // every open slot once into every open window.
    void BeginWindowBatch() { ++m_Batch; }
    void EndWindowBatch();

    // Redraws every open graph window for the checked laps of one slot.
    void DrawAllChecked(int driver);
    // The same for one window.
    void DrawOneGraph(int driver, int channel);
    // Delivers a message synchronously to every child window in child order.
    void SendToAllChildren(ViewMessage message, int wParam, uint32_t lParam);
    // A point picked on the track map (sample `point` of the reference lap's distance axis): every open slot's
    // cursor goes to that sample of its viewed lap, so that each slot's dot, the graph cursors and the read-outs name
    // the same place.
    void SendTrackCursor(int point);

    void GraphsOpened();
    void GraphsClosed();

    // After the channel set-up was read: window titles and colours, the refresh message, every slot redrawn.
    void ApplyChannelSetup(bool refreshAndRedraw = true);

    SmoothingSpline CurveFit;

private:
    void DrawSlot(int driver, int onlyChannel);
    void SmoothFor(GraphView& view, int driver);
    void SlotClosed(int slot);
    void AxisChanged();

    Session& m_Session;
    ViewHost& m_Host;
    ChannelSetup& m_Setup;
    GraphWindowFactory* m_Factory = nullptr;
    int m_Batch = 0; // nested window batches under way
    bool m_BatchDraw = false; // a window opened during the batch waits for its drawing
    QObject m_Subscriptions; // the notifier's connections end with the manager
};
