// The layouts the picker lists (files with both pictures, at most 50), its pages of six and the deletion of a layout.
#pragma once

#include <QString>
#include <QStringList>

constexpr int LayoutListMax = 50; // layouts listed at most
constexpr int LayoutsPerPage = 6; // thumbnails on a page of the picker

// The ".lay" files of `folder` (any letter case of the extension) whose name with "_tn.bmp" and with ".bmp" instead
// of the extension both exist, in the folder listing's order (names sorted without regard to letter case), at most
// `LayoutListMax`. File names without folder. Bar-state files have no pictures and are never listed. A file that is
// no layout (LayoutFile::Problem) is listed too, pictures or not, so that the picker can say what is wrong with it
// and the user can delete it; bar-state files ("SBar.lay") are never taken for such a file.
QStringList ListLayoutFiles(const QString& folder);

// Where the layout number n (1-based) of a list stands: its page (0-based) and its panel on that page (1..6).
struct LayoutPanelPosition
{
    int page = 0;
    int panel = 1;
    bool operator==(const LayoutPanelPosition&) const = default;
};
LayoutPanelPosition LayoutPositionOf(int n);
// The last page of `count` layouts (0 for none); the scroll bar is shown only when there is more than one page.
int LayoutLastPage(int count);
// How many thumbnails page `page` shows of `count` layouts (0..6).
int LayoutsOnPage(int page, int count);

// Deletes the layout `name` from `folder`: its ".lay" file, its two pictures and its bar-state file ("SBar.lay"),
// each when it exists; a bar-state file name that is itself a listed layout (name + "SBar") stays. False with `error`
// when a file that exists could not be deleted. Refuses unsafe names.
bool DeleteLayoutFiles(const QString& folder, const QString& name, QString* error = nullptr);
