// Screen layouts wired into the main window: the windows gathered into a layout and restored from one through the
// window commands and records, the default layout, screenshots, the layout box, the picker and the save dialog.
#include "app/MainFormLayouts.h"
#include "app/MainWindowPlace.h"

#include "app/AppFolders.h"
#include "app/ChildNormalPlace.h"
#include "app/ChildWindowFrame.h"
#include "app/MainFormTables.h"
#include "app/MainFormTracks.h"
#include "app/StatusBar.h"
#include "library/layout/LayoutDesktop.h"
#include "library/layout/LayoutNames.h"
#include "library/layout/LayoutPictures.h"
#include "library/layout/LayoutSave.h"
#include "library/setup/SetupCompareForm.h"
#include "library/track/TrackMapForm.h"
#include "model/text/Tr.h"
#include "platform/ColourScheme.h"
#include "platform/CommandBar.h"
#include "platform/CommandNames.h"
#include "platform/MessageDialog.h"
#include "platform/chart/Chart.h"
#include "views/CompareDriversForm.h"
#include "views/GraphChannelTable.h"
#include "views/GraphForm.h"
#include "views/GraphPlacement.h"
#include "views/MultiGraphPanel.h"
#include "views/ViewManager.h"
#include "views/charts/AdvChartForm.h"
#include "views/charts/StatisticsCharts.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>
#include <QSlider>

#include <algorithm>

namespace {

// A window record takes a layout's place, size and state, each kept within the record's field.
template <typename Record, typename LayoutWindow>
void TakePlace(Record& rec, const LayoutWindow& w)
{
    rec.Left = w.Left;
    rec.Top = w.Top;
    rec.Width = uint16_t(std::clamp(w.Width, 0, 65535));
    rec.Height = uint16_t(std::clamp(w.Height, 0, 65535));
    rec.WindowState = uint8_t(w.State);
}

const QLatin1StringView TyreButtons[] = {Cmd::FRToolBtn, Cmd::FLToolBtn, Cmd::RRToolBtn, Cmd::RLToolBtn};
// The table windows' commands by channel 1..3.
const QLatin1StringView TableButtons[] = {QLatin1StringView(), Cmd::TimingToolBtn, Cmd::LapTableToolBtn,
                                          Cmd::SplitTableToolBtn};
// Commands of windows the program may not have yet: a layout sets them only once they exist.
const char* const ChartButtons[] = {"", "SplitTimeChartToolBtn", "MinMaxChartToolBtn", "DistiChartToolBtn"};
const QString MagnifyButton = QStringLiteral("MagnifyToolBtn");
const QString CompareButton = QStringLiteral("CompareDriversToolBtn");
const QString SetupCompareButton = QStringLiteral("SetupCompareToolBtn");
const QString MultiGraphButton = QStringLiteral("MultiGraphSpeedBtn");

// True when the command exists and does what it says (a command of a feature not built yet has no handler).
bool Handled(const CommandBar& ribbon, const QString& name)
{
    return ribbon.HasCommand(name) && ribbon.HasHandler(name);
}

// Windows without a command: a layout opens nothing for them and closes them directly. Window 16 (the multi graph)
// is opened by the multi-channel panel's own button, with its notice, never by a layout.
bool HasLayoutCommand(int channel)
{
    return channel != 12 && channel != 16 && channel != 17 && *GraphChannel(channel).Button;
}

// The frame of a child window in the child-window area (the window itself outside it).
QWidget* FrameOf(QWidget* window)
{
    if (!window)
        return nullptr;
    if (auto* frame = qobject_cast<QMdiSubWindow*>(window->parentWidget()))
        return frame;
    return window;
}

int StateOf(const QWidget* frame)
{
    if (frame->isMaximized())
        return LayoutStateMaximised;
    return frame->isMinimized() ? LayoutStateMinimised : LayoutStateNormal;
}

void Gather(LayoutChildWindow& w, const QWidget* frame, uint8_t recState, int left, int top, int width, int height)
{
    w.Enable = frame != nullptr;
    w.State = frame ? StateOf(frame) : std::clamp<int>(recState, 0, LayoutStateMaximised);
    if (frame && w.State != LayoutStateMaximised) {
        // A minimised window's place is the one it is restored to, not its icon's.
        const QRect place = NormalPlaceOf(frame);
        w.Left = place.x();
        w.Top = place.y();
        w.Width = std::clamp(place.width(), 0, 65535);
        w.Height = std::clamp(place.height(), 0, 65535);
    } else if (!frame) {
        w.Left = left;
        w.Top = top;
        w.Width = width;
        w.Height = height;
    }
}

int GridNumber(ChartGridStyle style)
{
    switch (style) {
    case ChartGridStyle::HorizontalDotted:
    case ChartGridStyle::HorizontalSolid: return 1;
    case ChartGridStyle::VerticalDotted:
    case ChartGridStyle::VerticalSolid: return 2;
    case ChartGridStyle::BothDotted:
    case ChartGridStyle::BothSolid: return 3;
    default: return 0;
    }
}

ChartGridStyle GridStyleOf(int grid)
{
    switch (grid) {
    case 1: return ChartGridStyle::HorizontalDotted;
    case 2: return ChartGridStyle::VerticalDotted;
    case 3: return ChartGridStyle::BothDotted;
    default: return ChartGridStyle::None;
    }
}

QRect Desktop()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->virtualGeometry() : QRect(0, 0, 1920, 1080);
}

