// The splash window: picture loading, the fades, the two text lines, stepping aside for modal dialogs, About.
#include "app/Splash.h"

#include "platform/Pictures.h"

#include <QApplication>
#include <QBitmap>
#include <QElapsedTimer>
#include <QFontMetricsF>
#include <QImageReader>
#include <QPainter>
#include <QScreen>
#include <QThread>
#include <QWindow>

#include <cmath>

namespace {

// The text lines: centred on x = 823, each over its black box of the picture.
constexpr double TextCentreX = 823;
const QRect LineBoxes[2] = {QRect(793, 233, 62, 15), QRect(818, 245, 10, 15)};

// Pictures above this size are not splash pictures: refused before they are decoded.
constexpr int MaxPictureSide = 4096; // px

// How long the window system may take to put the new window on the screen before the fade starts anyway.
constexpr int ExposeWaitMs = 500;

} // namespace

QImage LoadSplashPicture(const QString& name)
{
    QImageReader reader(name);
    const QSize size = reader.size();
    if (!size.isValid() || size.isEmpty() || size.width() > MaxPictureSide || size.height() > MaxPictureSide)
        return {};
    const QImage picture = reader.read();
    if (picture.isNull() || picture.size().isEmpty())
        return {};
    QImage bitmap(picture.size(), QImage::Format_ARGB32_Premultiplied);
    bitmap.fill(Qt::transparent);
    QPainter p(&bitmap);
    p.drawImage(0, 0, picture);
    return bitmap;
}

TSplashForm::TSplashForm(const QString& pictureName, QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("SplashForm"));
    setWindowIcon(ProgramPicture());
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_QuitOnClose, false);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setEnabled(false);
    m_Image = LoadSplashPicture(pictureName);
    if (m_Image.isNull())
        return; // no picture: no size, never shown
    setFixedSize(m_Image.size());
    // Per-pixel alpha needs a compositing window manager; the mask keeps the picture's outline without one.
    setMask(QBitmap::fromImage(m_Image.createAlphaMask(Qt::ThresholdAlphaDither)));
    if (const QScreen* screen = QApplication::primaryScreen()) {
        const QRect area = screen->geometry();
        move(area.x() + (area.width() - m_Image.width()) / 2, area.y() + (area.height() - m_Image.height()) / 2);
    }
    qApp->installEventFilter(this);
    setWindowOpacity(0.0);
    show();
    // The fades run without the event loop: wait (briefly) until the window is on the screen.
    QElapsedTimer waited;
    waited.start();
    while (windowHandle() && !windowHandle()->isExposed() && waited.elapsed() < ExposeWaitMs) {
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        QThread::msleep(2);
    }
}

TSplashForm::~TSplashForm()
{
    qApp->removeEventFilter(this);
}

std::vector<int> TSplashForm::FadeSteps(double step, bool fadeIn)
{
    std::vector<int> alphas;
    if (!(step > 0.0)) { // a step of 0 or less (or NaN) would never end: go straight to the end value
        alphas.push_back(fadeIn ? 255 : 0);
        return alphas;
    }
    // Below one alpha level a step only repeats levels already shown (and a tiny step would take for ever).
    step = std::max(step, 1.0);
    // The alpha is rounded half to even, as the fades were written for.
    auto shown = [](double a) { return static_cast<int>(std::nearbyint(a)); };
    if (fadeIn) {
        double a = 0.0;
        while (255.0 - step >= a) {
            a += step;
            alphas.push_back(shown(a));
        }
        if (a != 255.0)
            alphas.push_back(255);
    } else {
        double a = 255.0;
        while (a >= step) {
            a -= step;
            alphas.push_back(shown(a));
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
    if (m_Image.isNull())
        return;
    m_Lines[lineNo - 1] = text;
    const QRect box = LineBoxes[lineNo - 1];
    QPainter p(&m_Image);
    p.fillRect(box, Qt::black);
    if (!text.isEmpty()) {
        QFont font(QStringLiteral("MS Reference Sans Serif"), 11);
        font.setStyleHint(QFont::SansSerif);
        p.setFont(font);
        p.setPen(Qt::white);
        p.setRenderHint(QPainter::TextAntialiasing);
        // Centred on x = 823, the top of the line (its ascent) at the box's top; a long text shows whole.
        const QFontMetricsF metrics(font);
        const double x = TextCentreX - metrics.horizontalAdvance(text) / 2.0;
        p.drawText(QPointF(x, box.top() + metrics.ascent()), text);
    }
    p.end();
    ShowAlpha(255);
}

void TSplashForm::ShowAlpha(int alpha)
{
    m_Alpha = alpha;
    if (m_Image.isNull() || m_Dismissed)
        return;
    setWindowOpacity(alpha / 255.0);
    repaint();
    // The fades and the About countdown run without the event loop: let the window system show this step.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TSplashForm::Dismiss()
{
    if (m_Dismissed)
        return;
    m_Dismissed = true;
    hide();
}

bool TSplashForm::event(QEvent* event)
{
    // A modal window blocks this one: it must not lie under the splash.
    if (event->type() == QEvent::WindowBlocked)
        Dismiss();
    return QWidget::event(event);
}

bool TSplashForm::eventFilter(QObject* watched, QEvent* event)
{
    // The window is disabled, so a press reaches it only through this filter: it beeps and does nothing else.
    if (watched == this
        && (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick)) {
        ++m_Beeps;
        QApplication::beep();
        return true;
    }
    if (event->type() == QEvent::Show && watched != this && watched->isWidgetType()) {
        const auto* widget = static_cast<const QWidget*>(watched);
        if (widget->isWindow() && widget->isModal())
            Dismiss();
    }
    return false;
}

void TSplashForm::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.drawImage(0, 0, m_Image);
}

void ShowAboutSplash(const QString& version, const std::function<void(int ms)>& sleep, const QString& pictureName)
{
    TSplashForm splash(pictureName);
    splash.FadeIn(10);
    splash.UpdateText(version, 1);
    for (const char* count : {"3", "2", "1"}) {
        splash.UpdateText(QString::fromLatin1(count), 2);
        sleep(1000);
    }
    splash.UpdateText(QString(), 2);
    splash.FadeOut(10);
}
