// Reader of the older single-file container: bounded tagged values, header, information block, entry table.
#include "model/containers/SfdsReader.h"
#include "model/text/Tr.h"

#include "model/containers/SfdsCodec.h"
#include "model/text/Win1252.h"

#include <QCryptographicHash>
#include <QFile>
#include <cstring>

namespace {

// The fixed header's size: the 5-byte marker, the 4-byte signature, a 16-byte GUID, one byte, the
// 4-byte entry count, 4 reserved bytes, two 8-byte table offsets, the table format byte, the
// 16-byte table digest, the 8-byte creation time and the 8-byte information offset,
// 5+4+16+1+4+4+8+8+1+16+8+8 = 83.
constexpr int kHeaderSize = 83;
// Compared with the four bytes after the 5-byte marker, read little-endian.
constexpr uint32_t kSignature = 0x06B10903;

// Value tags of the container.
enum Tag : uint8_t {
    TagInt8 = 2,
    TagInt16 = 3,
    TagInt32 = 4,
    TagString8 = 6,
    TagByteBlock = 10,
    TagString32 = 12,
    TagDate = 17,
    TagWideString = 18,
    TagInt64 = 19,
    TagUtf8String = 20,
};

// A failure while decoding; caught inside this file and turned into the error text.
struct SfdsError
{
    QString message;
};

// Every decoding check ends here; FromBytes catches the exception and hands its message back, so
// no half-read value is ever used.
[[noreturn]] void Fail(const QString& message)
{
    throw SfdsError{message};
}

// The text is taken as it stands, not passed through Tr, and the result is "text", CR LF, then the
// file name in double quotes.
QString WithFileName(const char* text, const QString& fileName)
{
    return QString::fromLatin1(text) + QStringLiteral("\r\n\"") + fileName + QLatin1Char('"');
}

// Reads tagged values from a byte range; every read is checked against the range's end.
class Cursor
{
public:
    Cursor(const char* data, int64_t size, int64_t position = 0) : m_Data(data), m_Size(size), m_Pos(position) {}

    int64_t Position() const { return m_Pos; }
    // A position past the end counts as nothing left, so a cursor started beyond its range fails
    // on its first read.
    int64_t Remaining() const { return m_Pos <= m_Size ? m_Size - m_Pos : 0; }

    // Every length read from the file passes through here: a negative count or one past the end
    // fails instead of moving the pointer, so a 4-byte length of up to 4 GB in a short file stops
    // with "Stream read error".
    const char* Take(int64_t count)
    {
        if (count < 0 || count > Remaining())
            Fail(Tr("Stream read error"));
        const char* at = m_Data + m_Pos;
        m_Pos += count;
        return at;
    }
    // Little-endian, built from the last byte down: bytes 03 09 with width 2 give 0x0903.
    uint64_t RawLE(int width)
    {
        const auto* p = reinterpret_cast<const uint8_t*>(Take(width));
        uint64_t value = 0;
        for (int i = width - 1; i >= 0; --i)
            value = (value << 8) | p[i];
        return value;
    }
    uint8_t Byte() { return uint8_t(RawLE(1)); }
    // The 8 bytes are taken as the bit pattern of a double; memcpy avoids an aliasing cast.
    double RawDouble()
    {
        const uint64_t bits = RawLE(8);
        double value;
        std::memcpy(&value, &bits, sizeof value);
        return value;
    }

    // A tagged integer of 1, 2 or 4 bytes (8 too when `allow64`), widened without sign.
    uint64_t Integer(bool allow64)
    {
        // Widening without sign means a one-byte 0xFF gives 255, not -1; an unknown tag, or a
        // 64-bit value where none is allowed, fails.
        switch (Byte()) {
        case TagInt8: return RawLE(1);
        case TagInt16: return RawLE(2);
        case TagInt32: return RawLE(4);
        case TagInt64:
            if (allow64)
                return RawLE(8);
            break;
        default: break;
        }
        Fail(Tr("Invalid property value"));
    }

    QString String()
    {
        switch (Byte()) {
        case TagString8: {
            // A one-byte length, so at most 255 bytes.
            const int64_t n = Byte();
            return FromWin1252(Take(n), qsizetype(n));
        }
        case TagString32: {
            const int64_t n = int64_t(RawLE(4));
            return FromWin1252(Take(n), qsizetype(n));
        }
        case TagWideString: {
            // UTF-16 code units, little-endian, so twice as many bytes are taken; a 4-byte count
            // times 2 still fits in 64 bits.
            const int64_t units = int64_t(RawLE(4));
            const char* p = Take(units * 2);
            QString text(qsizetype(units), Qt::Uninitialized);
            for (int64_t i = 0; i < units; ++i)
                text[qsizetype(i)] = QChar(char16_t(uint8_t(p[2 * i]) | (uint8_t(p[2 * i + 1]) << 8)));
            return text;
        }
        case TagUtf8String: {
            const int64_t n = int64_t(RawLE(4));
            return QString::fromUtf8(Take(n), qsizetype(n));
        }
        default: Fail(Tr("Invalid property value"));
        }
    }

