// A layout's pictures: a capture fitted into the screenshot's and the thumbnail's box and written as BMP or JPEG.
#pragma once

#include <QImage>
#include <QPixmap>
#include <QSize>
#include <QString>

constexpr int LayoutPictureWidth = 480; // pixels: the box the screenshot is fitted into
constexpr int LayoutPictureHeight = 361;
constexpr int LayoutThumbnailWidth = 191; // pixels: the box the thumbnail is fitted into
constexpr int LayoutThumbnailHeight = 144;

// The size `source` takes when fitted into `newWidth` by `newHeight`: scaled by the height when the source is at least
// three quarters as high as wide, else by the width; each side rounded and at least 1. The result may be one pixel
// larger than the box. An empty source or box gives an empty size.
QSize FittedSize(QSize source, int newWidth, int newHeight);

// `src` fitted into the box (a scale of exactly 1 copies it), drawn with a fast resampler; a null picture for an empty
// source or box.
QImage ResizeImage(const QImage& src, int newWidth, int newHeight);

// How many times larger than the box a picture is, read from its size by the fitting rule (the side that decided the
// fit): 2 for a 384 by 288 thumbnail, 1 for pictures no larger than the box.
qreal LayoutPictureRatio(QSize picture, int boxWidth, int boxHeight);

// A layout picture file for a label of the box's size: read, and a picture larger than the box (written elsewhere at
// another size) shown at the ratio that fits it into the box rather than cut off. A null pixmap when unreadable.
QPixmap LayoutPictureFile(const QString& path, int boxWidth, int boxHeight);

// Writes the capture fitted into the screenshot box as `fileName` + ".bmp" / ".jpg" and fitted into the thumbnail box as
// `thumbnailName` + ".bmp" / ".jpg", as `makeBmp` and `makeJpg` ask (JPEG at `quality`, 1..100). The boxes are pixels
// of the files on every screen: the capture's pixels are fitted into them whatever its device pixel ratio, with the fast
// resampler. Each file is written whole or not at all. A capture without pixels writes nothing and removes older
// pictures of these names. False with `error` when something was not written.
bool WriteLayoutScreenShot(const QImage& capture, const QString& fileName, const QString& thumbnailName, int quality,
                           bool makeJpg, bool makeBmp, QString* error = nullptr);

// The thumbnail name of a screenshot file name given without extension: that name + "_tn".
QString LayoutThumbnailName(const QString& fileName);
