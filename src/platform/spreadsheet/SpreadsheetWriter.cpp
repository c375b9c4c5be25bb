// Spreadsheet files on libxlsxwriter (row blocks through libzip), written to a temporary file and renamed on success.
#include "platform/spreadsheet/SpreadsheetWriter.h"

#include "model/text/Tr.h"

#include "platform/spreadsheet/SheetCellText.h"
#include "platform/spreadsheet/SheetRowSplice.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <xlsxwriter.h>

#include <algorithm>
#include <climits>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <limits>
#include <optional>
#include <vector>

struct SpreadsheetWriter::Workbook
{
    lxw_workbook* book = nullptr;
    lxw_worksheet* sheet = nullptr;
    std::vector<lxw_format*> formats;
    QString target;
    QString temporary;
    QString error; // the first failure
    QByteArray tmpdir;
    bool constantMemory = false;
    // The extent of the cells written through the library: rows and columns.
    int firstRow = INT_MAX, firstColumn = INT_MAX, lastColumn = -1;
    // Rows written by the program and put into the sheet at the end, in front of the library's row `beforeRow`.
    struct NumberRows
    {
        int firstRow = 0, beforeRow = 0, columns = 0;
        NumberRowFill fill;
        std::vector<int> styles; // the cell style of each format, by format number
    };
    std::optional<NumberRows> numberRows;
    // Number cells the library wrote with a longer text than the shortest, rewritten at the end.
    std::vector<SheetNumberCell> longNumbers;

    void Fail(const QString& what)
    {
        if (error.isEmpty())
            error = what;
    }
    void Check(lxw_error result, int row, int column)
    {
        if (result != LXW_NO_ERROR)
            Fail(Tr("cell %1:%2 could not be written: %3")
                     .arg(row)
                     .arg(column)
                     .arg(QString::fromUtf8(lxw_strerror(result))));
    }
    lxw_format* Format(int id) const { return id >= 0 && id < int(formats.size()) ? formats[size_t(id)] : nullptr; }
    // A cell going through the library. In constant-memory mode the library numbers the formats as it writes its
    // cells, in row order; numbering each at its first cell here gives the same numbers, which rows written by the
    // program use as well.
    lxw_format* Use(int row, int column, int id)
    {
        firstRow = std::min(firstRow, row);
        firstColumn = std::min(firstColumn, column);
        lastColumn = std::max(lastColumn, column);
        lxw_format* format = Format(id);
        if (format && constantMemory)
            lxw_format_get_xf_index(format);
        return format;
    }
};

namespace {

// The library writes numbers (cells, column widths, row heights, font sizes) with printf, which takes the decimal
// point of the process locale: under a German, Danish or Italian locale a cell would read "9,86" and the file would
// be damaged. While one of these guards lives, this thread formats numbers as the C locale does.
class CNumberFormat
{
public:
    CNumberFormat() : m_Previous(uselocale(CLocale())) {}
    ~CNumberFormat() { uselocale(m_Previous); }
    CNumberFormat(const CNumberFormat&) = delete;
    CNumberFormat& operator=(const CNumberFormat&) = delete;

private:
    // Made once; without it (0) uselocale only reports the thread's locale and changes nothing.
    static locale_t CLocale()
    {
        static const locale_t c = newlocale(LC_ALL_MASK, "C", locale_t(0));
        return c;
    }
    locale_t m_Previous;
};

// The library's number cells in the sheet's order (row, then column), the last write to a cell kept.
std::vector<SheetNumberCell> InSheetOrder(std::vector<SheetNumberCell> cells)
{
    std::stable_sort(cells.begin(), cells.end(), [](const SheetNumberCell& a, const SheetNumberCell& b) {
        return a.row != b.row ? a.row < b.row : a.column < b.column;
    });
    std::vector<SheetNumberCell> last;
    for (const SheetNumberCell& cell : cells) {
        if (!last.empty() && last.back().row == cell.row && last.back().column == cell.column)
            last.back() = cell;
        else
            last.push_back(cell);
    }
    return last;
}

} // namespace