// The child area a layout's windows are placed in, for as long as the layout is applied.
class PendingChildArea
{
public:
    PendingChildArea(QSize& pending, QSize area) : m_Pending(pending) { m_Pending = area; }
    ~PendingChildArea() { m_Pending = QSize(); }
    PendingChildArea(const PendingChildArea&) = delete;
    PendingChildArea& operator=(const PendingChildArea&) = delete;

private:
    QSize& m_Pending;
};

// Locks and the wait cursor of a layout operation, given back on every way out.
class LayoutLocks
{
public:
    explicit LayoutLocks(TMainForm& form) : m_Form(form), m_WasLocked(form.RedrawLocked())
    {
        if (!m_WasLocked)
            m_Form.SetRedrawLock(true);
        m_Form.setUpdatesEnabled(false);
    }
    ~LayoutLocks()
    {
        // The start-up keeps the window locked until its own end: a lock that was there stays.
        if (!m_WasLocked) {
            m_Form.setUpdatesEnabled(true);
            m_Form.SetRedrawLock(false);
        }
    }
    LayoutLocks(const LayoutLocks&) = delete;
    LayoutLocks& operator=(const LayoutLocks&) = delete;

private:
    TMainForm& m_Form;
    bool m_WasLocked;
};

// The see-through tool windows (track map, magnifier) drawn opaque while the screenshots are taken.
class OpaqueToolWindows
{
public:
    explicit OpaqueToolWindows(std::initializer_list<QWidget*> windows)
    {
        for (QWidget* window : windows)
            if (window) {
                m_Windows.push_back({window, window->windowOpacity()});
                window->setWindowOpacity(1.0);
            }
    }
    ~OpaqueToolWindows()
    {
        for (const auto& [window, opacity] : m_Windows) {
            window->setWindowOpacity(opacity);
            window->update();
        }
    }
    OpaqueToolWindows(const OpaqueToolWindows&) = delete;
    OpaqueToolWindows& operator=(const OpaqueToolWindows&) = delete;

private:
    std::vector<std::pair<QWidget*, double>> m_Windows;
};

// Graph windows opened together are drawn together, on every way out.
class WindowBatch
{
public:
    explicit WindowBatch(ViewManager& views) : m_Views(views) { m_Views.BeginWindowBatch(); }
    ~WindowBatch() { m_Views.EndWindowBatch(); }
    WindowBatch(const WindowBatch&) = delete;
    WindowBatch& operator=(const WindowBatch&) = delete;

private:
    ViewManager& m_Views;
};

} // namespace

TMainForm::LayoutWindows::LayoutWindows(TMainForm& form) : m_Form(form)
{
    m_RedrawTimer.setSingleShot(true);
    m_RedrawTimer.setInterval(0);
    QObject::connect(&m_RedrawTimer, &QTimer::timeout, &m_RedrawTimer, [this] { RedrawGraphWindows(); });
}

TMainForm::LayoutWindows::~LayoutWindows() = default;

void TMainForm::BuildLayouts()
{
    m_Layouts = std::make_unique<LayoutWindows>(*this);
    m_Ribbon->SetHandler(Cmd::SaveLayoutToolBtn, [this] { m_Layouts->SaveLayoutToolBtnClick(); });
    m_Ribbon->SetHandler(Cmd::LoadLayoutToolBtn, [this] { m_Layouts->LoadLayoutToolBtnClick(); });
    // A layout chosen from the box's list, or a name typed and confirmed with Enter.
    connect(m_LayoutCombo, &QComboBox::textActivated, this, [this] { LayoutComboChange(); });
}

void TMainForm::LayoutComboChange()
{
    m_Layouts->LayoutComboChange();
}

TLayoutWindowMakers TMainForm::LayoutWindows::Makers()
{
    TLayoutWindowMakers makers;
    makers.save = [this](QWidget* owner) {
        return new TSaveLayoutForm(owner, LayoutsFolder, *m_Form.m_Context.dialog);
    };
    makers.load = [this](QWidget* owner) {
        return new TLoadLayoutForm(owner, LayoutsFolder, *m_Form.m_Context.dialog, m_Form.m_LayoutCombo);
    };
    return makers;
}

void TMainForm::LayoutWindows::ApplySettings(const TrelvikSettings& s)
{
    if (TLoadLayoutForm* picker = m_Form.m_Windows.LoadLayoutForm) {
        picker->WindowLayoutCheck()->setChecked(s.m_LoadWindowLayoutCheck);
        picker->MenuLayoutCheck()->setChecked(s.m_LoadMenuLayoutCheck);
    }
    if (TSaveLayoutForm* save = m_Form.m_Windows.SaveLayoutForm) {
        save->WindowLayoutCheck()->setChecked(s.m_SaveWindowLayoutCheck);
        save->MenuLayoutCheck()->setChecked(s.m_SaveMenuLayoutCheck);
    }
}

void TMainForm::LayoutWindows::GatherSettings(TrelvikSettings& s) const
{
    if (const TLoadLayoutForm* picker = m_Form.m_Windows.LoadLayoutForm) {
        s.m_LoadWindowLayoutCheck = picker->WindowLayoutCheck()->isChecked();
        s.m_LoadMenuLayoutCheck = picker->MenuLayoutCheck()->isChecked();
    }
    if (const TSaveLayoutForm* save = m_Form.m_Windows.SaveLayoutForm) {
        s.m_SaveWindowLayoutCheck = save->WindowLayoutCheck()->isChecked();
        s.m_SaveMenuLayoutCheck = save->MenuLayoutCheck()->isChecked();
    }
}

bool TMainForm::LayoutWindows::RunCommand(const QString& name, bool down)
{
    CommandBar& ribbon = *m_Form.m_Ribbon;
    if (!Handled(ribbon, name))
        return false;
    if (ribbon.Down(name) != down) {
        if (ribbon.IsEnabled(name))
            ribbon.Click(name);
        else
            ribbon.SetDown(name, down);
    }
    return true;
}

