// Drawing the camber pictures: a tyre leaning by its index against a vertical line.
#include "library/setup/CamberPictures.h"

#include "model/setup/KartSetupData.h"

#include <QPainter>
#include <QPen>

namespace {

constexpr double kDegreesPerStep = 4.0; // lean between neighbouring pictures

} // namespace

QPixmap CamberPicture(int index)
{
    const int i = ValidCamberIndex(index);
    QPixmap pixmap(kCamberPictureSize, kCamberPictureSize);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const double c = kCamberPictureSize / 2.0;
    // The upright reference and the ground.
    p.setPen(QPen(QColor(150, 150, 150), 1, Qt::DashLine));
    p.drawLine(QPointF(c, 1), QPointF(c, kCamberPictureSize - 3));
    p.setPen(QPen(QColor(110, 110, 110), 1));
    p.drawLine(QPointF(2, kCamberPictureSize - 2), QPointF(kCamberPictureSize - 2, kCamberPictureSize - 2));
    // The tyre, turned about its contact point.
    p.translate(c, kCamberPictureSize - 3);
    p.rotate((i - 4) * kDegreesPerStep);
    p.setPen(QPen(QColor(20, 20, 20), 1));
    p.setBrush(QColor(60, 60, 60));
    p.drawRoundedRect(QRectF(-4, -18, 8, 18), 2, 2);
    p.setPen(QPen(QColor(220, 60, 40), 2));
    p.drawLine(QPointF(0, -20), QPointF(0, -16));
    return pixmap;
}
