// The window that owns a grid: the nearest enclosing window, or the child window inside the main window's child-window area.
#pragma once

class QWidget;

const QWidget& OwnerForm(const QWidget& widget);
