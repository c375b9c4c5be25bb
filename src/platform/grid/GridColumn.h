// One column of a data grid: its name, binding, caption, value kind, alignment, width and layout state.
#pragma once

#include <QString>
#include <Qt>

// Field types of the columns, by the numbers of the dataset field types.
constexpr int FieldTypeUnknown = 0;
constexpr int FieldTypeString = 1;
constexpr int FieldTypeInteger = 3;
constexpr int FieldTypeDateTime = 11;
constexpr int FieldTypeMemo = 16;

constexpr int DefaultGridColumnWidth = 80; // pixels: the width of a column nobody sized

enum class GridValueKind : uint8_t {
    Text, // string values
    Integer,
    Memo, // multi-line string values
    Number, // shown with the column's display format
    DateTime,
    Image, // picture bytes (JPEG)
};

enum class GridSortOrder : uint8_t { None = 0, Ascending = 1, Descending = 2 };

struct GridColumn
{
    QString name; // component name, see GridSettingName
    QString fieldName; // the field the column shows
    QString caption;
    GridValueKind kind = GridValueKind::Text;
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
    QString displayFormat; // "0.00": two decimals; empty: the value as it is
    bool stretchImage = false; // pictures fill the cell, not kept in proportion
    int width = DefaultGridColumnWidth; // pixels
    bool visible = true;
    GridSortOrder sortOrder = GridSortOrder::None;
    int sortIndex = -1; // position among the sorted columns, -1 unsorted
    int groupIndex = -1; // position among the grouping columns, -1 not grouped
};
