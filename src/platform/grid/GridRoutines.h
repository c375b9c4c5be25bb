// The common set-up of the program's data grids: view options, columns by field type, column names, re-sorting.
#pragma once

#include <QString>

class Grid;
class GridView;

// The standard options: whole rows selected, several at a time; no editing, appending or deleting
// by the user; Tab leaves the grid; incremental search; quick column customisation with at most
// 10 entries at once; column filtering and cell auto height as asked; sorting with the locale's
// string comparison. With `deleteColumns` every column is removed first, the last first.
void SetupGridView(Grid& grid, bool columnFiltering, bool cellAutoHeight, bool deleteColumns);
// Adds a column for a field of `fieldType` (FieldType*): 11 makes a date column; 1 strings,
// left-aligned; 0 right-aligned; 3 integers, right-aligned; 16 multi-line strings; any other type
// numbers right-aligned with two decimals ("0.00"). All cells vertically centred. Returns its index.
int SetupGridColumns(GridView& view, const QString& fieldName, const QString& caption, int fieldType, int width);
int SetupDateColumn(GridView& view, const QString& fieldName, const QString& caption, int width);
// A picture column (JPEG bytes), stretched over its cells when asked, never kept in proportion.
int SetupImageColumn(GridView& view, const QString& fieldName, const QString& caption, bool stretch, int width);
// A column's component name: the view's name, "_" and the field name with the Danish letters folded.
QString GridSettingName(const GridView& view, const QString& fieldName);
// Sorts the rows anew by the sorted columns, as after a refill.
void RefreshGridSortOrder(GridView& view);