// ---- Gathering ----

ScreenLayout TMainForm::LayoutWindows::CurrentLayout() const
{
    const CommandBar& ribbon = *m_Form.m_Ribbon;
    const TStartupWindows& windows = m_Form.m_Windows;
    ScreenLayout l = m_Carried;
    if (Handled(ribbon, Cmd::BlueToolBtn))
        l.ColorScheme = ribbon.SchemeName();
    l.MainState = StateOf(&m_Form);
    // The frame's corner and the client's size, of the normal window or of the place a maximised one goes back to.
    const QRect main = m_Form.m_Place->NormalPlace();
    l.MainLeft = main.x();
    l.MainTop = main.y();
    l.MainWidth = main.width();
    l.MainHeight = main.height();
    const auto tool = [](const QWidget* window, LayoutToolWindow& w) {
        if (!window)
            return;
        // The place a window is given back with (setGeometry), not its frame's.
        const QRect place = window->geometry();
        w.Left = place.x();
        w.Top = place.y();
        w.Width = place.width();
        w.Height = place.height();
    };
    tool(windows.MagnifyForm, l.Magnify);
    if (const TMagnifyForm* magnify = windows.MagnifyForm) {
        l.MagnifyZoom = magnify->ZoomTrackBar()->value();
        l.MagnifyAlpha = magnify->AlphaTrackBar()->value();
    }
    if (Handled(ribbon, MagnifyButton))
        l.Magnify.Show = ribbon.Down(MagnifyButton);
    if (windows.TrackMapForm) {
        tool(windows.TrackMapForm, l.TrackMap);
        l.TrackMap.Show = ribbon.Down(Cmd::TrackToolBtn);
        const TrackMapSettings map = windows.TrackMapForm->Settings();
        l.TrackMapAlpha = map.Alpha;
        l.TrackWidth = map.TrackWidth;
    }
    tool(windows.CompareDriversForm, l.Compare);
    if (Handled(ribbon, CompareButton))
        l.Compare.Show = ribbon.Down(CompareButton);
    tool(windows.DataForm, l.DataInfo);
    if (Handled(ribbon, Cmd::InfoToolBtn))
        l.DataInfo.Show = ribbon.Down(Cmd::InfoToolBtn);
    tool(windows.SetupCompareForm, l.SetupCompare);
    if (Handled(ribbon, SetupCompareButton))
        l.SetupCompare.Show = ribbon.Down(SetupCompareButton);
    for (size_t t = 0; t < 4; ++t)
        l.TyreButtons[t] = ribbon.Down(TyreButtons[t]);
    if (Handled(ribbon, MultiGraphButton))
        l.MultiGraphShow = ribbon.Down(MultiGraphButton);
    if (const MultiGraphPanel* multi = m_Form.m_MultiGraph) {
        l.MultiGraphZoomMode = multi->MultiZoomMode();
        l.MultiLeftPanelWidth = multi->MultiLeftPanelWidth();
        l.MultiBottomPanelHeight = multi->MultiBottomPanelHeight();
    }

    const ViewManager& views = *m_Form.m_Views;
    for (int i = 1; i <= LayoutGraphWindows; ++i) {
        const TGraphWindowRec& rec = views.GraphForms[size_t(i)];
        LayoutGraphWindow& g = l.Graphs[size_t(i)];
        auto* graph = dynamic_cast<TGraphForm*>(rec.Form);
        Gather(g, FrameOf(graph), rec.WindowState, rec.Left, rec.Top, rec.Width, rec.Height);
        if (graph) {
            const GraphWindowSettings s = graph->Settings();
            g.Grid = GridNumber(graph->RChart().GridStyle());
            g.ZoomMode = std::clamp(graph->ZoomMode(), 0, 255);
            g.XAuto = s.XAutoScale;
            g.YAuto = s.YAutoScale;
            g.SmoothEnable = s.SmoothEnable;
            g.SmoothFactor = s.SmoothFactor;
            g.Accelerating = s.Accelerating;
            g.Zeroline = s.Zeroline;
        } else {
            g.Grid = GridNumber(rec.GridStyle);
            g.ZoomMode = rec.ZoomMode;
            g.XAuto = rec.XAutoScale;
            g.YAuto = rec.YAutoScale;
            g.SmoothEnable = rec.SmoothEnable;
            g.SmoothFactor = rec.SmoothFactor;
            g.Accelerating = rec.Accelerating;
            g.Zeroline = rec.Zeroline;
        }
    }
    for (int j = 1; j <= LayoutTableWindows; ++j) {
        const TTableWindowRec& rec = views.TableForms[size_t(j)];
        Gather(l.Tables[size_t(j)], FrameOf(rec.Form), rec.WindowState, rec.Left, rec.Top, rec.Width, rec.Height);
    }
    for (int k = 1; k <= LayoutChartWindows; ++k) {
        const TChartWindowRec& rec = views.ChartForms[size_t(k)];
        LayoutChartWindow& c = l.Charts[size_t(k)];
        Gather(c, FrameOf(rec.Form), rec.WindowState, rec.Left, rec.Top, rec.Width, rec.Height);
        // An open chart window's options are its own (its record takes them only when it closes).
        const auto* chart = qobject_cast<const TAdvChartForm*>(rec.Form);
        const StatChartOptions o = chart ? chart->Options() : ChartOptionsOf(rec);
        c.ChartType = o.ChartType;
        c.DataType = o.DataType;
        c.Bars = o.Bars;
        c.ShowLines = o.ShowLines;
        c.ShowValues = o.ShowValues;
        c.ShowAverage = o.ShowAverage;
        c.ShowMarkers = o.ShowMarkers;
        c.Accelerating = o.Accelerating;
        c.Autoscale = o.AutoScale;
    }
    return l;
}

