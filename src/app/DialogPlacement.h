// Where the small dialogs open: centred on the screen or on the window that owns them.
#pragma once

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

// Centres `window` on the screen its owner is on (the primary screen without an owner).
inline void CentreOnScreen(QWidget* window)
{
    const QWidget* owner = window->parentWidget();
    QScreen* screen = owner ? owner->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    window->move(area.x() + (area.width() - window->width()) / 2, area.y() + (area.height() - window->height()) / 2);
}

// Centres `window` on its owner's frame (on the screen without an owner).
inline void CentreOnOwner(QWidget* window)
{
    const QWidget* owner = window->parentWidget();
    if (!owner || !owner->isVisible()) {
        CentreOnScreen(window);
        return;
    }
    const QRect frame = owner->frameGeometry();
    window->move(frame.x() + (frame.width() - window->width()) / 2,
                 frame.y() + (frame.height() - window->height()) / 2);
}
