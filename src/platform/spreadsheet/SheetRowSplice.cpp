// A written workbook's sheet XML rewritten through libzip: rows put in, number texts shortened.
#include "platform/spreadsheet/SheetRowSplice.h"
#include "model/text/Tr.h"

#include "platform/spreadsheet/ParallelDeflate.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryFile>

#include <zip.h>

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <memory>

namespace {

// zlib's default level, the one the spreadsheet library compresses with.
constexpr int kDeflateLevel = 6;
// Once the text being built reaches this size it goes to the compressor, so each piece holds at
// least 4 MiB and at most one row more; the 64 KiB reserved on top of it takes that overshoot.
constexpr size_t kPieceSize = size_t(4) << 20; // bytes of sheet text compressed on one thread

// zip_discard drops an archive without writing it, so every early return leaves the target file
// unwritten and the workbook untouched.
struct ArchiveCloser
{
    void operator()(zip_t* archive) const { zip_discard(archive); }
};
using Archive = std::unique_ptr<zip_t, ArchiveCloser>;

QString ZipError(zip_t* archive)
{
    return QString::fromUtf8(zip_strerror(archive));
}

// The sheet's compressed bytes handed to libzip as an entry's stored data, with its CRC and size.
struct Compressed
{
    // A reference, so the ParallelDeflate that owns the bytes must outlive the zip_close of the
    // archive that reads this source.
    const std::string& data;
    // CRC and size are those of the uncompressed sheet text, which the entry's header records.
    uint32_t crc;
    uint64_t size; // bytes of text
    // Read offset into `data`, set back to 0 on each open.
    size_t position;
};

// A libzip source callback that serves the sheet's bytes as they are. Its stat reply describes
// them as deflate data with the given CRC and text size, so libzip takes them as already
// compressed.
zip_int64_t CompressedSource(void* state, void* data, zip_uint64_t length, zip_source_cmd_t command)
{
    auto& c = *static_cast<Compressed*>(state);
    switch (command) {
    case ZIP_SOURCE_OPEN: c.position = 0; return 0;
    case ZIP_SOURCE_READ: {
        // Clamped to what is left, so the read at the end returns 0, which ends the data.
        const size_t n = std::min<size_t>(length, c.data.size() - c.position);
        std::memcpy(data, c.data.data() + c.position, n);
        c.position += n;
        return zip_int64_t(n);
    }
    case ZIP_SOURCE_STAT: {
        auto* stat = static_cast<zip_stat_t*>(data);
        zip_stat_init(stat);
        stat->valid = ZIP_STAT_SIZE | ZIP_STAT_COMP_SIZE | ZIP_STAT_COMP_METHOD | ZIP_STAT_CRC;
        stat->size = c.size;
        stat->comp_size = c.data.size();
        stat->comp_method = ZIP_CM_DEFLATE;
        stat->crc = c.crc;
        return sizeof(zip_stat_t);
    }
    case ZIP_SOURCE_ERROR: return 2 * sizeof(int);
    case ZIP_SOURCE_CLOSE:
    case ZIP_SOURCE_FREE: return 0;
    // Every command not in this bitmap falls to the default and gets -1.
    case ZIP_SOURCE_SUPPORTS:
        return zip_source_make_command_bitmap(ZIP_SOURCE_OPEN, ZIP_SOURCE_READ, ZIP_SOURCE_CLOSE, ZIP_SOURCE_STAT,
                                              ZIP_SOURCE_ERROR, ZIP_SOURCE_FREE, -1);
    default: return -1;
    }
}

// Reads a whole entry, decompressed, into `text`, sized beforehand from the entry's stat. A short
// read counts as a failure.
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
    // Closed before the length check so the file is released on both paths.
    zip_fclose(file);
    if (read != zip_int64_t(stat.size)) {
        *error = Tr("the sheet could not be read back");
        return false;
    }
    return true;
}

} // namespace