LayoutBarState TMainForm::LayoutWindows::CurrentBars() const
{
    const CommandBar& ribbon = *m_Form.m_Ribbon;
    LayoutBarState b;
    b.QuickAccessBelow = ribbon.GetQuickAccessPosition() == CommandBar::QuickAccessPosition::Below;
    b.QuickAccessVisible = ribbon.QuickAccessVisible();
    b.ApplicationButton = ribbon.ApplicationButtonVisible();
    b.ShowTabs = ribbon.TabGroupsVisible();
    b.CurrentTab = ribbon.CurrentTab();
    return b;
}

bool TMainForm::LayoutWindows::SaveLayout(const QString& name, QString* error)
{
    return LayoutSave::WriteLayout(LayoutsFolder, name, nullptr, CurrentLayout(), error);
}

// ---- Loading ----

void TMainForm::LayoutWindows::LoadLayout(const QString& name)
{
    // A name that could lead out of the Layouts folder is no layout of it.
    if (name.isEmpty() || !LayoutNames::IsSafe(name))
        return;
    const QString fileName = LayoutNames::LayoutFile(LayoutsFolder, name);
    if (!QFileInfo(fileName).isFile())
        return;
    // A file that is no layout is refused whole before anything changes.
    QString error;
    const std::optional<IniFile> ini = LayoutFile::OpenToLoad(fileName, &error);
    if (!ini) {
        RefuseLayout(error);
        return;
    }
    StatusBar& status = *m_Form.m_StatusBar;
    status.StatusBarStatusText(Tr("Loading layout. Please wait!"), 73, 60);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    {
        const LayoutLocks locks(m_Form);
        const QString barFile = LayoutNames::BarFile(LayoutsFolder, name);
        if (QFileInfo(barFile).isFile())
            if (std::optional<IniFile> bars = LayoutFile::Open(barFile); bars && LayoutBars::Holds(*bars))
                ApplyBars(LayoutBars::Read(*bars));
        Apply(LayoutFile::ReadSetup(*ini));
    }
    m_LoadedName = name;
    QApplication::restoreOverrideCursor();
    status.StatusBarStatusText(Tr("Layout loaded!"), 63, 3);
    // The windows redraw at their final sizes once, after the whole layout is in place.
    m_RedrawTimer.start();
}

bool TMainForm::LayoutWindows::HoldsNoLayoutFile(const QString& name) const
{
    const QFileInfo file(LayoutNames::LayoutFile(LayoutsFolder, name));
    return !file.isFile() || file.size() == 0;
}

void TMainForm::LayoutWindows::RefuseLayout(const QString& error)
{
    // The box goes back to the layout in use (at the start none is, and the box keeps the name that was refused).
    if (!m_LoadedName.isEmpty())
        m_Form.m_LayoutCombo->setEditText(m_LoadedName);
    m_Form.m_Context.dialog->ShowMessageDialog(Tr("Load Layout..."), error.toHtmlEscaped(), MessagePictureError,
                                               QString(), Tr("OK"));
}

void TMainForm::LayoutWindows::RedrawGraphWindows()
{
    ++m_DeferredRedraws;
    for (const TGraphWindowRec& rec : m_Form.m_Views->GraphForms)
        if (auto* graph = dynamic_cast<TGraphForm*>(rec.Form))
            graph->RChart().update();
}

void TMainForm::LayoutWindows::ApplyBars(const LayoutBarState& bars)
{
    CommandBar& ribbon = *m_Form.m_Ribbon;
    ribbon.SetDown(Cmd::BelowToolBtn, bars.QuickAccessBelow);
    ribbon.SetDown(Cmd::AboveToolBtn, !bars.QuickAccessBelow);
    ribbon.SetQuickAccessPosition(bars.QuickAccessBelow ? CommandBar::QuickAccessPosition::Below
                                                        : CommandBar::QuickAccessPosition::Above);
    ribbon.SetDown(Cmd::VisibleToolBtn, bars.QuickAccessVisible);
    // As the command does: a hidden toolbar has no place to choose.
    m_Form.VisibleToolBtnClick();
    ribbon.SetDown(Cmd::ApplicationBtnToolBtn, bars.ApplicationButton);
    ribbon.SetApplicationButtonVisible(bars.ApplicationButton);
    ribbon.SetTabGroupsVisible(bars.ShowTabs);
    if (ribbon.Tabs().contains(bars.CurrentTab))
        ribbon.SetCurrentTab(bars.CurrentTab);
}

QSize TMainForm::LayoutWindows::ChildAreaFor(const ScreenLayout& l) const
{
    QSize window(l.MainWidth, l.MainHeight);
    if (l.MainState == LayoutStateMaximised) {
        // A maximised window fills the screen's free area less its frame (not known before the first showing, when
        // the area comes out a frame's width too large, which keeps the windows where they were saved).
        const QScreen* screen = m_Form.screen() ? m_Form.screen() : QGuiApplication::primaryScreen();
        if (!screen)
            return m_Form.m_ChildArea->viewport()->size();
        const QSize frame = m_Form.frameGeometry().size() - m_Form.geometry().size();
        window = screen->availableGeometry().size() - frame;
    }
    // What the main window holds around the child area (ribbon, panels, status bar) keeps its size.
    const QSize around = m_Form.size() - m_Form.m_ChildArea->viewport()->size();
    return (window - around).expandedTo(QSize(1, 1));
}

