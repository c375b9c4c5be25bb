// The sheet XML of number cells: the shortest text of each number, for rows written by the program and for cells
// the spreadsheet library wrote with its own sixteen digits.
#pragma once

#include <string>
#include <vector>

// "A", "B", ... "Z", "AA", ... for a column counted from 0.
std::string SheetColumnName(int column);

// A number as a cell holds it: the shortest text that reads back to the same double ("9.86", "0.1",
// "0.30000000000000004"), with an exponent ("1E-05", "1.5E+20") where that is shorter.
void AppendSheetNumber(std::string& out, double value);

// The text the spreadsheet library writes for a number: printf's "%.16G", which is not always the shortest
// ("9.859999999999999" for 9.86) and does not always read back to the same double.
std::string LibrarySheetNumber(double value);

// True when the library's text for `value` differs from the shortest one, so that its cell needs rewriting.
bool SheetNumberNeedsShortening(double value);

// One number cell: `<c r="B7" s="2"><v>1.5</v></c>`; `row` and `column` counted from 0, the style attribute left out
// for style 0.
void AppendSheetNumberCell(std::string& out, const std::string& columnName, int row, int style, double value);

// A number cell the library wrote, by row and column counted from 0, with the value it was given.
struct SheetNumberCell
{
    int row = 0;
    int column = 0;
    double value = 0;
};

// Puts the shortest text of each cell of `numbers` into the sheet XML `sheet` in place of the library's. `numbers`
// comes in the sheet's order (row, then column) with one entry a cell. A cell whose text is not the library's text of
// its value (it was written over) is left as it is. False, with the sheet unchanged, when a cell is not in the sheet.
bool ShortenSheetNumbers(std::string& sheet, const std::vector<SheetNumberCell>& numbers);
