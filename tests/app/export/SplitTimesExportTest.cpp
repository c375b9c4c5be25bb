// The split-time export read back: headers, rows by lap, hidden laps, files without splits, missing times, formats
// and widths; a failed export leaves no file.
#include "app/export/SplitTimesExport.h"
#include "support/ReportTestSession.h"
#include "support/TestFiles.h"
#include "support/XlsxReadBack.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QString Text(const XlsxSheet& s, int row, int column)
{
    const XlsxCell* c = s.Cell(row, column);
    return c ? c->value : QStringLiteral("<none>");
}

// Exports laps from..to into a fixed name in dir and reads the sheet back; failures use EXPECT so
// the caller still gets a sheet to inspect. The default of 65535 takes every lap, since the range
// is held within the file.
XlsxSheet Export(const TLapFile& file, const QTemporaryDir& dir, int from = 1, int to = 65535)
{
    const QString path = QDir(dir.path()).filePath("run_SplitTimes.xlsx");
    const SpreadsheetExportResult r = ExportSplitTimes(file, from, to, path);
    EXPECT_TRUE(r.ok) << r.error.toStdString();
    XlsxSheet s = ReadXlsxSheet(path);
    EXPECT_TRUE(s.ok) << s.error.toStdString();
    return s;
}

TEST(SplitTimesExport, HeadersAndOneRowPerLap)
{
    QTemporaryDir dir;
    // Two splits give three sector times per lap; lap 2 closes run 1, so lap 3 reads run 2.
    const auto file =
        MakeTestLapFile(2, {{4512, {2000, 1512, 1000}}, {4700, {2100, 1600, 1000}, true}, {4405, {1905, 1500, 1000}}});
    const XlsxSheet s = Export(*file, dir);
    EXPECT_EQ(s.sheetName, "Sheet1");
    // Rows are numbered from 1 with the header in row 1, so row 0 holds nothing.
    EXPECT_TRUE(s.Columns(0).empty());
    QStringList headers;
    for (int c = 0; c < 12; ++c)
        headers << Text(s, 1, c);
    EXPECT_EQ(headers.join('|'),
              "Lap No|Run No|Lap time|Split no. 1|Split no. 2|Split no. 3|Split no. 4|Split no. 5|"
              "Split no. 6|Split no. 7|Split no. 8|Split last");
    const XlsxCellFormat& header = s.formats[size_t(s.Cell(1, 0)->style)];
    EXPECT_EQ(header.fontName, "Ariel");
    EXPECT_EQ(header.fontSize, 10);
    EXPECT_TRUE(header.bold);
    // Lap L on row L + 1: number, run, lap time, the splits of the file, then the last sector in column 11.
    EXPECT_EQ(s.Columns(2), (std::vector<int>{0, 1, 2, 3, 4, 11}));
    EXPECT_EQ(Text(s, 2, 0), "1");
    EXPECT_EQ(Text(s, 2, 1), "1");
    EXPECT_EQ(Text(s, 2, 2), "45.12");
    // Sector times are in hundredths like the lap time: 2000 is 20 and 1512 is 15.12, and 2000 +
    // 1512 + 1000 makes the lap's 4512.
    EXPECT_EQ(Text(s, 2, 3), "20");
    EXPECT_EQ(Text(s, 2, 4), "15.12");
    EXPECT_EQ(Text(s, 2, 11), "10");
    EXPECT_EQ(Text(s, 4, 0), "3");
    EXPECT_EQ(Text(s, 4, 1), "2") << "lap 2 closed run 1";
    EXPECT_EQ(Text(s, 4, 2), "44.05");
    EXPECT_EQ(s.rows.rbegin()->first, 4) << "nothing after the last lap";
    for (int c : {2, 3, 4, 11})
        EXPECT_EQ(s.NumberFormat(2, c), "0.00") << c;
    EXPECT_EQ(s.NumberFormat(2, 0), "General");
    // Widths fitted to the widest text and widened: "Split no. 1" is 11 characters.
    for (int c = 0; c < 12; ++c)
        ASSERT_TRUE(s.columnWidths.count(c)) << c;
    // "Split no. 1" is 11 characters; its width must fall between 12 and 13.5, and column 0's
    // shorter "Lap No" gives a narrower column.
    EXPECT_GT(s.columnWidths.at(3), 11 + 1.0);
    EXPECT_LT(s.columnWidths.at(3), 11 + 2.5);
    EXPECT_LT(s.columnWidths.at(0), s.columnWidths.at(3));
}

