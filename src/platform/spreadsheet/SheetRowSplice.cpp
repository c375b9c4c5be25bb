// Rows put into a written workbook's sheet XML, through libzip.
#include "platform/spreadsheet/SheetRowSplice.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryFile>

#include <zip.h>

#include <charconv>
#include <cstdio>
#include <memory>

namespace {

// zlib's default level, the one the spreadsheet library compresses with (libzip's own default is the slow maximum).
constexpr zip_uint32_t kDeflateLevel = 6;

struct ArchiveCloser
{
    void operator()(zip_t* archive) const { zip_discard(archive); }
};
using Archive = std::unique_ptr<zip_t, ArchiveCloser>;

QString ZipError(zip_t* archive)
{
    return QString::fromUtf8(zip_strerror(archive));
}

bool ReadEntry(zip_t* archive, zip_uint64_t index, std::string& text, QString* error)
{
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_stat_index(archive, index, 0, &stat) != 0 || !(stat.valid & ZIP_STAT_SIZE)) {
        *error = ZipError(archive);
        return false;
    }
    zip_file_t* file = zip_fopen_index(archive, index, 0);
    if (!file) {
        *error = ZipError(archive);
        return false;
    }
    text.resize(size_t(stat.size));
    const zip_int64_t read = zip_fread(file, text.data(), stat.size);
    zip_fclose(file);
    if (read != zip_int64_t(stat.size)) {
        *error = QStringLiteral("the sheet could not be read back");
        return false;
    }
    return true;
}

} // namespace

bool SpliceSheetRows(const QString& workbookFile, const QString& sheetEntry, int firstRow, int beforeRow,
                     const SheetRowCells& cells, QString* error)
{
    QString why;
    auto fail = [&](const QString& what) {
        if (error)
            *error = what;
        return false;
    };
    int code = 0;
    Archive archive(zip_open(QFile::encodeName(workbookFile).constData(), ZIP_RDONLY, &code));
    if (!archive)
        return fail(QStringLiteral("the workbook could not be opened again (libzip error %1)").arg(code));
    const zip_int64_t index = zip_name_locate(archive.get(), sheetEntry.toUtf8().constData(), 0);
    if (index < 0)
        return fail(QStringLiteral("the workbook has no sheet \"%1\"").arg(sheetEntry));
    std::string sheet;
    if (!ReadEntry(archive.get(), zip_uint64_t(index), sheet, &why))
        return fail(why);
    // The row the new ones go in front of, and its attributes (after its number, up to its end).
    char number[16];
    const std::string marker =
        "<row r=\"" + std::string(number, std::to_chars(number, number + sizeof number, beforeRow + 1).ptr) + "\"";
    const size_t at = sheet.find(marker);
    const size_t close = at == std::string::npos ? at : sheet.find('>', at);
    if (close == std::string::npos || sheet[close - 1] == '/')
        return fail(QStringLiteral("the sheet has no row %1 to put rows in front of").arg(beforeRow + 1));
    const std::string attributes = sheet.substr(at + marker.size(), close - at - marker.size());

    QTemporaryFile text(QDir(QFileInfo(workbookFile).path()).filePath(QStringLiteral("sheet.XXXXXX.xml")));
    if (!text.open())
        return fail(QStringLiteral("no room for the sheet: %1").arg(text.errorString()));
    std::string out;
    out.reserve(1 << 21);
    auto flush = [&] {
        const bool written = text.write(out.data(), qint64(out.size())) == qint64(out.size());
        out.clear();
        return written;
    };
    out.append(sheet, 0, at);
    bool written = true;
    for (int row = firstRow; row < beforeRow && written; ++row) {
        const size_t start = out.size();
        out += "<row r=\"";
        out.append(number, std::to_chars(number, number + sizeof number, row + 1).ptr);
        out += '"';
        out += attributes;
        out += '>';
        if (cells(row, out))
            out += "</row>";
        else
            out.resize(start);
        if (out.size() >= (1 << 20))
            written = flush();
    }
    out.append(sheet, at, std::string::npos);
    written = written && flush() && text.flush();
    if (!written)
        return fail(QStringLiteral("the sheet could not be written: %1").arg(text.errorString()));

    // A new archive with the entries in their order: the others copied as they are compressed, the sheet compressed
    // anew (libzip leaves a replaced entry at its slowest level, so the archive is rebuilt rather than changed).
    QTemporaryFile rebuilt(QDir(QFileInfo(workbookFile).path()).filePath(QStringLiteral("workbook.XXXXXX.zip")));
    if (!rebuilt.open())
        return fail(QStringLiteral("no room for the workbook: %1").arg(rebuilt.errorString()));
    rebuilt.close();
    Archive target(zip_open(QFile::encodeName(rebuilt.fileName()).constData(), ZIP_TRUNCATE, &code));
    if (!target)
        return fail(QStringLiteral("the workbook could not be written again (libzip error %1)").arg(code));
    const zip_int64_t entries = zip_get_num_entries(archive.get(), 0);
    for (zip_int64_t i = 0; i < entries; ++i) {
        zip_stat_t entry;
        zip_stat_init(&entry);
        if (zip_stat_index(archive.get(), zip_uint64_t(i), 0, &entry) != 0 || !(entry.valid & ZIP_STAT_NAME))
            return fail(ZipError(archive.get()));
        zip_source_t* source = i == index
            ? zip_source_file(target.get(), QFile::encodeName(text.fileName()).constData(), 0, -1)
            : zip_source_zip(target.get(), archive.get(), zip_uint64_t(i), ZIP_FL_COMPRESSED, 0, -1);
        if (!source)
            return fail(ZipError(target.get()));
        const zip_int64_t added = zip_file_add(target.get(), entry.name, source, 0);
        if (added < 0) {
            zip_source_free(source);
            return fail(ZipError(target.get()));
        }
        if (i == index)
            zip_set_file_compression(target.get(), zip_uint64_t(added), ZIP_CM_DEFLATE, kDeflateLevel);
        if (entry.valid & ZIP_STAT_MTIME)
            zip_file_set_mtime(target.get(), zip_uint64_t(added), entry.mtime, 0);
    }
    if (zip_close(target.get()) != 0)
        return fail(QStringLiteral("the workbook could not be written again: %1").arg(ZipError(target.get())));
    target.release(); // closed
    archive.reset();
    if (std::rename(QFile::encodeName(rebuilt.fileName()).constData(), QFile::encodeName(workbookFile).constData())
        != 0)
        return fail(QStringLiteral("the workbook could not be put in place"));
    rebuilt.setAutoRemove(false);
    return true;
}
