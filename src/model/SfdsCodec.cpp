// Bounded zlib and bzip2 decompression of the older single-file container's streams.
#include "model/SfdsCodec.h"

#include <algorithm>
#include <bzlib.h>
#include <zlib.h>

namespace {

constexpr int64_t kChunk = 32768;  // bytes of output made room for at a time

// Grows `out` for the next piece of output: up to `limit` bytes in all.
int64_t Grow(QByteArray* out, int64_t produced, int64_t limit)
{
    // The room never goes past the limit: with 40000 bytes produced and a limit of 50000, the room
    // is 10000 rather than 32768.
    const int64_t room = std::min<int64_t>(kChunk, limit - produced);
    out->resize(qsizetype(produced + room));
    return room;
}

bool InflateZlib(const char* data, int64_t size, int64_t exactSize, int64_t maxSize, QByteArray* out,
                 QString* error)
{
    // Zero-initialised, so zalloc, zfree and opaque are null and zlib uses its default allocator.
    z_stream stream{};
    if (inflateInit(&stream) != Z_OK) {
        *error = QStringLiteral("ZLib decompression error");
        return false;
    }
    // Without an exact size, the limit is one byte above the maximum, so a stream longer than
    // maxSize yields maxSize + 1 bytes and then fails the check below.
    const int64_t limit = exactSize >= 0 ? exactSize : maxSize + 1;
    int64_t consumed = 0;
    int64_t produced = 0;
    out->clear();
    int result = Z_OK;
    while (produced < limit) {
        const int64_t room = Grow(out, produced, limit);
        // Input is handed over in pieces of at most 2^30 bytes because avail_in is a 32-bit count.
        const int64_t inputPiece = std::min<int64_t>(size - consumed, 1 << 30);
        stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data + consumed));
        stream.avail_in = uInt(inputPiece);
        stream.next_out = reinterpret_cast<Bytef*>(out->data() + produced);
        stream.avail_out = uInt(room);
        result = inflate(&stream, Z_NO_FLUSH);
        consumed += inputPiece - int64_t(stream.avail_in);
        produced += room - int64_t(stream.avail_out);
        if (result != Z_OK)
            break;  // the stream's end, damaged data, or input used up before the end
    }
    inflateEnd(&stream);
    // Trims the unused room of the last piece.
    out->resize(qsizetype(produced));
    // With an exact size, reaching it is enough even if the stream has not signalled its end; a
    // shorter result fails.
    if (exactSize >= 0) {
        if (produced == exactSize)
            return true;
    } else if (result == Z_STREAM_END && produced <= maxSize) {
        return true;
    }
    *error = QStringLiteral("ZLib decompression error");
    return false;
}

bool DecompressBzip2(const char* data, int64_t size, int64_t exactSize, int64_t maxSize, QByteArray* out,
                     QString* error)
{
    bz_stream stream{};
    if (BZ2_bzDecompressInit(&stream, 0, 0) != BZ_OK) {
        *error = QStringLiteral("BZip2 decompression error");
        return false;
    }
    // The same limit and the same success rules as InflateZlib.
    const int64_t limit = exactSize >= 0 ? exactSize : maxSize + 1;
    int64_t consumed = 0;
    int64_t produced = 0;
    out->clear();
    int result = BZ_OK;
    while (produced < limit) {
        const int64_t room = Grow(out, produced, limit);
        const int64_t inputPiece = std::min<int64_t>(size - consumed, 1 << 30);
        stream.next_in = const_cast<char*>(data + consumed);
        stream.avail_in = unsigned(inputPiece);
        stream.next_out = out->data() + produced;
        stream.avail_out = unsigned(room);
        // Unlike inflate, which reports a stalled stream as an error, BZ2_bzDecompress returns
        // BZ_OK when it runs out of input, so the loop needs the progress test below.
        result = BZ2_bzDecompress(&stream);
        const int64_t used = inputPiece - int64_t(stream.avail_in);
        const int64_t made = room - int64_t(stream.avail_out);
        consumed += used;
        produced += made;
        if (result != BZ_OK)
            break;  // BZ_STREAM_END or an error
        if (used == 0 && made == 0)
            break;  // no progress: input used up before the stream's end
    }
    BZ2_bzDecompressEnd(&stream);
    out->resize(qsizetype(produced));
    if (exactSize >= 0) {
        if (produced == exactSize)
            return true;
    } else if (result == BZ_STREAM_END && produced <= maxSize) {
        return true;
    }
    *error = QStringLiteral("BZip2 decompression error");
    return false;
}

} // namespace

QString SfdsCompressionFormatName(int formatId)
{
    // Any unknown id gives an empty name.
    switch (formatId) {
    case int(SfdsCompression::ZLib):
        return QStringLiteral("ZLib (Deflate)");
    case int(SfdsCompression::BZip2):
        return QStringLiteral("BZip2");
    default:
        return QString();
    }
}

QString SfdsUnknownFormatMessage(int formatId)
{
    // The id is shown in upper-case hexadecimal padded to three digits: 26 gives "01A".
    return QStringLiteral("Read error: Unknown compression format (ID : %1)")
        .arg(QString::number(formatId, 16).toUpper().rightJustified(3, QLatin1Char('0')));
}

bool SfdsDecompress(int formatId, const char* data, int64_t size, int64_t exactSize, int64_t maxSize,
                    QByteArray* out, QString* error)
{
    // A negative size, or a null pointer with bytes to read, fails before any decoder runs; a size
    // of 0 may come with a null pointer.
    if (size < 0 || (size > 0 && !data)) {
        *error = QStringLiteral("Stream read error");
        return false;
    }
    switch (formatId) {
    case int(SfdsCompression::ZLib):
        return InflateZlib(data, size, exactSize, maxSize, out, error);
    case int(SfdsCompression::BZip2):
        return DecompressBzip2(data, size, exactSize, maxSize, out, error);
    // Any other id fails with the unknown-format message and leaves out untouched.
    default:
        *error = SfdsUnknownFormatMessage(formatId);
        return false;
    }
}
