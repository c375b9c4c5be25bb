// The commands that act on the active graph window: the graph windows' pop-up menu, mouse modes, axes, grids,
// zoom, labels, measuring and the highlighted lap.
#include "app/MainForm.h"
#include "platform/CommandNames.h"

#include "app/PendingFeatures.h"
#include "app/StatusBar.h"
#include "model/text/Tr.h"
#include "platform/CommandBar.h"
#include "platform/chart/Chart.h"
#include "session/Session.h"
#include "session/SessionNotifier.h"
#include "views/GraphForm.h"
#include "views/ViewManager.h"

#include <QMenu>

#include <initializer_list>

namespace {

// The entries of the graph windows' pop-up menu, in order; an empty name is a separator.
const QLatin1StringView GraphPopupEntries[] = {
    Cmd::GraphZoomAllPopup,    Cmd::GraphZoomNonePopup, Cmd::GraphSnapPopup,  Cmd::GraphPanPopup,
    Cmd::GraphZoomWinPopup,    Cmd::GraphZoomDPopup,    QLatin1StringView(),  Cmd::GraphXAutoPopup,
    Cmd::GraphXLockPopup,      Cmd::GraphYAutoPopup,    Cmd::GraphYLockPopup, Cmd::GridXPopup,
    Cmd::GridYPopup,           QLatin1StringView(),     Cmd::ZerolineCheck,   Cmd::AcceleratingCheck,
    Cmd::GraphPropertiesPopup, QLatin1StringView(),     Cmd::AddLabelPopup,   Cmd::DeleteLabelPopup,
    Cmd::ModifyLabelPopup,     Cmd::MoveLabelPopup,     QLatin1StringView(),  Cmd::MeasurePopup,
    Cmd::CalculatePopup,       QLatin1StringView(),     Cmd::HighlightPopup,  Cmd::MoveHighlightPopup,
    QLatin1StringView(),       Cmd::dxBarButton37,      Cmd::dxBarButton43};

// The mouse modes of the pop-up menu and of the "Zoom Mode" menu, by window mode 1..5.
const QLatin1StringView ModeEntries[] = {Cmd::GraphZoomNonePopup, Cmd::GraphSnapPopup, Cmd::GraphPanPopup,
                                         Cmd::GraphZoomWinPopup, Cmd::GraphZoomDPopup};

} // namespace

// Without a view manager the channel is 0. Only channels 1 to 24 index GraphForms, and the cast
// gives null when the form there is not a graph window.
TGraphForm* TMainForm::ActiveGraph() const
{
    const int ch = m_Views ? m_Views->ActiveGraphChannel : 0;
    if (ch < 1 || ch > 24)
        return nullptr;
    return dynamic_cast<TGraphForm*>(m_Views->GraphForms[size_t(ch)].Form);
}

void TMainForm::OpenGraphPopup(QPoint globalPos)
{
    m_GraphPopup->popup(globalPos);
}

// Redraws the checked laps of slots 1 up to the number of open drivers, so settings read at
// drawing time take effect everywhere.
void TMainForm::RedrawAllSlots()
{
    for (int s = 1; s <= m_Session->OpenDriverCount(); ++s)
        DrawAllChecked(s);
}