    double Date()
    {
        if (Byte() != TagDate)
            Fail(Tr("Invalid property value"));
        return RawDouble();
    }

    void SkipByteBlock()
    {
        if (Byte() != TagByteBlock)
            Fail(Tr("Invalid property value"));
        // The block's length is itself a tagged integer of at most 4 bytes.
        const uint64_t n = Integer(false);
        if (n > uint64_t(Remaining()))
            Fail(Tr("Stream read error"));
        Take(int64_t(n));
    }

private:
    const char* m_Data;
    int64_t m_Size;
    int64_t m_Pos;
};

// Decodes the information block; nothing of it is kept, but a bad value makes the file unreadable.
void ReadInformationBlock(Cursor& in)
{
    // The fixed fields come in this order, and each must decode even though it is thrown away.
    in.String(); // title
    in.String(); // subject
    in.String(); // author
    in.Integer(false); // version
    in.String(); // maker
    in.Integer(false); // maker version
    in.String(); // keywords
    in.String(); // comment
    const uint64_t count = in.Integer(true);
    // Each field takes at least 5 bytes, so the count can never outrun the bytes present.
    if (count > uint64_t(in.Remaining()))
        Fail(Tr("Stream read error"));
    for (uint64_t i = 0; i < count; ++i) {
        in.String(); // name
        // Any type above 4 is read like type 4, as a byte block.
        uint64_t type = in.Integer(true);
        if (type > 4)
            type = 4;
        switch (type) {
        case 0: in.String(); break;
        case 1: in.Integer(true); break;
        case 2: in.Date(); break;
        case 3: in.Integer(false); break;
        default: in.SkipByteBlock(); break;
        }
    }
}

// Only a..z are folded, so "Setup" matches "SETUP", but accented letters must match exactly;
// strings of different length never match.
bool SameLettersNoCase(const QString& a, const QString& b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        char16_t x = a.at(i).unicode();
        char16_t y = b.at(i).unicode();
        if (x >= 'a' && x <= 'z')
            x = char16_t(x - 'a' + 'A');
        if (y >= 'a' && y <= 'z')
            y = char16_t(y - 'a' + 'A');
        if (x != y)
            return false;
    }
    return true;
}

bool IsSfdsSignature(const char* p)
{
    // Four bytes read as Latin-1, so "sfds" and "SfDs" match as well.
    return SameLettersNoCase(QString::fromLatin1(p, 4), QStringLiteral("SFDS"));
}

} // namespace

std::unique_ptr<TSFDSFileReader> TSFDSFileReader::Create(const QString& FileName, QString* error)
{
    QFile file(FileName);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = Tr("Cannot open file \"%1\". %2").arg(FileName, file.errorString());
        return nullptr;
    }
    // The size is checked before reading, so an oversized file is never loaded; comparing the
    // bytes read with the file size catches a short read.
    if (file.size() > kMaxFileSize) {
        if (error)
            *error = WithFileName("This SFDS file is too large:", FileName);
        return nullptr;
    }
    const QByteArray bytes = file.readAll();
    if (bytes.size() != file.size()) {
        if (error)
            *error = Tr("Stream read error");
        return nullptr;
    }
    return FromBytes(bytes, FileName, error);
}

