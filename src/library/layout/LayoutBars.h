// The bars' state a layout keeps beside it (name + "SBar.lay"): the quick access toolbar, the application button,
// whether the tabs show their groups, and the tab shown.
#pragma once

#include "platform/IniFile.h"

#include <QString>

struct LayoutBarState
{
    bool QuickAccessBelow = false; // the quick access toolbar sits below the tabs
    bool QuickAccessVisible = true;
    bool ApplicationButton = true; // the application button is shown
    bool ShowTabs = true; // the tabs show their groups
    QString CurrentTab; // empty: the tab stays
    bool operator==(const LayoutBarState&) const = default;
};

namespace LayoutBars {

// Section "Bars" of a bar-state file; missing keys read as the defaults above.
LayoutBarState Read(const IniFile& ini);
// The file holds a bars' state (a layout named like another's bar-state file holds none of its own).
bool Holds(const IniFile& ini);
void Write(IniFile& ini, const LayoutBarState& bars);

} // namespace LayoutBars
