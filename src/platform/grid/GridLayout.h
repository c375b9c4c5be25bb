// A grid view's stored layout (column order, visibility, widths, sorting, grouping) and its form in an INI file.
#pragma once

#include "platform/grid/GridColumn.h"

#include <QString>

#include <vector>

class IniFile;

struct GridLayoutColumn
{
    QString name; // the column's component name
    QString caption;
    QString fieldName;
    bool visible = true;
    int width = DefaultGridColumnWidth; // pixels
    GridSortOrder sortOrder = GridSortOrder::None;
    int sortIndex = -1;
    int groupIndex = -1;
};

// The columns in their on-screen order.
struct GridLayout
{
    std::vector<GridLayoutColumn> columns;
};

// File form: section [<view name>] lists the columns in screen order as "Column1" to "ColumnN";
// section [<view name>.<column name>] holds "Caption", "FieldName", "Visible", "Width",
// "SortOrder" (0 none, 1 ascending, 2 descending), "SortIndex" and "GroupIndex".
void WriteGridLayout(IniFile& ini, const QString& viewName, const GridLayout& layout);
// Reads what the file holds of the view. Everything is bounded: at most kMaxGridLayoutColumns
// columns, names, captions and field names cut to kMaxGridLayoutText characters, the first of
// a repeated or empty name only, widths within 0..kMaxGridColumnWidth (others give the
// default), unknown sort orders none, indexes within -1..kMaxGridLayoutColumns. A layout read
// so and saved again stays far below the size a layout file may have (a few hundred KB at
// most), however large the file it came from: every column name is written three times, so an
// unbounded one would grow the file at each save until it is refused.
GridLayout ReadGridLayout(const IniFile& ini, const QString& viewName);

constexpr int kMaxGridLayoutColumns = 256;
constexpr int kMaxGridLayoutText = 255; // characters of a column name, caption or field name
constexpr int kMaxGridColumnWidth = 10000; // pixels
