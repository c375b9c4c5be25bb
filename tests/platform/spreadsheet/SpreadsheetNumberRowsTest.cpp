// Number cells: the shortest text of each number on both ways of writing, and rows written in one block make the
// same sheet as cell by cell.
#include "platform/spreadsheet/SheetCellText.h"
#include "platform/spreadsheet/SpreadsheetWriter.h"
#include "support/CommaDecimalLocale.h"
#include "support/XlsxReadBack.h"

#include <QDir>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <random>
#include <vector>

namespace {

// Formats with 16 significant digits and an uppercase exponent. It is the reference for text
// length and what LibrarySheetNumber must give. 64 bytes hold any double in this form.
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

TEST(SheetCellText, NumbersAreTheShortestTextThatReadsBack)
{
    // Exponents take printf's %G form, with E, a sign and at least two digits. -0 keeps its sign.
    // 0.30000000000000004 needs 17 digits, because %.16G gives "0.3", which reads back as another
    // double.
    const std::pair<double, const char*> exact[] = {{0, "0"},
                                                    {-0.0, "-0"},
                                                    {7, "7"},
                                                    {11900, "11900"},
                                                    {9.86, "9.86"},
                                                    {0.1, "0.1"},
                                                    {90.1, "90.1"},
                                                    {1.096, "1.096"},
                                                    {0.30000000000000004, "0.30000000000000004"},
                                                    {1e-5, "1E-05"},
                                                    {1.5e20, "1.5E+20"},
                                                    {65535, "65535"}};
    for (const auto& [value, text] : exact)
        EXPECT_EQ(SheetNumber(value), text) << text;
    // The double nearest 9.86 lies just below it, so 16 digits print 9.859999999999999, and the
    // shorter "9.86" reads back the same. 38.25 is exact in binary, so its 16-digit text is
    // already short.
    EXPECT_EQ(LibrarySheetNumber(9.86), "9.859999999999999") << "the library's text this replaces";
    EXPECT_TRUE(SheetNumberNeedsShortening(9.86));
    EXPECT_FALSE(SheetNumberNeedsShortening(38.25));
    // Random bit patterns and single-precision values as the logged-data export widens them: each text reads back
    // to the same double and is never longer than printf's sixteen digits where those read back too.
    std::mt19937_64 random(29);
    auto check = [](double v) {
        // Random bit patterns include infinities and NaN, and a NaN could never compare equal
        // after reading back.
        if (!std::isfinite(v))
            return;
        const std::string text = SheetNumber(v);
        EXPECT_EQ(std::strtod(text.c_str(), nullptr), v) << text;
        const std::string printf16 = Printf16G(v);
        // Lengths are compared only where 16 digits read back. Otherwise the shortest text may
        // need 17 and be longer.
        if (std::strtod(printf16.c_str(), nullptr) == v) {
            EXPECT_LE(text.size(), printf16.size()) << text << " " << printf16;
        }
        EXPECT_EQ(LibrarySheetNumber(v), printf16);
    };
    for (int i = 0; i < 20000; ++i) {
        // Random 64-bit patterns cover every exponent, including subnormals. Widened floats cover
        // values of the kind exported from single-precision logs.
        check(std::bit_cast<double>(random()));
        check(double(std::bit_cast<float>(uint32_t(random()))));
    }
}

TEST(SheetCellText, LibraryTextsAreReplacedInTheSheet)
{
    // A1 is a shared string (t="s"), B1 holds the library's text of 9.86, and row 2 has styled
    // cells and a plain 5.
    const std::string sheet = R"(<row r="1"><c r="A1" t="s"><v>0</v></c><c r="B1"><v>9.859999999999999</v></c></row>)"
                              R"(<row r="2"><c r="A2" s="1"><v>38.25</v></c><c r="B2"><v>5</v></c>)"
                              R"(<c r="C2" s="3"><v>0.1</v></c></row>)";
    std::string out = sheet;
    // B2 holds another value than recorded (written over): it stays.
    ASSERT_TRUE(ShortenSheetNumbers(out, {{0, 1, 9.86}, {1, 1, 2.2}, {1, 2, 0.1}}));
    EXPECT_EQ(out, R"(<row r="1"><c r="A1" t="s"><v>0</v></c><c r="B1"><v>9.86</v></c></row>)"
                   R"(<row r="2"><c r="A2" s="1"><v>38.25</v></c><c r="B2"><v>5</v></c>)"
                   R"(<c r="C2" s="3"><v>0.1</v></c></row>)");
    out = sheet;
    // A7 is not in the sheet, so the call fails and the text is left whole, with B1 not shortened
    // either.
    EXPECT_FALSE(ShortenSheetNumbers(out, {{0, 1, 9.86}, {6, 0, 9.86}})) << "a cell the sheet does not hold";
    EXPECT_EQ(out, sheet);
}

TEST(SpreadsheetWriter, NumbersReadBackAsTheirShortestTextOnBothWays)
{
    // All four pairings of storage and way of writing must give the same texts.
    for (bool constantMemory : {false, true}) {
        for (bool block : {false, true}) {
            SCOPED_TRACE(std::string(constantMemory ? "constant memory" : "in memory") + (block ? ", block" : ""));
            QTemporaryDir dir;
            const QString file = QDir(dir.path()).filePath("numbers.xlsx");
            SpreadsheetWriter w;
            QString error;
            ASSERT_TRUE(w.Open(file, "Sheet1", constantMemory, &error)) << error.toStdString();
            w.WriteText(0, 0, "Speed");
            w.WriteNumber(0, 1, 9.86);
            const double values[] = {9.86, 0.1 + 0.2, 12.5};
            if (block) {
                // Rows 1 to 3 with 2 columns. The callback fills one row's values and formats, and
                // format -1 means none.
                w.WriteNumberRows(1, 3, 2, [&](int row, double* v, int* format) {
                    v[0] = row;
                    v[1] = values[row - 1];
                    format[0] = format[1] = -1;
                });
            } else {
                for (int row = 1; row <= 3; ++row) {
                    w.WriteNumber(row, 0, row);
                    w.WriteNumber(row, 1, values[row - 1]);
                }
            }
            ASSERT_TRUE(w.Close(&error)) << error.toStdString();
            const XlsxSheet s = ReadXlsxSheet(file);
            ASSERT_TRUE(s.ok) << s.error.toStdString();
            EXPECT_EQ(s.Cell(0, 0)->value, "Speed");
            EXPECT_EQ(s.Cell(0, 1)->value, "9.86");
            EXPECT_EQ(s.Cell(1, 1)->value, "9.86");
            // 0.1 + 0.2 is the double whose shortest text needs 17 digits.
            EXPECT_EQ(s.Cell(2, 1)->value, "0.30000000000000004");
            EXPECT_EQ(s.Cell(3, 1)->value, "12.5");
            EXPECT_EQ(s.Cell(3, 0)->value, "3");
        }
    }
}

TEST(SheetCellText, ColumnNamesAndCells)
{
    // Names count in base 26 without a zero: 26 is AA, 701 = 26 + 26 × 26 - 1 is ZZ, and 16383 is
    // XFD.
    const std::pair<int, const char*> names[] = {{0, "A"},   {25, "Z"},   {26, "AA"},   {51, "AZ"},
                                                 {52, "BA"}, {701, "ZZ"}, {702, "AAA"}, {16383, "XFD"}};
    for (const auto& [column, name] : names)
        EXPECT_EQ(SheetColumnName(column), name) << column;
    std::string out;
    // Rows are counted from 0 and written from 1, so 2 becomes D3 and 100401 becomes AA100402.
    // Format 0 leaves out the s attribute.
    AppendSheetNumberCell(out, "D", 2, 2, 0.5);
    AppendSheetNumberCell(out, "AA", 100401, 0, 7);
    EXPECT_EQ(out, R"(<c r="D3" s="2"><v>0.5</v></c><c r="AA100402"><v>7</v></c>)");
}

// A sheet written by one of the two ways: a header row, then rows of numbers, then a closing row.
struct Sheet
{
    // Rows count from 0. The header is row 1, and numbers start at row 2.
    int firstRow = 2, lastRow = 2;
    int columns = 5;
    bool header = true;
    bool trailer = false; // a row written cell by cell after the block
    bool constantMemory = true;
    // Cell (row, column): NaN for none, and its format (0 none, 1 "0.0", 2 "0.000").
    std::function<double(int row, int column)> value;
    std::function<int(int row, int column)> format;
};

// Writes the sheet one way and returns every part of the xlsx by name. Formats, widths and row
// height are set the same on both ways, so only the way numbers are written differs.
std::map<QString, QString> Write(const Sheet& sheet, bool block, const QString& file)
{
    SpreadsheetWriter w;
    QString error;
    EXPECT_TRUE(w.Open(file, "Sheet1", sheet.constantMemory, &error)) << error.toStdString();
    const int bold = w.AddFormat({"Ariel", 10, true, {}});
    // Index 0 maps to -1, meaning no format. Indices 1 and 2 map to the "0.0" and "0.000" formats.
    // sheet.format returns the index.
    const int formats[] = {-1, w.AddFormat({{}, 0, false, "0.0"}), w.AddFormat({{}, 0, false, "0.000"})};
    w.SetDefaultRowHeight(12.75);
    for (int c = 0; c < sheet.columns; ++c)
        w.SetColumnWidth(c, 8 + c);
    if (sheet.header)
        for (int c = 0; c < sheet.columns; ++c)
            w.WriteText(1, c, QStringLiteral("H%1").arg(c), bold);
    if (block) {
        // The callback fills every column of one row. A NaN value stands for a cell that is not
        // there.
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
    // Column 0 holds the row number. The other columns hold fractions between -100 and 100 that
    // need many digits.
    auto wave = [](int row, int column) { return column == 0 ? row : std::sin(row * 0.37 + column) * 100; };
    // Formats cycle none, "0.0", "0.000" across the columns.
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
            // Row 50 is empty, rows 297 to 300 are empty so the block ends on rows without cells,
            // and column 3 is empty on multiples of 7.
            if (row == 50 || row >= 297 || (column == 3 && row % 7 == 0))
                return nan;
            return wave(row, column);
        };
        // Column 4 takes "0.000" only after row 200. Column 2 always takes "0.0".
        s.format = [](int row, int column) { return column == 4 && row > 200 ? 2 : column == 2 ? 1 : 0; };
        cases.push_back({"holes and late format", s});
    }
    {
        // A cell in a column the header does not reach, in the middle only.
        Sheet s;
        s.lastRow = 60;
        s.columns = 6;
        // Column 5 holds a cell only in row 30.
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
        // firstRow and lastRow are both 2, so the block is a single row.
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
        // Both ways must produce the same set of parts, not only the same texts in the parts they
        // share.
        ASSERT_EQ(cellByCell.size(), block.size());
        for (const auto& [name, text] : cellByCell) {
            if (name == "docProps/core.xml")
                continue; // holds the time it was written
            ASSERT_TRUE(block.count(name)) << name.toStdString();
            EXPECT_EQ(block.at(name), text) << name.toStdString();
        }
        // The directory must hold only the two files that were written.
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), (QStringList{"block.xlsx", "cells.xlsx"}))
            << "no temporary file is left";
    }
}

} // namespace

