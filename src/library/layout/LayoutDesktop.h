// Where a tool window of a layout goes on the present desktop.
#pragma once

#include "library/layout/LayoutFile.h"

#include <QRect>

// The window's place: a left edge left of the desktop moves to the desktop's left edge; a left edge beyond the
// desktop's right edge moves so that the window's right side meets that edge. Top, width and height stay.
QRect KeepOnDesktop(const LayoutToolWindow& window, const QRect& desktop);