void TMainForm::LayoutWindows::ApplyToolWindow(QWidget* window, const LayoutToolWindow& place)
{
    if (window)
        window->setGeometry(KeepOnDesktop(place, Desktop()));
}

void TMainForm::LayoutWindows::Apply(const ScreenLayout& l)
{
    m_Carried = l;
    CommandBar& ribbon = *m_Form.m_Ribbon;
    const TStartupWindows& windows = m_Form.m_Windows;
    // The colour scheme, once its commands exist, applied whole as its command applies it: also when its command
    // is already down (as "Blue" is at start), which a click would leave alone.
    const QString scheme = l.ColorScheme.compare(QLatin1String("Black"), Qt::CaseInsensitive) == 0 ? SchemeBlack
        : l.ColorScheme.compare(QLatin1String("Silver"), Qt::CaseInsensitive) == 0                 ? SchemeSilver
                                                                                                   : SchemeBlue;
    if (Handled(ribbon, Cmd::BlueToolBtn))
        m_Form.SetColorScheme(scheme);

    // The windows below are placed in the child area the main window is about to have: a maximise takes effect only
    // once the window system has carried it out, after this load, and placing windows in the area as it is now would
    // push those near the right or bottom edge over the others.
    const PendingChildArea pending(m_Form.m_PendingChildArea, ChildAreaFor(l));

    // The main window: state 0 restores it and state 2 maximises it; any other state leaves it as it is. Its place
    // and size are set in every state; a maximised window takes them as the place it is restored to, and one that is
    // maximised already stays so (restored for a moment and maximised again, its contents would stay laid out at the
    // normal size inside the maximised frame).
    const QSize mainSize(std::max(l.MainWidth, 1), std::max(l.MainHeight, 1));
    const bool maximise = l.MainState == LayoutStateMaximised
        || (l.MainState != LayoutStateNormal && m_Form.isMaximized());
    if (maximise && m_Form.isMaximized()) {
        m_Form.m_Place->Place(QPoint(l.MainLeft, l.MainTop), mainSize);
    } else {
        if ((l.MainState == LayoutStateNormal || maximise) && (m_Form.isMaximized() || m_Form.isMinimized()))
            m_Form.showNormal();
        m_Form.m_Place->Place(QPoint(l.MainLeft, l.MainTop), mainSize);
        if (maximise)
            m_Form.showMaximized();
    }

    // The tool windows, kept on the desktop.
    ApplyToolWindow(windows.MagnifyForm, l.Magnify);
    if (TMagnifyForm* magnify = windows.MagnifyForm) {
        magnify->KeepPlace();
        magnify->ZoomTrackBar()->setValue(l.MagnifyZoom);
        magnify->AlphaTrackBar()->setValue(l.MagnifyAlpha);
    }
    RunCommand(MagnifyButton, l.Magnify.Show);
    ApplyToolWindow(windows.TrackMapForm, l.TrackMap);
    if (TTrackMapForm* map = windows.TrackMapForm) {
        map->KeepPlace();
        TrackMapSettings settings = map->Settings();
        settings.Alpha = ClampedTrackMapAlpha(l.TrackMapAlpha);
        settings.TrackWidth = ClampedTrackWidth(l.TrackWidth);
        map->ApplySettings(settings);
        ribbon.SetDown(Cmd::TrackToolBtn, l.TrackMap.Show);
        map->setVisible(l.TrackMap.Show);
    }
    ApplyToolWindow(windows.CompareDriversForm, l.Compare);
    // Shown or hidden without its command, whose notice of what is not built yet would stop the load.
    if (TCompareDriversForm* compare = windows.CompareDriversForm) {
        ribbon.SetDown(Cmd::CompareDriversToolBtn, l.Compare.Show);
        compare->setVisible(l.Compare.Show);
    }
    ApplyToolWindow(windows.DataForm, l.DataInfo);
    if (windows.DataForm)
        windows.DataForm->KeepPlace();
    RunCommand(Cmd::InfoToolBtn, l.DataInfo.Show);
    ApplyToolWindow(windows.SetupCompareForm, l.SetupCompare);
    RunCommand(SetupCompareButton, l.SetupCompare.Show);

    // The tyre buttons (their window follows below) and the multi-channel graph.
    for (size_t t = 0; t < 4; ++t)
        ribbon.SetDown(TyreButtons[t], l.TyreButtons[t]);
    if (MultiGraphPanel* multi = m_Form.m_MultiGraph) {
        multi->SetMultiZoomMode(l.MultiGraphZoomMode);
        multi->SetMultiLeftPanelWidth(l.MultiLeftPanelWidth);
        multi->SetMultiBottomPanelHeight(l.MultiBottomPanelHeight);
    }
    RunCommand(MultiGraphButton, l.MultiGraphShow);
    if (QMdiSubWindow* active = m_Form.m_ChildArea->activeSubWindow(); active && active->isMaximized())
        active->showNormal();

    {
        // The graph windows opened here are drawn once, together, after the last of them.
        const WindowBatch batch(*m_Form.m_Views);
        for (int i = 1; i <= LayoutGraphWindows; ++i)
            ApplyGraphWindow(i, l.Graphs[size_t(i)]);
    }
    for (int j = 1; j <= LayoutTableWindows; ++j)
        ApplyTableWindow(j, l.Tables[size_t(j)]);
    for (int k = 1; k <= LayoutChartWindows; ++k)
        ApplyChartWindow(k, l.Charts[size_t(k)]);
}

