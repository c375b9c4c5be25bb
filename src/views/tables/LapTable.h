// The read interface of a built lap-time table: rows and columns of cells, row 0 the captions, column 0 the lap numbers.
#pragma once

#include "views/tables/TableCell.h"

#include <cstdint>
#include <functional>

// A built table as the grid shows it. Row 0 holds the column captions (a carriage return starts a
// second caption line) and column 0 the lap number of each lap row; in every other row column 0
// holds a text that is no number. Cells may be computed when they are asked for.
class LapTable
{
public:
    virtual ~LapTable() = default;
    virtual int RowCount() const = 0;
    virtual int ColumnCount() const = 0;
    // The cell at (row, column); an empty cell outside the table.
    virtual TableCell Cell(int row, int column) const = 0;
    // The text of that cell alone (what the column widths need), without its colours and font.
    virtual QString CellText(int row, int column) const { return Cell(row, column).text; }
    // Gives `visit` the text of each body row (row 1 on) of `column`. A table may leave out a row whose text
    // it knows to equal one already given: the column widths need each distinct text once.
    virtual void VisitColumnTexts(int column, const std::function<void(const QString&)>& visit) const
    {
        for (int r = 1; r < RowCount(); ++r)
            visit(CellText(r, column));
    }
    // The grid's selection now runs from row `top` to row `bottom`. Returns true when that changed a
    // cell (the split-times table's difference read-out in its last row).
    virtual bool SelectRows(int top, int bottom) = 0;
};

// The integer in column 0 of `row`: the lap of a lap row, 0 when the text is no number.
int LapNumberInRow(const LapTable& table, int row);
