// Whole-file reads and writes for tests that set up or inspect files on disk.
#include "support/TestFiles.h"

#include <QFile>

QByteArray ReadFileBytes(const QString& path)
{
    QFile f(path);
    // A failed open gives an empty array, so a missing or unreadable file reads the same as an
    // empty one.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool WriteFileBytes(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    // Truncate has already emptied the file when the write runs, so a short write returns false
    // with the old content gone.
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

QByteArray Utf16CutInACharacter(const QByteArray& text)
{
    QByteArray cut("\xFF\xFE");
    for (const char c : text)
        cut.append(c).append('\0');
    // Each byte becomes a UTF-16LE code unit after the FF FE mark; dropping the final zero leaves
    // an odd length, so "ab" gives FF FE 61 00 62.
    cut.chop(1);
    return cut;
}

qsizetype ZipEntryDataOffset(const QByteArray& zip, const QByteArray& name)
{
    // Little-endian readers at a byte offset, with no bounds check against the archive's size.
    const auto u16 = [&](qsizetype at) { return int(uchar(zip[at]) | uchar(zip[at + 1]) << 8); };
    const auto u32 = [&](qsizetype at) { return qsizetype(uint32_t(u16(at)) | uint32_t(u16(at + 2)) << 16); };
    // Each central-directory header carries the name length at +28, the local header offset at +42
    // and the name at +46; the data follows the 30-byte local header, its name and its extra
    // field, whose lengths sit at +26 and +28.
    for (qsizetype at = zip.indexOf("PK\x01\x02"); at >= 0; at = zip.indexOf("PK\x01\x02", at + 4)) {
        const int nameLength = u16(at + 28);
        if (zip.mid(at + 46, nameLength) != name)
            continue;
        const qsizetype local = u32(at + 42);
        return local + 30 + u16(local + 26) + u16(local + 28);
    }
    return -1;
}
