// JPEG pictures to and from plain RGB pixel rows, through libjpeg.
#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <optional>

// A picture as rows of 8-bit red, green and blue values, top row first, no padding.
struct RgbPicture
{
    int width = 0; // pixels
    int height = 0; // pixels
    QByteArray rgb; // width * height * 3 bytes
};

// Largest picture the decoder accepts: a larger header is refused before any pixel memory is
// set aside, so a few damaged bytes cannot ask for gigabytes.
constexpr int kMaxJpegSide = 16384; // pixels
constexpr int64_t kMaxJpegPixels = 40LL * 1000 * 1000;

// True when the bytes start with the JPEG start-of-image marker.
bool LooksLikeJpeg(const QByteArray& bytes);

// The picture as a baseline JPEG at `quality` (1..100, clamped), with 4:2:0 chroma
// subsampling below quality 90 and none from 90 up. Empty with `error` set for a picture
// without pixels or whose byte count does not match its size.
QByteArray EncodeJpeg(const RgbPicture& picture, int quality, QString* error = nullptr);

// The picture a JPEG holds (grey pictures come out as RGB). None with `error` set when the
// bytes are no JPEG, use a colour space other than grey or YCbCr/RGB, or exceed the limits
// above. Damage after the header is decoded as far as it goes, as picture viewers do.
std::optional<RgbPicture> DecodeJpeg(const QByteArray& bytes, QString* error = nullptr);
