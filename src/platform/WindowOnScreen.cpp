// Moving and shrinking windows onto their screen's free area.
#include "platform/WindowOnScreen.h"

#include <QApplication>
#include <QEvent>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <algorithm>

QRect FitFrameInto(const QRect& frame, const QRect& area)
{
    if (area.isEmpty())
        return frame;
    QRect fitted(frame.topLeft(), frame.size().boundedTo(area.size()));
    fitted.moveLeft(std::clamp(fitted.left(), area.left(), area.right() + 1 - fitted.width()));
    fitted.moveTop(std::clamp(fitted.top(), area.top(), area.bottom() + 1 - fitted.height()));
    return fitted;
}

namespace {

// The frame's margins around `window`'s client area: its own once framed, else those of another framed window.
QMargins FrameMargins(const QWidget* window)
{
    const auto margins = [](const QWidget* w) {
        const QRect frame = w->frameGeometry(), client = w->geometry();
        return QMargins(client.left() - frame.left(), client.top() - frame.top(), frame.right() - client.right(),
                        frame.bottom() - client.bottom());
    };
    if (window->windowFlags().testFlag(Qt::FramelessWindowHint))
        return {};
    if (const QMargins own = margins(window); !own.isNull())
        return own;
    for (const QWidget* other : QApplication::topLevelWidgets()) {
        if (other != window && other->isVisible() && !other->windowFlags().testFlag(Qt::FramelessWindowHint))
            if (const QMargins theirs = margins(other); !theirs.isNull())
                return theirs;
    }
    return {};
}

} // namespace

void KeepWhollyOnScreen(QWidget* window)
{
    if (!window || !window->isWindow() || window->windowType() == Qt::Popup || window->windowType() == Qt::ToolTip
        || window->windowType() == Qt::SplashScreen || window->isMaximized() || window->isFullScreen())
        return;
    const QMargins margins = FrameMargins(window);
    const bool framed = window->frameGeometry() != window->geometry();
    // The frame as it stands: framed, the window's own; else where it will stand around the client area.
    const QRect frame = framed ? window->frameGeometry() : window->geometry().marginsAdded(margins);
    const QScreen* screen = QGuiApplication::screenAt(frame.center());
    if (!screen)
        screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect fitted = FitFrameInto(frame, screen->availableGeometry());
    if (fitted == frame)
        return;
    const QSize size =
        fitted.size().shrunkBy(margins).expandedTo(window->minimumSize()).boundedTo(window->maximumSize());
    if (size != window->size())
        window->resize(size);
    // Placed by the frame's corner: a framed window's position is its frame's, and one not yet framed is told so.
    if (!framed && window->windowHandle())
        window->windowHandle()->setFramePosition(fitted.topLeft());
    else
        window->move(fitted.topLeft());
}

bool WindowsOnScreen::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Show && watched->isWidgetType()) {
        auto* widget = static_cast<QWidget*>(watched);
        if (widget->isWindow())
            KeepWhollyOnScreen(widget);
    }
    return QObject::eventFilter(watched, event);
}
