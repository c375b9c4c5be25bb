// The statistics chart windows wired into the main window: commands, window records, activation, session and lap choices.
#include "app/MainFormCharts.h"

#include "app/ChildWindowFrame.h"
#include "app/MainForm.h"
#include "app/MainFormSlotsHost.h"
#include "model/text/Tr.h"
#include "platform/CommandBar.h"
#include "platform/CommandNames.h"
#include "platform/SmallImages.h"
#include "platform/statchart/StatChart.h"
#include "session/Session.h"
#include "session/SessionNotifier.h"
#include "views/ViewManager.h"
#include "views/charts/AdvChartForm.h"

#include <QAction>
#include <QIcon>
#include <QMdiArea>
#include <QMdiSubWindow>

#include <algorithm>

namespace {

// One row per statistics chart window, tying its chart channel to the ribbon command that opens it
// and to its caption; kChartCommands holds the three rows.
struct ChartCommand
{
    // Index into the view manager's ChartForms records; only the channels listed in kChartCommands
    // are ever used as an index here.
    int channel;
    // The ribbon command's name: its handler is set from it, and its down state is released
    // through it when the window closes.
    QLatin1StringView button;
    // The caption before translation; TrFrom turns it into the window title when the window is
    // made.
    const char* title;
};

// The chart windows by channel, with the commands that open them and their captions.
constexpr ChartCommand kChartCommands[] = {
    {ChartTiming, Cmd::SplitTimeChartToolBtn, TrNoop("Timing Chart")},
    {ChartMinMax, Cmd::MinMaxChartToolBtn, TrNoop("Min/Max Chart")},
    {ChartDistribution, Cmd::DistiChartToolBtn, TrNoop("Distribution Chart")},
};

// Searches the three rows; null for any other channel, which is how Chart, ChartButton,
// CreateChartForm's callers and ChartClosed refuse unknown channels before indexing ChartForms.
const ChartCommand* CommandOf(int channel)
{
    for (const ChartCommand& c : kChartCommands)
        if (c.channel == channel)
            return &c;
    return nullptr;
}

} // namespace

ChartWindows::ChartWindows(TMainForm& form) : m_Form(form)
{
    CommandBar& ribbon = *m_Form.Ribbon();
    for (const ChartCommand& c : kChartCommands) {
        const int channel = c.channel;
        const QString button = c.button;
        // The handler reads the command's down state at click time, so one handler opens the
        // window (down) and closes it (up); channel and button are captured by value because c is
        // a loop variable.
        ribbon.SetHandler(button, [this, channel, button] { ChartButton(channel, m_Form.Ribbon()->Down(button)); });
    }
    SessionNotifier& notifier = m_Form.Notifier();
    // Each connection uses m_Subscriptions as its context object, so the handlers stop when that
    // object goes.
    QObject::connect(&notifier, &SessionNotifier::SlotOpened, &m_Subscriptions, [this] { UpdateCharts(); });
    QObject::connect(&notifier, &SessionNotifier::SlotClosed, &m_Subscriptions, [this] { UpdateCharts(); });
    QObject::connect(&notifier, &SessionNotifier::SelectedDriverChanged, &m_Subscriptions, [this] { UpdateCharts(); });
    // The view manager subscribed first: the checked laps are drawn (and loaded) before the distribution is built.
    QObject::connect(&notifier, &SessionNotifier::LapsChecked, &m_Subscriptions, [this](int slot) {
        // Checked laps change the distribution chart only for the selected slot; checks in other
        // slots are ignored.
        if (slot == m_Form.Data().SelectedDriver())
            UpdateDistribution();
    });
    QObject::connect(&notifier, &SessionNotifier::AxisChanged, &m_Subscriptions, [this] { UpdateDistribution(); });
    // The child area's activations keep m_Active pointing at the active chart window, or null.
    QObject::connect(m_Form.ChildArea(), &QMdiArea::subWindowActivated, &m_Subscriptions,
                     [this](QMdiSubWindow* sub) { SubWindowActivated(sub); });
}

ChartWindows::~ChartWindows() = default;

TAdvChartForm* ChartWindows::Chart(int channel) const
{
    if (!CommandOf(channel))
        return nullptr;
    // Reached only for a listed channel, so the cast to size_t indexes a known record;
    // qobject_cast gives null when the record holds no form.
    return qobject_cast<TAdvChartForm*>(m_Form.Views().ChartForms[size_t(channel)].Form);
}

void ChartWindows::ChartButton(int channel, bool down)
{
    if (!CommandOf(channel))
        return;
    if (!down) {
        // Closing the frame leads to ChartClosed, which stores the window's place and options.
        CloseChildFrame(Chart(channel));
        return;
    }
    TAdvChartForm* chart = Chart(channel);
    if (!chart)
        chart = CreateChartForm(channel);
    // Whether just made or already open, the chart is rebuilt from the current session.
    chart->UpdateChart();
}

