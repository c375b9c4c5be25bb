// A data grid's popup menu (print preview, print, adjust columns, toggle grouping, copy) and what its entries do.
#pragma once

#include <QString>

class Grid;
class GridView;
class QMenu;

// Builds the grid's popup menu: "P&rint preview", "&Print", "-", "&Adjust columns", "&Toggle
// grouping", "-", "&Copy data to clipboard". The grid owns it and keeps the header text and the
// printer name for printing. The caller may add entries.
QMenu* CreateGridPopupMenu(Grid& grid, const QString& headerText, const QString& printerName);

// "&Adjust columns": every column as wide as its contents.
void AdjustGridColumns(GridView& view);
// "&Toggle grouping": shows or hides the group-by box, unless the view's tag is not 0.
void ToggleGridGrouping(Grid& grid);
// "&Copy data to clipboard": every row, the visible columns in screen order, tab-separated.
QString GridClipboardText(const GridView& view);
void CopyGridToClipboard(const GridView& view);
// The title of printed grids: the caption of the window that owns the grid.
QString GridReportTitle(const Grid& grid);
