// Bounded zlib and bzip2 decompression for the entries and entry table of the older single-file container.
#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>

// Compression formats of the container: 0 stored, 1 a zlib stream, 2 a bzip2 stream.
enum class SfdsCompression : uint8_t { None = 0, ZLib = 1, BZip2 = 2 };

// The name of a known format ("ZLib (Deflate)", "BZip2"); empty for an unknown one.
QString SfdsCompressionFormatName(int formatId);

// "Read error: Unknown compression format (ID : 003)" for ID 3.
QString SfdsUnknownFormatMessage(int formatId);

// Decompresses `size` bytes of format `formatId` (1 or 2) into `out`.
// With `exactSize` >= 0, exactly that many bytes are wanted: decompression stops there, and a
// stream that ends or runs out of input before is an error. With `exactSize` < 0 the whole
// stream is decompressed, and more than `maxSize` bytes of output is an error.
// On an error, false is returned and `error` says what went wrong.
bool SfdsDecompress(int formatId, const char* data, int64_t size, int64_t exactSize, int64_t maxSize, QByteArray* out,
                    QString* error);
