// Printing a grid: the report taken from the view, the page header text, A4 landscape and the pages painted.
#include "platform/grid/GridPrint.h"
#include "GridTestGrid.h"
#include "platform/grid/GridPopup.h"

#include <QDir>
#include <QFile>
#include <QPrinter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

TEST(GridPrintTest, PageHeaderText)
{
    // Date, time and user are joined by three spaces, then "Page" n "of" m. An empty user leaves
    // the spaces on both sides of it, six in all.
    EXPECT_EQ(GridPageHeaderText("01-05-2024", "12:30", "USR", 2, 7), "01-05-2024   12:30   USR   Page2of7");
    EXPECT_EQ(GridPageHeaderText("d", "t", "", 1, 1), "d   t      Page1of1");
}

TEST(GridPrintTest, ReportHoldsTheVisibleColumnsAndRowsAsShown)
{
    TestGrid t = MakeTestGrid();
    t.Fill({"b", "a", "c"});
    CreateGridPopupMenu(*t.grid, "USR", "");
    t.Model().Column(t.date).visible = false;
    t.View().ApplyColumns();
    t.View().SetVisualColumnOrder({t.name, t.key, t.length, t.date});
    t.View().SortByColumn(t.name, GridSortOrder::Ascending, false);
    // The hidden date column is dropped. Captions and widths follow the visual order name, key,
    // length, and rows follow the name sort. So "a" (key 2, length 200) comes first, with the
    // length shown to two decimals.
    const GridReport report = CreateGridPrinter(*t.grid, GridReportTitle(*t.grid));
    // The title comes from the form's window title, and the header text from the value given to
    // CreateGridPopupMenu.
    EXPECT_EQ(report.title, "Track Select");
    EXPECT_EQ(report.headerText, "USR");
    EXPECT_EQ(report.captions, (QStringList{"TrackName", "Key", "Original Length"}));
    EXPECT_EQ(report.widths, (std::vector<int>{120, 60, 120}));
    ASSERT_EQ(report.rows.size(), 3u);
    EXPECT_EQ(report.rows[0], (QStringList{"a", "2", "200.00"}));
    EXPECT_EQ(report.rows[2], (QStringList{"c", "3", "300.00"}));
    EXPECT_EQ(report.font.family(), "Tahoma");
    EXPECT_EQ(report.font.pointSize(), 10);
    EXPECT_EQ(report.titleFont.pointSize(), 14);
    EXPECT_TRUE(report.titleFont.bold());
}

TEST(GridPrintTest, A4LandscapePagesForEveryRow)
{
    QTemporaryDir dir;
    TestGrid t = MakeTestGrid();
    QStringList names;
    for (int i = 0; i < 150; ++i)
        names << QStringLiteral("Track %1").arg(i);
    t.Fill(names);
    CreateGridPopupMenu(*t.grid, "USR", "A printer that is not there");
    const GridReport report = CreateGridPrinter(*t.grid, "Tracks");
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QDir(dir.path()).filePath("grid.pdf"));
    SetUpGridPrinter(printer, report);
    EXPECT_EQ(printer.pageLayout().pageSize().id(), QPageSize::A4);
    EXPECT_EQ(printer.pageLayout().orientation(), QPageLayout::Landscape);
    EXPECT_GT(printer.width(), printer.height());

    const int first = GridRowsPerPage(report, printer, true);
    const int later = GridRowsPerPage(report, printer, false);
    ASSERT_GT(first, 0);
    // The first page holds fewer rows because only it carries the title.
    EXPECT_GT(later, first); // the title takes room on the first page only
    const int pages = GridPageCount(report, printer);
    // Together these require the fewest pages that hold 150 rows. For example, with 30 rows on the
    // first page and 35 on later ones, 5 pages hold 170 while 4 hold only 135.
    EXPECT_GE(first + (pages - 1) * later, 150);
    EXPECT_LT(first + (pages - 2) * later, 150);
    EXPECT_GT(pages, 1);
    // PaintGridReport returns the number of pages it painted, which must match the computed count.
    EXPECT_EQ(PaintGridReport(report, printer), pages);

    QFile pdf(printer.outputFileName());
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    const QByteArray bytes = pdf.readAll();
    EXPECT_TRUE(bytes.startsWith("%PDF"));
    // Each page object is counted by its type entry followed by a newline, return or space. The
    // entry for the page tree, followed by "s", is not counted.
    EXPECT_EQ(bytes.count("/Type /Page\n") + bytes.count("/Type /Page\r") + bytes.count("/Type /Page "), pages)
        << "pages in the file";
}

} // namespace
