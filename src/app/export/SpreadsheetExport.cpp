// Column widths of the spreadsheet exports, fitted to the texts their cells show.
#include "app/export/SpreadsheetExport.h"

#include <cmath>

void ColumnWidths::SeeNumber(int column, double value, int decimals)
{
    if (!std::isfinite(value))
        return;
    const QString shown = decimals >= 0 ? QString::number(value, 'f', decimals) : QString::number(value, 'g', 10);
    See(column, int(shown.size()));
}