bool SpreadsheetWriter::RewriteSheet(const Workbook& book, QString* why)
{
    const std::vector<SheetNumberCell> numbers = InSheetOrder(book.longNumbers);
    const QString entry = QStringLiteral("xl/worksheets/sheet1.xml");
    if (!book.numberRows)
        return SpliceSheetRows(book.temporary, entry, numbers, 0, 0, nullptr, why);
    const Workbook::NumberRows& rows = *book.numberRows;
    std::vector<std::string> names;
    for (int c = 0; c < rows.columns; ++c)
        names.push_back(SheetColumnName(c));
    std::vector<double> values(static_cast<size_t>(rows.columns));
    std::vector<int> formats(static_cast<size_t>(rows.columns));
    const auto cells = [&](int row, std::string& out) {
        rows.fill(row, values.data(), formats.data());
        bool any = false;
        for (int c = 0; c < rows.columns; ++c) {
            const double v = values[size_t(c)];
            if (!std::isfinite(v))
                continue;
            const int f = formats[size_t(c)];
            const int style = f >= 0 && f < int(rows.styles.size()) ? rows.styles[size_t(f)] : 0;
            AppendSheetNumberCell(out, names[size_t(c)], row, style, v);
            any = true;
        }
        return any;
    };
    return SpliceSheetRows(book.temporary, entry, numbers, rows.firstRow, rows.beforeRow, cells, why);
}

SpreadsheetWriter::SpreadsheetWriter() = default;

SpreadsheetWriter::~SpreadsheetWriter()
{
    Cancel();
}

bool SpreadsheetWriter::Open(const QString& fileName, const QString& sheetName, bool constantMemory, QString* error)
{
    const CNumberFormat numbers;
    Cancel();
    auto book = std::make_unique<Workbook>();
    book->target = fileName;
    const QFileInfo info(fileName);
    if (!info.dir().exists()) {
        if (error)
            *error = Tr("The folder of \"%1\" does not exist.").arg(fileName);
        return false;
    }
    // The temporary name is taken (and so checked writable) now; the writer fills it at the end.
    QTemporaryFile placeholder(info.dir().filePath(info.fileName() + QStringLiteral(".XXXXXX.tmp")));
    placeholder.setAutoRemove(false);
    if (!placeholder.open()) {
        if (error)
            *error =
                Tr("Cannot write in the folder of \"%1\": %2").arg(fileName, placeholder.errorString());
        return false;
    }
    book->temporary = placeholder.fileName();
    placeholder.close();
    lxw_workbook_options options{};
    options.constant_memory = constantMemory ? LXW_TRUE : LXW_FALSE;
    book->constantMemory = constantMemory;
    options.use_zip64 = LXW_TRUE;
    book->tmpdir = QFile::encodeName(QDir::tempPath());
    options.tmpdir = book->tmpdir.data();
    book->book = workbook_new_opt(QFile::encodeName(book->temporary).constData(), &options);
    if (book->book)
        book->sheet = workbook_add_worksheet(book->book, sheetName.toUtf8().constData());
    if (!book->book || !book->sheet) {
        if (book->book)
            workbook_close(book->book);
        QFile::remove(book->temporary);
        if (error)
            *error = Tr("The spreadsheet \"%1\" could not be started.").arg(fileName);
        return false;
    }
    m_Book = std::move(book);
    return true;
}

int SpreadsheetWriter::AddFormat(const SpreadsheetFormat& format)
{
    const CNumberFormat numbers;
    if (!m_Book)
        return -1;
    lxw_format* f = workbook_add_format(m_Book->book);
    if (!f)
        return -1;
    if (!format.fontName.isEmpty())
        format_set_font_name(f, format.fontName.toUtf8().constData());
    if (format.fontSize > 0)
        format_set_font_size(f, format.fontSize);
    if (format.bold)
        format_set_bold(f);
    if (!format.numberFormat.isEmpty())
        format_set_num_format(f, format.numberFormat.toUtf8().constData());
    m_Book->formats.push_back(f);
    return int(m_Book->formats.size()) - 1;
}

void SpreadsheetWriter::SetDefaultRowHeight(double points)
{
    const CNumberFormat numbers;
    if (m_Book)
        worksheet_set_default_row(m_Book->sheet, points, LXW_FALSE);
}

void SpreadsheetWriter::SetColumnWidth(int column, double characters)
{
    const CNumberFormat numbers;
    if (!m_Book || column < 0 || column > 16383 || !std::isfinite(characters))
        return;
    m_Book->Check(worksheet_set_column(m_Book->sheet, lxw_col_t(column), lxw_col_t(column), characters, nullptr), 0,
                  column);
}

void SpreadsheetWriter::WriteText(int row, int column, const QString& text, int format)
{
    const CNumberFormat numbers;
    if (!m_Book)
        return;
    if (row < 0 || column < 0) {
        m_Book->Fail(Tr("cell %1:%2 is outside the sheet").arg(row).arg(column));
        return;
    }
    m_Book->Check(worksheet_write_string(m_Book->sheet, lxw_row_t(row), lxw_col_t(column), text.toUtf8().constData(),
                                         m_Book->Use(row, column, format)),
                  row, column);
}

