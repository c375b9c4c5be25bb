// The table of the main window's commands: component names, tabs, groups, captions and start states.
#pragma once

#include "platform/CommandBar.h"

#include <vector>

// Every ribbon, application-menu, status-bar and pop-up command of the main window, in the
// order they are placed. Commands with an empty tab live off the tabs (pop-up menus and the
// status bar): the bar holds them so that their state can be set by name.
const std::vector<CommandSpec>& CommandCatalog();

// Adds every catalogue command to `bar` (the main window does this once).
void PopulateCommandBar(CommandBar& bar);

// Exclusive groups of the catalogue.
inline const QString LaptimerModelGroup = QStringLiteral("LaptimerModel");
inline const QString ColourSchemeGroup = QStringLiteral("ColorScheme");
inline const QString QuickAccessGroup = QStringLiteral("QuickAccessPosition");
inline const QString LanguageGroup = QStringLiteral("Language");
inline const QString ZoomModeGroup = QStringLiteral("ZoomMode");
inline const QString XAxisScaleGroup = QStringLiteral("XAxisScale");
inline const QString YAxisScaleGroup = QStringLiteral("YAxisScale");
inline const QString DriverNameGroup = QStringLiteral("DriverName");
