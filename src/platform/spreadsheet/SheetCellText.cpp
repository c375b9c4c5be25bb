// Sheet XML text of number cells: the shortest text of a number, and the library's texts replaced by it.
#include "platform/spreadsheet/SheetCellText.h"

#include <charconv>

namespace {

void UpperExponent(char* begin, char* end)
{
    for (char* p = begin; p != end; ++p)
        if (*p == 'e')
            *p = 'E';
}

} // namespace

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
    // Without a precision, to_chars gives the shortest text that reads back to the same double.
    char* end = std::to_chars(text, text + sizeof text, value).ptr;
    UpperExponent(text, end);
    out.append(text, end);
}

std::string LibrarySheetNumber(double value)
{
    char text[40];
    // The general format with a precision gives what printf's "%.16g" gives; "%.16G" only differs in the exponent's
    // letter.
    char* end = std::to_chars(text, text + sizeof text, value, std::chars_format::general, 16).ptr;
    UpperExponent(text, end);
    return std::string(text, end);
}

bool SheetNumberNeedsShortening(double value)
{
    std::string shortest;
    AppendSheetNumber(shortest, value);
    return shortest != LibrarySheetNumber(value);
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

bool ShortenSheetNumbers(std::string& sheet, const std::vector<SheetNumberCell>& numbers)
{
    if (numbers.empty())
        return true;
    std::string out;
    out.reserve(sheet.size());
    size_t copied = 0; // bytes of `sheet` taken over into `out`
    size_t from = 0; // where the next cell is looked for
    char number[16];
    for (const SheetNumberCell& cell : numbers) {
        const std::string ref = "<c r=\"" + SheetColumnName(cell.column)
            + std::string(number, std::to_chars(number, number + sizeof number, cell.row + 1).ptr) + "\"";
        const size_t at = sheet.find(ref, from);
        if (at == std::string::npos)
            return false;
        const size_t tagEnd = sheet.find('>', at);
        if (tagEnd == std::string::npos)
            return false;
        from = tagEnd;
        if (sheet[tagEnd - 1] == '/')
            continue; // an empty cell
        const size_t cellEnd = sheet.find("</c>", tagEnd);
        const size_t open = sheet.find("<v>", tagEnd);
        if (cellEnd == std::string::npos || open == std::string::npos || open > cellEnd)
            continue;
        const size_t textStart = open + 3;
        const size_t textEnd = sheet.find("</v>", textStart);
        if (textEnd == std::string::npos || textEnd > cellEnd)
            continue;
        if (sheet.compare(textStart, textEnd - textStart, LibrarySheetNumber(cell.value)) != 0)
            continue;
        out.append(sheet, copied, textStart - copied);
        AppendSheetNumber(out, cell.value);
        copied = textEnd;
    }
    out.append(sheet, copied, std::string::npos);
    sheet = std::move(out);
    return true;
}
