// libFuzzer target: the older single-file container reader on arbitrary bytes, every entry opened.
// Covers: src/model/containers/SfdsReader.cpp src/model/containers/SfdsCodec.cpp
//
// The entry table is checked against an MD5 digest in the header, which no mutation keeps
// right: each input is read as it is, and once more with the digest made to fit the table
// the header points at, so that the entry table's own decoding is fuzzed too.
#include "FuzzRequire.h"
#include "model/containers/SfdsCodec.h"
#include "model/containers/SfdsReader.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace {

// Header fields the digest repair needs (offsets from the file start).
constexpr qsizetype kHeaderSize = 83;
constexpr qsizetype kTableStartAt = 34, kTableEndAt = 42, kTableFormatAt = 50, kTableDigestAt = 51;

int64_t Int64At(const QByteArray& bytes, qsizetype at)
{
    uint64_t value = 0;
    for (int i = 7; i >= 0; --i)
        value = (value << 8) | uint8_t(bytes[at + i]);
    return int64_t(value);
}

// The file with the digest of the table it points at, or nothing when there is no such table.
std::optional<QByteArray> WithFittingDigest(const QByteArray& bytes)
{
    if (bytes.size() < kHeaderSize)
        return std::nullopt;
    const int64_t start = Int64At(bytes, kTableStartAt), end = Int64At(bytes, kTableEndAt);
    if (start < 0 || end < start || end > bytes.size())
        return std::nullopt;
    const int format = uint8_t(bytes[kTableFormatAt]);
    QByteArray table;
    if (format == 0) {
        table = bytes.mid(qsizetype(start), qsizetype(end - start));
    } else {
        QString error;
        if (!SfdsDecompress(format, bytes.constData() + start, end - start, -1, 1 << 20, &table, &error))
            return std::nullopt;
    }
    QByteArray repaired = bytes;
    const QByteArray digest = QCryptographicHash::hash(table, QCryptographicHash::Md5);
    std::memcpy(repaired.data() + kTableDigestAt, digest.constData(), size_t(digest.size()));
    return repaired;
}

QString UpperAscii(const QString& name)
{
    QString upper = name;
    for (QChar& c : upper) {
        if (c >= u'a' && c <= u'z')
            c = QChar(c.unicode() - u'a' + u'A');
    }
    return upper;
}

void ReadContainer(const QByteArray& bytes, bool fromDisk)
{
    QString error;
    std::unique_ptr<TSFDSFileReader> reader;
    if (fromDisk) {
        static const QString path =
            QDir::tempPath() + QStringLiteral("/trelvik-fuzz-%1.sfds").arg(QCoreApplication::applicationPid());
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
            return;
        file.close();
        FuzzRequire(!TSFDSFileReader::Create(path + QStringLiteral(".missing"), &error) && !error.isEmpty(),
                    "a missing file is refused with a reason");
        reader = TSFDSFileReader::Create(path, &error);
        const auto inMemory = TSFDSFileReader::FromBytes(bytes, path);
        FuzzRequire(!reader == !inMemory && (!reader || reader->Entries().size() == inMemory->Entries().size()),
                    "a file reads alike from disk and from memory");
    } else {
        reader = TSFDSFileReader::FromBytes(bytes, QStringLiteral("fuzz.sfds"), &error);
    }
    if (!reader) {
        FuzzRequire(!error.isEmpty(), "a refused file says why");
        return;
    }
    for (const SFDS_FileEntryRecord& entry : reader->Entries()) {
        const int index = reader->FindEntry(entry.FileName);
        FuzzRequire(index >= 0 && reader->FindEntry(UpperAscii(entry.FileName)) == index,
                    "an entry is found by its name in any case of A..Z");
        int64_t streamSize = -1;
        error.clear();
        const std::optional<QByteArray> data = reader->OpenStream(entry.FileName, &streamSize, &error);
        if (data) {
            const SFDS_FileEntryRecord& found = reader->Entries()[size_t(index)];
            FuzzRequire(data->size() == found.FileSize && streamSize == found.FileSize,
                        "an opened entry holds exactly its size");
        } else {
            FuzzRequire(!error.isEmpty(), "an entry that cannot be opened says why");
        }
    }
    const QString missing = QStringLiteral("missing.entry");
    if (reader->FindEntry(missing) < 0)
        FuzzRequire(!reader->OpenStream(missing, nullptr, &error), "a missing entry is not opened");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    // One input in sixteen is read as the program reads it, from disk.
    const bool fromDisk = size % 16 == 0;
    ReadContainer(bytes, fromDisk);
    if (const std::optional<QByteArray> repaired = WithFittingDigest(bytes); repaired && *repaired != bytes)
        ReadContainer(*repaired, fromDisk);
    return 0;
}
