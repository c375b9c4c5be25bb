// Spreadsheet files (".xlsx") on libxlsxwriter: one sheet of texts and numbers with fonts, number formats and column
// widths, written through a temporary file so a failed write leaves nothing behind.
#pragma once

#include <QString>

#include <functional>
#include <memory>

struct SpreadsheetFormat
{
    QString fontName; // empty: the sheet's default font
    double fontSize = 0; // points; 0: the default size
    bool bold = false;
    QString numberFormat; // such as "0.00"; empty: general
};

class SpreadsheetWriter
{
public:
    SpreadsheetWriter();
    ~SpreadsheetWriter();
    SpreadsheetWriter(const SpreadsheetWriter&) = delete;
    SpreadsheetWriter& operator=(const SpreadsheetWriter&) = delete;

    // Starts a workbook with one sheet. In constant-memory mode rows must be written in order (a row left behind can
    // no longer be written) and formats go on as the cells are written.
    bool Open(const QString& fileName, const QString& sheetName, bool constantMemory, QString* error);
    // A format for the cells written with its number; -1 when it could not be made.
    int AddFormat(const SpreadsheetFormat& format);
    void SetDefaultRowHeight(double points);
    // Column width in characters of the default font.
    void SetColumnWidth(int column, double characters);
    // Cells; a number that is not finite is left out. Writes outside the sheet or after a failure are ignored and make
    // `Close` fail.
    void WriteText(int row, int column, const QString& text, int format = -1);
    void WriteNumber(int row, int column, double value, int format = -1);

    // Fills row `row`'s numbers of columns 0 to the row's column count - 1 (NaN: no cell) and each one's format.
    using NumberRowFill = std::function<void(int row, double* values, int* formats)>;
    // Rows `firstRow` to `lastRow` of numbers in `columns` columns, each filled by `fill`, written after the header
    // rows and before any later row: the sheet holds the same cells as from WriteNumber, cell by cell. In
    // constant-memory mode the rows are formatted by the program and put into the sheet when it is closed, which
    // writes a long log in a fraction of the library's cell-by-cell time; `fill` must then stay callable until
    // Close, and is called twice for each row.
    void WriteNumberRows(int firstRow, int lastRow, int columns, const NumberRowFill& fill);
    // Writes the file and puts it in place. False (and no file, the one it would replace left as it was) when
    // anything failed; `error` says what.
    bool Close(QString* error);
    // Drops the workbook without writing anything.
    void Cancel();

private:
    struct Workbook;
    // The written sheet completed: the program's rows put in, the library's long number texts shortened.
    static bool RewriteSheet(const Workbook& book, QString* why);
    std::unique_ptr<Workbook> m_Book;
};
