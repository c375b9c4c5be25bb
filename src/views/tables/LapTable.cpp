// Reading lap numbers out of a built table's first column.
#include "views/tables/LapTable.h"

#include "model/text/NumberText.h"

int LapNumberInRow(const LapTable& table, int row)
{
    if (row < 0 || row >= table.RowCount())
        return 0;
    return StrToIntDef(table.Cell(row, 0).text, 0);
}
