// Modal dialogs lifted into the stay-on-top layer as they are shown.
#include "app/ModalDialogsOnTop.h"

#include <QApplication>
#include <QEvent>
#include <QVariant>
#include <QWidget>
#include <QWindow>

ModalDialogsOnTop::ModalDialogsOnTop(QObject* parent) : QObject(parent)
{
    if (qApp)
        qApp->installEventFilter(this);
}

ModalDialogsOnTop::~ModalDialogsOnTop()
{
    if (qApp)
        qApp->removeEventFilter(this);
}

namespace {

// Marks a window whose flag this filter added, so that only that flag is taken away again.
constexpr char kLifted[] = "trelvikLiftedOnTop";

} // namespace

bool ModalDialogsOnTop::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if ((type != QEvent::Show && type != QEvent::Hide) || !watched->isWidgetType())
        return QObject::eventFilter(watched, event);
    auto* widget = static_cast<QWidget*>(watched);
    QWindow* window = widget->isWindow() ? widget->windowHandle() : nullptr;
    if (!window)
        return QObject::eventFilter(watched, event);
    // The show event comes before the window is mapped, so the window manager places it with the flag in force.
    // Only the native window gets the flag: the widget's own flags stay as built, and nothing is re-created. A
    // dialog that is shown without blocking later is an ordinary window again.
    if (type == QEvent::Show && widget->isModal() && !window->flags().testFlag(Qt::WindowStaysOnTopHint)) {
        window->setFlags(window->flags() | Qt::WindowStaysOnTopHint);
        widget->setProperty(kLifted, true);
    } else if (type == QEvent::Hide && widget->property(kLifted).toBool()) {
        window->setFlags(window->flags() & ~Qt::WindowStaysOnTopHint);
        widget->setProperty(kLifted, QVariant());
    }
    return QObject::eventFilter(watched, event);
}
