// Graph window icons drawn from the channel's colour.
#include "views/GraphWindowIcon.h"

#include "platform/ColourScheme.h"

#include <QPainter>
#include <QPixmap>

QIcon GraphWindowIcon(int icon, uint32_t colour)
{
    QIcon result;
    for (int size : {16, 24, 32}) {
        QPixmap pixmap(size, size);
        pixmap.fill(Qt::transparent);
        QPainter p(&pixmap);
        p.setRenderHint(QPainter::Antialiasing);
        const double u = size / 16.0;
        // A white plot area with a grey frame and axis, the curve on top.
        p.setPen(QPen(QColor(0x70, 0x70, 0x70), u));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(0.5 * u, 0.5 * u, 15 * u, 15 * u));
        const QColor curve = FromWindowsColour(colour);
        p.setPen(QPen(curve, 1.8 * u, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        if (icon == 9 && colour != 0) {
            // The X-Y windows: points scattered along a rising band.
            p.setBrush(curve);
            for (const QPointF& at : {QPointF(4, 11), QPointF(6, 9), QPointF(8, 10), QPointF(10, 6), QPointF(12, 5)})
                p.drawEllipse(at * u, 1.1 * u, 1.1 * u);
        } else {
            const QPointF points[] = {QPointF(2, 12), QPointF(5, 6), QPointF(8, 9), QPointF(11, 4), QPointF(14, 7)};
            QPolygonF line;
            for (const QPointF& at : points)
                line << at * u;
            p.drawPolyline(line);
        }
        p.end();
        result.addPixmap(pixmap);
    }
    return result;
}
