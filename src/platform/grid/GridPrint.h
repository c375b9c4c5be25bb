// Printing a data grid: the report of its visible rows and columns on A4 landscape pages, preview and print.
#pragma once

#include <QDateTime>
#include <QFont>
#include <QString>
#include <QStringList>

#include <vector>

class Grid;
class QPagedPaintDevice;
class QPrinter;
class QWidget;

// What one print of a grid shows, taken from the grid when the print starts.
struct GridReport
{
    QString title; // on the first page, Tahoma 14 bold
    QString headerText; // in the right part of every page header
    QString printerName; // empty or unknown: the default printer
    QFont font; // Tahoma 10, the body
    QFont titleFont;
    QStringList captions; // the visible columns in screen order
    std::vector<int> widths; // their widths on screen, pixels; scaled to the page width
    std::vector<Qt::Alignment> alignments;
    std::vector<QStringList> rows; // the rows in screen order, one text per visible column
    QDateTime printed; // date and time printed
};

// The report of a grid's first level's view, titled `title`, with the grid's kept header text
// and printer name.
GridReport CreateGridPrinter(const Grid& grid, const QString& title);
// The right part of a page header: date, time, header text, "Page", the page number, "of" and the
// page count, as "%s   %s   %s   Page%sof%s".
QString GridPageHeaderText(const QString& datePrinted, const QString& timePrinted, const QString& headerText, int page,
                           int pageCount);
// Rows that fit on one page of the device below the header (and on the first page, the title).
int GridRowsPerPage(const GridReport& report, const QPagedPaintDevice& device, bool firstPage);
int GridPageCount(const GridReport& report, const QPagedPaintDevice& device);
// Paints the report onto the device page by page; returns the number of pages.
int PaintGridReport(const GridReport& report, QPagedPaintDevice& device);
// A4 (paper code 9) landscape, on the named printer when there is one.
void SetUpGridPrinter(QPrinter& printer, const GridReport& report);
// The print dialog, then the print; and the preview window.
void PrintGrid(const Grid& grid, const QString& title, QWidget* dialogParent);
void PreviewGrid(const Grid& grid, const QString& title, QWidget* dialogParent);
