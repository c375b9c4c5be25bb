// The spreadsheet writer: cells, formats and widths read back from the file, and a failed write leaves no file.
#include "platform/spreadsheet/SpreadsheetWriter.h"
#include "support/TestFiles.h"
#include "support/XlsxReadBack.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <limits>

namespace {

// Runs the same writes and read-back twice, once with constant memory off and once on, so both
// storage modes must yield identical cells, formats, widths and file state.
TEST(SpreadsheetWriter, CellsFormatsAndWidthsReadBack)
{
    for (bool constantMemory : {false, true}) {
        SCOPED_TRACE(constantMemory ? "constant memory" : "in memory");
        QTemporaryDir dir;
        const QString file = QDir(dir.path()).filePath("out.xlsx");
        SpreadsheetWriter w;
        QString error;
        ASSERT_TRUE(w.Open(file, "Sheet1", constantMemory, &error)) << error.toStdString();
        // AddFormat returns an index that later writes take as their format argument; the
        // read-back checks show the fields are font name, size, bold and number format, in that
        // order.
        const int bold = w.AddFormat({"Ariel", 10, true, {}});
        const int twoDecimals = w.AddFormat({{}, 0, false, "0.00"});
        w.SetColumnWidth(0, 7.5);
        w.SetColumnWidth(11, 12.25);
        // Row and column indices are zero-based, and nothing is written to row 0, which the
        // read-back later expects to hold no cells.
        w.WriteText(1, 0, "Lap No", bold);
        w.WriteText(1, 11, "Split last", bold);
        w.WriteNumber(2, 0, 1);
        // Only this cell gets twoDecimals, so the cell at row 2, column 0 must read back with the
        // default General format.
        w.WriteNumber(2, 11, 38.25, twoDecimals);
        // The NaN at row 3, column 2 must not become a cell: the only cell expected in row 3 is
        // column 3.
        w.WriteNumber(3, 2, std::numeric_limits<double>::quiet_NaN());
        w.WriteNumber(3, 3, -0.5);
        ASSERT_TRUE(w.Close(&error)) << error.toStdString();
        const XlsxSheet s = ReadXlsxSheet(file);
        ASSERT_TRUE(s.ok) << s.error.toStdString();
        EXPECT_EQ(s.sheetName, "Sheet1");
        EXPECT_EQ(s.Columns(0), std::vector<int>{}) << "row 0 stays empty";
        EXPECT_EQ(s.Columns(1), (std::vector<int>{0, 11}));
        EXPECT_EQ(s.Cell(1, 0)->value, "Lap No");
        EXPECT_TRUE(s.Cell(1, 0)->text);
        // style indexes the read-back format table; column 11's header is checked, which shares
        // the bold format with column 0.
        const XlsxCellFormat& header = s.formats[size_t(s.Cell(1, 11)->style)];
        EXPECT_EQ(header.fontName, "Ariel");
        EXPECT_EQ(header.fontSize, 10);
        EXPECT_TRUE(header.bold);
        EXPECT_EQ(s.Cell(2, 0)->value, "1");
        EXPECT_EQ(s.Cell(2, 11)->value, "38.25");
        EXPECT_EQ(s.NumberFormat(2, 11), "0.00");
        EXPECT_EQ(s.NumberFormat(2, 0), "General");
        EXPECT_EQ(s.Columns(3), std::vector<int>{3}) << "a number that is not finite is left out";
        // The file stores a width with the cell padding added, less than a character more than asked.
        EXPECT_NEAR(s.columnWidths.at(0), 7.5 + 0.5, 0.5);
        EXPECT_NEAR(s.columnWidths.at(11), 12.25 + 0.5, 0.5);
        // On success only the target is left in the directory, so any intermediate file the writer
        // used must be gone.
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"out.xlsx"}) << "no temporary file is left";
        EXPECT_TRUE(QFileInfo(file).permission(QFile::ReadOther));
    }
}

TEST(SpreadsheetWriter, AFailedWriteLeavesNoFileAndKeepsTheOneItWouldReplace)
{
    QTemporaryDir dir;
    const QString file = QDir(dir.path()).filePath("kept.xlsx");
    ASSERT_TRUE(WriteFileBytes(file, "the user's old file"));
    SpreadsheetWriter w;
    QString error;
    ASSERT_TRUE(w.Open(file, "Sheet1", true, &error));
    w.WriteNumber(5, 0, 1);
    // Row 4 is written after row 5; in constant-memory mode this makes Close fail.
    w.WriteNumber(4, 0, 2); // constant memory: a row left behind cannot be written
    EXPECT_FALSE(w.Close(&error));
    // The failure text must name the file it could not write.
    EXPECT_TRUE(error.contains("kept.xlsx")) << error.toStdString();
    // The file that was already there must keep its bytes after the failed write.
    EXPECT_EQ(ReadFileBytes(file), "the user's old file");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"kept.xlsx"});

    // The same writer is reused after the failed Close; Open must fail at once when the parent
    // folder is absent.
    EXPECT_FALSE(w.Open(QDir(dir.path()).filePath("missing/out.xlsx"), "Sheet1", false, &error));
    EXPECT_TRUE(error.contains("does not exist")) << error.toStdString();
}

TEST(SpreadsheetWriter, ACancelledWorkbookLeavesNothing)
{
    QTemporaryDir dir;
    {
        SpreadsheetWriter w;
        QString error;
        // Open succeeds and one cell is written, but the writer then leaves scope without Close,
        // which must discard the workbook.
        ASSERT_TRUE(w.Open(QDir(dir.path()).filePath("gone.xlsx"), "Sheet1", false, &error));
        w.WriteText(0, 0, "x");
    } // destroyed without Close
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());
}

} // namespace
