// The splash window: its own picture (drawn here), the fades and the two text lines.
#include "app/Splash.h"

#include <QApplication>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <cmath>

namespace {

// Text line boxes of the picture: line 1 and line 2, centred on x = 823.
constexpr int TextCentreX = 823;
const QRect Line1Box(793, 233, 62, 15);
const QRect Line2Box(818, 245, 10, 15);

QImage MakeSplashPicture()
{
    QImage image(880, 300, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient back(0, 0, 0, image.height());
    back.setColorAt(0.0, QColor(0x1d, 0x35, 0x57));
    back.setColorAt(1.0, QColor(0x0b, 0x13, 0x22));
    p.setBrush(back);
    p.setPen(Qt::NoPen);
    p.drawRoundedRect(QRectF(0, 0, image.width(), image.height()), 18, 18);

    // A lap line across the picture.
    QPainterPath lap;
    lap.moveTo(40, 230);
    lap.cubicTo(160, 80, 300, 280, 440, 150);
    lap.cubicTo(560, 40, 660, 200, 760, 110);
    p.setPen(QPen(QColor(0xe6, 0x39, 0x46), 6, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawPath(lap);

    p.setPen(QColor(0xf1, 0xfa, 0xee));
    QFont title(QStringLiteral("Sans Serif"), 40, QFont::Bold);
    p.setFont(title);
    p.drawText(QRect(40, 30, 800, 70), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("VELTRA Trelvik V2"));
    QFont sub(QStringLiteral("Sans Serif"), 14);
    p.setFont(sub);
    p.setPen(QColor(0xa8, 0xda, 0xdc));
    p.drawText(QRect(44, 100, 800, 30), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("Lap timer and data logger analysis"));

    // The black boxes the version lines are written into.
    p.fillRect(Line1Box, Qt::black);
    p.fillRect(Line2Box, Qt::black);
    return image;
}

} // namespace

TSplashForm::TSplashForm(QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("SplashForm"));
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_QuitOnClose, false);
    setEnabled(false);
    m_Image = MakeSplashPicture();
    setFixedSize(m_Image.size());
    if (const QScreen* screen = QApplication::primaryScreen()) {
        const QRect area = screen->geometry();
        move(area.x() + (area.width() - m_Image.width()) / 2, area.y() + (area.height() - m_Image.height()) / 2);
    }
    ShowAlpha(0);
    show();
}

std::vector<int> TSplashForm::FadeSteps(double step, bool fadeIn)
{
    std::vector<int> alphas;
    if (!(step > 0.0)) { // a step of 0 or less (or NaN) would never end: go straight to the end value
        alphas.push_back(fadeIn ? 255 : 0);
        return alphas;
    }
    if (fadeIn) {
        double a = 0.0;
        while (255.0 - step >= a) {
            a += step;
            alphas.push_back(static_cast<int>(std::lround(a)));
        }
        if (a != 255.0)
            alphas.push_back(255);
    } else {
        double a = 255.0;
        while (a >= step) {
            a -= step;
            alphas.push_back(static_cast<int>(std::lround(a)));
        }
        if (a != 0.0)
            alphas.push_back(0);
    }
    return alphas;
}

void TSplashForm::FadeIn(double step)
{
    for (int alpha : FadeSteps(step, true))
        ShowAlpha(alpha);
}

void TSplashForm::FadeOut(double step)
{
    for (int alpha : FadeSteps(step, false))
        ShowAlpha(alpha);
}

void TSplashForm::UpdateText(const QString& text, int lineNo)
{
    if (lineNo != 1 && lineNo != 2)
        return;
    const QRect box = lineNo == 1 ? Line1Box : Line2Box;
    QPainter p(&m_Image);
    p.fillRect(box, Qt::black);
    if (!text.isEmpty()) {
        QFont font(QStringLiteral("MS Reference Sans Serif"), 11);
        font.setStyleHint(QFont::SansSerif);
        p.setFont(font);
        p.setPen(Qt::white);
        // Centred on x = 823 with its top at the box's top; wide enough for a version text.
        const QRect textRect(TextCentreX - 60, box.top(), 120, 20);
        p.drawText(textRect, Qt::AlignHCenter | Qt::AlignTop, text);
    }
    p.end();
    ShowAlpha(255);
}

void TSplashForm::ShowAlpha(int alpha)
{
    m_Alpha = alpha;
    setWindowOpacity(alpha / 255.0);
    update();
}

void TSplashForm::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.drawImage(0, 0, m_Image);
}

void TSplashForm::mousePressEvent(QMouseEvent*)
{
    QApplication::beep();
}
