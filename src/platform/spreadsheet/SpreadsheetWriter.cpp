// Spreadsheet files on libxlsxwriter, written to a temporary name beside the target and renamed on success.
#include "platform/spreadsheet/SpreadsheetWriter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <xlsxwriter.h>

#include <cmath>
#include <cstdio>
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

    void Fail(const QString& what)
    {
        if (error.isEmpty())
            error = what;
    }
    void Check(lxw_error result, int row, int column)
    {
        if (result != LXW_NO_ERROR)
            Fail(QStringLiteral("cell %1:%2 could not be written: %3")
                     .arg(row)
                     .arg(column)
                     .arg(QString::fromUtf8(lxw_strerror(result))));
    }
    lxw_format* Format(int id) const { return id >= 0 && id < int(formats.size()) ? formats[size_t(id)] : nullptr; }
};

SpreadsheetWriter::SpreadsheetWriter() = default;

SpreadsheetWriter::~SpreadsheetWriter()
{
    Cancel();
}

bool SpreadsheetWriter::Open(const QString& fileName, const QString& sheetName, bool constantMemory, QString* error)
{
    Cancel();
    auto book = std::make_unique<Workbook>();
    book->target = fileName;
    const QFileInfo info(fileName);
    if (!info.dir().exists()) {
        if (error)
            *error = QStringLiteral("The folder of \"%1\" does not exist.").arg(fileName);
        return false;
    }
    // The temporary name is taken (and so checked writable) now; the writer fills it at the end.
    QTemporaryFile placeholder(info.dir().filePath(info.fileName() + QStringLiteral(".XXXXXX.tmp")));
    placeholder.setAutoRemove(false);
    if (!placeholder.open()) {
        if (error)
            *error =
                QStringLiteral("Cannot write in the folder of \"%1\": %2").arg(fileName, placeholder.errorString());
        return false;
    }
    book->temporary = placeholder.fileName();
    placeholder.close();
    lxw_workbook_options options{};
    options.constant_memory = constantMemory ? LXW_TRUE : LXW_FALSE;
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
            *error = QStringLiteral("The spreadsheet \"%1\" could not be started.").arg(fileName);
        return false;
    }
    m_Book = std::move(book);
    return true;
}

int SpreadsheetWriter::AddFormat(const SpreadsheetFormat& format)
{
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
    if (m_Book)
        worksheet_set_default_row(m_Book->sheet, points, LXW_FALSE);
}

void SpreadsheetWriter::SetColumnWidth(int column, double characters)
{
    if (!m_Book || column < 0 || column > 16383 || !std::isfinite(characters))
        return;
    m_Book->Check(worksheet_set_column(m_Book->sheet, lxw_col_t(column), lxw_col_t(column), characters, nullptr), 0,
                  column);
}

void SpreadsheetWriter::WriteText(int row, int column, const QString& text, int format)
{
    if (!m_Book)
        return;
    if (row < 0 || column < 0) {
        m_Book->Fail(QStringLiteral("cell %1:%2 is outside the sheet").arg(row).arg(column));
        return;
    }
    m_Book->Check(worksheet_write_string(m_Book->sheet, lxw_row_t(row), lxw_col_t(column), text.toUtf8().constData(),
                                         m_Book->Format(format)),
                  row, column);
}

void SpreadsheetWriter::WriteNumber(int row, int column, double value, int format)
{
    if (!m_Book || !std::isfinite(value))
        return;
    if (row < 0 || column < 0) {
        m_Book->Fail(QStringLiteral("cell %1:%2 is outside the sheet").arg(row).arg(column));
        return;
    }
    m_Book->Check(
        worksheet_write_number(m_Book->sheet, lxw_row_t(row), lxw_col_t(column), value, m_Book->Format(format)), row,
        column);
}

bool SpreadsheetWriter::Close(QString* error)
{
    if (!m_Book) {
        if (error)
            *error = QStringLiteral("No spreadsheet was started.");
        return false;
    }
    std::unique_ptr<Workbook> book = std::move(m_Book);
    const lxw_error closed = workbook_close(book->book);
    if (closed != LXW_NO_ERROR)
        book->Fail(QStringLiteral("the file could not be written: %1").arg(QString::fromUtf8(lxw_strerror(closed))));
    // The temporary file was made private; the spreadsheet gets the replaced file's permissions, else the usual ones.
    if (book->error.isEmpty()) {
        const QFile::Permissions usual = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther;
        QFile::setPermissions(book->temporary,
                              QFileInfo::exists(book->target) ? QFile::permissions(book->target) : usual);
    }
    if (book->error.isEmpty()
        && std::rename(QFile::encodeName(book->temporary).constData(), QFile::encodeName(book->target).constData())
            != 0)
        book->Fail(QStringLiteral("the file could not be put in place"));
    if (!book->error.isEmpty()) {
        QFile::remove(book->temporary);
        if (error)
            *error = QStringLiteral("The spreadsheet \"%1\" was not saved: %2").arg(book->target, book->error);
        return false;
    }
    return true;
}

void SpreadsheetWriter::Cancel()
{
    if (!m_Book)
        return;
    std::unique_ptr<Workbook> book = std::move(m_Book);
    // Closing writes the temporary file, which then goes.
    workbook_close(book->book);
    QFile::remove(book->temporary);
}
