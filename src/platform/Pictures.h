// The program's own pictures: small SVG drawings built into the program, drawn sharp at every size and screen scale.
#pragma once

#include <QColor>
#include <QIcon>
#include <QString>
#include <QStringList>

// The picture `name` (a file of src/platform/pictures without ".svg"), drawn at whatever size and device pixel ratio
// it is asked for; an empty icon for a name that is not built in.
QIcon Picture(const QString& name);
// The same picture with its accent colour (a channel's curve colour, a driver slot's colour) replaced by `accent`.
QIcon Picture(const QString& name, const QColor& accent);
// Every picture built in, sorted.
QStringList PictureNames();
// What a picture made here shows: its name, with "#rrggbb" of its accent when it has one; empty for any other icon.
// Two icons with the same id show the same drawing.
QString PictureId(const QIcon& icon);
// The program's own icon (the launcher's picture), which the main window carries.
QIcon ProgramPicture();
