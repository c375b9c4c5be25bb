// View management: window records, graph window creation and closing, the draw sequence and message delivery.
#include "views/ViewManager.h"

#include "model/channels/ViewingLap.h"
#include "model/lapfile/LapFile.h"
#include "model/text/Tr.h"
#include "session/Session.h"
#include "session/SessionNotifier.h"
#include "views/ChannelSetup.h"
#include "views/GraphChannelTable.h"
#include "views/GraphDrawer.h"
#include "views/ViewHost.h"

#include <algorithm>
#include <utility>
#include <vector>

bool ApplyDefaultGraphRecord(TGraphWindowRec& rec, int channel)
{
    if (rec.Width != 0 || rec.Height != 0 || rec.ZoomMode != 0)
        return false; // filled by a layout or by an earlier window
    // A usable size; where the window goes is the main window's choice (it sees the child area).
    rec.Width = 640;
    rec.Height = 300;
    rec.Left = 0;
    rec.Top = 0;
    rec.ZoomMode = ZoomModeSnap;
    rec.XAutoScale = true;
    rec.YAutoScale = true;
    rec.Zeroline = channel == 10 || channel == 11 || channel == 14 || channel == GraphChDelta;
    return true;
}

ViewManager::ViewManager(Session& session, ViewHost& host, ChannelSetup& setup)
    : m_Session(session), m_Host(host), m_Setup(setup)
{
    SessionNotifier& notifier = session.Notifier();
    QObject::connect(&notifier, &SessionNotifier::LapsChecked, &m_Subscriptions,
                     [this](int slot) { DrawAllChecked(slot); });
    QObject::connect(&notifier, &SessionNotifier::SlotClosed, &m_Subscriptions, [this](int slot) { SlotClosed(slot); });
    QObject::connect(&notifier, &SessionNotifier::AxisChanged, &m_Subscriptions, [this] { AxisChanged(); });
}

ViewManager::~ViewManager()
{
    for (TGraphWindowRec& rec : GraphForms)
        if (rec.Form)
            rec.Form->DetachManager();
}

GraphCreateArgs ViewManager::ArgsFor(int channel) const
{
    const GraphChannelInfo& info = GraphChannel(channel);
    GraphCreateArgs a;
    a.Channel = channel;
    a.Icon = info.Icon;
    a.Button = QString::fromLatin1(info.Button);
    a.Digits = info.YDigits;
    a.ViewChannel = info.ViewChannel;
    // The axis captions are in the interface language (a unit alone has no text of its own and stays as it is).
    a.YTxt = TrFrom(info.YCaption);
    a.YStr = QString::fromUtf8(info.YFormat);
    a.XTxtDist = TrFrom(info.XCaptionDist);
    a.XStrDist = QString::fromUtf8(info.XFormatDist);
    a.XTxtTime = TrFrom(info.XCaptionTime);
    a.XStrTime = QString::fromUtf8(info.XFormatTime);
    if (info.SetupRow >= 0) {
        a.FromColor = m_Setup.GetColor(info.SetupRow, true);
        a.ToColor = m_Setup.GetColor(info.SetupRow, false);
    } else {
        a.FromColor = a.ToColor = GraphNoRowColour;
    }
    a.Title = *info.Title ? TrFrom(info.Title) : Tr("%1 Graph").arg(m_Setup.GetShownShort(info.SetupRow));
    return a;
}

GraphView* ViewManager::CreateGraphForm(const GraphCreateArgs& args)
{
    const int ch = args.Channel;
    if (ch < 1 || ch > GraphChannelCount || !*GraphChannel(ch).Button || !m_Factory)
        return nullptr;
    if (GraphForms[size_t(ch)].Form)
        return GraphForms[size_t(ch)].Form;
    GraphCreateArgs placed = args;
    placed.PlacedByRecord = !ApplyDefaultGraphRecord(GraphForms[size_t(ch)], ch);
    GraphView* view = m_Factory->CreateGraphWindow(placed, GraphForms[size_t(ch)]);
    if (!view)
        return nullptr;
    GraphCreated(ch, view);
    // Every open slot is drawn into every open window, not only into the new one (once, at the end of a batch).
    if (m_Batch > 0)
        m_BatchDraw = true;
    else
        for (int s = 1; s <= std::clamp(m_Session.OpenDriverCount(), 0, 3); ++s)
            DrawAllChecked(s);
    GraphActivated(ch);
    m_Factory->RestoreWindowState(*view, GraphForms[size_t(ch)].WindowState);
    return view;
}

