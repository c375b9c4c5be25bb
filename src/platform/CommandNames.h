// The names of the main window's commands as typed constants, one per row of the command table.
#pragma once

#include <QLatin1StringView>
#include <QString>

#include <array>

// A command's component name; it converts to the QString the command bar takes.
namespace Cmd {
#define TRELVIK_COMMAND(name, tab, group, caption, hint, kind, exclusive, parent, down, enabled, visible)              \
    inline constexpr QLatin1StringView name{#name};
#include "platform/CommandTable.inc"
#undef TRELVIK_COMMAND

// The per-slot commands of the status bar, indexed by slot 1..3 (index 0 is empty).
inline constexpr std::array<QLatin1StringView, 4> DriverNameBarBtn{QLatin1StringView(), Driver1NameBarBtn,
                                                                   Driver2NameBarBtn, Driver3NameBarBtn};
inline constexpr std::array<QLatin1StringView, 4> CloseDriverBarBtn{QLatin1StringView(), CloseDriver1BarBtn,
                                                                    CloseDriver2BarBtn, CloseDriver3BarBtn};

// Names two commands had before they took the ones they have now. Language files key texts by command name, so a
// file written for an old name still gives its text.
struct FormerName
{
    QLatin1StringView former;
    QLatin1StringView current;
};
inline constexpr std::array<FormerName, 2> FormerNames{{{QLatin1StringView("LaptimerToolBtn"), LaptimerBarBtn},
                                                        {QLatin1StringView("ClearQuorvaToolBtn"), QuorvaBarBtn}}};
} // namespace Cmd
