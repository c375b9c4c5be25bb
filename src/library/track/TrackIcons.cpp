// The icon pictures of track labels, drawn with simple shapes so that they look alike everywhere.
#include "library/track/TrackIcons.h"
#include "model/text/Tr.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <cmath>

namespace {

using Draw = void (*)(QPainter&);

void Flag(QPainter& p)
{
    // The icons draw in fixed coordinates between 0 and 32, and nothing scales the painter. The
    // flag's pole runs down the left side, at x = 7.
    p.setPen(QPen(Qt::black, 2));
    p.drawLine(QPointF(7, 4), QPointF(7, 29));
    const double s = 5; // square size
    // A grid of 3 rows by 4 columns of 5-unit squares starts at (8,4); a square is white when row
    // plus column is odd, so the top-left square is black.
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 4; ++c)
            p.fillRect(QRectF(8 + c * s, 4 + r * s, s, s), (r + c) % 2 ? Qt::white : Qt::black);
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(Qt::NoBrush);
    // The outline is drawn after the squares with no brush, framing the 20 by 15 field.
    p.drawRect(QRectF(8, 4, 4 * s, 3 * s));
}

void Arrow(QPainter& p, bool left)
{
    QPolygonF a;
    // The arrow points left from its tip at (4,16); for a right arrow each x becomes 32 - x, so
    // the tip moves to (28,16).
    a << QPointF(4, 16) << QPointF(15, 5) << QPointF(15, 11) << QPointF(28, 11) << QPointF(28, 21) << QPointF(15, 21)
      << QPointF(15, 27);
    if (!left)
        for (QPointF& q : a)
            q.setX(32 - q.x());
    p.setPen(QPen(Qt::black, 1.5));
    p.setBrush(QColor(0x1E, 0x64, 0xC8));
    p.drawPolygon(a);
}

void LeftArrow(QPainter& p)
{
    Arrow(p, true);
}

void RightArrow(QPainter& p)
{
    Arrow(p, false);
}

