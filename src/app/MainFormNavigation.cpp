// The main window's lap navigation (ribbon, lap number box and status bar), the selected slot, hiding and showing
// laps, and the laps panel's events.
#include "app/DriverSlots.h"
#include "app/LapListWidget.h"
#include "app/LapNavigation.h"
#include "app/LapsRollOutPanel.h"
#include "app/MainForm.h"
#include "app/MainFormCharts.h"
#include "app/MainFormTables.h"
#include "app/StatusBar.h"
#include "library/track/TrackMapForm.h"
#include "model/lapfile/LapFile.h"
#include "model/text/Tr.h"
#include "platform/CommandBar.h"
#include "platform/CommandNames.h"
#include "session/Session.h"
#include "views/GraphForm.h"
#include "views/ViewManager.h"
#include "views/tables/TableForm.h"
#include "platform/PlainText.h"

#include <QBoxLayout>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QToolButton>

#include <map>

namespace {

// The lap number box: its arrows move to the next or previous shown lap instead of counting.
class LapSpinBox : public QSpinBox
{
public:
    std::function<void(int steps)> OnStep;
    void stepBy(int steps) override
    {
        if (OnStep && steps != 0)
            OnStep(steps);
    }

protected:
    StepEnabled stepEnabled() const override { return isEnabled() ? StepUpEnabled | StepDownEnabled : StepNone; }
};

struct NavigationCommand
{
    QLatin1StringView ribbon, statusBar;
    LapNavigationCommand command;
};
const NavigationCommand NavigationCommands[] = {
    {Cmd::FirstToolBtn, Cmd::FirstBarBtn, LapNavigationCommand::First},
    {Cmd::BWDToolBtn, Cmd::BWDBarBtn, LapNavigationCommand::Backward5},
    {Cmd::PrevToolBtn, Cmd::PrevBarBtn, LapNavigationCommand::Previous},
    {Cmd::NextToolBtn, Cmd::NextBarBtn, LapNavigationCommand::Next},
    {Cmd::FwdToolBtn, Cmd::FWDBarBtn, LapNavigationCommand::Forward5},
    {Cmd::LastToolBtn, Cmd::LastBarBtn, LapNavigationCommand::Last},
};

const char* const LapCaptionHints[] = {TrNoop("Reference driver's lap number"),
                                       TrNoop("Compare driver 1's lap number. Click to select new lap"),
                                       TrNoop("Compare driver 2's lap number. Click to select new lap")};

} // namespace