void ViewManager::GraphButton(int channel, bool down)
{
    if (channel == GraphChExtBox)
        return TyreButtons(down);
    if (!down) {
        CloseGraph(channel);
        return;
    }
    if (GraphForms[size_t(std::clamp(channel, 0, 24))].Form)
        return;
    CreateGraphForm(ArgsFor(channel));
    if (channel == GraphChTorque || channel == GraphChMulti)
        m_Host.NotImplemented();
}

void ViewManager::EndWindowBatch()
{
    if (m_Batch == 0 || --m_Batch > 0 || !m_BatchDraw)
        return;
    m_BatchDraw = false;
    for (int s = 1; s <= std::clamp(m_Session.OpenDriverCount(), 0, 3); ++s)
        DrawAllChecked(s);
}

void ViewManager::TyreButtons(bool anyDown)
{
    if (!anyDown) {
        CloseGraph(GraphChExtBox);
        return;
    }
    if (!GraphForms[GraphChExtBox].Form)
        CreateGraphForm(ArgsFor(GraphChExtBox));
    else
        for (int s = 1; s <= std::clamp(m_Session.OpenDriverCount(), 0, 3); ++s)
            DrawAllChecked(s);
}

void ViewManager::CloseGraph(int channel)
{
    if (channel < 1 || channel > GraphChannelCount)
        return;
    if (GraphView* view = GraphForms[size_t(channel)].Form)
        view->CloseView();
}

void ViewManager::GraphCreated(int channel, GraphView* view)
{
    GraphForms[size_t(channel)].Form = view;
    ++GraphWindowCount;
    if (GraphWindowCount == 1)
        GraphsOpened();
}

void ViewManager::GraphClosed(int channel)
{
    if (channel < 1 || channel > GraphChannelCount || !GraphForms[size_t(channel)].Form)
        return;
    m_Host.ReleaseButton(QString::fromLatin1(GraphChannel(channel).Button));
    GraphForms[size_t(channel)].Form = nullptr;
    if (GraphWindowCount == 1)
        GraphsClosed();
    GraphWindowCount = std::max(0, GraphWindowCount - 1);
    if (ActiveGraphChannel == channel) {
        ActiveGraphChannel = 0;
        m_Host.ActiveWindowChanged(0, ActiveChartChannel);
    }
    if (InChartGraphChannel == channel)
        InChartGraphChannel = 0;
}

void ViewManager::GraphActivated(int channel)
{
    ActiveGraphChannel = channel;
    ActiveTableChannel = 0;
    ActiveChartChannel = 0;
    GraphsOpened();
    m_Host.ActiveWindowChanged(channel, 0);
    if (channel >= 1 && channel <= GraphChannelCount)
        if (GraphView* view = GraphForms[size_t(channel)].Form)
            m_Host.ShowGraphSettings(view->Settings());
}

void ViewManager::TableOrChartActivated()
{
    ActiveGraphChannel = 0;
    GraphsClosed();
    m_Host.ActiveWindowChanged(0, ActiveChartChannel);
}

void ViewManager::GraphsOpened()
{
    CommandsEnabled = true;
    m_Host.EnableGraphCommands(true);
    if (ActiveGraphChannel >= 1 && ActiveGraphChannel <= GraphChannelCount) {
        if (GraphView* view = GraphForms[size_t(ActiveGraphChannel)].Form)
            m_Host.EnableSmoothingCommands(view->ViewChannel() >= 0);
    }
}

void ViewManager::GraphsClosed()
{
    CommandsEnabled = false;
    m_Host.EnableGraphCommands(false);
    m_Host.EnableSmoothingCommands(false);
}

void ViewManager::SmoothFor(GraphView& view, int driver)
{
    if (!view.SmoothEnable() || view.ViewChannel() < 0)
        return;
    TViewingLap* lap = m_Session.DriverViewingLap(driver);
    if (!lap)
        return;
    const double factor = std::clamp(view.SmoothFactor(), 0, 25000) / 25000.0 + 0.00001;
    if (view.Channel() == GraphChExtBox) {
        for (int t = 0; t < 4; ++t)
            if (m_Host.TyreButtonDown(t))
                lap->Smoothing(uint8_t(kChannelTemp4 + t), CurveFit, factor);
        return;
    }
    // The inverse corner radius is computed from speed and lateral acceleration; its set-up row is no
    // display channel, so its window smooths nothing.
    if (view.ViewChannel() < kDisplayChannelCount)
        lap->Smoothing(uint8_t(view.ViewChannel()), CurveFit, factor);
}

