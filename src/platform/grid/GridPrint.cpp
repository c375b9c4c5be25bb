// Printing a data grid on A4 landscape pages.
#include "platform/grid/GridPrint.h"

#include "platform/grid/Grid.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QLocale>
#include <QPageLayout>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPrinterInfo>

#include <algorithm>

namespace {

// Turns a grid's visible columns and rows into a report, then paints it on A4 landscape pages for
// printing or preview. CreateGridPrinter copies the captions, widths, alignments and display texts
// in screen order. Measure derives the row, header and title heights from the report's fonts on
// the target device, and GridRowsPerPage and GridPageCount split the rows into pages with those
// heights. PaintGridReport draws, on each page, the header line, the title on page one only, a
// caption row and the body rows. PrintGrid and PreviewGrid both take the report once, set up the
// printer, and leave the painting to a Qt dialog, so changes made to the grid later do not reach
// the print.
QFont ReportFont(int points, bool bold)
{
    QFont font(QStringLiteral("Tahoma"));
    font.setPointSize(points);
    font.setBold(bold);
    return font;
}

// Page geometry in device pixels of one report page.
struct PageMetrics
{
    // Device size in pixels, taken from the page the printer or preview device gives.
    int width = 0, height = 0;
    int headerHeight = 0, titleHeight = 0, rowHeight = 0;
};

// Heights are in device pixels because the QFontMetrics are built on the device. Example: a body
// font 40 px high gives rowHeight 50 and headerHeight 100, and a title font 60 px high gives
// titleHeight 90.
PageMetrics Measure(const GridReport& report, const QPagedPaintDevice& device)
{
    PageMetrics m;
    m.width = device.width();
    m.height = device.height();
    const QFontMetrics body(report.font, &device);
    const QFontMetrics title(report.titleFont, &device);
    // At least 1, because RowsBelow divides by rowHeight.
    m.rowHeight = std::max(1, body.height() * 5 / 4);
    m.headerHeight = m.rowHeight * 2;
    m.titleHeight = title.height() * 3 / 2;
    return m;
}

// Example: page height 1000, top 190, rowHeight 50 gives 810 / 50 = 16, minus the caption row = 15
// rows. Returning at least 1 means every page takes a row, so paging always moves forward even
// when nothing fits.
int RowsBelow(const PageMetrics& m, int top)
{
    // One row holds the column captions.
    return std::max(1, (m.height - top) / m.rowHeight - 1);
}

} // namespace

// The report follows the view: columns in visual order with the hidden ones skipped, and rows in
// the view's sorted and filtered order. `columns` keeps the logical indices, so each row's texts
// line up with the captions.
GridReport CreateGridPrinter(const Grid& grid, const QString& title)
{
    GridReport report;
    report.title = title;
    report.headerText = grid.PrintHeaderText();
    report.printerName = grid.PrinterName();
    report.font = ReportFont(10, false);
    report.titleFont = ReportFont(14, true);
    report.printed = QDateTime::currentDateTime();
    const GridView& view = grid.View();
    const GridModel& model = view.Model();
    std::vector<int> columns;
    for (const int c : view.VisualColumnOrder()) {
        if (!view.isColumnHidden(c)) {
            columns.push_back(c);
            report.captions << model.Column(c).caption;
            // Each width is at least 1, which keeps the width total used for scaling above zero
            // whenever a column exists.
            report.widths.push_back(std::max(1, view.columnWidth(c)));
            report.alignments.push_back(model.Column(c).alignment);
        }
    }
    for (int row = 0; row < view.RowCount(); ++row) {
        // Maps the view row to its model record, so the printed order matches the screen.
        const int record = view.RecordOfRow(row);
        QStringList texts;
        for (const int c : columns)
            texts << model.DisplayText(record, c);
        report.rows.push_back(texts);
    }
    return report;
}

// The page number and count sit right against "Page" and "of". Example: page 2 of 5 ends in
// "Page2of5".
QString GridPageHeaderText(const QString& datePrinted, const QString& timePrinted, const QString& headerText, int page,
                           int pageCount)
{
    return QStringLiteral("%1   %2   %3   Page%4of%5")
        .arg(datePrinted, timePrinted, headerText, QString::number(page), QString::number(pageCount));
}

// The first page also loses the title band to the body rows.
int GridRowsPerPage(const GridReport& report, const QPagedPaintDevice& device, bool firstPage)
{
    const PageMetrics m = Measure(report, device);
    return RowsBelow(m, m.headerHeight + (firstPage ? m.titleHeight : 0));
}

// Example: 15 rows fit on page one and 17 on each later page, with 40 rows in all. Since 40 > 15,
// the count is 1 + (25 + 16) / 17 = 3. A report with no rows still gets one page.
int GridPageCount(const GridReport& report, const QPagedPaintDevice& device)
{
    const int first = GridRowsPerPage(report, device, true);
    const int later = GridRowsPerPage(report, device, false);
    const int rows = int(report.rows.size());
    if (rows <= first)
        return 1;
    return 1 + (rows - first + later - 1) / later;
}

