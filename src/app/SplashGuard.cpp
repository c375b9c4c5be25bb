// The splash ends when a modal window opens.
#include "app/SplashGuard.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>

SplashGuard::SplashGuard(QWidget* splash) : m_Splash(splash)
{
    // Installed on the application object, so the Show event of every window in the program passes
    // through this filter while the guard lives.
    qApp->installEventFilter(this);
}

SplashGuard::~SplashGuard()
{
    qApp->removeEventFilter(this);
}

bool SplashGuard::eventFilter(QObject* watched, QEvent* event)
{
    // Only a Show while the splash is visible counts; the QPointer turns null once the splash is
    // deleted, so a gone splash is skipped.
    if (event->type() == QEvent::Show && m_Splash && m_Splash->isVisible()) {
        auto* window = qobject_cast<QWidget*>(watched);
        if (window && window != m_Splash && window->isWindow() && window->windowModality() != Qt::NonModal)
            m_Splash->hide();
    }
    // Returns the base result, so the shown window still gets its event.
    return QObject::eventFilter(watched, event);
}