void TMainForm::LayoutWindows::ApplyGraphWindow(int i, const LayoutGraphWindow& w)
{
    ViewManager& views = *m_Form.m_Views;
    CommandBar& ribbon = *m_Form.m_Ribbon;
    TGraphWindowRec& rec = views.GraphForms[size_t(i)];
    TakePlace(rec, w);
    rec.ZoomMode = uint8_t(std::clamp(w.ZoomMode, 0, 255));
    rec.GridStyle = GridStyleOf(w.Grid);
    rec.XAutoScale = w.XAuto;
    rec.YAutoScale = w.YAuto;
    rec.SmoothEnable = w.SmoothEnable;
    rec.SmoothFactor = w.SmoothFactor;
    rec.Accelerating = w.Accelerating;
    rec.Zeroline = w.Zeroline;

    const QString button = QString::fromLatin1(GraphChannel(i).Button);
    if (w.Enable && rec.Form) {
        if (QWidget* frame = FrameOf(dynamic_cast<QWidget*>(rec.Form))) {
            if (w.State == LayoutStateNormal && (frame->isMaximized() || frame->isMinimized()))
                frame->showNormal();
            else if (w.State == LayoutStateMaximised && !frame->isMaximized())
                frame->showMaximized();
        }
    } else if (w.Enable && HasLayoutCommand(i)) {
        if (i == GraphChExtBox) {
            // The tyre command opens the window while one of the tyre buttons is down; the buttons stay as set.
            views.TyreButtons(std::any_of(std::begin(TyreButtons), std::end(TyreButtons),
                                          [&ribbon](QLatin1StringView t) { return ribbon.Down(t); }));
        } else {
            ribbon.SetDown(button, true);
            views.GraphButton(i, true);
        }
    } else if (!w.Enable && rec.Form) {
        if (!HasLayoutCommand(i)) {
            views.CloseGraph(i);
        } else if (i == GraphChExtBox) {
            views.TyreButtons(std::any_of(std::begin(TyreButtons), std::end(TyreButtons),
                                          [&ribbon](QLatin1StringView t) { return ribbon.Down(t); }));
        } else {
            ribbon.SetDown(button, false);
            views.GraphButton(i, false);
        }
    }
    if (!w.Enable)
        return;
    auto* graph = dynamic_cast<TGraphForm*>(rec.Form);
    QWidget* frame = FrameOf(graph);
    if (!graph || !frame)
        return;
    // The window takes the record's place, moved only as far as needed to be seen in the child-window area.
    if (!frame->isMaximized())
        frame->setGeometry(BringIntoView(QRect(rec.Left, rec.Top, rec.Width, rec.Height), m_Form.ChildPlacementArea()));
    graph->SetZoomMode(rec.ZoomMode);
    graph->RChart().SetGridStyle(rec.GridStyle);
    graph->SetAxisAuto(true, rec.XAutoScale);
    graph->SetAxisAuto(false, rec.YAutoScale);
}

void TMainForm::LayoutWindows::ApplyTableWindow(int j, const LayoutTableWindow& w)
{
    ViewManager& views = *m_Form.m_Views;
    CommandBar& ribbon = *m_Form.m_Ribbon;
    TTableWindowRec& rec = views.TableForms[size_t(j)];
    TakePlace(rec, w);
    const QString button = TableButtons[j];
    if (w.Enable && rec.Form) {
        QWidget* frame = FrameOf(rec.Form);
        if (w.State == LayoutStateNormal && (frame->isMaximized() || frame->isMinimized()))
            frame->showNormal();
        else if (w.State == LayoutStateMaximised && !frame->isMaximized())
            frame->showMaximized();
    } else if (w.Enable) {
        ribbon.SetDown(button, true);
        m_Form.m_Tables->TableButton(j, true);
    } else if (rec.Form) {
        ribbon.SetDown(button, false);
        m_Form.m_Tables->TableButton(j, false);
    }
    // The window takes the record's place, moved only as far as needed to be seen in the child-window area.
    if (QWidget* frame = FrameOf(rec.Form); w.Enable && frame && !frame->isMaximized())
        frame->setGeometry(RecordPlaceInView(m_Form, rec));
}

void TMainForm::LayoutWindows::ApplyChartWindow(int k, const LayoutChartWindow& w)
{
    TChartWindowRec& rec = m_Form.m_Views->ChartForms[size_t(k)];
    TakePlace(rec, w);
    rec.ChartType = uint8_t(w.ChartType);
    rec.DataType = uint8_t(w.DataType);
    rec.Bars = uint16_t(w.Bars);
    rec.ShowLines = w.ShowLines;
    rec.ShowValues = w.ShowValues;
    rec.ShowAverage = w.ShowAverage;
    rec.ShowMarkers = w.ShowMarkers;
    rec.Accelerating = w.Accelerating;
    rec.AutoScale = w.Autoscale;
    const QString button = QLatin1String(ChartButtons[k]);
    if (w.Enable && rec.Form) {
        QWidget* frame = FrameOf(rec.Form);
        if (w.State == LayoutStateNormal && (frame->isMaximized() || frame->isMinimized()))
            frame->showNormal();
        else if (w.State == LayoutStateMaximised && !frame->isMaximized())
            frame->showMaximized();
    } else if (w.Enable || rec.Form) {
        RunCommand(button, w.Enable);
    }
    // The window takes the record's place, moved only as far as needed to be seen in the child-window area.
    if (QWidget* frame = FrameOf(rec.Form); w.Enable && frame && !frame->isMaximized())
        frame->setGeometry(RecordPlaceInView(m_Form, rec));
}

// ---- Screenshots ----

