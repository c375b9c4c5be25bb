// The main window's command table, built from the one list of commands.
#include "app/CommandCatalog.h"

#include "model/text/Tr.h"
#include "platform/CommandNames.h"

namespace {

constexpr CommandKind B = CommandKind::Button;
constexpr CommandKind T = CommandKind::Toggle;
constexpr CommandKind M = CommandKind::SubMenu;

std::vector<CommandSpec> BuildCatalog()
{
    std::vector<CommandSpec> specs;
    const auto add = [&specs](const char* name, const char* tab, const char* group, const char* caption,
                              const char* hint, CommandKind kind, const char* exclusive, const char* parent, bool down,
                              bool enabled, bool visible) {
        CommandSpec s;
        s.name = QString::fromLatin1(name);
        s.tab = QString::fromLatin1(tab);
        s.group = QString::fromLatin1(group);
        s.caption = QString::fromLatin1(caption);
        s.hint = QString::fromLatin1(hint);
        s.kind = kind;
        s.exclusiveGroup = QString::fromLatin1(exclusive);
        s.parentMenu = QString::fromLatin1(parent);
        s.down = down;
        s.enabled = enabled;
        s.visible = visible;
        specs.push_back(std::move(s));
    };
#define TRELVIK_COMMAND(name, tab, group, caption, hint, kind, exclusive, parent, down, enabled, visible)              \
    add(#name, tab, group, caption, hint, kind, exclusive, parent, down, enabled, visible);
#include "platform/CommandTable.inc"
#undef TRELVIK_COMMAND
    return specs;
}

} // namespace

const std::vector<CommandSpec>& CommandCatalog()
{
    static const std::vector<CommandSpec> catalog = BuildCatalog();
    return catalog;
}

void PopulateCommandBar(CommandBar& bar)
{
    // Groups that hold only controls, which the windows add later: each stands right of the group named first.
    static const struct
    {
        const char* tab;
        const char* after;
        const char* group;
    } controlGroups[] = {{"Home", "Navigation", "Select"}};
    QString tab, group; // of the command added last
    // The hints in the language in force (the catalog keeps them in English).
    for (CommandSpec spec : CommandCatalog()) {
        if (!spec.hint.isEmpty())
            spec.hint = TrFrom(spec.hint.toLatin1().constData());
        if (spec.tab != tab || spec.group != group) {
            for (const auto& c : controlGroups)
                if (tab == QLatin1String(c.tab) && group == QLatin1String(c.after))
                    bar.AddGroup(tab, QString::fromLatin1(c.group));
            tab = spec.tab;
            group = spec.group;
        }
        bar.AddCommand(spec);
    }
    // The large buttons: the transfer commands and the commands that open the statistics charts.
    for (QLatin1StringView name : {Cmd::LaptimerBarBtn, Cmd::QuorvaBarBtn, Cmd::SplitTimeChartToolBtn,
                                   Cmd::MinMaxChartToolBtn, Cmd::DistiChartToolBtn})
        bar.SetLarge(name);
}