void TMainForm::BuildNavigation()
{
    CommandBar& bar = *m_Ribbon;
    // The lap number box of the "Select" group.
    auto* spin = new LapSpinBox;
    spin->setRange(1, 1);
    spin->setValue(1);
    spin->setPrefix(Tr("Lap "));
    spin->setMinimumWidth(70);
    spin->setKeyboardTracking(false); // a typed number counts once it is complete
    spin->OnStep = [this](int steps) {
        NavigateLapCommand(steps > 0 ? LapNavigationCommand::Next : LapNavigationCommand::Previous);
    };
    m_LapSpinEdit = spin;
    bar.AddWidget(QStringLiteral("LapSpinEdit"), QStringLiteral("Home"), QStringLiteral("Select"), spin);
    bar.SetEnabled(QStringLiteral("LapSpinEdit"), false);
    connect(spin, &QSpinBox::valueChanged, this, [this] { LapSpinEditChange(); });

    // The six commands, on the ribbon and (while one lap is chosen) on the status bar, share their handlers.
    auto* toolLayout = qobject_cast<QBoxLayout*>(m_StatusBar->ToolPanel()->layout());
    for (const NavigationCommand& c : NavigationCommands) {
        const LapNavigationCommand command = c.command;
        bar.SetHandler(c.ribbon, [this, command] { NavigateLapCommand(command); });
        bar.SetHandler(c.statusBar, [this, command] { NavigateLapCommand(command); });
        QAction* action = bar.Action(c.statusBar);
        bar.SetImage(c.statusBar, bar.Action(c.ribbon)->icon()); // the status bar's buttons look like the ribbon's
        auto* button = new QToolButton(m_StatusBar->ToolPanel());
        button->setObjectName(QString(c.statusBar) + QStringLiteral("Control"));
        button->setDefaultAction(action);
        button->setAutoRaise(true);
        button->setToolButtonStyle(Qt::ToolButtonIconOnly);
        button->setVisible(action->isVisible());
        connect(action, &QAction::visibleChanged, button,
                [button, action] { button->setVisible(action->isVisible()); });
        if (toolLayout)
            toolLayout->insertWidget(toolLayout->count() - 1, button);
    }

    // Hiding and showing laps.
    bar.SetHandler(Cmd::HideSlowToolBtn, [this] { HideSlowToolBtnClick(); });
    bar.SetHandler(Cmd::HideLapToolBtn, [this] { HideLapToolBtnClick(); });
    bar.SetHandler(Cmd::ShowAllToolBtn, [this] { ShowAllToolBtnClick(); });

    // The driver bar's lap captions roll the laps panel out (its name buttons select their slots).
    for (int n = 1; n <= 3; ++n) {
        if (QToolButton* lap = m_DriverLapButtons[n - 1]) {
            lap->setToolTip(PlainToolTip(TrFrom(LapCaptionHints[n - 1])));
            connect(lap, &QToolButton::clicked, this, [this, n] { DriverLapBarBtnClick(n); });
        }
    }

    // The laps panel: no graph or chart window repaints while it slides; it opens at once and closes fast.
    LapsRollOutPanel& panel = *m_LapsPanel;
    connect(&panel, &LapsRollOutPanel::SlideOutStarted, this, [this] {
        m_Views->SendToAllChildren(ViewMessage::SuppressPaintOn, 0, 0);
        m_Views->Sliding = true;
    });
    connect(&panel, &LapsRollOutPanel::SlideOutDone, this, [this] {
        m_Views->SendToAllChildren(ViewMessage::SuppressPaintOff, 0, 0);
        m_Views->Sliding = false;
        m_LapsPanel->SetSlideSpeed(LapsRollOutPanel::SlideSpeed::Fast);
    });
    connect(&panel, &LapsRollOutPanel::SlideInStarted, this, [this] {
        m_Views->Sliding = true;
        m_Views->SendToAllChildren(ViewMessage::SuppressPaintOn, 0, 0);
    });
    connect(&panel, &LapsRollOutPanel::SlideInDone, this, [this] {
        m_Views->SendToAllChildren(ViewMessage::SuppressPaintOff, 0, 0);
        m_Views->Sliding = false;
        m_LapsPanel->SetSlideSpeed(LapsRollOutPanel::SlideSpeed::Instant);
    });
    // A release on the panel below its caption, or its caption button, rolls it in.
    connect(&panel, &LapsRollOutPanel::MouseReleased, this, [this](int y) {
        if (y > LapsRollOutPanel::CaptionHeight)
            m_LapsPanel->RollIn();
    });
    connect(&panel, &LapsRollOutPanel::CaptionButtonClicked, this, [this] { m_LapsPanel->RollIn(); });
    connect(&panel, &LapsRollOutPanel::Resized, this, [this] {
        const bool pinned = m_LapsPanel->IsPinned();
        m_LapsPanel->SetBackgroundPicture(pinned ? 0 : m_LapsPanel->OnLeft() ? 1 : 2);
        if (QLayout* outer = m_LapsPanel->layout()) {
            QMargins margins = outer->contentsMargins();
            margins.setBottom(pinned ? 8 : 24);
            outer->setContentsMargins(margins);
        }
        for (int n = 1; n <= 3; ++n) {
            m_DriverSlots->Laps().RestoreHeadings(n);
            if (LapListWidget* list = m_LapListWidgets[n - 1]) {
                list->setMaximumHeight(pinned ? QWIDGETSIZE_MAX : std::max(0, m_LapsPanel->height() - 84));
                list->Refresh();
            }
        }
    });
}

void TMainForm::NavigateLapCommand(LapNavigationCommand command)
{
    const int slot = m_Session->SelectedDriver();
    const TLapFile* lapFile = m_Session->DriverLapFile(slot);
    if (!lapFile)
        return;
    LapListModel& list = m_DriverSlots->Laps().List(slot);
    const ShownLaps laps{lapFile->m_LastLap, [lapFile](int lap) { return lapFile->GetEnabled(uint16_t(lap)); }};
    const int lap = NavigateLap(command, list.tag, laps);
    if (lap == 0)
        return;
    list.tag = lap;
    // The box shows the lap and the lap is chosen, also when the box showed it already.
    SetLapSpinEdit(lap);
    LapSpinEditChange();
}

void TMainForm::LapSpinEditChange()
{
    const int slot = m_Session->SelectedDriver();
    const TLapFile* lapFile = m_Session->DriverLapFile(slot);
    if (!lapFile || lapFile->m_LastLap < 1)
        return;
    const int lap = std::min(m_LapSpinEdit->value(), int(lapFile->m_LastLap));
    if (lap < 1)
        return;
    m_DriverSlots->Laps().SetLapCheck(slot, lap);
}

void TMainForm::SetLapSpinEdit(int lap)
{
    const TLapFile* lapFile = std::as_const(*m_Session).DriverLapFile(m_Session->SelectedDriver());
    const QSignalBlocker block(m_LapSpinEdit);
    m_LapSpinEdit->setRange(1, lapFile ? std::max<int>(1, lapFile->m_LastLap) : 1);
    m_LapSpinEdit->setValue(lap);
}

bool TMainForm::LapNavigationShown() const
{
    return m_Ribbon->IsVisible(Cmd::FirstBarBtn);
}

void TMainForm::ShowLapNavigation()
{
    if (LapNavigationShown())
        return;
    m_StatusBar->ToolPanel()->setUpdatesEnabled(false);
    for (const NavigationCommand& c : NavigationCommands)
        m_Ribbon->SetVisible(c.statusBar, true);
    m_StatusBar->ToolPanel()->setUpdatesEnabled(true);
    for (const NavigationCommand& c : NavigationCommands)
        m_Ribbon->SetEnabled(c.ribbon, true);
    m_Ribbon->SetEnabled(QStringLiteral("LapSpinEdit"), true);
}

