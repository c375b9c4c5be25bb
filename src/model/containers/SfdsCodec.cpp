// Bounded zlib and bzip2 decompression of the older single-file container's streams.
#include "model/containers/SfdsCodec.h"
#include "model/text/Tr.h"

#include <algorithm>
#include <bzlib.h>
#include <zlib.h>

namespace {

constexpr int64_t kChunk = 32768; // bytes of output made room for at a time

// Grows `out` for the next piece of output: up to `limit` bytes in all.
int64_t Grow(QByteArray* out, int64_t produced, int64_t limit)
{
    const int64_t room = std::min<int64_t>(kChunk, limit - produced);
    out->resize(qsizetype(produced + room));
    return room;
}

// What one decompression step did: input bytes used, output bytes made, and whether the
// stream goes on, has ended, or stopped (damaged data, or input used up before the end).
enum class StepResult { More, End, Stop };
struct StepProgress
{
    int64_t used = 0;
    int64_t made = 0;
    StepResult result = StepResult::Stop;
};

// Feeds `data` through `step(input, inputSize, output, room)` into `out`, never making more
// than `exactSize` bytes (when >= 0) or `maxSize` + 1 bytes (so an overlong stream shows).
// True when exactly `exactSize` bytes came out, or, without an exact size, when the stream
// ended within `maxSize` bytes.
template <typename Step>
bool DecompressBounded(const char* data, int64_t size, int64_t exactSize, int64_t maxSize, QByteArray* out, Step step)
{
    const int64_t limit = exactSize >= 0 ? exactSize : maxSize + 1;
    int64_t consumed = 0;
    int64_t produced = 0;
    bool ended = false;
    out->clear();
    while (produced < limit) {
        const int64_t room = Grow(out, produced, limit);
        const int64_t inputPiece = std::min<int64_t>(size - consumed, 1 << 30);
        const StepProgress progress = step(data + consumed, inputPiece, out->data() + produced, room);
        consumed += progress.used;
        produced += progress.made;
        if (progress.result != StepResult::More) {
            ended = progress.result == StepResult::End;
            break;
        }
    }
    out->resize(qsizetype(produced));
    if (exactSize >= 0)
        return produced == exactSize;
    return ended && produced <= maxSize;
}

bool InflateZlib(const char* data, int64_t size, int64_t exactSize, int64_t maxSize, QByteArray* out, QString* error)
{
    z_stream stream{};
    bool ok = inflateInit(&stream) == Z_OK;
    if (ok) {
        ok = DecompressBounded(data, size, exactSize, maxSize, out,
                               [&stream](const char* input, int64_t inputSize, char* output, int64_t room) {
                                   stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(input));
                                   stream.avail_in = uInt(inputSize);
                                   stream.next_out = reinterpret_cast<Bytef*>(output);
                                   stream.avail_out = uInt(room);
                                   const int result = inflate(&stream, Z_NO_FLUSH);
                                   // Z_BUF_ERROR (no progress possible) stops like damaged data does.
                                   return StepProgress{inputSize - int64_t(stream.avail_in),
                                                       room - int64_t(stream.avail_out),
                                                       result == Z_OK               ? StepResult::More
                                                           : result == Z_STREAM_END ? StepResult::End
                                                                                    : StepResult::Stop};
                               });
        inflateEnd(&stream);
    }
    if (!ok)
        *error = Tr("ZLib decompression error");
    return ok;
}

bool DecompressBzip2(const char* data, int64_t size, int64_t exactSize, int64_t maxSize, QByteArray* out,
                     QString* error)
{
    bz_stream stream{};
    bool ok = BZ2_bzDecompressInit(&stream, 0, 0) == BZ_OK;
    if (ok) {
        ok = DecompressBounded(data, size, exactSize, maxSize, out,
                               [&stream](const char* input, int64_t inputSize, char* output, int64_t room) {
                                   stream.next_in = const_cast<char*>(input);
                                   stream.avail_in = unsigned(inputSize);
                                   stream.next_out = output;
                                   stream.avail_out = unsigned(room);
                                   const int result = BZ2_bzDecompress(&stream);
                                   const int64_t used = inputSize - int64_t(stream.avail_in);
                                   const int64_t made = room - int64_t(stream.avail_out);
                                   // bzip2 answers BZ_OK without progress once the input is used up before the end.
                                   StepResult next = StepResult::Stop;
                                   if (result == BZ_STREAM_END)
                                       next = StepResult::End;
                                   else if (result == BZ_OK && (used != 0 || made != 0))
                                       next = StepResult::More;
                                   return StepProgress{used, made, next};
                               });
        BZ2_bzDecompressEnd(&stream);
    }
    if (!ok)
        *error = Tr("BZip2 decompression error");
    return ok;
}

} // namespace

QString SfdsCompressionFormatName(int formatId)
{
    switch (formatId) {
    case int(SfdsCompression::ZLib): return QStringLiteral("ZLib (Deflate)");
    case int(SfdsCompression::BZip2): return QStringLiteral("BZip2");
    default: return QString();
    }
}

QString SfdsUnknownFormatMessage(int formatId)
{
    return Tr("Read error: Unknown compression format (ID : %1)")
        .arg(QString::number(formatId, 16).toUpper().rightJustified(3, QLatin1Char('0')));
}

bool SfdsDecompress(int formatId, const char* data, int64_t size, int64_t exactSize, int64_t maxSize, QByteArray* out,
                    QString* error)
{
    if (size < 0 || (size > 0 && !data)) {
        *error = Tr("Stream read error");
        return false;
    }
    switch (formatId) {
    case int(SfdsCompression::ZLib): return InflateZlib(data, size, exactSize, maxSize, out, error);
    case int(SfdsCompression::BZip2): return DecompressBzip2(data, size, exactSize, maxSize, out, error);
    default: *error = SfdsUnknownFormatMessage(formatId); return false;
    }
}
