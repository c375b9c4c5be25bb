// Keeps windows and dialogs wholly on the screen they belong to, shrunk to it when larger.
#pragma once

#include <QMargins>
#include <QObject>
#include <QRect>

class QWidget;

// The frame rectangle `frame` moved (and, when larger, shrunk) so that it lies wholly inside `area`: a window that
// runs past an edge is moved back inside; one wider or higher than the area takes its width or height and stands at
// its edge. A frame already inside stays as it is.
QRect FitFrameInto(const QRect& frame, const QRect& area);

// Places the top-level `window` so that its frame (title bar and borders included) lies wholly on the free area of
// its screen, shrinking it when it is larger. Before the window system has framed the window, the frame of another
// shown window of the program stands in for its own. Does nothing for a child widget, a pop-up or a maximised or
// full-screen window.
void KeepWhollyOnScreen(QWidget* window);

// Installed on the application: every window and dialog, as it is shown, is kept wholly on its screen.
class WindowsOnScreen : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
