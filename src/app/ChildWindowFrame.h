// Opening and closing a table or chart window in the main window's child area, placed from its window record.
#pragma once

#include <QRect>
#include <QSize>

#include <cstdint>
#include <vector>

class QIcon;
class QMdiArea;
class QMdiSubWindow;
class QPoint;
class QWidget;
class TMainForm;

// Where a table or chart window opens when no window record places it: the first step of a diagonal cascade
// from the child-window area's top left corner that no open window's corner takes, so that it is
// seen and lies exactly on no other window; it takes what the area leaves right of and below that
// corner, at most 900 by 640 pixels and at least 320 by 200.
QRect DefaultTableWindowRect(const QSize& area, const std::vector<QPoint>& taken);

// The default place of a new window among the frames the area shows now.
QRect FreeDefaultWindowRect(const QMdiArea& area);

// A record that no layout and no earlier window placed (size 0 by 0) gets the default place.
template <class WindowRec>
void PlaceUnplacedRecord(const QMdiArea& area, WindowRec& rec)
{
    if (rec.Width != 0 || rec.Height != 0)
        return;
    const QRect place = FreeDefaultWindowRect(area);
    rec.Left = place.left();
    rec.Top = place.top();
    rec.Width = uint16_t(place.width());
    rec.Height = uint16_t(place.height());
}

// Where a table or chart window opens from its record: the record's size, its top-left corner moved only as far as
// needed to lie in the child-window area the main window has or is about to have (a window larger than the area has
// its top-left corner inside it), as graph windows are. Placed as stored, a window saved for a larger main window
// would open with its scales and headings below the area's edge, behind scroll bars.
QRect RecordPlaceInView(const TMainForm& form, const QRect& record);
template <class WindowRec>
QRect RecordPlaceInView(const TMainForm& form, const WindowRec& rec)
{
    return RecordPlaceInView(form, QRect(rec.Left, rec.Top, rec.Width, rec.Height));
}

// Puts `content` into a new frame of the main window's child area at `place` with `title` and `icon` (none when
// null), stores it in `recordForm` before the frame shows (activation looks it up there), shows and activates it;
// "Close All" follows the frames as they come and go. The frame is deleted when it closes.
QMdiSubWindow* OpenChildFrame(TMainForm& form, QWidget* content, const QString& title, const QIcon& icon,
                              const QRect& place, QWidget*& recordForm);

// Closes the frame around `content` (or `content` itself when it has none).
void CloseChildFrame(QWidget* content);
