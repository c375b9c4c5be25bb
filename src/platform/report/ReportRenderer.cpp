// Painting a prepared report page with QPainter, in device pixels computed from page millimetres.
#include "platform/report/ReportRenderer.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

// k is device pixels to the millimetre. For example, at 600 dpi (k ≈ 23.62) a 10 mm edge becomes
// about 236 pixels.
QRectF ToPixels(const QRectF& mm, double k)
{
    return QRectF(mm.left() * k, mm.top() * k, mm.width() * k, mm.height() * k);
}

// The width never goes below one device pixel, so a thin line still shows at a small zoom. For
// example, 0.2 mm at 96 dpi is about 0.76 pixels, which becomes 1. Flat caps end the line exactly
// at its end points.
QPen PenOf(const ReportItem& item, double k)
{
    QPen pen(item.color);
    pen.setWidthF(std::max(item.lineWidth * k, 1.0));
    pen.setCapStyle(Qt::FlatCap);
    return pen;
}

} // namespace

QRectF FitPicture(const QSizeF& imageSize, const QRectF& target)
{
    if (imageSize.isEmpty() || target.isEmpty())
        return QRectF();
    // The smaller ratio keeps the whole picture inside. For example, 400 × 200 into a 100 × 100
    // target gives scale 0.25, a 100 × 50 picture, and 25 pixels free above and below.
    const double scale = std::min(target.width() / imageSize.width(), target.height() / imageSize.height());
    const QSizeF size = imageSize * scale;
    return QRectF(target.center().x() - size.width() / 2, target.center().y() - size.height() / 2, size.width(),
                  size.height());
}

QFont ReportTextFont(const QString& family, double points, bool bold, bool italic, double pixelsPerMm)
{
    QFont font(family);
    // Points become millimetres (× 25.4 / 72) and then device pixels, so the text has the same
    // size on every device. For example, 10 pt at 96 dpi gives 3.53 mm × 3.78 ≈ 13 pixels, and the
    // size is never below 1 pixel.
    font.setPixelSize(std::max(1, int(std::lround(points * 25.4 / 72.0 * pixelsPerMm))));
    font.setBold(bold);
    font.setItalic(italic);
    return font;
}

void PaintReportPage(QPainter& painter, const ReportPage& page, double k)
{
    // The outer save/restore leaves the render hints as the caller had them. The per-item
    // save/restore keeps one item's clip, pen and font from reaching the next item.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    for (const ReportItem& item : page.items) {
        painter.save();
        // The item's clip is where its band was cut. Anything outside it is not painted, even when
        // the item's rect reaches further.
        painter.setClipRect(ToPixels(item.clip, k), Qt::IntersectClip);
        const QRectF r = ToPixels(item.rect, k);
        switch (item.kind) {
        case ReportObjectKind::Text: {
            painter.setFont(ReportTextFont(item.fontFamily, item.fontSize, item.bold, item.italic, k));
            painter.setPen(item.color);
            int flags = Qt::AlignTop;
            flags |= item.align == ReportTextAlign::Center ? Qt::AlignHCenter
                : item.align == ReportTextAlign::Right     ? Qt::AlignRight
                                                           : Qt::AlignLeft;
            if (item.wordWrap)
                flags |= Qt::TextWordWrap;
            painter.save();
            // Text is also clipped to its own rect, so a long word or extra line cannot spill onto
            // neighbouring items.
            painter.setClipRect(r, Qt::IntersectClip);
            painter.drawText(r, flags, item.text);
            painter.restore();
            break;
        }
        case ReportObjectKind::Picture:
            if (!item.image.isNull())
                painter.drawImage(FitPicture(item.image.size(), r), item.image);
            break;
        case ReportObjectKind::Line:
            painter.setPen(PenOf(item, k));
            // A line runs from the rect's top left to its bottom right. A horizontal line
            // therefore has a rect of zero height.
            painter.drawLine(r.topLeft(), r.bottomRight());
            break;
        }
        // The frame is drawn after the content so it lies on top. Lines get no frame.
        if (item.frame && item.kind != ReportObjectKind::Line) {
            painter.setPen(PenOf(item, k));
            painter.setBrush(Qt::NoBrush);
            painter.drawRect(r);
        }
        painter.restore();
    }
    painter.restore();
}

QImage RenderReportPage(const ReportDocument& document, int pageIndex, double dpi)
{
    const double k = dpi / 25.4;
    // The page size is rounded to whole pixels and is never below 1. For example, A4 at 96 dpi is
    // 794 × 1123.
    const QSize size(std::max(1, int(std::lround(document.page.width * k))),
                     std::max(1, int(std::lround(document.page.height * k))));
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    // The dpi is stored with the image, for example 96 / 0.0254 ≈ 3780 dots per metre, so a saved
    // picture keeps its physical size.
    const int dotsPerMeter = int(std::lround(dpi / 0.0254));
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    if (pageIndex >= 0 && pageIndex < int(document.pages.size())) {
        QPainter painter(&image);
        PaintReportPage(painter, document.pages[size_t(pageIndex)], k);
    }
    return image;
}
