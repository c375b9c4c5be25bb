// Painting a prepared report page: the one paint path of the preview, the printer, PDF and JPEG.
#pragma once

#include "platform/report/ReportDocument.h"

#include <QFont>
#include <QImage>

class QPainter;

// Paints the page's objects with the page's top left corner at the painter's origin, `pixelsPerMm` device pixels
// to the millimetre. The page's background is left as it is.
void PaintReportPage(QPainter& painter, const ReportPage& page, double pixelsPerMm);

// The font a text object of `points` is drawn with at `pixelsPerMm` device pixels to the millimetre: what a label
// must fit in is measured with this font.
QFont ReportTextFont(const QString& family, double points, bool bold, bool italic, double pixelsPerMm);

// The page as a picture at `dpi` dots per inch on white.
QImage RenderReportPage(const ReportDocument& document, int pageIndex, double dpi);

// Where a picture of `imageSize` goes in `target`: as large as fits, its proportions kept, centred.
QRectF FitPicture(const QSizeF& imageSize, const QRectF& target);