// A German, Danish or Italian user's locale has a decimal comma; the sheet's numbers, column widths, row height and
// font size are written with a point all the same, so the file reads as the same numbers everywhere.
TEST(SpreadsheetWriter, TheFileDoesNotDependOnTheProcessLocale)
{
    const CommaDecimalLocale comma;
    // Without a comma-decimal locale on the machine, nothing here could show a comma, so the test
    // is skipped.
    if (!comma.Active())
        GTEST_SKIP() << "no comma-decimal locale on this machine";
    for (bool constantMemory : {false, true}) {
        SCOPED_TRACE(constantMemory ? "constant memory" : "in memory");
        QTemporaryDir dir;
        const QString file = QDir(dir.path()).filePath("numbers.xlsx");
        SpreadsheetWriter w;
        QString error;
        ASSERT_TRUE(w.Open(file, "Sheet1", constantMemory, &error)) << error.toStdString();
        SpreadsheetFormat header;
        header.fontName = "Ariel";
        // A fractional font size, row height and column width would each show a decimal comma if
        // the locale leaked into the file.
        header.fontSize = 10.5;
        const int bold = w.AddFormat(header);
        w.SetDefaultRowHeight(12.75);
        w.SetColumnWidth(0, 12.5);
        w.WriteText(0, 0, "Lap time", bold);
        // Exponents of three digits in both directions, written as "1E+300" and "-2.5E-300".
        const double values[] = {9.86, 12.5, -7, 1e300, -2.5e-300};
        for (int c = 0; c < 5; ++c)
            w.WriteNumber(1, c, values[c]);
        // Rows 2 to 4 get row + 0.25 (2.25, 3.25, 4.25) and -0.1.
        w.WriteNumberRows(2, 4, 2, [](int row, double* v, int* format) {
            v[0] = row + 0.25;
            v[1] = -0.1;
            format[0] = format[1] = -1;
        });
        ASSERT_TRUE(w.Close(&error)) << error.toStdString();
        const XlsxSheet s = ReadXlsxSheet(file);
        ASSERT_TRUE(s.ok) << s.error.toStdString();
        const char* expected[] = {"9.86", "12.5", "-7", "1E+300", "-2.5E-300"};
        for (int c = 0; c < 5; ++c) {
            ASSERT_NE(s.Cell(1, c), nullptr) << c;
            EXPECT_EQ(s.Cell(1, c)->value.toStdString(), expected[c]);
        }
        for (int row = 2; row <= 4; ++row) {
            ASSERT_NE(s.Cell(row, 0), nullptr) << row;
            EXPECT_EQ(s.Cell(row, 0)->value.toStdString(), std::to_string(row) + ".25") << row;
            EXPECT_EQ(s.Cell(row, 1)->value.toStdString(), "-0.1") << row;
        }
        // No number anywhere in the parts is written with a decimal comma.
        const std::map<QString, QString> parts = ReadXlsxParts(file, &error);
        ASSERT_FALSE(parts.empty()) << error.toStdString();
        // Matches a number with a comma inside an attribute value, as in ="12,5, or inside element
        // text, as in >9,86.
        static const QRegularExpression commaNumber(QStringLiteral(R"re(="-?\d+,\d|>-?\d+,\d)re"));
        for (const auto& [name, text] : parts)
            EXPECT_FALSE(text.contains(commaNumber)) << name.toStdString() << ": "
                                                     << commaNumber.match(text).captured().toStdString();
        EXPECT_TRUE(parts.at("xl/worksheets/sheet1.xml").contains("defaultRowHeight=\"12.75\""));
    }
}
