// The main window's side of the analysis views: the view host, the graph window factory, the channel commands.
#include "app/AppFolders.h"
#include "app/ChildNormalPlace.h"
#include "app/CommandIcons.h"
#include "app/DriverSlots.h"
#include "app/MainForm.h"
#include "app/SizedChildWindow.h"
#include "app/MainFormGraphTools.h"
#include "app/MainFormSlotsHost.h"
#include "app/MainFormTracks.h"
#include "app/MainFormWindowCommands.h"
#include "app/Notices.h"
#include "app/PendingFeatures.h"
#include "app/StatusBar.h"
#include "model/channels/ViewingLap.h"
#include "model/lapfile/LapFile.h"
#include "model/text/Tr.h"
#include "platform/CommandBar.h"
#include "platform/CommandNames.h"
#include "platform/MessageDialog.h"
#include "platform/PlainText.h"
#include "platform/chart/Chart.h"
#include "session/Session.h"
#include "session/SessionNotifier.h"
#include "views/ChannelSetup.h"
#include "views/ChannelSetupDialog.h"
#include "views/GraphChannelTable.h"
#include "views/GraphForm.h"
#include "views/GraphPlacement.h"
#include "views/GraphWindowIcon.h"
#include "views/MultiGraphPanel.h"
#include "views/ViewHost.h"
#include "views/ViewManager.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>

#include <algorithm>
#include <iterator>

namespace {

// The set-up rows whose short name becomes the caption of their window's command; the commands of the other
// rows (the accelerations, slip and brake among them) keep their own captions.
const char* const CaptionedRows[] = {"Inverse corner radius", "Speed",       "Engine RPM", "Temp 1", "Temp 2", "Temp 3",
                                     "Ambient Temp",          "Power Valve", "Gear",       "Lambda"};

bool RowNamesItsCommand(int row)
{
    const QLatin1StringView name(ChannelSetupDefaultRow(row).Name);
    return std::any_of(std::begin(CaptionedRows), std::end(CaptionedRows),
                       [&name](const char* n) { return name == QLatin1StringView(n); });
}
const QLatin1StringView TyreButtons[] = {Cmd::FRToolBtn, Cmd::FLToolBtn, Cmd::RRToolBtn, Cmd::RLToolBtn};
const QLatin1StringView GraphCommands[] = {Cmd::ZoomInToolBtn,   Cmd::ZoomOutToolBtn,    Cmd::ZoomPrevToolBtn,
                                           Cmd::ZoomModeToolBtn, Cmd::GraphZoomAllPopup, Cmd::btnLockXAxis,
                                           Cmd::btnLockYAxis,    Cmd::ZoomAllToolBtn};

// The main window as the views see it.
class MainViewHost : public ViewHost
{
public:
    MainViewHost(TMainForm& form, MessageDialog& dialog) : m_Form(form), m_Dialog(dialog) {}

