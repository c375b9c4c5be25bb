// Keeping a layout's tool windows on the desktop.
#include "library/layout/LayoutDesktop.h"

QRect KeepOnDesktop(const LayoutToolWindow& window, const QRect& desktop)
{
    int left = window.Left;
    if (left < desktop.left())
        left = desktop.left();
    // The right edge is left plus width; e.g. with a desktop from 0 and width 1920, a window at
    // 2000 with width 300 moves to 1620.
    const int desktopRight = desktop.left() + desktop.width();
    if (left > desktopRight)
        left = desktopRight - window.Width;
    return {left, window.Top, window.Width, window.Height};
}