void TMainForm::BuildGraphCommands()
{
    CommandBar& bar = *m_Ribbon;
    // The menu is a child of the main window and holds the ribbon's own actions, so its check
    // marks and enabled states always match the ribbon's.
    m_GraphPopup = new QMenu(this);
    m_GraphPopup->setObjectName(QStringLiteral("GraphPopupMenu"));
    for (QLatin1StringView name : GraphPopupEntries) {
        if (name.isEmpty())
            m_GraphPopup->addSeparator();
        else
            m_GraphPopup->addAction(bar.Action(name));
    }
    // A checked entry shows its check mark rather than its icon.
    for (QAction* action : m_GraphPopup->actions())
        if (action->isCheckable())
            action->setIconVisibleInMenu(false);

    // Zoom.
    const auto zoomBy = [this](double divisor, double sign) {
        // Shrinks or grows range set 1 on both axes by a share of its span. With X from 0 to 100,
        // zoom in (divisor 10, sign 1) gives dx 10 and 10 to 90; zoom out (divisor 8, sign -1)
        // gives dx -12.5 and -12.5 to 112.5.
        if (TGraphForm* graph = ActiveGraph()) {
            Chart& chart = graph->RChart();
            const ChartRange x = chart.RangeX(1), y = chart.RangeY(1);
            const double dx = sign * (x.Hi - x.Lo) / divisor, dy = sign * (y.Hi - y.Lo) / divisor;
            chart.SetRange(1, x.Lo + dx, y.Lo + dy, x.Hi - dx, y.Hi - dy);
        }
    };
    bar.SetHandler(Cmd::ZoomInToolBtn, [zoomBy] { zoomBy(10, 1); });
    bar.SetHandler(Cmd::ZoomOutToolBtn, [zoomBy] { zoomBy(8, -1); });
    // Steps the zoom history back and still reports the feature as not implemented.
    bar.SetHandler(Cmd::ZoomPrevToolBtn, [this] {
        if (TGraphForm* graph = ActiveGraph())
            graph->RChart().ZoomHistory(-1);
        m_Pending->NotImplemented();
    });
    const auto zoomAll = [this] {
        if (TGraphForm* graph = ActiveGraph())
            graph->ZoomAll();
    };
    bar.SetHandler(Cmd::ZoomAllToolBtn, zoomAll);
    bar.SetHandler(Cmd::GraphZoomAllPopup, zoomAll);
    // Puts down the mode entry that matches the graph's current mode; a mode outside 1 to 5 leaves
    // the entries as they are.
    bar.SetHandler(Cmd::ZoomModeToolBtn, [this] {
        if (TGraphForm* graph = ActiveGraph(); graph && graph->ZoomMode() >= 1 && graph->ZoomMode() <= 5)
            m_Ribbon->SetDown(ModeEntries[graph->ZoomMode() - 1], true);
    });

    // Mouse modes: each acts only when its entry is down after the click.
    for (int mode = 1; mode <= 5; ++mode) {
        const QLatin1StringView name = ModeEntries[mode - 1];
        bar.SetHandler(name, [this, mode, name] {
            TGraphForm* graph = ActiveGraph();
            if (!graph || !m_Ribbon->Down(name))
                return;
            // Labels can be added only in modes 1 and 2. Mode 2, the snapped cursor, also enables
            // highlighting and keeps the cursor marks.
            graph->SetZoomMode(mode);
            m_Ribbon->SetEnabled(Cmd::AddLabelPopup, mode <= 2);
            if (mode == 2) {
                m_Ribbon->SetEnabled(Cmd::HighlightPopup, true);
                return;
            }
            // The modes without a snapped cursor show none, in the graphs or on the track map (which follows
            // the notifier).
            graph->RemoveCursorMark();
            emit m_Session->Notifier().CursorMarksRemoved();
        });
    }

    // Axes: auto-ranged or locked, from the ribbon's lock buttons or the pop-up menu. The lock buttons only set
    // the window's flag (the next drawing ranges an unlocked axis); the pop-up's auto entries range it at once.
    const auto axis = [this](bool xAxis, bool autoScale, bool rangeNow) {
        m_Ribbon->SetDown(xAxis ? Cmd::btnLockXAxis : Cmd::btnLockYAxis, !autoScale);
        m_Ribbon->SetEnabled(xAxis ? Cmd::btnChangeXAxis : Cmd::btnChangeYAxis, !autoScale);
        m_Ribbon->SetDown(xAxis ? (autoScale ? Cmd::GraphXAutoPopup : Cmd::GraphXLockPopup)
                                : (autoScale ? Cmd::GraphYAutoPopup : Cmd::GraphYLockPopup),
                          true);
        TGraphForm* graph = ActiveGraph();
        // Only the pop-up path ranges the axis at once; the lock buttons just set the window's
        // flag.
        if (graph && rangeNow)
            graph->SetAxisAuto(xAxis, autoScale);
        else if (graph)
            (xAxis ? graph->State().XAutoScale : graph->State().YAutoScale) = autoScale;
    };
    // The lock button's state after the click decides: down locks the axis, up makes it
    // auto-ranged.
    bar.SetHandler(Cmd::btnLockXAxis, [this, axis] { axis(true, !m_Ribbon->Down(Cmd::btnLockXAxis), false); });
    bar.SetHandler(Cmd::btnLockYAxis, [this, axis] { axis(false, !m_Ribbon->Down(Cmd::btnLockYAxis), false); });
    for (const auto& [name, xAxis, autoScale] :
         {std::tuple{Cmd::GraphXAutoPopup, true, true}, std::tuple{Cmd::GraphXLockPopup, true, false},
          std::tuple{Cmd::GraphYAutoPopup, false, true}, std::tuple{Cmd::GraphYLockPopup, false, false}}) {
        // Each row's values are copied into the handler by name, because the initializer list they
        // come from ends with the loop.
        bar.SetHandler(name, [this, axis, name = name, xAxis = xAxis, autoScale = autoScale] {
            if (m_Ribbon->Down(name))
                axis(xAxis, autoScale, true);
        });
    }
    // Both entries share one handler that reads both states, so a click on either sets both grids.
    const auto grid = [this] {
        if (TGraphForm* graph = ActiveGraph())
            graph->SetGrid(m_Ribbon->Down(Cmd::GridXPopup), m_Ribbon->Down(Cmd::GridYPopup));
    };
    bar.SetHandler(Cmd::GridXPopup, grid);
    bar.SetHandler(Cmd::GridYPopup, grid);

    // Window settings that change what is drawn.
    bar.SetHandler(Cmd::ZerolineCheck, [this] {
        if (TGraphForm* graph = ActiveGraph()) {
            // The flag lives in the window's state and is read while drawing, so every slot is
            // drawn again.
            graph->State().Zeroline = m_Ribbon->Down(Cmd::ZerolineCheck);
            RedrawAllSlots();
        }
    });
    bar.SetHandler(Cmd::AcceleratingCheck, [this] {
        if (TGraphForm* graph = ActiveGraph()) {
            graph->State().Accelerating = m_Ribbon->Down(Cmd::AcceleratingCheck);
            RedrawAllSlots();
        }
    });

    // Labels.
    bar.SetHandler(Cmd::AddLabelPopup, [this] {
        // The graph is looked up again after the modal dialog, because the active window can
        // change or close while it is open.
        if (!ActiveGraph())
            return;
        QString caption;
        if (!EditLabelCaption(caption))
            return;
        // Adding a label ends the delete-label state and its prompt.
        m_Ribbon->SetDown(Cmd::DeleteLabelPopup, false);
        m_StatusBar->ClearStatusText();
        if (TGraphForm* graph = ActiveGraph())
            graph->AddLabel(caption);
    });
    // The deletion happens on the next click in the graph window; this only shows the prompt.
    bar.SetHandler(Cmd::DeleteLabelPopup, [this] {
        if (ActiveGraph())
            m_StatusBar->StatusBarStatusText(Tr("Click on the label you want to delete"), 63, 30);
    });
    bar.SetHandler(Cmd::ModifyLabelPopup, [] {}); // the next click near a label opens it (the window does that)
    bar.SetHandler(Cmd::MoveLabelPopup, [this] {
        TGraphForm* graph = ActiveGraph();
        if (!graph)
            return;
        m_Ribbon->SetDown(Cmd::DeleteLabelPopup, false);
        m_StatusBar->ClearStatusText();
        graph->StartMovingLabels();
    });

    // Measuring with two cross-hairs.
    bar.SetHandler(Cmd::MeasurePopup, [this] {
        TGraphForm* graph = ActiveGraph();
        if (!graph)
            return;
        const bool on = m_Ribbon->Down(Cmd::MeasurePopup);
        graph->SetMeasuring(on, OldZoom);
        if (!on)
            m_Ribbon->SetEnabled(Cmd::CalculatePopup, false);
    });
    bar.SetHandler(Cmd::DragTimePopup, [this] { m_Pending->NotImplemented(); });
    bar.SetHandler(Cmd::StatisticsPopup, [this] { m_Pending->NotImplemented(); });

    // The highlighted lap: the lap under the snapped cursor drawn on top, and dragged sideways while
    // "Move Highlighted" is down.
    bar.SetHandler(Cmd::HighlightPopup, [this] {
        // Clears the highlighted lap of slots 1 to 3; the last slot that had one becomes the
        // highlight driver, so it can be redrawn when the entry goes up.
        LapSelection& laps = m_Session->Laps();
        for (int s = 1; s <= 3; ++s) {
            if (laps.HighlightedLap(s) != 0)
                laps.SetHighLightDriver(s);
            laps.SetHighlightedLap(s, 0);
        }
        const int snapDriver = m_Views->SnapDriver;
        if (m_Ribbon->Down(Cmd::HighlightPopup)) {
            // With no snapped slot, the entry stays down but nothing is highlighted.
            if (snapDriver <= 0)
                return;
            laps.SetHighlightedLap(snapDriver, m_Views->SnapLap);
            laps.SetHighLightDriver(snapDriver);
            m_Ribbon->SetEnabled(Cmd::MoveHighlightPopup, true);
            m_Ribbon->SetDown(Cmd::MoveHighlightPopup, false);
            // A new highlight starts without any sideways offset.
            m_Session->SetGraphOffset(0);
            m_Session->NotifyHighlightChanged(snapDriver);
            DrawAllChecked(snapDriver);
            return;
        }
        EndMovingHighlight();
        m_Ribbon->SetDown(Cmd::MoveHighlightPopup, false);
        m_Ribbon->SetEnabled(Cmd::MoveHighlightPopup, false);
        // The slot is read before the highlight driver is reset to 0, so the redraw removes its
        // highlighted lap.
        const int slot = laps.HighLightDriver();
        DrawAllChecked(slot);
        laps.SetHighLightDriver(0);
        m_Session->SetGraphOffset(0);
        m_Session->NotifyHighlightChanged(0);
    });
    bar.SetHandler(Cmd::MoveHighlightPopup, [this] {
        TGraphForm* graph = ActiveGraph();
        if (!graph)
            return;
        Chart& chart = graph->RChart();
        const int slot = m_Session->Laps().HighLightDriver();
        if (m_Ribbon->Down(Cmd::MoveHighlightPopup)) {
            m_Session->SetGraphOffset(0);
            DrawAllChecked(slot);
            for (int layer = 1; layer <= 4; ++layer)
                chart.SetMouseAffectsLayer(layer, false, false);
            // While moving, layers 1 to 4 ignore the mouse and only layer 5, the highlighted lap,
            // is dragged by horizontal panning.
            chart.SetMouseAffectsLayer(5, true, true);
            // The window's own mouse action is saved only when moving starts on a new window; a
            // second press on the same window would otherwise save the pan action in its place.
            if (m_HighlightMoving != graph) {
                EndMovingHighlight();
                m_BackupAction = chart.MouseAction();
            }
            chart.SetMouseAction(ChartMouseAction::PanHorizontal);
            m_HighlightMoving = graph;
        } else {
            if (m_HighlightMoving != graph) {
                // Released on another window than it was pressed on: that one has its mouse back too.
                EndMovingHighlight();
                // This window's current action is saved so that the call below gives it back
                // unchanged.
                m_BackupAction = chart.MouseAction();
            }
            // Marking this window as moving lets EndMovingHighlight restore its layers and mouse
            // action.
            m_HighlightMoving = graph;
            EndMovingHighlight();
            DrawAllChecked(slot);
        }
    });
}

// The moving window is cleared first, so a second call, or a call with nothing moving, does
// nothing.
void TMainForm::EndMovingHighlight()
{
    TGraphForm* graph = m_HighlightMoving;
    m_HighlightMoving = nullptr;
    if (!graph)
        return;
    Chart& chart = graph->RChart();
    for (int layer = 1; layer <= 4; ++layer)
        chart.SetMouseAffectsLayer(layer, true, true);
    chart.SetMouseAffectsLayer(5, false, false);
    chart.SetMouseAction(m_BackupAction);
}