std::unique_ptr<TSFDSFileReader> TSFDSFileReader::FromBytes(const QByteArray& bytes, const QString& FileName,
                                                            QString* error)
{
    std::unique_ptr<TSFDSFileReader> reader(new TSFDSFileReader);
    reader->m_FileName = FileName;
    // The reader keeps its own copy, because OpenStream later cuts entry data out of these bytes
    // by offset.
    reader->m_Bytes = bytes;
    const char* data = reader->m_Bytes.constData();
    const int64_t size = reader->m_Bytes.size();
    try {
        // Repeated here because bytes passed in from memory never went through Create's check.
        if (size > kMaxFileSize)
            Fail(WithFileName("This SFDS file is too large:", FileName));
        // Fixed header.
        if (size < 9 || !SameLettersNoCase(QString::fromLatin1(data, 5), QStringLiteral(".SFDS")))
            Fail(WithFileName("This file is not a SFDS file:", FileName));
        Cursor header(data, size, 5);
        if (header.RawLE(4) != kSignature)
            Fail(WithFileName("This file is not a SFDS file:", FileName));
        if (size < kHeaderSize)
            Fail(WithFileName("This SFDS file is incomplete:", FileName));
        header.Take(16); // format GUID: any value
        // The byte after the GUID must not be 0.
        if (header.Byte() == 0)
            Fail(WithFileName("This SFDS file is incomplete:", FileName));
        // The count is read as unsigned and taken as signed: 0x80000000 and above become negative
        // and are refused before the entry loop.
        const int32_t entryCount = int32_t(uint32_t(header.RawLE(4)));
        header.RawLE(4); // reserved
        const int64_t tableStart = int64_t(header.RawLE(8));
        const int64_t tableEnd = int64_t(header.RawLE(8));
        const int tableFormat = header.Byte();
        const QByteArray tableDigest(header.Take(16), 16);
        header.RawDouble(); // creation time
        const int64_t infoOffset = int64_t(header.RawLE(8));

        // Information block.
        if (infoOffset < 0 || infoOffset > size)
            Fail(WithFileName("This SFDS file is incomplete:", FileName));
        Cursor info(data, size, infoOffset);
        ReadInformationBlock(info);

        // Entry table: bytes, decompressed, MD5-checked.
        if (tableStart < 0 || tableStart > size || tableEnd < tableStart || tableEnd > size)
            Fail(WithFileName("This SFDS file is incomplete:", FileName));
        QByteArray table;
        // A stored table is capped directly; a compressed one is decompressed in full with
        // kMaxTableSize as the cap, so a stream that unpacks to more fails, and an unknown format
        // gives the unknown-format message.
        if (tableFormat == 0) {
            if (tableEnd - tableStart > kMaxTableSize)
                Fail(WithFileName("The entry table of this SFDS file is invalid:", FileName));
            table = QByteArray(data + tableStart, qsizetype(tableEnd - tableStart));
        } else {
            QString codecError;
            if (!SfdsDecompress(tableFormat, data + tableStart, tableEnd - tableStart, -1, kMaxTableSize, &table,
                                &codecError))
                Fail(codecError);
        }
        // The MD5 covers the uncompressed table and is checked before any entry is decoded.
        if (QCryptographicHash::hash(table, QCryptographicHash::Md5) != tableDigest)
            Fail(WithFileName("The entry table of this SFDS file is corrupted (MD5 Error):", FileName));

        if (entryCount < 0)
            Fail(WithFileName("The entry table of this SFDS file is invalid:", FileName));
        Cursor in(table.constData(), table.size());
        for (int32_t i = 0; i < entryCount; ++i) {
            // Each entry starts with the four letters SFDS (any case), then its fields in this
            // fixed order; entry offsets are not checked here but in OpenStream.
            if (in.Remaining() < 4 || !IsSfdsSignature(in.Take(4)))
                Fail(WithFileName("The entry table of this SFDS file is invalid:", FileName));
            SFDS_FileEntryRecord entry;
            entry.OriginalFileName = in.String();
            entry.FileName = entry.OriginalFileName;
            entry.FileSize = int64_t(in.Integer(true));
            entry.FileAttributes = uint32_t(in.Integer(false));
            entry.StartPosition = int64_t(in.Integer(true));
            entry.EndPosition = int64_t(in.Integer(true));
            // Only the low byte is kept: a stored 0x101 becomes format 1.
            entry.CompressionFormat = uint8_t(in.Integer(false) & 0xFF);
            entry.CompressionLevel = uint32_t(in.Integer(false));
            entry.MD5Digest = QByteArray(in.Take(16), 16);
            entry.ExtraDataStr = in.String();
            entry.ExtraDataInt = uint32_t(in.Integer(false));
            reader->m_Entries.push_back(std::move(entry));
        }
    } catch (const SfdsError& e) {
        if (error)
            *error = e.message;
        return nullptr;
    }
    return reader;
}

int TSFDSFileReader::FindEntry(const QString& name) const
{
    // The first match wins, so a later entry with the same name in another case is never reached
    // by name.
    for (size_t i = 0; i < m_Entries.size(); ++i) {
        if (SameLettersNoCase(m_Entries[i].FileName, name))
            return int(i);
    }
    return -1;
}

std::optional<QByteArray> TSFDSFileReader::OpenStream(const QString& FileName, int64_t* StreamSize,
                                                      QString* error) const
{
    auto fail = [error](const QString& message) -> std::optional<QByteArray> {
        if (error)
            *error = message;
        return std::nullopt;
    };
    const int index = FindEntry(FileName);
    if (index < 0)
        return fail(Tr("Requested stream can't be opened because it does not exist."));
    const SFDS_FileEntryRecord& entry = m_Entries[size_t(index)];
    const int64_t size = m_Bytes.size();
    // The window and the declared size are checked against the container and the entry cap before
    // any byte is touched.
    if (entry.StartPosition < 0 || entry.StartPosition > size || entry.EndPosition < entry.StartPosition
        || entry.EndPosition > size || entry.FileSize < 0 || entry.FileSize > kMaxEntrySize)
        return fail(Tr("Stream read error"));
    const char* window = m_Bytes.constData() + entry.StartPosition;
    const int64_t windowSize = entry.EndPosition - entry.StartPosition;

    QByteArray data;
    if (entry.CompressionFormat == 0) {
        // Stored data needs at least FileSize bytes; any more are ignored: a 120-byte window with
        // FileSize 100 gives its first 100 bytes.
        if (windowSize < entry.FileSize)
            return fail(Tr("Stream read error"));
        data = QByteArray(window, qsizetype(entry.FileSize));
    } else {
        QString codecError;
        // The exact size and the cap are both FileSize, so output must be exactly that long;
        // decompression stops there.
        if (!SfdsDecompress(entry.CompressionFormat, window, windowSize, entry.FileSize, entry.FileSize, &data,
                            &codecError))
            return fail(codecError);
    }
    if (StreamSize)
        *StreamSize = entry.FileSize;
    return data;
}
