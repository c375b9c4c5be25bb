// Painting the message dialog's window: gradient body, black border, rounded corners, sharp at any scale.
#include "platform/MessageBoxWindow.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

MessageBoxWindow::MessageBoxWindow(QWidget* parent, Qt::WindowFlags flags, QColor bodyFrom, QColor bodyTo)
    : QDialog(parent, flags), m_BodyFrom(bodyFrom), m_BodyTo(bodyTo)
{}

void MessageBoxWindow::PaintFrame(QPainter& painter, const QRectF& area, qreal pixelRatio, QColor window,
                                  QColor bodyFrom, QColor bodyTo)
{
    const qreal ratio = std::isfinite(pixelRatio) && pixelRatio > 0 ? pixelRatio : 1.0;
    // 5 points are 7.5 device pixels at a ratio of 1.5: the border takes 8, so that its inner edge meets a pixel edge.
    const qreal border = std::max(1.0, std::round(MessageBorderWidth * ratio)) / ratio;
    const QRectF body = area.adjusted(border, border, -border, -border);
    painter.save();
    painter.fillRect(area, window);
    QLinearGradient gradient(body.topLeft(), body.bottomLeft());
    gradient.setColorAt(0, bodyFrom);
    gradient.setColorAt(1, bodyTo);
    painter.fillRect(body, gradient);
    QPainterPath frame;
    frame.setFillRule(Qt::OddEvenFill);
    frame.addRoundedRect(area, MessageCornerRounding, MessageCornerRounding);
    frame.addRect(body);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(Qt::NoPen);
    painter.fillPath(frame, Qt::black);
    painter.restore();
}

void MessageBoxWindow::paintEvent(QPaintEvent* event)
{
    Q_UNUSED(event);
    QPainter painter(this);
    // The ratio of the device painted on: the screen's, or an image's when the window is rendered into one.
    const qreal ratio = painter.device() ? painter.device()->devicePixelRatioF() : devicePixelRatioF();
    PaintFrame(painter, QRectF(rect()), std::max(ratio, painter.deviceTransform().m11()), palette().color(QPalette::Window),
               m_BodyFrom, m_BodyTo);
}