QImage TMainForm::LayoutWindows::Capture(bool screenDump, bool* wholeScreen) const
{
    if (wholeScreen)
        *wholeScreen = false;
    if (screenDump) {
        // The whole screen where the platform lets a program read it (X11); elsewhere the foreground window.
        if (QScreen* screen = m_Form.screen() ? m_Form.screen() : QGuiApplication::primaryScreen()) {
            const QImage picture = screen->grabWindow(0).toImage();
            if (!picture.isNull() && picture.width() > 0 && picture.height() > 0) {
                if (wholeScreen)
                    *wholeScreen = true;
                return picture;
            }
        }
    }
    QWidget* window = QApplication::activeWindow();
    if (!window || !window->isVisible())
        window = &m_Form;
    return window->grab().toImage();
}

bool TMainForm::LayoutWindows::MakeScreenShot(const QString& fileName, int quality, bool makeJpg, bool makeBmp,
                                              bool screenDump, QString* error)
{
    bool wholeScreen = false;
    const QImage capture = Capture(screenDump, &wholeScreen);
    if (screenDump)
        m_ScreenFellBack = !wholeScreen;
    const QString name = MakeLayoutFileName(LayoutsFolder, fileName);
    return WriteLayoutScreenShot(capture, name, LayoutThumbnailName(name), quality, makeJpg, makeBmp, error);
}

// ---- The default layout ----

void TMainForm::LayoutWindows::DefaultLayout()
{
    const TStartupWindows& windows = m_Form.m_Windows;
    CommandBar& ribbon = *m_Form.m_Ribbon;
    {
        const LayoutLocks locks(m_Form);
        if (m_Form.isMaximized() || m_Form.isMinimized())
            m_Form.showNormal();
        m_Form.m_Place->Place(QPoint(0, 0), QSize(1000, 750));
        m_Carried.MagnifyZoom = 230;
        m_Carried.MagnifyAlpha = 255;
        m_Carried.Magnify.Show = false;
        if (TMagnifyForm* magnify = windows.MagnifyForm) {
            magnify->setGeometry(700, 100, 300, 300);
            magnify->KeepPlace();
            magnify->ZoomTrackBar()->setValue(230);
            magnify->AlphaTrackBar()->setValue(255);
        }
        RunCommand(MagnifyButton, false);
        if (TTrackMapForm* map = windows.TrackMapForm) {
            map->setGeometry(700, 400, 300, 300);
            map->KeepPlace();
            TrackMapSettings settings = map->Settings();
            settings.Alpha = 255;
            settings.TrackWidth = 10;
            map->ApplySettings(settings);
            ribbon.SetDown(Cmd::TrackToolBtn, false);
            map->hide();
        }
        m_Carried.Compare.Show = false;
        if (windows.CompareDriversForm)
            windows.CompareDriversForm->setGeometry(300, 300, 500, 450);
        RunCommand(CompareButton, false);
        const QRect desktop = Desktop();
        m_Carried.DataInfo.Show = false;
        if (windows.DataForm) {
            windows.DataForm->setGeometry(desktop.left() + desktop.width() - 301, 200, 300, 500);
            windows.DataForm->KeepPlace();
            windows.DataForm->hide();
        }
        RunCommand(Cmd::InfoToolBtn, false);

        ViewManager& views = *m_Form.m_Views;
        for (int i = 1; i <= LayoutGraphWindows; ++i) {
            TGraphWindowRec& rec = views.GraphForms[size_t(i)];
            rec.WindowState = WindowStateNormal;
            rec.Left = rec.Top = i * 20;
            rec.Width = 700;
            rec.Height = 500;
            rec.ZoomMode = ZoomModeSnap;
            rec.GridStyle = ChartGridStyle::None;
            rec.XAutoScale = rec.YAutoScale = true;
            rec.SmoothEnable = false;
            rec.SmoothFactor = 0;
            rec.Accelerating = false;
            rec.Zeroline = false;
        }
        for (int j = 1; j <= LayoutTableWindows; ++j) {
            TTableWindowRec& rec = views.TableForms[size_t(j)];
            rec.WindowState = WindowStateNormal;
            rec.Left = j * 20 + 100;
            rec.Top = j * 20;
            rec.Width = 700;
            rec.Height = 500;
        }
        for (int k = 1; k <= LayoutChartWindows; ++k) {
            TChartWindowRec& rec = views.ChartForms[size_t(k)];
            rec.WindowState = WindowStateNormal;
            rec.Left = k * 20 + 200;
            rec.Top = k * 20;
            rec.Width = 700;
            rec.Height = 600;
            rec.ShowLines = rec.ShowValues = rec.ShowAverage = rec.AutoScale = true;
            rec.DataType = 0;
            rec.ChartType = 24;
            if (rec.Form)
                RunCommand(QLatin1String(ChartButtons[k]), false);
        }
    }
    // The pictures show the window as it is drawn: during the start-up, once its painting has resumed.
    if (m_Form.RedrawLocked() || !m_Form.isVisible())
        QTimer::singleShot(0, &m_Form, [this] { DefaultLayoutPictures(); });
    else
        DefaultLayoutPictures();
    const QString name = LayoutNames::DefaultName();

    LayoutInfo info;
    info.Name = name;
    info.Version = QStringLiteral("1.0");
    // A file that cannot be written (or is no layout, and so is not written over) leaves no default layout: say so.
    QString error;
    bool saved = false;
    if (std::optional<IniFile> ini = LayoutFile::Open(LayoutNames::LayoutFile(LayoutsFolder, name), &error)) {
        ini->WriteString(QStringLiteral("Layout"), QStringLiteral("Name"), info.Name);
        ini->WriteString(QStringLiteral("Layout"), QStringLiteral("Version"), info.Version);
        LayoutFile::WriteSetup(*ini, CurrentLayout());
        saved = ini->UpdateFile(&error);
    }
    if (!saved)
        ReportNotSaved(name, {error});
}

