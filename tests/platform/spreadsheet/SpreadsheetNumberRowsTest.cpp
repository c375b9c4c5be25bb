// Rows of numbers written in one block: the cell text the library would write, and the same sheet as cell by cell.
#include "platform/spreadsheet/SheetCellText.h"
#include "platform/spreadsheet/SpreadsheetWriter.h"
#include "support/XlsxReadBack.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdio>
#include <limits>
#include <random>
#include <vector>

namespace {

std::string Printf16G(double value)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.16G", value);
    return text;
}

std::string SheetNumber(double value)
{
    std::string out;
    AppendSheetNumber(out, value);
    return out;
}

TEST(SheetCellText, NumbersAreWrittenAsPrintfsSixteenDigitsWriteThem)
{
    const double cases[] = {0,
                            -0.0,
                            1,
                            -1,
                            7,
                            11900,
                            0.1,
                            90.1,
                            90.09999999999999,
                            0.002,
                            1.096,
                            10.818182,
                            1.9444444,
                            21.5,
                            1e-4,
                            1e-5,
                            -3e-7,
                            123456789012345.6,
                            1e15,
                            1e16,
                            1.5e20,
                            -2.5e-300,
                            4.9e-324,
                            1.7976931348623157e308,
                            9007199254740993.0,
                            0.30000000000000004,
                            65535,
                            2147483647,
                            1.0 / 3};
    for (double v : cases)
        EXPECT_EQ(SheetNumber(v), Printf16G(v)) << v;
    // Random bit patterns and single-precision values as the logged-data export widens them.
    std::mt19937_64 random(29);
    for (int i = 0; i < 20000; ++i) {
        const double bits = std::bit_cast<double>(random());
        if (std::isfinite(bits)) {
            EXPECT_EQ(SheetNumber(bits), Printf16G(bits));
        }
        const double single = double(std::bit_cast<float>(uint32_t(random())));
        if (std::isfinite(single)) {
            EXPECT_EQ(SheetNumber(single), Printf16G(single));
        }
    }
}

TEST(SheetCellText, ColumnNamesAndCells)
{
    const std::pair<int, const char*> names[] = {{0, "A"},   {25, "Z"},   {26, "AA"},   {51, "AZ"},
                                                 {52, "BA"}, {701, "ZZ"}, {702, "AAA"}, {16383, "XFD"}};
    for (const auto& [column, name] : names)
        EXPECT_EQ(SheetColumnName(column), name) << column;
    std::string out;
    AppendSheetNumberCell(out, "D", 2, 2, 0.5);
    AppendSheetNumberCell(out, "AA", 100401, 0, 7);
    EXPECT_EQ(out, R"(<c r="D3" s="2"><v>0.5</v></c><c r="AA100402"><v>7</v></c>)");
}

// A sheet written by one of the two ways: a header row, then rows of numbers, then a closing row.
struct Sheet
{
    int firstRow = 2, lastRow = 2;
    int columns = 5;
    bool header = true;
    bool trailer = false; // a row written cell by cell after the block
    bool constantMemory = true;
    // Cell (row, column): NaN for none, and its format (0 none, 1 "0.0", 2 "0.000").
    std::function<double(int row, int column)> value;
    std::function<int(int row, int column)> format;
};

std::map<QString, QString> Write(const Sheet& sheet, bool block, const QString& file)
{
    SpreadsheetWriter w;
    QString error;
    EXPECT_TRUE(w.Open(file, "Sheet1", sheet.constantMemory, &error)) << error.toStdString();
    const int bold = w.AddFormat({"Ariel", 10, true, {}});
    const int formats[] = {-1, w.AddFormat({{}, 0, false, "0.0"}), w.AddFormat({{}, 0, false, "0.000"})};
    w.SetDefaultRowHeight(12.75);
    for (int c = 0; c < sheet.columns; ++c)
        w.SetColumnWidth(c, 8 + c);
    if (sheet.header)
        for (int c = 0; c < sheet.columns; ++c)
            w.WriteText(1, c, QStringLiteral("H%1").arg(c), bold);
    if (block) {
        w.WriteNumberRows(sheet.firstRow, sheet.lastRow, sheet.columns, [&](int row, double* values, int* format) {
            for (int c = 0; c < sheet.columns; ++c) {
                values[c] = sheet.value(row, c);
                format[c] = formats[sheet.format(row, c)];
            }
        });
    } else {
        for (int row = sheet.firstRow; row <= sheet.lastRow; ++row)
            for (int c = 0; c < sheet.columns; ++c)
                w.WriteNumber(row, c, sheet.value(row, c), formats[sheet.format(row, c)]);
    }
    if (sheet.trailer)
        w.WriteText(sheet.lastRow + 2, 0, "end", bold);
    EXPECT_TRUE(w.Close(&error)) << error.toStdString();
    std::map<QString, QString> parts = ReadXlsxParts(file, &error);
    EXPECT_FALSE(parts.empty()) << error.toStdString();
    return parts;
}

TEST(SpreadsheetWriter, RowsOfNumbersInABlockMakeTheSameSheetAsCellByCell)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    auto wave = [](int row, int column) { return column == 0 ? row : std::sin(row * 0.37 + column) * 100; };
    auto byColumn = [](int, int column) { return column % 3; };
    struct Case
    {
        const char* name;
        Sheet sheet;
    };
    std::vector<Case> cases;
    {
        Sheet s;
        s.lastRow = 400;
        s.value = wave;
        s.format = byColumn;
        cases.push_back({"plain rows", s});
    }
    {
        // Holes, a row without cells in the middle and at the end, a format first used late, a row after the block.
        Sheet s;
        s.lastRow = 300;
        s.trailer = true;
        s.value = [&](int row, int column) {
            if (row == 50 || row >= 297 || (column == 3 && row % 7 == 0))
                return nan;
            return wave(row, column);
        };
        s.format = [](int row, int column) { return column == 4 && row > 200 ? 2 : column == 2 ? 1 : 0; };
        cases.push_back({"holes and late format", s});
    }
    {
        // A cell in a column the header does not reach, in the middle only.
        Sheet s;
        s.lastRow = 60;
        s.columns = 6;
        s.value = [&](int row, int column) { return column == 5 && row != 30 ? nan : wave(row, column); };
        s.format = byColumn;
        cases.push_back({"a column beyond the others", s});
    }
    {
        Sheet s;
        s.header = false;
        s.lastRow = 40;
        s.value = wave;
        s.format = byColumn;
        cases.push_back({"no header", s});
    }
    {
        Sheet s;
        s.lastRow = 2;
        s.value = wave;
        s.format = byColumn;
        cases.push_back({"one row", s});
    }
    {
        Sheet s;
        s.lastRow = 30;
        s.constantMemory = false;
        s.value = wave;
        s.format = byColumn;
        cases.push_back({"in memory", s});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        const auto cellByCell = Write(c.sheet, false, QDir(dir.path()).filePath("cells.xlsx"));
        const auto block = Write(c.sheet, true, QDir(dir.path()).filePath("block.xlsx"));
        ASSERT_EQ(cellByCell.size(), block.size());
        for (const auto& [name, text] : cellByCell) {
            if (name == "docProps/core.xml")
                continue; // holds the time it was written
            ASSERT_TRUE(block.count(name)) << name.toStdString();
            EXPECT_EQ(block.at(name), text) << name.toStdString();
        }
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), (QStringList{"block.xlsx", "cells.xlsx"}))
            << "no temporary file is left";
    }
}

} // namespace
