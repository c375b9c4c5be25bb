// Help topics of the commands and controls, and the manual's page of each topic.
#include "app/HelpTopics.h"

#include "platform/CommandBar.h"
#include "platform/CommandNames.h"

#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QFileInfo>
#include <QMdiArea>
#include <QVariant>
#include <QWidget>

namespace {

struct GroupTopic
{
    const char* tab;
    const char* group;
    int topic;
};

const GroupTopic GroupTopics[] = {
    {"Home", "File", HelpTopic::Files},
    {"Home", "Report", HelpTopic::Reports},
    {"Home", "Export", HelpTopic::Reports},
    {"Home", "Navigation", HelpTopic::Laps},
    {"Home", "Select", HelpTopic::Laps},
    {"Home", "Table Management", HelpTopic::Laps},
    {"Home", "Graph", HelpTopic::Graphs},
    {"Home", "Table", HelpTopic::Tables},
    {"Home", "Chart", HelpTopic::Charts},
    {"Home", "Layout", HelpTopic::Layouts},
    {"Laptimer", "Laptimer", HelpTopic::Laptimer},
    {"Laptimer", "Model", HelpTopic::Laptimer},
    {"Laptimer", "Quorva", HelpTopic::Laptimer},
    {"Window", "Window", HelpTopic::Layouts},
    {"Window", "Setup", HelpTopic::Setups},
    {"Window", "Database", HelpTopic::Setups},
    {"Window", "Zoom", HelpTopic::Graphs},
    {"Window", "Axis", HelpTopic::Graphs},
    {"Window", "Smoothing", HelpTopic::Graphs},
    {"Window", "Track Setup", HelpTopic::TrackSelection},
    {"Appearance", "Color Scheme", HelpTopic::Appearance},
    {"Appearance", "Ribbon Options", HelpTopic::Appearance},
    {"Appearance", "Quick Access Toolbar", HelpTopic::Appearance},
    {"Appearance", "Language", HelpTopic::Appearance},
    {"Appearance", "Layout", HelpTopic::Layouts},
    {"Help", "Help", HelpTopic::Start},
    {"Help", "Links", HelpTopic::Start},
    {"Help", "Update", HelpTopic::Start},
};

// Commands that open a window with a topic of its own.
struct CommandTopic
{
    QLatin1StringView command;
    int topic;
};

const CommandTopic CommandTopics[] = {
    {Cmd::dxBarLargeButton8, HelpTopic::TrackManager},
    {Cmd::TrackToolBtn, HelpTopic::TrackMap},
    {Cmd::TrackSetupCaptionBtn, HelpTopic::TrackSelection},
    {Cmd::ChannelSetupToolBtn, HelpTopic::Graphs},
    {Cmd::TimeToolBtn, HelpTopic::Graphs},
};

int TagTopic(const QWidget& widget)
{
    const int tag = widget.property("Tag").toInt();
    return tag >= HelpTagMinimum ? tag : 0;
}

// Qt builds some controls from parts (a scroll area's viewport, the edit of a spin or combo box): a part stands for
// its control. The child-window area is the main window's own client area.
const QWidget* HelpControl(const QWidget* widget)
{
    const QWidget* parent = widget->parentWidget();
    if (auto* area = qobject_cast<const QAbstractScrollArea*>(parent); area && area->viewport() == widget)
        widget = parent;
    else if (qobject_cast<const QAbstractSpinBox*>(parent) || qobject_cast<const QComboBox*>(parent))
        widget = parent;
    if (qobject_cast<const QMdiArea*>(widget))
        widget = widget->window();
    return widget;
}

} // namespace

void ApplyCommandHelpContexts(CommandBar& bar)
{
    for (const GroupTopic& g : GroupTopics)
        for (const QString& name : bar.CommandsIn(QLatin1String(g.tab), QLatin1String(g.group)))
            bar.SetHelpContext(name, g.topic);
    for (const CommandTopic& c : CommandTopics)
        if (bar.HasCommand(c.command))
            bar.SetHelpContext(c.command, c.topic);
    // The entries of a command's menu share its topic.
    for (const QString& name : bar.CommandNames())
        if (const QString menu = bar.ParentMenu(name); !menu.isEmpty() && bar.HasCommand(menu))
            bar.SetHelpContext(name, bar.HelpContext(menu));
}

int HelpTopicAt(const CommandBar& bar, const QPoint& globalPos)
{
    const QWidget* under = QApplication::widgetAt(globalPos);
    if (!under)
        return 0;
    const QString command = bar.CommandAt(globalPos);
    if (!command.isEmpty())
        return bar.HelpContext(command);
    // Over a command bar (the main window's or a tool window's own): the topic of its command there, else its Tag.
    for (const QWidget* w = under; w; w = w->parentWidget()) {
        if (const auto* over = qobject_cast<const CommandBar*>(w)) {
            const QString own = over == &bar ? QString() : over->CommandAt(globalPos);
            return own.isEmpty() ? TagTopic(*over) : over->HelpContext(own);
        }
        if (w->isWindow())
            break;
    }
    const QWidget* control = HelpControl(under);
    const int context = control->property("HelpContext").toInt();
    return context != 0 ? context : TagTopic(*control);
}

QString HelpPageFile(const QString& helpFolder, int topic)
{
    const QString startPage = helpFolder + QStringLiteral("index.html");
    if (topic == HelpTopic::Start)
        return startPage;
    const QString page = helpFolder + QString::number(topic) + QStringLiteral(".html");
    return QFileInfo(page).isFile() ? page : startPage;
}
