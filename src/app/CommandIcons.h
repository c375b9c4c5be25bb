// The icons of the main window's commands: freedesktop theme icons by name, with drawn stand-ins.
#pragma once

#include <QIcon>
#include <QString>

// Uses the installed Tango theme when the desktop's own theme has no icons of these names.
void ChooseCommandIconTheme();
// The theme icon named for a command; a command the table names no icon for, or whose icon the theme lacks,
// gets a small tile with its caption's first letter.
QIcon CommandIcon(const QString& command, const QString& caption);
