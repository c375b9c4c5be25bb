// The common set-up of the program's data grids.
#include "platform/grid/GridRoutines.h"

#include "model/text/StringRoutines.h"
#include "platform/grid/Grid.h"

namespace {

// Sets up the program's grid views with standard options and adds columns whose kind, alignment
// and format follow a field type. SetupGridColumns hands date-time fields to SetupDateColumn.
// Every column helper fills the column's name, field, caption and width through NamedColumn, and
// the name comes from GridSettingName, which joins the view's object name with the field name.
// RefreshGridSortOrder rebuilds the row order from the columns' settings.
GridColumn NamedColumn(const GridView& view, const QString& fieldName, const QString& caption, int width)
{
    GridColumn column;
    column.name = GridSettingName(view, fieldName);
    column.fieldName = fieldName;
    column.caption = caption;
    column.width = width;
    return column;
}

} // namespace

// With deleteColumns the columns go through GridView::ClearColumns, which also drops every column
// filter, before the options are set.
void SetupGridView(Grid& grid, bool columnFiltering, bool cellAutoHeight, bool deleteColumns)
{
    GridView& view = grid.View();
    if (deleteColumns)
        view.ClearColumns();
    view.setSelectionBehavior(QAbstractItemView::SelectRows);
    view.setSelectionMode(QAbstractItemView::ExtendedSelection);
    view.setEditTriggers(QAbstractItemView::NoEditTriggers);
    view.setTabKeyNavigation(false);
    // Switching filtering off here also clears any active filters.
    view.SetColumnFiltering(columnFiltering);
    view.SetCustomizeDropDownRows(10);
    view.SetCellAutoHeight(cellAutoHeight);
}

int SetupGridColumns(GridView& view, const QString& fieldName, const QString& caption, int fieldType, int width)
{
    // Date-time fields are handled first, so the switch below never sees them.
    if (fieldType == FieldTypeDateTime)
        return SetupDateColumn(view, fieldName, caption, width);
    GridColumn column = NamedColumn(view, fieldName, caption, width);
    switch (fieldType) {
    case FieldTypeString:
        column.kind = GridValueKind::Text;
        column.alignment = Qt::AlignLeft | Qt::AlignVCenter;
        break;
    case FieldTypeUnknown:
        column.kind = GridValueKind::Text;
        column.alignment = Qt::AlignRight | Qt::AlignVCenter;
        break;
    case FieldTypeInteger:
        column.kind = GridValueKind::Integer;
        column.alignment = Qt::AlignRight | Qt::AlignVCenter;
        break;
    case FieldTypeMemo:
        column.kind = GridValueKind::Memo;
        column.alignment = Qt::AlignLeft | Qt::AlignVCenter;
        break;
    // Any field type not listed above becomes a right-aligned number shown with the format "0.00".
    default:
        column.kind = GridValueKind::Number;
        column.alignment = Qt::AlignRight | Qt::AlignVCenter;
        column.displayFormat = QStringLiteral("0.00");
        break;
    }
    return view.AddColumn(column);
}

int SetupDateColumn(GridView& view, const QString& fieldName, const QString& caption, int width)
{
    GridColumn column = NamedColumn(view, fieldName, caption, width);
    column.kind = GridValueKind::DateTime;
    column.alignment = Qt::AlignLeft | Qt::AlignVCenter;
    return view.AddColumn(column);
}

int SetupImageColumn(GridView& view, const QString& fieldName, const QString& caption, bool stretch, int width)
{
    GridColumn column = NamedColumn(view, fieldName, caption, width);
    column.kind = GridValueKind::Image;
    column.stretchImage = stretch;
    column.alignment = Qt::AlignCenter;
    return view.AddColumn(column);
}

// The view's object name, "_" and the field name passed through FoldDanishLetters, so the same
// field gets a different name in each view.
QString GridSettingName(const GridView& view, const QString& fieldName)
{
    return view.objectName() + QLatin1Char('_') + FoldDanishLetters(fieldName);
}

// Resort reads the columns' current sort and group settings from the model.
void RefreshGridSortOrder(GridView& view)
{
    view.Proxy().Resort();
}