    bool MultiGraphShown() const override { return m_Form.MultiGraphShown(); }
    void DrawMultiGraph(int slot) override { m_Form.MultiGraph()->DrawAllChecked(slot); }
    bool MoveHighlighted() const override { return m_Form.Ribbon()->Down(Cmd::MoveHighlightPopup); }
    bool ShowPercent() const override { return m_Form.Data().PValvePercent(); }
    int MarkSel() const override { return m_Form.GraphTools().MarkSel(); }
    bool UseLines() const override { return m_Form.GraphTools().UseLines(); }
    bool PopupDown(const QString& name) const override { return m_Form.Ribbon()->Down(name); }
    void SetPopupDown(const QString& name, bool down) override { m_Form.Ribbon()->SetDown(name, down); }
    void SetPopupEnabled(const QString& name, bool enabled) override { m_Form.Ribbon()->SetEnabled(name, enabled); }
    bool TyreButtonDown(int tyre) const override
    {
        return tyre >= 0 && tyre < 4 && m_Form.Ribbon()->Down(TyreButtons[tyre]);
    }
    QString TyreCaption(int tyre) const override
    {
        return tyre >= 0 && tyre < 4 ? m_Form.Ribbon()->Caption(TyreButtons[tyre]) : QString();
    }
    QString ColorScheme() const override { return m_Form.Ribbon()->SchemeName(); }
    std::vector<ViewReceiver*> ChildReceivers() override
    {
        std::vector<ViewReceiver*> out;
        for (QMdiSubWindow* sub : m_Form.ChildArea()->subWindowList(QMdiArea::CreationOrder))
            if (auto* receiver = dynamic_cast<ViewReceiver*>(sub->widget()))
                out.push_back(receiver);
        // The data information window takes every message; while hidden it only keeps a cursor's.
        if (ViewReceiver* data = m_Form.GraphTools().DataReceiver())
            out.push_back(data);
        if (ViewReceiver* map = m_Form.TrackMapReceiver())
            out.push_back(map);
        return out;
    }
    void SetAxisReadouts(const QString& x, const QString& y) override { m_Form.Status()->SetAxisReadouts(x, y); }
    void ShowAxisReadouts() override { m_Form.Status()->ShowAxisReadouts(); }
    void OpenGraphPopup(QPoint globalPos) override { m_Form.OpenGraphPopup(globalPos); }
    StatusText* Status() override { return m_Form.Status(); }
    MessageDialog* Dialog() override { return &m_Dialog; }
    void EnableGraphCommands(bool enabled) override
    {
        for (QLatin1StringView name : GraphCommands)
            m_Form.Ribbon()->SetEnabled(name, enabled);
        if (!enabled) {
            m_Form.Ribbon()->SetDown(Cmd::btnLockXAxis, false);
            m_Form.Ribbon()->SetDown(Cmd::btnLockYAxis, false);
            m_Form.Ribbon()->SetEnabled(Cmd::btnChangeXAxis, false);
            m_Form.Ribbon()->SetEnabled(Cmd::btnChangeYAxis, false);
        }
    }
    void EnableSmoothingCommands(bool enabled) override
    {
        for (QLatin1StringView name : SmoothingControls)
            if (m_Form.Ribbon()->HasCommand(name))
                m_Form.Ribbon()->SetEnabled(name, enabled);
    }
    void ShowGraphSettings(const GraphWindowSettings& settings) override
    {
        CommandBar& ribbon = *m_Form.Ribbon();
        ribbon.SetDown(Cmd::btnLockXAxis, !settings.XAutoScale);
        ribbon.SetEnabled(Cmd::btnChangeXAxis, !settings.XAutoScale);
        ribbon.SetDown(Cmd::btnLockYAxis, !settings.YAutoScale);
        ribbon.SetEnabled(Cmd::btnChangeYAxis, !settings.YAutoScale);
        // Only the X-Y windows can leave out the braking parts of a lap.
        ribbon.SetEnabled(Cmd::AcceleratingCheck, IsXYChannel(settings.Channel));
        ribbon.SetDown(Cmd::AcceleratingCheck, settings.Accelerating);
        ribbon.SetDown(Cmd::ZerolineCheck, settings.Zeroline);
        ShowSmoothing(ribbon, settings.SmoothFactor, settings.SmoothEnable);
    }
    void ReleaseButton(const QString& button) override
    {
        if (button == Cmd::FRToolBtn) {
            for (QLatin1StringView name : TyreButtons)
                m_Form.Ribbon()->SetDown(name, false);
            return;
        }
        m_Form.Ribbon()->SetDown(button, false);
    }
    void ActiveWindowChanged(int graphChannel, int chartChannel) override
    {
        m_Form.Slots().SetActiveWindows(graphChannel, chartChannel);
    }
    void NotImplemented() override { ::NotImplemented(m_Dialog); }
    void UpdateDataTable() override { m_Form.GraphTools().UpdateDataTable(); }
    bool EditLabelCaption(QString& caption) override { return m_Form.EditLabelCaption(caption); }
    void MagnifyCursor(int x100, int y100) override { m_Form.GraphTools().MagnifyCursor(x100, y100); }
    void MagnifyScale(Chart& chart) override { m_Form.GraphTools().MagnifyScale(chart); }

private:
    TMainForm& m_Form;
    MessageDialog& m_Dialog;
};

// Graph windows live in the main window's child-window area.
class MdiGraphFactory : public GraphWindowFactory
{
public:
    MdiGraphFactory(TMainForm& form, ViewHost& host) : m_Form(form), m_Host(host) {}
    GraphView* CreateGraphWindow(const GraphCreateArgs& args, TGraphWindowRec& record) override
    {
        auto* graph = new TGraphForm(args, m_Form.Views(), m_Form.Data(), m_Host, m_Form.Channels());
        const QSize area = m_Form.ChildPlacementArea();
        // Cascaded, the window takes the size it opens at in an empty area.
        auto* sub = new SizedChildWindow(PlaceNewGraphWindow(area, {}).size());
        sub->setWidget(graph);
        m_Form.ChildArea()->addSubWindow(sub);
        sub->setAttribute(Qt::WA_DeleteOnClose);
        sub->setWindowTitle(PlainWindowTitle(args.Title));
        sub->setWindowIcon(graph->windowIcon());
        // A window no record places opens where it can be seen at a legible size; one a record places keeps
        // its place and size, moved only into view.
        std::vector<QRect> open;
        for (QMdiSubWindow* other : m_Form.ChildArea()->subWindowList(QMdiArea::CreationOrder))
            if (other != sub && !other->isHidden())
                open.push_back(other->geometry());
        const QRect place = args.PlacedByRecord
            ? BringIntoView(QRect(record.Left, record.Top, record.Width, record.Height), area)
            : PlaceNewGraphWindow(area, open);
        sub->setGeometry(place);
        TrackNormalPlace(sub);
        record.Left = place.x();
        record.Top = place.y();
        record.Width = uint16_t(place.width());
        record.Height = uint16_t(place.height());
        sub->show();
        // A closed frame is deleted later; the command is brought up to date once it is gone.
        // (The child area drops the connections a frame has to it when the frame leaves, so the main
        // window is the receiver.)
        QObject::connect(sub, &QObject::destroyed, &m_Form, [form = &m_Form] {
            QMetaObject::invokeMethod(
                form, [form] { form->UpdateCloseAllCommand(); }, Qt::QueuedConnection);
        });
        m_Form.UpdateCloseAllCommand();
        return graph;
    }
    void RestoreWindowState(GraphView& view, uint8_t state) override
    {
        auto* graph = dynamic_cast<TGraphForm*>(&view);
        QWidget* frame = graph ? graph->parentWidget() : nullptr;
        if (!frame)
            return;
        if (state == WindowStateMaximised && !frame->isMaximized())
            frame->showMaximized();
        else if (state == WindowStateNormal && (frame->isMaximized() || frame->isMinimized()))
            frame->showNormal();
    }

private:
    TMainForm& m_Form;
    ViewHost& m_Host;
};

} // namespace