void ViewManager::DrawSlot(int driver, int onlyChannel)
{
    const TLapFile* lapFile = m_Session.DriverLapFile(driver);
    bool anyWindow = false;
    const auto each = [&](auto&& fn) {
        for (int ch = 1; ch <= GraphChannelCount; ++ch) {
            if (onlyChannel != 0 && ch != onlyChannel)
                continue;
            if (GraphView* view = GraphForms[size_t(ch)].Form)
                fn(*view);
        }
    };
    m_Session.DropStaleHighlight();
    each([&](GraphView& v) {
        anyWindow = true;
        v.DrawGraph(driver, 1, true, false);
    });
    if (lapFile) {
        // The lap the slot is left viewing, with its track built: the highlighted lap, drawn last, else the last
        // checked one. The laps before it need only their display channels.
        const int highlighted = m_Session.Laps().HighlightedLap(driver);
        const bool drawHighlight = highlighted != 0 && highlighted <= lapFile->m_LastLap;
        int lastChecked = 0;
        for (int lap = lapFile->m_LastLap; lap >= 1 && lastChecked == 0; --lap)
            if (m_Session.Laps().LapChecked(driver, lap))
                lastChecked = lap;
        const int finalLap = drawHighlight ? highlighted : lastChecked;
        // The laps in the order they are drawn: every checked lap, then the highlighted one again; the lap the slot is
        // left viewing last, with its track built. A lap before the last is loaded only for a window that cannot draw
        // it from the session's kept channels (a window that smooths, a special window, a lap whose channels cannot be
        // kept). A loaded lap that lacks a companion file's lap keeps the channels of the lap loaded before it, so
        // that lap is loaded too, as every lap once was, even when no window needs it.
        std::vector<std::pair<int, bool>> order; // lap, whether it is the lap the slot is left viewing
        if (anyWindow) {
            for (int lap = 1; lap <= lapFile->m_LastLap; ++lap)
                if (m_Session.Laps().LapChecked(driver, lap))
                    order.emplace_back(lap, !drawHighlight && lap == finalLap);
            if (drawHighlight)
                order.emplace_back(highlighted, true);
        }
        if (!order.empty()) {
            std::vector<int> laps;
            laps.reserve(order.size());
            for (const auto& [lap, viewed] : order)
                laps.push_back(lap);
            each([&](GraphView& v) { v.ComputeAhead(driver, laps); });
        }
        std::vector<bool> load(order.size());
        for (size_t k = 0; k < order.size(); ++k) {
            bool needed = order[k].second;
            each([&](GraphView& v) { needed = needed || v.NeedsLoadedLap(driver, order[k].first); });
            load[k] = needed;
        }
        for (size_t k = order.size(); k-- > 1;)
            if (load[k] && m_Session.LapKeepsEarlierChannels(driver, order[k].first))
                load[k - 1] = true;
        for (size_t k = 0; k < order.size(); ++k) {
            const int lap = order[k].first;
            if (order[k].second)
                m_Session.LoadLap(driver, lap);
            else if (load[k])
                m_Session.LoadLapChannels(driver, lap);
            each([&](GraphView& v) {
                SmoothFor(v, driver);
                v.DrawGraph(driver, lap, false, v.XAutoScale());
            });
        }
        // With no window to draw into only the lap the slot is left viewing is loaded: the read-outs and the data
        // information follow it.
        if (!anyWindow && finalLap != 0)
            m_Session.LoadLap(driver, finalLap);
    }
    each([&](GraphView& v) { v.EndPaintSuppression(); });
}

void ViewManager::DrawAllChecked(int driver)
{
    if (driver < 1 || driver > 3)
        return;
    if (m_Host.MultiGraphShown()) {
        m_Host.DrawMultiGraph(driver);
        return;
    }
    DrawSlot(driver, 0);
}

