// OwnerWorkArea: where a tool window first opens over its owner (the main window's work area).
#pragma once

#include <QMainWindow>
#include <QRect>
#include <QWidget>

// The owner's central widget on the screen when it is a main window with one (below its commands, beside its
// status bar), else the owner's frame.
inline QRect OwnerWorkArea(const QWidget& owner)
{
    const auto* main = qobject_cast<const QMainWindow*>(&owner);
    if (const QWidget* central = main ? main->centralWidget() : nullptr)
        return QRect(central->mapToGlobal(QPoint(0, 0)), central->size());
    return owner.frameGeometry();
}
