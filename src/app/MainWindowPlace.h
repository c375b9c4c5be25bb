// Where the main window stands: its frame's place as the user sees it, and the place a maximised window is restored to.
#pragma once

#include <QObject>
#include <QPoint>
#include <QRect>

#include <optional>

class QWidget;

// Places a top-level window by its frame's top-left corner (the title bar's corner, what the window's position
// means when it is saved) and its client size, and keeps the place a maximised window goes back to.
//
// A position saved from a framed window is its frame's: applied as the client's position it would move the window
// up by its title bar's height at every start. Before the window system has framed the window, the frame's size is
// not known; the window system is then asked to put the frame there, and the place is put right as soon as the frame
// is known where it did not.
//
// A maximised window given a normal place stays maximised: the place is kept and taken when the window is restored.
// (Restoring it for a moment to place it and maximising it again leaves its contents laid out at the normal size
// inside the maximised frame under some window managers.)
class MainWindowPlace : public QObject
{
public:
    explicit MainWindowPlace(QWidget* window);

    // The window's frame at `frameTopLeft`, its client area `size` big, in the normal state: at once when the window
    // is normal, as its restore place when it is maximised.
    void Place(QPoint frameTopLeft, QSize size);

    // The normal place as `Place` takes it: the frame's top-left corner and the client size, of the window as it is
    // when normal, or the place it will be restored to when it is maximised or minimised.
    QRect NormalPlace() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool Framed() const;
    void PutRight();

    QWidget* m_Window;
    std::optional<QPoint> m_Unframed; // the frame's corner wanted while the frame is not yet known
    std::optional<QRect> m_Restore; // the place to take when a maximised window is restored
};
