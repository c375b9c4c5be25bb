// Pictures as file bytes: JPEG through libjpeg, bitmap files and other formats through Qt's readers, fast resizing.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

// The picture as a JPEG at `quality` (1..100); empty with `error` set for a null picture.
QByteArray EncodeJpegImage(const QImage& image, int quality, QString* error = nullptr);

// The picture as a Windows bitmap file (24 bits a pixel); empty for a null picture.
QByteArray EncodeBitmapImage(const QImage& image);

// The picture file's bytes decoded by their content, whatever name they came with: JPEG
// through libjpeg, bitmap, PNG and the other formats Qt reads through Qt. A null picture
// when the bytes are empty, damaged or no picture.
QImage DecodePicture(const QByteArray& bytes);

// The picture resampled to `width` x `height` pixels with the fast, low-quality filter
// (nearest pixel); a null picture when either size is below 1.
QImage ResizeImageFast(const QImage& image, int width, int height);