TEST(SplitTimesExport, AHiddenLapKeepsOnlyItsSplitTimes)
{
    QTemporaryDir dir;
    // Five equal laps, with lap 4 (index 3) hidden and given different times; its row 5 keeps only
    // the split columns while row 6 is full again.
    std::vector<TestLap> laps(5, TestLap{4500, {2000, 1500, 1000}});
    laps[3].hidden = true;
    laps[3].time = 4999;
    laps[3].sectors = {2222, 1777, 1000};
    const XlsxSheet s = Export(*MakeTestLapFile(2, laps), dir);
    EXPECT_EQ(s.Columns(5), (std::vector<int>{3, 4, 11})) << "row 5 (lap 4) has no lap number or lap time";
    EXPECT_EQ(Text(s, 5, 3), "22.22");
    EXPECT_EQ(Text(s, 5, 4), "17.77");
    EXPECT_EQ(Text(s, 5, 11), "10");
    EXPECT_EQ(s.Columns(6), (std::vector<int>{0, 1, 2, 3, 4, 11}));
}

TEST(SplitTimesExport, AFileWithoutSplitsExportsLapTimesOnlyUnderAllHeaders)
{
    QTemporaryDir dir;
    // Split count 0: the header row still carries all 12 headers, but each data row stops at
    // column 2; 4600 reads as 46.
    const XlsxSheet s = Export(*MakeTestLapFile(0, {{4512}, {4600}}), dir);
    EXPECT_EQ(s.Columns(1).size(), 12u) << "the split headers are written all the same";
    EXPECT_EQ(s.Columns(2), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(s.Columns(3), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(Text(s, 3, 2), "46");
}

TEST(SplitTimesExport, ASplitCountAboveEightStaysInTheEightSplitColumns)
{
    // A damaged header can claim more splits than the columns hold (and than the split list holds): only columns 0
    // to 11 are written, entries the list does not have stay empty, and nothing is read past the list.
    QTemporaryDir dir;
    // Nine sector entries for eight splits; the count is then raised to 12, past both the columns
    // and the list.
    auto file = MakeTestLapFile(8, {{4500, {500, 500, 500, 500, 500, 500, 500, 500, 500}}});
    file->m_SplitCount = 12;
    const XlsxSheet s = Export(*file, dir);
    ASSERT_TRUE(s.ok) << s.error.toStdString();
    EXPECT_EQ(s.Columns(1).size(), 12u);
    ASSERT_FALSE(s.Columns(2).empty());
    EXPECT_LE(s.Columns(2).back(), 11);
    EXPECT_EQ(s.rows.rbegin()->first, 2);
}

TEST(SplitTimesExport, MissingTimesStayEmpty)
{
    QTemporaryDir dir;
    // A sector of 0xFFFF is untimed: column 4 is left out rather than written as 655.35, while the
    // rest of the row is written.
    const XlsxSheet s = Export(*MakeTestLapFile(2, {{4512, {2000, 0xFFFF, 1000}}, {4600, {2000, 1600, 1000}}}), dir);
    EXPECT_EQ(s.Columns(2), (std::vector<int>{0, 1, 2, 3, 11})) << "the untimed sector is no 655.35";
}

TEST(SplitTimesExport, TheLapRangeIsKeptWithinTheFile)
{
    QTemporaryDir dir;
    // Laps 2 to 40 of a three-lap file: row 2 of lap 1 stays empty and laps 2 and 3 keep rows 3
    // and 4, so a row is fixed by lap number, not by place in the range.
    const XlsxSheet s = Export(*MakeTestLapFile(0, {{4512}, {4600}, {4700}}), dir, 2, 40);
    EXPECT_TRUE(s.Columns(2).empty());
    EXPECT_EQ(Text(s, 3, 0), "2");
    EXPECT_EQ(Text(s, 4, 0), "3");
    EXPECT_EQ(s.rows.rbegin()->first, 4);
}

TEST(SplitTimesExport, AFailedExportLeavesNoFileAndSaysSo)
{
    QTemporaryDir dir;
    const QString path = QDir(dir.path()).filePath("run_SplitTimes.xlsx");
    // A folder at the target path, made by creating a subfolder under it, blocks the write; the
    // result must say "was not saved" and no file may be left in dir.
    ASSERT_TRUE(QDir().mkpath(path + "/in the way"));
    const SpreadsheetExportResult r = ExportSplitTimes(*MakeTestLapFile(0, {{4512}}), 1, 1, path);
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.error.contains("was not saved")) << r.error.toStdString();
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList());
}

} // namespace