// Reads the sheet out of the workbook, shortens its numbers, and splices the generated rows into
// the text. It compresses the result and writes every entry into a new archive in the same folder,
// which is then renamed over the workbook.
bool SpliceSheetRows(const QString& workbookFile, const QString& sheetEntry, const std::vector<SheetNumberCell>& numbers,
                     int firstRow, int beforeRow, const SheetRowCells& cells, QString* error)
{
    QString why;
    // `error` may be null; the message is then dropped.
    auto fail = [&](const QString& what) {
        if (error)
            *error = what;
        return false;
    };
    int code = 0;
    Archive archive(zip_open(QFile::encodeName(workbookFile).constData(), ZIP_RDONLY, &code));
    if (!archive)
        return fail(Tr("the workbook could not be opened again (libzip error %1)").arg(code));
    const zip_int64_t index = zip_name_locate(archive.get(), sheetEntry.toUtf8().constData(), 0);
    if (index < 0)
        return fail(Tr("the workbook has no sheet \"%1\"").arg(sheetEntry));
    std::string sheet;
    if (!ReadEntry(archive.get(), zip_uint64_t(index), sheet, &why))
        return fail(why);
    // Shortening comes first because it changes the text's length, and the split point below has
    // to be found in the final text.
    if (!ShortenSheetNumbers(sheet, numbers))
        return fail(Tr("the sheet does not hold the cells it was given"));
    // The row the new ones go in front of, and its attributes (after its number, up to its end); the sheet's end
    // when no rows go in.
    char number[16];
    size_t at = sheet.size();
    std::string attributes;
    if (cells) {
        // XML rows count from 1. With beforeRow 9 the marker is `<row r="10"`, and its closing
        // quote keeps it from matching `<row r="100"`.
        const std::string marker =
            "<row r=\"" + std::string(number, std::to_chars(number, number + sizeof number, beforeRow + 1).ptr) + "\"";
        at = sheet.find(marker);
        const size_t close = at == std::string::npos ? at : sheet.find('>', at);
        // A self-closing start tag is refused. `close` is past `at`, so `close - 1` stays inside
        // the text.
        if (close == std::string::npos || sheet[close - 1] == '/')
            return fail(Tr("the sheet has no row %1 to put rows in front of").arg(beforeRow + 1));
        // Everything after the row number's closing quote up to '>', leading space included; each
        // new row repeats it.
        attributes = sheet.substr(at + marker.size(), close - at - marker.size());
    } else {
        // Makes the row loop below run no times.
        beforeRow = firstRow; // no rows
    }

    // The sheet's text compressed in pieces of a few megabytes on several threads while the next are written.
    ParallelDeflate deflate(kDeflateLevel);
    std::string out;
    out.reserve(kPieceSize + (1 << 16));
    out.append(sheet, 0, at);
    // Each row gets the number row + 1 and the before-row's attributes.
    for (int row = firstRow; row < beforeRow; ++row) {
        const size_t start = out.size();
        out += "<row r=\"";
        out.append(number, std::to_chars(number, number + sizeof number, row + 1).ptr);
        out += '"';
        out += attributes;
        out += '>';
        // When the callback reports no cells, cutting back to `start` removes the row's opening
        // tag as well.
        if (cells(row, out))
            out += "</row>";
        else
            out.resize(start);
        if (out.size() >= kPieceSize) {
            deflate.Add(std::move(out));
            out = std::string();
            out.reserve(kPieceSize + (1 << 16));
        }
    }
    // The before-row and the rest of the sheet; nothing when `at` is the text's end.
    out.append(sheet, at, std::string::npos);
    deflate.Add(std::move(out));
    if (!deflate.Finish())
        return fail(Tr("the sheet could not be compressed"));
    Compressed compressed{deflate.Compressed(), deflate.Crc(), deflate.Size(), 0};

    // A new archive with the entries in their order: the others copied as they are compressed, the sheet as it was
    // compressed above.
    QTemporaryFile rebuilt(QDir(QFileInfo(workbookFile).path()).filePath(QStringLiteral("workbook.XXXXXX.zip")));
    // The temporary file sits beside the workbook so that the rename at the end stays on one file
    // system. It is created here and closed so that libzip can open it by name.
    if (!rebuilt.open())
        return fail(Tr("no room for the workbook: %1").arg(rebuilt.errorString()));
    rebuilt.close();
    Archive target(zip_open(QFile::encodeName(rebuilt.fileName()).constData(), ZIP_TRUNCATE, &code));
    if (!target)
        return fail(Tr("the workbook could not be written again (libzip error %1)").arg(code));
    const zip_int64_t entries = zip_get_num_entries(archive.get(), 0);
    for (zip_int64_t i = 0; i < entries; ++i) {
        zip_stat_t entry;
        zip_stat_init(&entry);
        if (zip_stat_index(archive.get(), zip_uint64_t(i), 0, &entry) != 0 || !(entry.valid & ZIP_STAT_NAME))
            return fail(ZipError(archive.get()));
        // The sheet comes from the deflated text. The other entries are copied as their raw
        // compressed bytes (ZIP_FL_COMPRESSED, length -1 for all of it), so they are not
        // compressed again.
        zip_source_t* source = i == index
            ? zip_source_function(target.get(), &CompressedSource, &compressed)
            : zip_source_zip(target.get(), archive.get(), zip_uint64_t(i), ZIP_FL_COMPRESSED, 0, -1);
        if (!source)
            return fail(ZipError(target.get()));
        const zip_int64_t added = zip_file_add(target.get(), entry.name, source, 0);
        // A source that zip_file_add refused still belongs to the caller.
        if (added < 0) {
            zip_source_free(source);
            return fail(ZipError(target.get()));
        }
        // The modification time is carried over only when the old entry has one.
        if (entry.valid & ZIP_STAT_MTIME)
            zip_file_set_mtime(target.get(), zip_uint64_t(added), entry.mtime, 0);
    }
    // This is where libzip reads every source and writes the file. On failure the handle stays
    // open, and `target` discards it.
    if (zip_close(target.get()) != 0)
        return fail(Tr("the workbook could not be written again: %1").arg(ZipError(target.get())));
    // A successful zip_close has freed the handle, so it must not be discarded.
    target.release(); // closed
    // The workbook is closed before its file is replaced.
    archive.reset();
    if (std::rename(QFile::encodeName(rebuilt.fileName()).constData(), QFile::encodeName(workbookFile).constData())
        != 0)
        return fail(Tr("the workbook could not be put in place"));
    // The temporary name is now the workbook's own file, so it must survive `rebuilt`; on any
    // earlier return the destructor deletes it.
    rebuilt.setAutoRemove(false);
    return true;
}
