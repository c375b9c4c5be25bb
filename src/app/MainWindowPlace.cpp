// Placing the main window by its frame, before and after the window system frames it, and its restore place.
#include "app/MainWindowPlace.h"

#include <QEvent>
#include <QWidget>
#include <QWindow>
#include <QWindowStateChangeEvent>

MainWindowPlace::MainWindowPlace(QWidget* window) : QObject(window), m_Window(window)
{
    m_Window->installEventFilter(this);
}

bool MainWindowPlace::Framed() const
{
    return m_Window->frameGeometry() != m_Window->geometry();
}

void MainWindowPlace::Place(QPoint frameTopLeft, QSize size)
{
    if (m_Window->isMaximized() || m_Window->isMinimized() || m_Window->isFullScreen()) {
        m_Restore = QRect(frameTopLeft, size);
        return;
    }
    m_Restore.reset();
    m_Window->resize(size);
    if (Framed() || !m_Window->isVisible()) {
        // A window not yet created takes a move as its frame's place; a framed one knows its frame.
        m_Window->move(frameTopLeft);
        m_Unframed.reset();
        return;
    }
    // Shown but not yet framed (the layout of the start is applied as the window shows): the window system is asked
    // to put the frame's corner at the place. The window is moved there first, so that the toolkit finds the window
    // where it wants it when it maps it and does not place it once more by its client's corner, which would undo the
    // request (the frame would stand its title bar's height higher up). Where the window system ignores the request,
    // the place is put right once the frame is known.
    m_Window->move(frameTopLeft);
    if (QWindow* handle = m_Window->windowHandle())
        handle->setFramePosition(frameTopLeft);
    m_Unframed = frameTopLeft;
}

QRect MainWindowPlace::NormalPlace() const
{
    if (m_Restore && !m_Window->isVisible())
        return *m_Restore;
    if (m_Restore && (m_Window->isMaximized() || m_Window->isMinimized() || m_Window->isFullScreen()))
        return *m_Restore;
    if (m_Window->isMaximized() || m_Window->isMinimized() || m_Window->isFullScreen()) {
        // The toolkit's restore place is the client's; the frame stands its margins above and left of it.
        const QRect normal = m_Window->normalGeometry();
        const QPoint margin = m_Window->geometry().topLeft() - m_Window->frameGeometry().topLeft();
        return QRect(normal.topLeft() - margin, normal.size());
    }
    if (m_Unframed)
        return QRect(*m_Unframed, m_Window->size());
    return QRect(m_Window->pos(), m_Window->size());
}

void MainWindowPlace::PutRight()
{
    if (!m_Unframed || !Framed())
        return;
    const QPoint wanted = *m_Unframed;
    m_Unframed.reset();
    if (m_Window->pos() != wanted && !m_Window->isMaximized() && !m_Window->isMinimized())
        m_Window->move(wanted);
}

bool MainWindowPlace::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_Window) {
        switch (event->type()) {
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::Paint: PutRight(); break; // the first paint: the window is mapped and framed
        case QEvent::WindowStateChange: {
            const auto* change = static_cast<QWindowStateChangeEvent*>(event);
            const bool wasAside = change->oldState() & (Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen);
            const bool isNormal =
                !(m_Window->windowState() & (Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen));
            if (wasAside && isNormal && m_Restore) {
                const QRect place = *m_Restore;
                m_Restore.reset();
                m_Window->resize(place.size());
                m_Window->move(place.topLeft());
            }
            break;
        }
        default: break;
        }
    }
    return QObject::eventFilter(watched, event);
}