QSize TMainForm::ChildPlacementArea() const
{
    return m_PendingChildArea.isValid() ? m_PendingChildArea : m_ChildArea->viewport()->size();
}

void TMainForm::BuildViews()
{
    m_ChannelSetup = std::make_unique<ChannelSetup>();
    m_ViewsHost = std::make_unique<MainViewHost>(*this, *m_Context.dialog);
    m_Views = std::make_unique<ViewManager>(*m_Session, *m_ViewsHost, *m_ChannelSetup);
    m_GraphFactory = std::make_unique<MdiGraphFactory>(*this, *m_ViewsHost);
    m_Views->SetFactory(m_GraphFactory.get());

    for (int ch = 1; ch <= GraphChannelCount; ++ch) {
        const GraphChannelInfo& info = GraphChannel(ch);
        if (!*info.Button || ch == GraphChExtBox || ch == GraphChMulti)
            continue;
        const QString name = QLatin1String(info.Button);
        m_Ribbon->SetHandler(name, [this, ch, name] { m_Views->GraphButton(ch, m_Ribbon->Down(name)); });
    }
    const auto tyres = [this] {
        bool any = false;
        for (QLatin1StringView name : TyreButtons)
            any = any || m_Ribbon->Down(name);
        m_Views->TyreButtons(any);
    };
    for (QLatin1StringView name : TyreButtons)
        m_Ribbon->SetHandler(name, tyres);
    const auto allTyres = [this, tyres](bool down) {
        for (QLatin1StringView name : TyreButtons)
            m_Ribbon->SetDown(name, down);
        tyres();
    };
    m_Ribbon->SetHandler(Cmd::TireCheckToolBtn, [allTyres] { allTyres(true); });
    m_Ribbon->SetHandler(Cmd::TireUncheckToolBtn, [allTyres] { allTyres(false); });
    // The command and the session's axis follow each other; the views follow the session.
    m_Ribbon->SetHandler(Cmd::TimeToolBtn, [this] { m_Session->SetTimeAxis(m_Ribbon->Down(Cmd::TimeToolBtn)); });
    connect(m_Notifier.get(), &SessionNotifier::AxisChanged, this,
            [this](bool timeAxis) { m_Ribbon->SetDown(Cmd::TimeToolBtn, timeAxis); });
    // A highlight the session dropped (its lap is no longer checked, or alone) releases the highlight commands.
    connect(m_Notifier.get(), &SessionNotifier::HighlightChanged, this, [this](int slot) {
        if (slot != 0)
            return;
        EndMovingHighlight();
        m_Ribbon->SetDown(Cmd::HighlightPopup, false);
        m_Ribbon->SetDown(Cmd::MoveHighlightPopup, false);
        m_Ribbon->SetEnabled(Cmd::MoveHighlightPopup, false);
    });
    // A lap whose companion data could not be read is drawn with what its channels hold, and the user is told.
    connect(m_Notifier.get(), &SessionNotifier::ViewDataFailed, this, [this] {
        m_StatusBar->StatusBarStatusText(Tr("Error detected in external file. Graph not updated!"), 76, 5);
        QApplication::beep();
    });
    BuildGraphCommands();
    m_ViewsHost->EnableGraphCommands(false);
    m_ViewsHost->EnableSmoothingCommands(false);
    GetChannels();

    ChannelSetupActions actions;
    actions.GetChannels = [this] { GetChannels(); };
    actions.Apply = [this] {
        // The open graph windows take the grid's titles and colours; commands and tables wait for the next read.
        m_Views->ApplyChannelSetup(false);
        for (int s = 1; s <= m_Session->OpenDriverCount(); ++s)
            if (m_Session->DriverLapFile(s))
                DrawAllChecked(s);
        m_Tracks->ChannelsChanged();
    };
    actions.Scheme = [this] { return m_Ribbon->SchemeName(); };
    actions.FileName = [] { return SettingsFolder + ChannelsFileName; };
    m_ChannelsDialog = new ChannelSetupDialog(*m_ChannelSetup, *m_Context.dialog, std::move(actions), this);
    m_Ribbon->SetHandler(Cmd::ChannelSetupToolBtn, [this] { ChannelSetupToolBtnClick(); });
    m_Ribbon->SetHandler(Cmd::CloseAllToolBtn, [this] { CloseAllChildWindows(); });
    UpdateCloseAllCommand();
}