// The page count and the rows per page come from the same metrics GridPageCount uses, so the pages
// painted match the count shown in each header.
int PaintGridReport(const GridReport& report, QPagedPaintDevice& device)
{
    const PageMetrics m = Measure(report, device);
    const int pages = GridPageCount(report, device);
    // The columns fill the page's width in the proportions they have on screen.
    int total = 0;
    for (const int w : report.widths)
        total += w;
    // x holds the column edges, from x[0] = 0 to x[n] = page width. The int64_t keeps running *
    // width from overflowing. Example: widths 100 and 300 on a 2000 px page give edges 0, 500 and
    // 2000.
    std::vector<int> x(report.widths.size() + 1, 0);
    int64_t running = 0;
    for (size_t c = 0; c < report.widths.size(); ++c) {
        running += report.widths[c];
        x[c + 1] = total > 0 ? int(running * m.width / total) : 0;
    }

    // The date is formatted once in the system locale's short format and the time once as 24-hour
    // HH:mm, so every page header shows the same moment.
    const QLocale locale = QLocale::system();
    const QString date = locale.toString(report.printed.date(), QLocale::ShortFormat);
    const QString time = report.printed.time().toString(QStringLiteral("HH:mm"));

    // The painter opens the device's first page. newPage is called only before pages 2 and later,
    // so there is no blank page.
    QPainter painter(&device);
    size_t next = 0;
    for (int page = 1; page <= pages; ++page) {
        if (page > 1)
            device.newPage();
        painter.setFont(report.font);
        painter.setPen(Qt::black);
        // The header text is right-aligned in a band one header height tall at the page top.
        painter.drawText(QRect(0, 0, m.width, m.headerHeight), Qt::AlignRight | Qt::AlignVCenter,
                         GridPageHeaderText(date, time, report.headerText, page, pages));
        int top = m.headerHeight;
        if (page == 1) {
            painter.setFont(report.titleFont);
            painter.drawText(QRect(0, top, m.width, m.titleHeight), Qt::AlignHCenter | Qt::AlignVCenter, report.title);
            top += m.titleHeight;
        }
        painter.setFont(report.font);
        // Draws one row at the current `top` and moves `top` down a row. Captions get a grey fill
        // and centred text. Body cells take the column's horizontal alignment and are centred
        // vertically, with a 3 px inset. A row with fewer texts than columns leaves the extra
        // cells empty.
        auto drawRow = [&](const QStringList& texts, bool caption) {
            for (size_t c = 0; c < report.widths.size(); ++c) {
                const QRect cell(x[c], top, x[c + 1] - x[c], m.rowHeight);
                if (caption)
                    painter.fillRect(cell, QColor(0xE0, 0xE0, 0xE0));
                painter.drawRect(cell);
                const Qt::Alignment align =
                    caption ? Qt::AlignCenter : (report.alignments[c] & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter;
                const QString text = c < size_t(texts.size()) ? texts[qsizetype(c)] : QString();
                painter.drawText(cell.adjusted(3, 0, -3, 0), int(align), text);
            }
            top += m.rowHeight;
        };
        drawRow(report.captions, true);
        // Same formula as GridRowsPerPage. `next` carries over between pages and stops at the end
        // of the rows, so the last page may be short.
        const int rows = RowsBelow(m, page == 1 ? m.headerHeight + m.titleHeight : m.headerHeight);
        for (int r = 0; r < rows && next < report.rows.size(); ++r)
            drawRow(report.rows[next++], false);
    }
    return pages;
}

// The stored printer name is used only when QPrinterInfo finds a printer by that name; otherwise
// the QPrinter's own printer is left as it is.
void SetUpGridPrinter(QPrinter& printer, const GridReport& report)
{
    if (!report.printerName.isEmpty()) {
        const QPrinterInfo info = QPrinterInfo::printerInfo(report.printerName);
        if (!info.isNull())
            printer.setPrinterName(info.printerName());
    }
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageOrientation(QPageLayout::Landscape);
    printer.setDocName(report.title);
}

void PrintGrid(const Grid& grid, const QString& title, QWidget* dialogParent)
{
    const GridReport report = CreateGridPrinter(grid, title);
    // HighResolution gives a device in printer resolution, and Measure scales the fonts to it.
    QPrinter printer(QPrinter::HighResolution);
    SetUpGridPrinter(printer, report);
    QPrintDialog dialog(&printer, dialogParent);
    // Nothing is painted when the dialog is cancelled.
    if (dialog.exec() == QDialog::Accepted)
        PaintGridReport(report, printer);
}

void PreviewGrid(const Grid& grid, const QString& title, QWidget* dialogParent)
{
    const GridReport report = CreateGridPrinter(grid, title);
    QPrinter printer(QPrinter::HighResolution);
    SetUpGridPrinter(printer, report);
    QPrintPreviewDialog preview(&printer, dialogParent);
    // The preview asks for paintRequested whenever it needs pages, and each request repaints from
    // the same report. Capturing the report by reference holds because exec runs modally while
    // `report` is still in scope.
    QObject::connect(&preview, &QPrintPreviewDialog::paintRequested,
                     [&report](QPrinter* target) { PaintGridReport(report, *target); });
    preview.exec();
}