void TMainForm::HideLapNavigation()
{
    if (!LapNavigationShown())
        return;
    m_StatusBar->ToolPanel()->setUpdatesEnabled(false);
    for (const NavigationCommand& c : NavigationCommands)
        m_Ribbon->SetVisible(c.statusBar, false);
    m_StatusBar->ToolPanel()->setUpdatesEnabled(true);
    for (const NavigationCommand& c : NavigationCommands)
        m_Ribbon->SetEnabled(c.ribbon, false);
    m_Ribbon->SetEnabled(QStringLiteral("LapSpinEdit"), false);
}

void TMainForm::SelectDriverExecute(int slot)
{
    m_DriverSlots->SelectDriver(slot);
    const int selected = m_Session->SelectedDriver();
    // A slot that is not open cannot be selected: the selected slot's button stays pressed.
    for (int n = 1; n <= 3; ++n)
        if (m_DriverNameButtons[n - 1])
            m_DriverNameButtons[n - 1]->setChecked(n == selected);
    if (selected != slot)
        return;
    // Outside the snap cursor the track map keeps only the selected slot's position dot; with the snap cursor
    // every slot's dot stays where the cursor put it.
    if (const TGraphForm* graph = ActiveGraph(); graph && graph->ZoomMode() != 2 && m_Windows.TrackMapForm)
        m_Windows.TrackMapForm->RemoveDots();
    if (m_Session->Laps().CheckedLapCount(slot) == 1) {
        SetLapSpinEdit(m_Session->Laps().CurrentLapNo(slot));
        ShowLapNavigation();
    } else {
        HideLapNavigation();
    }
    // The chart windows follow the selected slot through the session's notice.
}

void TMainForm::RefreshAfterHiding(int slot, bool redraw)
{
    TLapFile* lapFile = m_Session->DriverLapFile(slot);
    if (!lapFile)
        return;
    lapFile->CalcMinMax();
    m_Tables->UpdateLaptimeTables();
    m_Charts->UpdateCharts();
    if (slot == 1)
        m_Session->Laps().SetReferenceItem(0);
    m_DriverSlots->Laps().UpdateLapParam(slot, *lapFile, false);
    if (redraw)
        m_Session->NotifyLapsChecked(slot);
}

void TMainForm::HideSlowToolBtnClick()
{
    const int slot = m_Session->SelectedDriver();
    TLapFile* lapFile = m_Session->DriverLapFile(slot);
    if (!lapFile)
        return;
    // Best and worst are taken over the laps still shown, so a second press hides further laps.
    const int64_t limit = HideSlowLimit(lapFile->m_BestSplitTime[0], lapFile->m_WorstSplitTime[0]);
    for (int lap = 1; lap <= lapFile->m_LastLap; ++lap)
        if (lapFile->GetEnabled(uint16_t(lap)) && int64_t(lapFile->GetTimeWord(uint16_t(lap), 0)) > limit)
            lapFile->SetEnabled(uint16_t(lap), false);
    RefreshAfterHiding(slot, true);
}

void TMainForm::HideLapToolBtnClick()
{
    TTableForm* table = m_Tables->Table(TableSplitTimes);
    if (!table)
        return;
    // Every slot's selection is read before any slot is refreshed: a refresh rebuilds every grid.
    std::map<int, std::vector<int>> selected;
    for (int s = 1; s <= m_Session->OpenDriverCount(); ++s)
        if (std::as_const(*m_Session).DriverLapFile(s))
            if (std::vector<int> laps = table->SelectedLaps(s); !laps.empty())
                selected[s] = std::move(laps);
    for (const auto& [s, laps] : selected) {
        TLapFile* lapFile = m_Session->DriverLapFile(s);
        for (int lap : laps)
            if (lap >= 1 && lap <= lapFile->m_LastLap) // a lap number outside the file changes nothing
                lapFile->SetEnabled(uint16_t(lap), false);
        RefreshAfterHiding(s, true);
        if (TTableForm* open = m_Tables->Table(TableSplitTimes))
            open->ClearSelection(s);
    }
}

void TMainForm::ShowAllToolBtnClick()
{
    const int slot = m_Session->SelectedDriver();
    TLapFile* lapFile = m_Session->DriverLapFile(slot);
    if (!lapFile)
        return;
    for (int lap = 1; lap <= lapFile->m_LastLap; ++lap)
        lapFile->SetEnabled(uint16_t(lap), true);
    RefreshAfterHiding(slot, false);
}

void TMainForm::DriverLapBarBtnClick(int slot)
{
    LapsRollOutPanel& panel = *m_LapsPanel;
    const int open = m_Session->OpenDriverCount();
    if (!panel.IsPinned()) {
        if (panel.IsOpen()) {
            panel.RollIn();
        } else {
            panel.SetOpenWidth(open >= 3 ? LapsPanelWidth3 : open == 2 ? LapsPanelWidth2 : LapsPanelWidth1);
            panel.RollOut();
            if (LapListWidget* list = LapList(slot))
                list->setFocus();
        }
    }
    if (open > 0)
        ShowLapListColumns(open);
}