TAdvChartForm* ChartWindows::CreateChartForm(int channel)
{
    const ChartCommand& command = *CommandOf(channel);
    TChartWindowRec& rec = m_Form.Views().ChartForms[size_t(channel)];
    PlaceUnplacedRecord(*m_Form.ChildArea(), rec);
    const QString title = TrFrom(command.title);
    auto* chart = new TAdvChartForm(channel, title, ChartOptionsOf(rec), m_Form.Data(), *this);
    // The three chart windows share one image.
    QMdiSubWindow* sub =
        OpenChildFrame(m_Form, chart, title, SmallImage(SmallImageChart), RecordPlaceInView(m_Form, rec), rec.Form);
    if (m_Active != chart) // the area did not report it (the main window is not the active window)
        SubWindowActivated(sub);
    // The stored maximised state is applied only after the frame is open in its recorded place.
    if (rec.WindowState == WindowStateMaximised)
        sub->showMaximized();
    return chart;
}

void ChartWindows::UpdateCharts()
{
    for (const ChartCommand& c : kChartCommands)
        if (TAdvChartForm* chart = Chart(c.channel))
            chart->UpdateChart();
}

void ChartWindows::UpdateDistribution()
{
    if (TAdvChartForm* chart = Chart(ChartDistribution))
        chart->UpdateChart();
}

void ChartWindows::DistributionChartLap(int slot, int lap)
{
    TAdvChartForm* chart = Chart(ChartDistribution);
    // Nothing happens unless the distribution chart is open and the slot is the selected one.
    if (!chart || slot != m_Form.Data().SelectedDriver())
        return;
    // The chart views the slot's one checked lap itself when the slot views another.
    if (lap <= 0)
        chart->ClearChart();
    else
        chart->UpdateChart();
}

void ChartWindows::SubWindowActivated(QMdiSubWindow* sub)
{
    // A sub-window holding anything but a chart, or no sub-window, leaves m_Active null.
    TAdvChartForm* chart = sub ? qobject_cast<TAdvChartForm*>(sub->widget()) : nullptr;
    // Activating the chart that is already active does not call FormActivate again.
    if (chart == m_Active)
        return;
    m_Active = chart;
    if (chart)
        chart->FormActivate();
}

QString ChartWindows::ColorScheme() const
{
    return m_Form.Ribbon()->SchemeName();
}

bool ChartWindows::CommandVisible(const QString& name) const
{
    const CommandBar& ribbon = *m_Form.Ribbon();
    // A name the ribbon lacks counts as not visible, without asking IsVisible.
    return ribbon.HasCommand(name) && ribbon.IsVisible(name);
}

void ChartWindows::ChartActivated(int channel)
{
    ViewManager& views = m_Form.Views();
    // A table and a chart are not active together: the table channel is zeroed before the view
    // manager is told.
    views.ActiveTableChannel = 0;
    views.ActiveChartChannel = channel;
    views.TableOrChartActivated();
}

void ChartWindows::ChartClosed(int channel, const ChartWindowPlacement& placement, const StatChartOptions& options)
{
    const ChartCommand* command = CommandOf(channel);
    if (!command)
        return;
    ViewManager& views = m_Form.Views();
    TChartWindowRec& rec = views.ChartForms[size_t(channel)];
    // Place and size are taken only from a normal window, so after a maximised close the record
    // keeps the last normal place for the next open; the state is stored either way.
    if (!placement.maximised) {
        rec.Left = placement.left;
        rec.Top = placement.top;
        // Clamped into the record's 16-bit fields: a width of 70000 is stored as 65535, a height
        // of -5 as 0.
        rec.Width = uint16_t(std::clamp(placement.width, 0, 65535));
        rec.Height = uint16_t(std::clamp(placement.height, 0, 65535));
    }
    rec.WindowState = placement.maximised ? WindowStateMaximised : WindowStateNormal;
    StoreChartOptions(rec, options);
    m_Form.Ribbon()->SetDown(command->button, false);
    // Compared with rec.Form before that record is emptied on the last line, so the order of these
    // steps matters.
    if (m_Active && m_Active.data() == rec.Form)
        m_Active = nullptr;
    // Only when this chart was the active view: the slots are told the graph channel stays active
    // and no chart is.
    if (views.ActiveChartChannel == channel) {
        views.ActiveChartChannel = 0;
        m_Form.Slots().SetActiveWindows(views.ActiveGraphChannel, 0);
    }
    rec.Form = nullptr;
}

void TMainForm::BuildCharts()
{
    m_Charts = std::make_unique<ChartWindows>(*this);
    // The picture number is passed on as the chart channel.
    StatisticsChartPicture = [this](int number, QSize size, bool printColours) {
        return m_Charts->ChartPicture(number, size, printColours);
    };
}

QImage ChartWindows::ChartPicture(int channel, QSize size, bool printColours) const
{
    TAdvChartForm* chart = Chart(channel);
    if (!chart)
        return QImage();
    // An empty size asks for the chart as the window shows it.
    if (size.isEmpty())
        size = chart->Chart().size();
    // Still empty when the chart itself has no size yet, for example 0×0; no picture is made then.
    if (size.isEmpty())
        return QImage();
    // Print colours replace the ribbon's current scheme name.
    return chart->ChartPicture(size, printColours ? QStringLiteral("Silver") : ColorScheme());
}

// A lap chosen in the selected slot's lap list: the distribution chart follows it.
void TMainForm::SlotsHost::DistributionChartLap(int slot, uint16_t lap)
{
    // The lap widens from uint16_t to int; lap 0 clears the distribution chart, any other lap
    // rebuilds it.
    m_Form.Charts().DistributionChartLap(slot, lap);
}