void Warning(QPainter& p)
{
    QPolygonF t;
    t << QPointF(16, 3) << QPointF(30, 28) << QPointF(2, 28);
    p.setPen(QPen(QColor(0xC0, 0x00, 0x00), 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(QColor(0xFF, 0xD8, 0x00));
    p.drawPolygon(t);
    p.setPen(QPen(Qt::black, 3, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(16, 11), QPointF(16, 19));
    p.drawPoint(QPointF(16, 24));
}

void Stop(QPainter& p)
{
    QPolygonF o;
    for (int k = 0; k < 8; ++k) {
        // Eight corners at 22.5° + 45°·k on a radius of 13.5 around (16,16) give an octagon whose
        // flat edges face up, down and to the sides.
        const double a = (22.5 + 45.0 * k) * 3.14159265358979 / 180.0;
        o << QPointF(16 + 13.5 * std::cos(a), 16 + 13.5 * std::sin(a));
    }
    p.setPen(QPen(Qt::white, 2));
    p.setBrush(QColor(0xD0, 0x10, 0x10));
    p.drawPolygon(o);
    p.fillRect(QRectF(8, 14, 16, 4), Qt::white);
}

void Camera(QPainter& p)
{
    p.setPen(QPen(Qt::black, 1.5));
    p.setBrush(QColor(0x50, 0x50, 0x50));
    p.drawRoundedRect(QRectF(3, 10, 26, 17), 3, 3);
    p.drawRect(QRectF(11, 6, 10, 5));
    p.setBrush(QColor(0xA0, 0xC8, 0xF0));
    p.drawEllipse(QPointF(16, 18.5), 6, 6);
}

void Pit(QPainter& p)
{
    p.setPen(QPen(Qt::white, 2));
    p.setBrush(QColor(0x1E, 0x64, 0xC8));
    p.drawRoundedRect(QRectF(3, 3, 26, 26), 4, 4);
    QPainterPath path;
    path.moveTo(12, 25);
    // The stem of the letter runs from (12,25) up to (12,8). The arc starts at the top of its
    // rectangle, (18,8), and sweeps 180° clockwise to (18,17), then a line closes the bowl back to
    // the stem.
    path.lineTo(12, 8);
    path.lineTo(18, 8);
    path.arcTo(QRectF(13, 8, 10, 9), 90, -180);
    path.lineTo(12, 17);
    p.setPen(QPen(Qt::white, 3, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(path);
}

void Fuel(QPainter& p)
{
    QPainterPath drop;
    drop.moveTo(16, 3);
    // The curve runs from the top at (16,3) down the right side. arcTo then adds the rounded lower
    // half from (26,20) round to (6,20), and the last curve returns to the top.
    drop.cubicTo(22, 12, 26, 17, 26, 21);
    drop.arcTo(QRectF(6, 11, 20, 18), 0, -180);
    drop.cubicTo(6, 17, 10, 12, 16, 3);
    p.setPen(QPen(Qt::black, 1.5));
    p.setBrush(QColor(0xF0, 0x8C, 0x00));
    p.drawPath(drop);
}

void Gauge(QPainter& p)
{
    p.setPen(QPen(Qt::black, 2));
    p.setBrush(Qt::white);
    // Angles are in sixteenths of a degree, so 180·16 draws the upper half; the needle starts at
    // the rectangle's centre, (16,18).
    p.drawPie(QRectF(3, 5, 26, 26), 0, 180 * 16);
    p.setPen(QPen(QColor(0xD0, 0x10, 0x10), 2.5, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(16, 18), QPointF(25, 10));
    p.setPen(QPen(Qt::black, 2));
    p.drawLine(QPointF(3, 18), QPointF(29, 18));
}

void Star(QPainter& p)
{
    QPolygonF s;
    // Ten corners 36° apart alternate between a radius of 14 and one of 6; starting at -90° puts
    // the first outer point straight up, since y grows downward.
    for (int k = 0; k < 10; ++k) {
        const double a = (-90.0 + 36.0 * k) * 3.14159265358979 / 180.0;
        const double r = k % 2 ? 6.0 : 14.0;
        s << QPointF(16 + r * std::cos(a), 17 + r * std::sin(a));
    }
    p.setPen(QPen(QColor(0x80, 0x60, 0x00), 1.5));
    p.setBrush(QColor(0xFF, 0xC8, 0x00));
    p.drawPolygon(s);
}

void Info(QPainter& p)
{
    p.setPen(QPen(Qt::white, 2));
    p.setBrush(QColor(0x1E, 0x64, 0xC8));
    p.drawEllipse(QPointF(16, 16), 13, 13);
    p.setPen(QPen(Qt::white, 3.5, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(16, 14), QPointF(16, 23));
    p.drawPoint(QPointF(16, 9));
}

void Cone(QPainter& p)
{
    QPolygonF c;
    c << QPointF(16, 3) << QPointF(23, 25) << QPointF(9, 25);
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(QColor(0xFF, 0x70, 0x00));
    p.drawPolygon(c);
    p.fillRect(QRectF(12, 13, 8, 4), Qt::white);
    p.fillRect(QRectF(5, 25, 22, 4), QColor(0xFF, 0x70, 0x00));
}

void Spectators(QPainter& p)
{
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x30, 0x80, 0x30));
    for (int k = 0; k < 3; ++k) {
        // Three figures stand centred at x = 7, 16 and 25.
        const double x = 7 + 9 * k;
        p.drawEllipse(QPointF(x, 11), 3.5, 3.5);
        p.drawRoundedRect(QRectF(x - 4.5, 16, 9, 12), 3, 3);
    }
}

struct IconDef
{
    const char* name;
    Draw draw;
};

// A label's icon index is a position in this list; MakeTrackIcons and TrackIconNames both walk it
// in order, so index n is the same icon in both, and reordering the list changes which picture a
// stored index shows.
const IconDef kIcons[] = {
    {TrNoop("Chequered flag"), Flag},
    {TrNoop("Left turn"), LeftArrow},
    {TrNoop("Right turn"), RightArrow},
    {TrNoop("Warning"), Warning},
    {TrNoop("Stop"), Stop},
    {TrNoop("Camera"), Camera},
    {TrNoop("Pit"), Pit},
    {TrNoop("Fuel"), Fuel},
    {TrNoop("Speed"), Gauge},
    {TrNoop("Star"), Star},
    {TrNoop("Information"), Info},
    {TrNoop("Cone"), Cone},
    {TrNoop("Spectators"), Spectators},
};

} // namespace

std::vector<QImage> MakeTrackIcons()
{
    std::vector<QImage> icons;
    for (const IconDef& def : kIcons) {
        QImage image(kTrackIconSize, kTrackIconSize, QImage::Format_ARGB32_Premultiplied);
        // The image is cleared to transparent so that whatever a shape leaves undrawn stays
        // see-through.
        image.fill(Qt::transparent);
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing, true);
        def.draw(p);
        // The painter is ended before the image is copied into the list.
        p.end();
        icons.push_back(image);
    }
    return icons;
}

QStringList TrackIconNames()
{
    QStringList names;
    for (const IconDef& def : kIcons)
        names << TrFrom(def.name);
    return names;
}
