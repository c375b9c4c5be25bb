// Sheet XML text of number cells, the same bytes the spreadsheet library writes, without printf's cost.
#include "platform/spreadsheet/SheetCellText.h"

#include <charconv>

std::string SheetColumnName(int column)
{
    std::string name;
    for (int c = column + 1; c > 0; c = (c - 1) / 26)
        name.insert(name.begin(), char('A' + (c - 1) % 26));
    return name;
}

void AppendSheetNumber(std::string& out, double value)
{
    char text[40];
    // The general format with a precision gives what printf's "%.16g" gives; the library's "%.16G" only differs in
    // the exponent's letter.
    const auto end = std::to_chars(text, text + sizeof text, value, std::chars_format::general, 16).ptr;
    for (char* p = text; p != end; ++p)
        if (*p == 'e')
            *p = 'E';
    out.append(text, end);
}

void AppendSheetNumberCell(std::string& out, const std::string& columnName, int row, int style, double value)
{
    char number[16];
    out += "<c r=\"";
    out += columnName;
    out.append(number, std::to_chars(number, number + sizeof number, row + 1).ptr);
    if (style > 0) {
        out += "\" s=\"";
        out.append(number, std::to_chars(number, number + sizeof number, style).ptr);
    }
    out += "\"><v>";
    AppendSheetNumber(out, value);
    out += "</v></c>";
}
