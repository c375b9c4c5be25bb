// A data grid's table view: its records and columns, row focus and top row, sorting by the headers, quick column customisation.
#pragma once

#include "platform/grid/GridModel.h"
#include "platform/grid/GridSortProxy.h"

#include <QTableView>

class QMenu;

// The view's component name is its object name. Rows are selected whole; the focused row is the
// current index's row. Clicking a header sorts by that column alone (again: the other way round);
// with Shift the column is added to the sort. The header's context menu shows and hides columns
// and, while column filtering is on, filters a column by its values.
class GridView : public QTableView
{
    Q_OBJECT
public:
    explicit GridView(QWidget* parent = nullptr);

    GridModel& Model() { return m_Model; }
    const GridModel& Model() const { return m_Model; }
    GridSortProxy& Proxy() { return m_Proxy; }
    const GridSortProxy& Proxy() const { return m_Proxy; }

    // A user value; "&Toggle grouping" leaves a view with a non-zero tag alone.
    int Tag() const { return m_Tag; }
    void SetTag(int tag) { m_Tag = tag; }

    bool ColumnFiltering() const { return m_ColumnFiltering; }
    void SetColumnFiltering(bool on);
    bool CellAutoHeight() const { return m_CellAutoHeight; }
    void SetCellAutoHeight(bool on);
    // At most this many columns are listed at once in the header's customisation menu.
    int CustomizeDropDownRows() const { return m_CustomizeDropDownRows; }
    void SetCustomizeDropDownRows(int rows) { m_CustomizeDropDownRows = rows; }

    // Column set-up: adds a column and shows it with its width and visibility.
    int AddColumn(const GridColumn& column);
    void ClearColumns();
    // Applies the columns' widths and visibility to the header, and their sort and grouping to the rows.
    void ApplyColumns();
    // Columns in their on-screen order.
    std::vector<int> VisualColumnOrder() const;
    void SetVisualColumnOrder(const std::vector<int>& order);

    // Rows in view order (after sorting and filtering).
    int RowCount() const;
    int RecordOfRow(int row) const; // -1 for no row
    int RowOfRecord(int record) const; // -1 when the record is not shown
    int FocusedRow() const; // -1 when no row is focused
    int FocusedRecord() const;
    void FocusRow(int row);
    int TopRowIndex() const; // the first visible row, -1 without rows
    void SetTopRowIndex(int row);
    // Fits every column's width to its contents.
    void BestFit();
    // Sorts by one column: alone, or added behind the sorted ones.
    void SortByColumn(int column, GridSortOrder order, bool add);

    // Groups the rows by one column (rows of equal values together, ahead of the sort); -1 ungroups.
    void GroupByColumn(int column);
    int GroupingColumn() const; // the first grouping column, -1 none

protected:
    void showEvent(QShowEvent* event) override;

private:
    void HeaderClicked(int section);
    void HeaderMenu(const QPoint& pos);
    void FillFilterMenu(QMenu& menu, int column);

    GridModel m_Model;
    GridSortProxy m_Proxy;
    int m_Tag = 0;
    bool m_ColumnFiltering = false;
    bool m_CellAutoHeight = false;
    int m_CustomizeDropDownRows = 10;
};
