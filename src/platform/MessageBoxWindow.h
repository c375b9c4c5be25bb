// The message dialog's window: a body filled with a gradient inside a black border with rounded corners.
#pragma once

#include <QColor>
#include <QDialog>

class QPainter;
class QRectF;

constexpr int MessageBorderWidth = 5; // screen points: the black border around the body
constexpr int MessageCornerRounding = 5; // screen points: the radius of the border's outer corners

class MessageBoxWindow : public QDialog
{
public:
    MessageBoxWindow(QWidget* parent, Qt::WindowFlags flags, QColor bodyFrom, QColor bodyTo);

    // Paints the frame into `area` for a device of `pixelRatio` device pixels per point: outside the rounded corners
    // the window colour, the body's vertical gradient, and the border as one antialiased path. The border's width is
    // a whole number of device pixels, so that its straight edges stay sharp at any scale.
    static void PaintFrame(QPainter& painter, const QRectF& area, qreal pixelRatio, QColor window, QColor bodyFrom,
                           QColor bodyTo);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor m_BodyFrom;
    QColor m_BodyTo;
};
