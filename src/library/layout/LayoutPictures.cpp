// Fitting a capture into the screenshot and thumbnail boxes and writing the layout's pictures.
#include "library/layout/LayoutPictures.h"
#include "model/text/Tr.h"

#include "model/files/AtomicFile.h"
#include "platform/PictureCodec.h"

#include <QFile>

#include <algorithm>
#include <cmath>

QSize FittedSize(QSize source, int newWidth, int newHeight)
{
    const int w = source.width();
    const int h = source.height();
    if (w < 1 || h < 1 || newWidth < 1 || newHeight < 1)
        return {};
    const double scale = h >= 0.75 * w ? double(newHeight) / h : double(newWidth) / w;
    if (scale == 1.0)
        return source;
    return {std::max(1, int(std::lround(w * scale))), std::max(1, int(std::lround(h * scale)))};
}

QImage ResizeImage(const QImage& src, int newWidth, int newHeight)
{
    const QSize size = FittedSize(src.size(), newWidth, newHeight);
    if (size.isEmpty())
        return {};
    if (size == src.size())
        return src.copy();
    return ResizeImageFast(src, size.width(), size.height());
}

qreal LayoutPictureRatio(QSize picture, int boxWidth, int boxHeight)
{
    const int w = picture.width();
    const int h = picture.height();
    if (w < 1 || h < 1 || boxWidth < 1 || boxHeight < 1)
        return 1.0;
    const qreal ratio = h >= 0.75 * w ? qreal(h) / boxHeight : qreal(w) / boxWidth;
    return std::max<qreal>(1.0, ratio);
}

QPixmap LayoutPictureFile(const QString& path, int boxWidth, int boxHeight)
{
    QPixmap picture;
    if (!picture.load(path))
        return QPixmap();
    picture.setDevicePixelRatio(LayoutPictureRatio(picture.size(), boxWidth, boxHeight));
    return picture;
}

QString LayoutThumbnailName(const QString& fileName)
{
    // The screenshot's name comes without extension: a point in it belongs to the name.
    return fileName + QStringLiteral("_tn");
}

bool WriteLayoutScreenShot(const QImage& capture, const QString& fileName, const QString& thumbnailName, int quality,
                           bool makeJpg, bool makeBmp, QString* error)
{
    if (capture.isNull() || capture.width() < 1 || capture.height() < 1) {
        // Pictures of an earlier capture under these names would stand in for this one unnoticed: they go.
        for (const QString& name : {fileName, thumbnailName}) {
            if (makeBmp)
                QFile::remove(name + QStringLiteral(".bmp"));
            if (makeJpg)
                QFile::remove(name + QStringLiteral(".jpg"));
        }
        if (error)
            *error = Tr("Nothing was captured for the screenshot");
        return false;
    }
    bool ok = true;
    const auto write = [&](const QImage& picture, const QString& name) {
        if (makeBmp) {
            QString why;
            if (!SaveFileAtomic(name + QStringLiteral(".bmp"), EncodeBitmapImage(picture), &why)) {
                ok = false;
                if (error)
                    *error = why;
            }
        }
        if (makeJpg) {
            QString why;
            const QByteArray jpeg = EncodeJpegImage(picture, std::clamp(quality, 1, 100), &why);
            if (jpeg.isEmpty() || !SaveFileAtomic(name + QStringLiteral(".jpg"), jpeg, &why)) {
                ok = false;
                if (error)
                    *error = why;
            }
        }
    };
    // The boxes are pixels of the picture files, whatever the screen's device pixel ratio: the files go with the
    // layout to other machines and are read there at these sizes.
    QImage pixels = capture;
    pixels.setDevicePixelRatio(1.0);
    write(ResizeImage(pixels, LayoutPictureWidth, LayoutPictureHeight), fileName);
    write(ResizeImage(pixels, LayoutThumbnailWidth, LayoutThumbnailHeight), thumbnailName);
    return ok;
}
