// A written workbook's sheet XML rewritten: rows put in front of a row it already holds, and number texts shortened.
#pragma once

#include "platform/spreadsheet/SheetCellText.h"

#include <QString>

#include <functional>
#include <string>
#include <vector>

// Appends the cells of `row` (counted from 0) to `out`; false when the row has none (it is then left out).
using SheetRowCells = std::function<bool(int row, std::string& out)>;

// Rewrites the entry `sheetEntry` of the workbook `workbookFile`: the number cells `numbers` get their shortest
// text (see ShortenSheetNumbers), and, when `cells` is set, rows `firstRow` to `beforeRow` - 1 are put in front of
// row `beforeRow`, which the sheet must hold; each row gets that row's attributes. The sheet is compressed anew in
// pieces on several threads; the other entries are copied as they are. False, with `error` saying why, when the
// workbook cannot be read or written (the file is then left as it was).
bool SpliceSheetRows(const QString& workbookFile, const QString& sheetEntry, const std::vector<SheetNumberCell>& numbers,
                     int firstRow, int beforeRow, const SheetRowCells& cells, QString* error);