void TMainForm::CloseAllChildWindows()
{
    const QList<QMdiSubWindow*> children = m_ChildArea->subWindowList(QMdiArea::CreationOrder);
    for (auto it = children.crbegin(); it != children.crend(); ++it)
        (*it)->close();
    UpdateCloseAllCommand();
}

void TMainForm::UpdateCloseAllCommand()
{
    // A closed frame is hidden at once and deleted later: only the frames not hidden count.
    bool any = false;
    for (const QMdiSubWindow* sub : m_ChildArea->subWindowList())
        any = any || !sub->isHidden();
    for (QLatin1StringView name : WindowArrangeCommands)
        m_Ribbon->SetEnabled(name, any);
}

void TMainForm::ChannelSetupToolBtnClick()
{
    // The start-up window "ChannelsForm" keeps the dialog's place between runs and in the settings.
    QWidget* place = m_Windows.ChannelsForm;
    if (place)
        m_ChannelsDialog->setGeometry(place->geometry());
    m_ChannelsDialog->FillGrid();
    m_ChannelsDialog->exec();
    if (place)
        place->setGeometry(m_ChannelsDialog->geometry());
}

bool TMainForm::TimeAxisDown() const
{
    return m_Ribbon->Down(Cmd::TimeToolBtn);
}

void TMainForm::DrawAllChecked(int slot)
{
    if (m_Views)
        m_Views->DrawAllChecked(slot);
}

void TMainForm::GetChannels()
{
    // A "Channels.ini" that is no INI text gives the defaults; it is named with its reason (once while it stays so).
    const QString channelsFile = SettingsFolder + ChannelsFileName;
    ReportRefusal(channelsFile, m_ChannelSetup->Read(channelsFile, m_Ribbon->SchemeName()));
    // The channel commands take the short names of their rows.
    for (int row = 0; row < ChannelSetupRowCount; ++row) {
        const int w = ChannelSetupDefaultRow(row).WindowChannel;
        if (ChannelSetupRowHidden(row) || w < 1)
            continue;
        if (w == GraphChExtBox) {
            // The tyre commands show their corner's tyre in their curve's colour.
            const QString button = TyreButtons[row - 5];
            m_Ribbon->SetCaption(button, PlainCaption(m_ChannelSetup->GetShownShort(row)));
            m_Ribbon->SetImage(button, CommandIcon(button, FromWindowsColour(m_ChannelSetup->GetColor(row, false))));
            continue;
        }
        const QString button = QLatin1String(GraphChannel(w).Button);
        if (RowNamesItsCommand(row) && !button.isEmpty())
            m_Ribbon->SetCaption(button, PlainCaption(m_ChannelSetup->GetShownShort(row)));
        // The channel commands carry their pictures in the channel's colour.
        if (!button.isEmpty())
            m_Ribbon->SetImage(button, CommandIcon(button, FromWindowsColour(m_ChannelSetup->GetColor(row, false))));
    }
    m_Views->ApplyChannelSetup(true);
    if (m_Tracks)
        m_Tracks->ChannelsChanged();
}

// A key released over a lap list ends a Ctrl panning of the graph window, as a key released anywhere else does.
void TMainForm::SlotsHost::EndCtrlPan()
{
    m_Form.Views().EndCtrlPan();
}
