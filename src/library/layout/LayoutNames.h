// The file names of a screen layout and its side files in the Layouts folder, and the numbering of screenshot names.
#pragma once

#include <QString>

namespace LayoutNames {

QString Extension(); // ".lay"
QString DefaultName(); // "default"

// A layout name typed by the user or taken from a file: refused when empty or when it could lead out of the folder
// ("/", "\", "..") or holds control characters.
bool IsSafe(const QString& name);

// `folder` (with or without its closing "/") + `name` + `suffix`.
QString InFolder(const QString& folder, const QString& name, const QString& suffix);
QString LayoutFile(const QString& folder, const QString& name); // name + ".lay"
QString BarFile(const QString& folder, const QString& name); // name + "SBar.lay"
QString Picture(const QString& folder, const QString& name); // name + ".bmp"
QString Thumbnail(const QString& folder, const QString& name); // name + "_tn.bmp"

// The layout's name from its file name: the file name without its folder and extension.
QString NameOfFile(const QString& fileName);

} // namespace LayoutNames

// True when `fileNameWithoutExtension` + ".jpg" or + ".bmp" exists.
bool LayoutPictureExists(const QString& fileNameWithoutExtension);

// The full file name of `name` in `folder`, which is made with its missing parents. A name holding "%D" (any letter
// case) is numbered: every "%D" becomes a two-digit number, the first of 1, 2, 3, ... whose name has no picture yet.
// The name is never used as a format: other "%" sequences stay as they are.
QString MakeLayoutFileName(const QString& folder, const QString& name);
