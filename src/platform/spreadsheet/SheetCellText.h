// The sheet XML of a row of number cells, written exactly as the spreadsheet library writes it cell by cell.
#pragma once

#include <string>

// "A", "B", ... "Z", "AA", ... for a column counted from 0.
std::string SheetColumnName(int column);

// A number as the library writes it into a cell: 16 significant digits, no trailing zeros, an exponent ("1E-05",
// "1.5E+20") only where printf's "%.16G" would use one.
void AppendSheetNumber(std::string& out, double value);

// One number cell: `<c r="B7" s="2"><v>1.5</v></c>`; `row` and `column` counted from 0, the style attribute left out
// for style 0.
void AppendSheetNumberCell(std::string& out, const std::string& columnName, int row, int style, double value);