void ViewManager::SlotClosed(int slot)
{
    if (slot == 1)
        SendToAllChildren(ViewMessage::ClearAll, 0, 0);
    for (TGraphWindowRec& rec : GraphForms)
        if (rec.Form)
            rec.Form->RemoveSlotItems(slot);
}

void ViewManager::AxisChanged()
{
    // Every slot's laps are filled again on the other axis before they are drawn.
    for (TGraphWindowRec& rec : GraphForms)
        if (rec.Form)
            rec.Form->UpdateCaptions();
    for (int s = 1; s <= std::clamp(m_Session.OpenDriverCount(), 0, 3); ++s)
        if (m_Session.DriverLapFile(s))
            DrawAllChecked(s);
}

void ViewManager::DrawOneGraph(int driver, int channel)
{
    if (driver < 1 || driver > 3 || channel < 1 || channel > GraphChannelCount)
        return;
    DrawSlot(driver, channel);
}

void ViewManager::SendToAllChildren(ViewMessage message, int wParam, uint32_t lParam)
{
    // The list is taken once: a receiver that closes a window meanwhile does not disturb the walk.
    for (ViewReceiver* receiver : m_Host.ChildReceivers())
        if (receiver)
            receiver->Receive(message, wParam, lParam);
}

void ViewManager::ApplyChannelSetup(bool refreshAndRedraw)
{
    for (int row = 0; row < ChannelSetupRowCount; ++row) {
        if (ChannelSetupRowHidden(row))
            continue;
        const int w = ChannelSetupDefaultRow(row).WindowChannel;
        if (w < 1 || w > GraphChannelCount || !GraphForms[size_t(w)].Form)
            continue;
        const QString title = w == GraphChExtBox ? QString() : Tr("%1 Graph").arg(m_Setup.GetShownShort(row));
        GraphForms[size_t(w)].Form->ApplySetupRow(title, m_Setup.GetColor(row, true), m_Setup.GetColor(row, false));
    }
    if (!refreshAndRedraw)
        return;
    SendToAllChildren(ViewMessage::Refresh, 0, 0);
    for (int s = 1; s <= std::clamp(m_Session.OpenDriverCount(), 0, 3); ++s)
        DrawAllChecked(s);
}

GraphView* ViewManager::GraphUnderMouse() const
{
    if (InChartGraphChannel < 1 || InChartGraphChannel > GraphChannelCount || InChartGraphChannel != ActiveGraphChannel)
        return nullptr;
    return GraphForms[size_t(ActiveGraphChannel)].Form;
}

void ViewManager::StartCtrlPan()
{
    GraphView* view = GraphUnderMouse();
    if (!view || CtrlPan)
        return;
    MouseAct = view->MouseAction();
    view->SetMouseAction(ChartMouseAction::Pan);
    PanActivatedGraph = ActiveGraphChannel;
    CtrlPan = true;
}

void ViewManager::EndCtrlPan()
{
    if (!CtrlPan)
        return;
    CtrlPan = false;
    // With the button still held the drag goes on; the button's release hands the action back.
    if (LeftDown || PanActivatedGraph < 1 || PanActivatedGraph > GraphChannelCount)
        return;
    if (GraphView* view = GraphForms[size_t(PanActivatedGraph)].Form)
        view->SetMouseAction(MouseAct);
    PanActivatedGraph = 0;
}

void ViewManager::PanMouseDown()
{
    if (CtrlPan)
        LeftDown = true;
}

void ViewManager::PanMouseUp()
{
    if (!LeftDown)
        return;
    LeftDown = false;
    if (CtrlPan || PanActivatedGraph < 1 || PanActivatedGraph > GraphChannelCount)
        return;
    GraphView* view = GraphForms[size_t(PanActivatedGraph)].Form;
    if (view && view->MouseAction() == ChartMouseAction::Pan) {
        view->SetMouseAction(MouseAct);
        PanActivatedGraph = 0;
    }
}

void ViewManager::PanMouseLeave(int channel)
{
    LeftDown = false;
    if (CtrlPan) {
        CtrlPan = false;
        if (channel >= 1 && channel <= GraphChannelCount)
            if (GraphView* view = GraphForms[size_t(channel)].Form)
                view->SetMouseAction(MouseAct);
        if (PanActivatedGraph == channel)
            PanActivatedGraph = 0;
    }
    InChartGraphChannel = 0;
}