void TMainForm::LayoutWindows::DefaultLayoutPictures()
{
    const TStartupWindows& windows = m_Form.m_Windows;
    m_Form.m_Ribbon->SetCurrentTab(QStringLiteral("Home"));
    {
        const OpaqueToolWindows opaque{windows.TrackMapForm, windows.MagnifyForm};
        MakeScreenShot(LayoutSave::ScratchName(false), 100, false, true, false);
        MakeScreenShot(LayoutSave::ScratchName(true), 100, false, true, true);
    }
    if (QString error; !LayoutSave::StorePictures(LayoutsFolder, LayoutNames::DefaultName(), false, &error))
        ReportNotSaved(LayoutNames::DefaultName(), {error});
}

// ---- The layout box, the picker and the save dialog ----

void TMainForm::LayoutWindows::FormShowPrepare()
{
    if (TLoadLayoutForm* picker = m_Form.m_Windows.LoadLayoutForm)
        picker->FormShowPrepare();
}

void TMainForm::LayoutWindows::LayoutComboChange()
{
    LoadLayout(m_Form.m_LayoutCombo->currentText());
}

void TMainForm::LayoutWindows::LoadLayoutToolBtnClick()
{
    TLoadLayoutForm* picker = m_Form.m_Windows.LoadLayoutForm;
    if (!picker)
        return;
    picker->NameSelected = m_Form.m_LayoutCombo->currentText();
    if (picker->exec() == QDialog::Accepted && !picker->NameSelected.isEmpty()) {
        m_Form.m_LayoutCombo->setEditText(picker->NameSelected);
        LayoutComboChange();
    }
}

void TMainForm::LayoutWindows::SaveLayoutToolBtnClick()
{
    TSaveLayoutForm* dialog = m_Form.m_Windows.SaveLayoutForm;
    if (!dialog)
        return;
    CommandBar& ribbon = *m_Form.m_Ribbon;
    QComboBox& box = *m_Form.m_LayoutCombo;
    // 1. The name in the box, with the version and description of its file when there is one.
    const QString current = box.currentText();
    dialog->NameEdit()->setText(current);
    if (LayoutNames::IsSafe(current) && QFileInfo(LayoutNames::LayoutFile(LayoutsFolder, current)).isFile()) {
        if (std::optional<IniFile> ini = LayoutFile::Open(LayoutNames::LayoutFile(LayoutsFolder, current))) {
            const LayoutInfo info = LayoutFile::ReadInfo(*ini, QStringLiteral("1.0.0"));
            dialog->VersionName()->setText(info.Version);
            dialog->SetDescriptionLines(info.Description);
        }
    }
    // 2. The scratch screenshots of the main window and of the screen, the track map and the magnifier opaque.
    ribbon.SetCurrentTab(QStringLiteral("Home"));
    {
        const OpaqueToolWindows opaque{m_Form.m_Windows.TrackMapForm, m_Form.m_Windows.MagnifyForm};
        // A capture that fails leaves its scratch pictures missing; storing them below says so.
        MakeScreenShot(LayoutSave::ScratchName(false), 100, false, true, false);
        MakeScreenShot(LayoutSave::ScratchName(true), 100, false, true, true);
    }
    ribbon.SetCurrentTab(QStringLiteral("Appearance"));
    dialog->SetScreenSourceNote(m_ScreenFellBack ? Tr("The whole screen cannot be captured here: "
                                                      "\"Screen\" keeps the main window.")
                                                 : QString());
    // 3. and 4. The preview of the chosen source, then the dialog.
    dialog->ScreenShotRadioGroupClick();
    if (dialog->exec() != QDialog::Accepted)
        return;
    // 5. The name the dialog accepted (it refuses names that are no layout names); the bars when asked for.
    const QString name = dialog->NameEdit()->text();
    QStringList problems;
    QString error;
    if (dialog->MenuLayoutCheck()->isChecked()) {
        if (std::optional<IniFile> bars = LayoutFile::Open(LayoutNames::BarFile(LayoutsFolder, name), &error)) {
            LayoutBars::Write(*bars, CurrentBars());
            if (!bars->UpdateFile(&error))
                problems.append(error);
        } else {
            problems.append(error);
        }
    }
    // 6. The chosen screenshot becomes the layout's pictures.
    if (!LayoutSave::StorePictures(LayoutsFolder, name, dialog->ScreenShotSource() == TSaveLayoutForm::ScreenShotScreen,
                                   &error))
        problems.append(error);
    // 7. and 8. Name, version and description, then the windows, in one write.
    LayoutInfo info;
    info.Name = name;
    info.Version = dialog->VersionName()->text();
    info.Description = dialog->DescriptionLines();
    if (!LayoutSave::WriteLayout(LayoutsFolder, name, &info, CurrentLayout(), &error))
        problems.append(error);
    // 9. The box shows the layout.
    if (box.currentText() != name) {
        if (box.findText(name) < 0)
            box.addItem(name);
        box.setEditText(name);
    }
    if (!problems.isEmpty())
        ReportNotSaved(name, problems);
}

void TMainForm::LayoutWindows::ReportNotSaved(const QString& name, QStringList problems)
{
    for (QString& problem : problems)
        problem = problem.toHtmlEscaped();
    m_Form.m_Context.dialog->ShowMessageDialog(Tr("Save Layout..."),
                                               Tr("The layout \"%1\" was not saved whole:<br>%2")
                                                   .arg(name.toHtmlEscaped(), problems.join(QStringLiteral("<br>"))),
                                               MessagePictureError, Tr("OK"), QString());
}
