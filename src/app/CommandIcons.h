// The pictures of the main window's commands.
#pragma once

#include <QColor>
#include <QIcon>
#include <QString>

// The picture a command shows ("" for a name the table does not hold). Commands that do the same thing in two places
// (the ribbon's lap navigation and the status bar's) show the same picture.
QString CommandPictureName(const QString& command);
// The image of the small image list a command shows (the driver-slot buttons), 0 for a command that has none.
int CommandSmallImage(const QString& command);
// The command's picture, with its own accent colour where the command has one (a driver slot, a language, a scheme);
// an empty icon for a name the table does not hold.
QIcon CommandIcon(const QString& command);
// A channel command's picture in its channel's curve colour.
QIcon CommandIcon(const QString& command, const QColor& channelColour);
// The picture of the ribbon's screen layout box, whose group has no command to take one from.
QIcon LayoutGroupIcon();
