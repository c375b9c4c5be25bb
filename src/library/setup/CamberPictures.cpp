// Drawing the camber pictures: a tyre leaning by its index against a vertical line.
#include "library/setup/CamberPictures.h"

#include "model/setup/KartSetupData.h"

#include <QPainter>
#include <QPen>

namespace {

constexpr double kDegreesPerStep = 6.0; // lean between neighbouring pictures

} // namespace

QPixmap CamberPicture(int index)
{
    const int i = ValidCamberIndex(index);
    QPixmap pixmap(kCamberPictureSize, kCamberPictureSize);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const double c = kCamberPictureSize / 2.0;
    const double ground = kCamberPictureSize - 2.5;
    // The ground and the upright the lean is seen against.
    p.setPen(QPen(QColor(120, 120, 120), 1));
    p.drawLine(QPointF(1, ground), QPointF(kCamberPictureSize - 1, ground));
    p.setPen(QPen(QColor(170, 170, 170), 1, Qt::DotLine));
    p.drawLine(QPointF(c, 1), QPointF(c, ground));
    // The tyre seen from the front, turned about its contact point; its top is marked.
    p.translate(c, ground);
    p.rotate((i - 4) * kDegreesPerStep);
    p.setPen(QPen(QColor(30, 30, 30), 1.2));
    p.setBrush(QColor(90, 90, 90));
    p.drawRoundedRect(QRectF(-3.5, -19, 7, 19), 2.5, 2.5);
    p.setPen(QPen(QColor(220, 50, 30), 1.6));
    p.drawLine(QPointF(0, -21.5), QPointF(0, -15));
    return pixmap;
}