void SpreadsheetWriter::WriteNumber(int row, int column, double value, int format)
{
    const CNumberFormat numbers;
    if (!m_Book || !std::isfinite(value))
        return;
    if (row < 0 || column < 0) {
        m_Book->Fail(Tr("cell %1:%2 is outside the sheet").arg(row).arg(column));
        return;
    }
    m_Book->Check(worksheet_write_number(m_Book->sheet, lxw_row_t(row), lxw_col_t(column), value,
                                         m_Book->Use(row, column, format)),
                  row, column);
    if (SheetNumberNeedsShortening(value))
        m_Book->longNumbers.push_back({row, column, value});
}

void SpreadsheetWriter::WriteNumberRows(int firstRow, int lastRow, int columns, const NumberRowFill& fill)
{
    if (!m_Book || lastRow < firstRow || columns <= 0)
        return;
    std::vector<double> values(static_cast<size_t>(columns));
    std::vector<int> formats(static_cast<size_t>(columns));
    auto writeRow = [&](int row) {
        for (int c = 0; c < columns; ++c)
            WriteNumber(row, c, values[size_t(c)], formats[size_t(c)]);
    };
    auto cellByCell = [&] {
        for (int row = firstRow; row <= lastRow; ++row) {
            fill(row, values.data(), formats.data());
            writeRow(row);
        }
    };
    // The library writes the last row that has cells, so that its sheet holds the rows' extent, and the program
    // puts the others in front of it. That needs rows written by the library before them (the sheet's extent starts
    // there) whose columns take in every cell of these rows.
    if (!m_Book->constantMemory || m_Book->numberRows || m_Book->firstRow > firstRow) {
        cellByCell();
        return;
    }
    Workbook::NumberRows rows;
    rows.firstRow = firstRow;
    rows.columns = columns;
    rows.styles.assign(m_Book->formats.size(), 0);
    int low = INT_MAX, high = -1, last = -1, lastLow = INT_MAX, lastHigh = -1;
    for (int row = firstRow; row <= lastRow; ++row) {
        fill(row, values.data(), formats.data());
        int rowLow = INT_MAX, rowHigh = -1;
        for (int c = 0; c < columns; ++c) {
            if (!std::isfinite(values[size_t(c)]))
                continue;
            rowLow = std::min(rowLow, c);
            rowHigh = c;
            if (lxw_format* format = m_Book->Format(formats[size_t(c)]))
                rows.styles[size_t(formats[size_t(c)])] = lxw_format_get_xf_index(format);
        }
        if (rowHigh >= 0) {
            low = std::min(low, rowLow);
            high = std::max(high, rowHigh);
            last = row;
            lastLow = rowLow;
            lastHigh = rowHigh;
        }
    }
    if (last < 0)
        return;
    if (low < std::min(m_Book->firstColumn, lastLow) || high > std::max(m_Book->lastColumn, lastHigh)) {
        cellByCell();
        return;
    }
    fill(last, values.data(), formats.data());
    writeRow(last);
    rows.beforeRow = last;
    rows.fill = fill;
    if (last > firstRow)
        m_Book->numberRows = std::move(rows);
}

bool SpreadsheetWriter::Close(QString* error)
{
    const CNumberFormat numbers;
    if (!m_Book) {
        if (error)
            *error = Tr("No spreadsheet was started.");
        return false;
    }
    std::unique_ptr<Workbook> book = std::move(m_Book);
    const lxw_error closed = workbook_close(book->book);
    if (closed != LXW_NO_ERROR)
        book->Fail(Tr("the file could not be written: %1").arg(QString::fromUtf8(lxw_strerror(closed))));
    if (book->error.isEmpty() && (book->numberRows || !book->longNumbers.empty())) {
        QString why;
        if (!RewriteSheet(*book, &why))
            book->Fail(why);
    }
    // The temporary file was made private; the spreadsheet gets the replaced file's permissions, else the usual ones.
    if (book->error.isEmpty()) {
        const QFile::Permissions usual = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther;
        QFile::setPermissions(book->temporary,
                              QFileInfo::exists(book->target) ? QFile::permissions(book->target) : usual);
    }
    if (book->error.isEmpty()
        && std::rename(QFile::encodeName(book->temporary).constData(), QFile::encodeName(book->target).constData())
            != 0)
        book->Fail(Tr("the file could not be put in place"));
    if (!book->error.isEmpty()) {
        QFile::remove(book->temporary);
        if (error)
            *error = Tr("The spreadsheet \"%1\" was not saved: %2").arg(book->target, book->error);
        return false;
    }
    return true;
}

void SpreadsheetWriter::Cancel()
{
    const CNumberFormat numbers;
    if (!m_Book)
        return;
    std::unique_ptr<Workbook> book = std::move(m_Book);
    // Closing writes the temporary file, which then goes.
    workbook_close(book->book);
    QFile::remove(book->temporary);
}
