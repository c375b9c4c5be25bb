// Draws the program's splash picture and writes it as a PNG with alpha: make_splash_picture <file.png>.
// The picture leaves its version lines to the program: a black plate at the lower right holds the two text
// boxes the splash writes into (line 1 at (793, 233), 62 x 15 px; line 2 at (818, 245), 10 x 15 px).
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QTextStream>

#include <cmath>

namespace {

constexpr int Width = 880; // px
constexpr int Height = 300; // px

QFont Font(int pixelSize, int weight, double letterSpacing = 0)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pixelSize);
    font.setWeight(QFont::Weight(weight));
    if (letterSpacing != 0)
        font.setLetterSpacing(QFont::AbsoluteSpacing, letterSpacing);
    return font;
}

// A closed circuit outline: a smooth loop through a few corner points.
QPainterPath Circuit()
{
    const QPointF points[] = {{560, 62},  {700, 44},  {812, 58},  {846, 104}, {800, 148}, {716, 132},
                              {664, 170}, {690, 204}, {640, 222}, {548, 206}, {506, 150}, {514, 96}};
    const int n = int(std::size(points));
    QPainterPath path(points[0]);
    // Catmull-Rom through the points, as cubic Bezier pieces.
    for (int i = 0; i < n; ++i) {
        const QPointF p0 = points[(i + n - 1) % n], p1 = points[i], p2 = points[(i + 1) % n], p3 = points[(i + 2) % n];
        path.cubicTo(p1 + (p2 - p0) / 6.0, p2 - (p3 - p1) / 6.0, p2);
    }
    return path;
}

void DrawBackground(QPainter& p)
{
    const QRectF card(0.5, 0.5, Width - 1, Height - 1);
    QPainterPath outline;
    outline.addRoundedRect(card, 22, 22);
    QLinearGradient back(0, 0, Width, Height);
    back.setColorAt(0.0, QColor(0x17, 0x2c, 0x4f));
    back.setColorAt(0.55, QColor(0x0b, 0x17, 0x2c));
    back.setColorAt(1.0, QColor(0x05, 0x0a, 0x14));
    p.fillPath(outline, back);
    // A soft light behind the circuit.
    QRadialGradient glow(QPointF(680, 130), 260);
    glow.setColorAt(0.0, QColor(0x3a, 0x6e, 0xa5, 90));
    glow.setColorAt(1.0, QColor(0x3a, 0x6e, 0xa5, 0));
    p.save();
    p.setClipPath(outline);
    p.fillRect(QRectF(0, 0, Width, Height), glow);
    p.restore();
    p.setPen(QPen(QColor(0xff, 0xff, 0xff, 40), 1));
    p.setBrush(Qt::NoBrush);
    p.drawPath(outline);
}

void DrawCircuit(QPainter& p)
{
    const QPainterPath circuit = Circuit();
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(0x24, 0x36, 0x52), 16, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(circuit);
    p.setPen(QPen(QColor(0xf1, 0xfa, 0xee, 170), 1.5, Qt::DashLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(circuit);
    // The racing line through the first half of the lap.
    QPainterPath racing;
    const int steps = 120;
    for (int i = 0; i <= steps; ++i) {
        const QPointF at = circuit.pointAtPercent(0.55 * i / steps);
        if (i == 0)
            racing.moveTo(at);
        else
            racing.lineTo(at);
    }
    p.setPen(QPen(QColor(0xe6, 0x39, 0x46), 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(racing);
    // Start and finish: a checkered bar across the track.
    const QPointF start = circuit.pointAtPercent(0.0);
    const double angle = circuit.angleAtPercent(0.0);
    p.save();
    p.translate(start);
    p.rotate(-angle + 90);
    for (int row = 0; row < 2; ++row)
        for (int col = 0; col < 4; ++col)
            p.fillRect(QRectF(-10 + col * 5, -5 + row * 5, 5, 5), (row + col) % 2 ? Qt::black : Qt::white);
    p.restore();
}

// A logged trace: speed over the lap, faint along the bottom of the picture.
void DrawTrace(QPainter& p)
{
    QPainterPath trace;
    for (int x = 24; x <= 740; x += 4) {
        const double t = (x - 24) / 716.0;
        const double y = 262 - 22 * std::sin(t * 17.0) * std::sin(t * 3.1 + 0.4) - 8 * std::sin(t * 41.0);
        if (x == 24)
            trace.moveTo(x, y);
        else
            trace.lineTo(x, y);
    }
    p.setPen(QPen(QColor(0x5f, 0xd3, 0xe6, 70), 2));
    p.setBrush(Qt::NoBrush);
    p.drawPath(trace);
}

void DrawTitle(QPainter& p)
{
    p.setPen(QColor(0x8f, 0xb8, 0xde));
    p.setFont(Font(17, QFont::DemiBold, 6));
    p.drawText(QPointF(50, 70), QStringLiteral("VELTRA"));

    const QFont title = Font(78, QFont::Bold, -1);
    p.setFont(title);
    p.setPen(Qt::white);
    const QString name = QStringLiteral("Trelvik");
    p.drawText(QPointF(44, 152), name);
    const double nameWidth = QFontMetricsF(title).horizontalAdvance(name);
    p.setPen(QColor(0xe6, 0x39, 0x46));
    p.setFont(Font(40, QFont::Bold));
    p.drawText(QPointF(44 + nameWidth + 12, 152), QStringLiteral("V2"));

    p.fillRect(QRectF(50, 172, 120, 3), QColor(0xe6, 0x39, 0x46));
    p.setPen(QColor(0xa8, 0xc4, 0xe0));
    p.setFont(Font(18, QFont::Normal));
    p.drawText(QPointF(50, 204), QStringLiteral("Lap timer and data logger analysis"));
}

// The plate the version lines are written on; its two boxes are plain black so a line can be blanked.
void DrawVersionPlate(QPainter& p)
{
    const QRectF plate(772, 224, 98, 44);
    p.setPen(QPen(QColor(0xff, 0xff, 0xff, 60), 1));
    p.setBrush(Qt::black);
    p.drawRoundedRect(plate, 7, 7);
    p.fillRect(QRectF(plate.left() + 8, plate.top(), plate.width() - 16, 2), QColor(0xe6, 0x39, 0x46));
    p.fillRect(QRect(793, 233, 62, 15), Qt::black);
    p.fillRect(QRect(818, 245, 10, 15), Qt::black);
    p.setPen(QColor(0x8f, 0xb8, 0xde));
    p.setFont(Font(11, QFont::DemiBold, 2));
    p.drawText(QRectF(640, 228, 124, 20), Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("VERSION"));
}

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    QTextStream err(stderr);
    if (argc != 2) {
        err << "usage: make_splash_picture <file.png>\n";
        return 2;
    }
    QImage image(Width, Height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    DrawBackground(p);
    DrawTrace(p);
    DrawCircuit(p);
    DrawTitle(p);
    DrawVersionPlate(p);
    p.end();
    if (!image.save(QString::fromLocal8Bit(argv[1]), "PNG")) {
        err << "cannot write " << argv[1] << "\n";
        return 1;
    }
    return 0;
}
