// The lap-time table windows wired into the main window: commands, window records, activation, session and lap choices.
#include "app/MainFormTables.h"

#include "app/ChildWindowFrame.h"
#include "app/DriverSlots.h"
#include "app/MainForm.h"
#include "app/MainFormSlotsHost.h"
#include "model/text/Tr.h"
#include "platform/CommandBar.h"
#include "platform/CommandNames.h"
#include "platform/SmallImages.h"
#include "session/Session.h"
#include "session/SessionNotifier.h"
#include "views/ViewManager.h"
#include "views/tables/TableCell.h"
#include "views/tables/TableForm.h"

#include <QIcon>
#include <QMdiArea>
#include <QMdiSubWindow>

#include <algorithm>

namespace {

struct TableCommand
{
    int channel;
    QLatin1StringView button;
    const char* title;
    int icon; // the window's image number
};

// The table windows by channel, with the commands that open them and their captions.
constexpr TableCommand kTableCommands[] = {
    {TableSplitTimes, Cmd::TimingToolBtn, TrNoop("Split Times"), 34},
    {TableLapData, Cmd::LapTableToolBtn, TrNoop("Lap Data"), 15},
    {TableSplitData, Cmd::SplitTableToolBtn, TrNoop("Split Data"), 14},
};

const TableCommand* CommandOf(int channel)
{
    for (const TableCommand& c : kTableCommands)
        if (c.channel == channel)
            return &c;
    return nullptr;
}

} // namespace

TableWindows::TableWindows(TMainForm& form) : m_Form(form)
{
    CommandBar& ribbon = *m_Form.Ribbon();
    for (const TableCommand& c : kTableCommands) {
        const int channel = c.channel;
        const QString button = c.button;
        ribbon.SetHandler(button, [this, channel, button] { TableButton(channel, m_Form.Ribbon()->Down(button)); });
    }
    // The view manager subscribed first: after slot 1 closes, its clear message has reached the tables
    // before they are rebuilt here for the slots still open.
    SessionNotifier& notifier = m_Form.Notifier();
    QObject::connect(&notifier, &SessionNotifier::SlotOpened, &m_Subscriptions, [this] { UpdateLaptimeTables(); });
    QObject::connect(&notifier, &SessionNotifier::SlotClosed, &m_Subscriptions, [this] { UpdateLaptimeTables(); });
    QObject::connect(m_Form.ChildArea(), &QMdiArea::subWindowActivated, &m_Subscriptions,
                     [this](QMdiSubWindow* sub) { SubWindowActivated(sub); });
}

TableWindows::~TableWindows() = default;

TTableForm* TableWindows::Table(int channel) const
{
    if (!CommandOf(channel))
        return nullptr;
    return qobject_cast<TTableForm*>(m_Form.Views().TableForms[size_t(channel)].Form);
}

void TableWindows::TableButton(int channel, bool down)
{
    if (!CommandOf(channel))
        return;
    if (!down) {
        CloseChildFrame(Table(channel));
        return;
    }
    TTableForm* table = Table(channel);
    if (!table)
        table = CreateTableForm(channel);
    Fill(*table);
}

TTableForm* TableWindows::CreateTableForm(int channel)
{
    const TableCommand& command = *CommandOf(channel);
    TTableWindowRec& rec = m_Form.Views().TableForms[size_t(channel)];
    PlaceUnplacedRecord(*m_Form.ChildArea(), rec);
    const QString title = TrFrom(command.title);
    auto* table = new TTableForm(channel, title, *this, m_Form.Channels());
    // The scheme before the first build, also while the main window is not shown yet.
    table->SetStyleColor();
    QMdiSubWindow* sub =
        OpenChildFrame(m_Form, table, title, SmallImage(command.icon), RecordPlaceInView(m_Form, rec), rec.Form);
    if (m_Active != table) // the area did not report it (the main window is not the active window)
        SubWindowActivated(sub);
    if (rec.WindowState == WindowStateMaximised)
        sub->showMaximized();
    return table;
}

void TableWindows::Fill(TTableForm& table)
{
    const Session& session = m_Form.Data();
    for (int slot = 1; slot <= TTableForm::kSlots; ++slot) {
        // A slot being closed still counts as open until its lap file is gone: the lap file decides.
        const TLapFile* lapFile = session.SlotOpen(slot) ? session.DriverLapFile(slot) : nullptr;
        table.SetSlotInput(slot, TableSlotInput{lapFile});
    }
    for (int slot = 1; slot <= TTableForm::kSlots; ++slot)
        table.UpdateLaptimeTable(slot);
}

void TableWindows::UpdateLaptimeTables()
{
    for (const TableCommand& c : kTableCommands)
        if (TTableForm* table = Table(c.channel))
            Fill(*table);
}

void TableWindows::ScrollTablesToLap(int slot, int lap)
{
    if (slot < 1 || slot > TTableForm::kSlots)
        return;
    for (const TableCommand& c : kTableCommands)
        if (TTableForm* table = Table(c.channel))
            table->TimesGrid(slot).ScrollToLap(lap);
}

void TableWindows::SubWindowActivated(QMdiSubWindow* sub)
{
    TTableForm* table = sub ? qobject_cast<TTableForm*>(sub->widget()) : nullptr;
    if (table == m_Active)
        return;
    if (m_Active)
        m_Active->FormDeactivate();
    m_Active = table;
    if (table)
        table->FormActivate();
}

QString TableWindows::ColorScheme() const
{
    return m_Form.Ribbon()->SchemeName();
}

void TableWindows::TableActivated(int channel)
{
    ViewManager& views = m_Form.Views();
    views.ActiveChartChannel = 0;
    views.ActiveTableChannel = channel;
    views.TableOrChartActivated();
}

void TableWindows::SetLapHidingEnabled(bool enabled)
{
    CommandBar& ribbon = *m_Form.Ribbon();
    for (QLatin1StringView name : {Cmd::HideLapToolBtn, Cmd::HideSlowToolBtn, Cmd::ShowAllToolBtn})
        ribbon.SetEnabled(name, enabled);
}

void TableWindows::UpdateDriverCommands()
{
    const ViewManager& views = m_Form.Views();
    m_Form.Slots().SetActiveWindows(views.ActiveGraphChannel, views.ActiveChartChannel);
}

void TableWindows::TableClosed(int channel, const TableWindowPlacement& placement)
{
    const TableCommand* command = CommandOf(channel);
    if (!command)
        return;
    ViewManager& views = m_Form.Views();
    TTableWindowRec& rec = views.TableForms[size_t(channel)];
    if (!placement.maximised) {
        rec.Left = placement.left;
        rec.Top = placement.top;
        rec.Width = uint16_t(std::clamp(placement.width, 0, 65535));
        rec.Height = uint16_t(std::clamp(placement.height, 0, 65535));
    }
    rec.WindowState = placement.maximised ? WindowStateMaximised : WindowStateNormal;
    m_Form.Ribbon()->SetDown(command->button, false);
    // The closing window takes the lap-hiding commands with it when it was the active one.
    if (m_Active && m_Active.data() == rec.Form) {
        SetLapHidingEnabled(false);
        m_Active = nullptr;
    }
    if (views.ActiveTableChannel == channel)
        views.ActiveTableChannel = 0;
    rec.Form = nullptr;
}

void TMainForm::BuildTables()
{
    m_Tables = std::make_unique<TableWindows>(*this);
}

// A lap chosen in a slot's lap list is brought into view in every open table.
void TMainForm::SlotsHost::ScrollTablesToLap(int slot, uint16_t lap)
{
    m_Form.Tables().ScrollTablesToLap(slot, lap);
}
