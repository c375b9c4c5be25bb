// Picture encoding and decoding between QImage and file bytes.
#include "platform/PictureCodec.h"
#include "model/text/Tr.h"

#include "model/picture/JpegCodec.h"

#include <QBuffer>
#include <cstring>

namespace {

// Packs the picture as rows of three bytes a pixel (red, green, blue) with no padding, for the
// JPEG encoder.
RgbPicture ToRgb(const QImage& image)
{
    const QImage rgb = image.convertToFormat(QImage::Format_RGB888);
    RgbPicture picture;
    picture.width = rgb.width();
    picture.height = rgb.height();
    const qsizetype row = qsizetype(rgb.width()) * 3;
    picture.rgb.resize(row * rgb.height());
    // A QImage row is padded to a multiple of four bytes, so rows are copied one by one: at width
    // 5 a row holds 15 colour bytes in a 16-byte scan line.
    for (int y = 0; y < rgb.height(); ++y)
        std::memcpy(picture.rgb.data() + row * y, rgb.constScanLine(y), size_t(row));
    return picture;
}

// Unpacks the decoder's unpadded rows into an image, row by row for the same reason.
QImage FromRgb(const RgbPicture& picture)
{
    QImage image(picture.width, picture.height, QImage::Format_RGB888);
    // Null when either size is zero or negative, or the memory cannot be had.
    if (image.isNull())
        return QImage();
    const qsizetype row = qsizetype(picture.width) * 3;
    for (int y = 0; y < picture.height; ++y)
        std::memcpy(image.scanLine(y), picture.rgb.constData() + row * y, size_t(row));
    return image;
}

} // namespace

QByteArray EncodeJpegImage(const QImage& image, int quality, QString* error)
{
    if (image.isNull()) {
        if (error)
            *error = Tr("There is no picture to store as JPEG.");
        return QByteArray();
    }
    return EncodeJpeg(ToRgb(image), quality, error);
}

QByteArray EncodeBitmapImage(const QImage& image)
{
    if (image.isNull())
        return QByteArray();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // A failed save gives empty bytes, never a partial file.
    if (!image.convertToFormat(QImage::Format_RGB888).save(&buffer, "BMP"))
        return QByteArray();
    return bytes;
}

QImage DecodePicture(const QByteArray& bytes)
{
    if (bytes.isEmpty())
        return QImage();
    // Other formats go to Qt's readers, which tell the format from the bytes.
    if (LooksLikeJpeg(bytes)) {
        const auto picture = DecodeJpeg(bytes);
        return picture ? FromRgb(*picture) : QImage();
    }
    return QImage::fromData(bytes);
}

QImage ResizeImageFast(const QImage& image, int width, int height)
{
    if (image.isNull() || width < 1 || height < 1)
        return QImage();
    return image.scaled(width, height, Qt::IgnoreAspectRatio, Qt::FastTransformation);
}
