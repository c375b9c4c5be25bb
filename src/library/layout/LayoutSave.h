// Saving a layout's files: the chosen scratch screenshot made the layout's pictures, and the layout file written.
#pragma once

#include "library/layout/LayoutFile.h"

#include <QString>

namespace LayoutSave {

// The scratch screenshots every save takes in the Layouts folder (without extension): the main window's
// ("Screenshot") and the whole screen's ("Screenshot_scn"); each has its thumbnail (+ "_tn").
QString ScratchName(bool screen);

// The layout's pictures replaced by a scratch pair: name + ".bmp" and + "_tn.bmp" deleted, then the scratch picture
// and thumbnail of the main window (or of the screen) moved to those names. False with `error` when the scratch pair
// is missing or a file could not be deleted or moved.
bool StorePictures(const QString& folder, const QString& name, bool screen, QString* error = nullptr);

// Writes the layout file of `name`: section "Layout" from `info` when given (without it, a "Name" and "Version" the
// file lacks are added, so that the layout can be loaded), then section "SETUP". Keys of other names in an existing
// layout stay; any other file of that name that the layout loader refuses for what it holds is replaced whole
// (LayoutFile::OpenToSave). One atomic write; false with `error` when the name is unsafe, the path is a folder or a
// file that cannot be read, or the file could not be written.
bool WriteLayout(const QString& folder, const QString& name, const LayoutInfo* info, const ScreenLayout& setup,
                 QString* error = nullptr);

} // namespace LayoutSave
