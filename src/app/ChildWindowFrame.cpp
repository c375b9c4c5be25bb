// Opening and closing a table or chart window in the main window's child area, placed from its window record.
#include "app/ChildWindowFrame.h"

#include "app/ChildNormalPlace.h"
#include "app/MainForm.h"
#include "app/SizedChildWindow.h"
#include "views/GraphPlacement.h"

#include <QIcon>
#include <QMdiArea>
#include <QMdiSubWindow>

#include <algorithm>

namespace {

constexpr int kCascadeStep = 24; // pixels between the corners of windows opened at default places
constexpr int kDefaultWidth = 900; // pixels: the wide tables scroll sideways in less
constexpr int kDefaultHeight = 640; // pixels: room for two drivers' grids
constexpr int kMinimumWidth = 320; // pixels
constexpr int kMinimumHeight = 200; // pixels

} // namespace

QRect DefaultTableWindowRect(const QSize& area, const std::vector<QPoint>& taken)
{
    const auto free = [&taken](const QPoint& p) { return std::find(taken.begin(), taken.end(), p) == taken.end(); };
    // At each step the window takes what the area leaves right and below it, within the default size.
    const auto placeAt = [&area](int step) {
        const QPoint corner(step * kCascadeStep, step * kCascadeStep);
        const QSize size(std::clamp(area.width() - corner.x(), kMinimumWidth, kDefaultWidth),
                         std::clamp(area.height() - corner.y(), kMinimumHeight, kDefaultHeight));
        return QRect(corner, size);
    };
    // First the steps at which the whole window lies inside the area, then any step no window takes.
    for (int step = 0;; ++step) {
        const QRect place = placeAt(step);
        const bool fits = place.right() < area.width() && place.bottom() < area.height();
        if (!fits && step > 0)
            break;
        if (free(place.topLeft()))
            return place;
    }
    for (int step = 0;; ++step) {
        if (const QRect place = placeAt(step); free(place.topLeft()))
            return place;
    }
}

QRect FreeDefaultWindowRect(const QMdiArea& area)
{
    std::vector<QPoint> taken;
    for (const QMdiSubWindow* sub : area.subWindowList())
        if (!sub->isHidden())
            taken.push_back(sub->pos());
    return DefaultTableWindowRect(area.viewport()->size(), taken);
}

QRect RecordPlaceInView(const TMainForm& form, const QRect& record)
{
    return BringIntoView(record, form.ChildPlacementArea());
}

QMdiSubWindow* OpenChildFrame(TMainForm& form, QWidget* content, const QString& title, const QIcon& icon,
                              const QRect& place, QWidget*& recordForm)
{
    QMdiArea& area = *form.ChildArea();
    // Cascaded, the window takes the size it opens at in an empty area.
    auto* sub = new SizedChildWindow(DefaultTableWindowRect(area.viewport()->size(), {}).size());
    sub->setWidget(content);
    area.addSubWindow(sub);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    sub->setWindowTitle(title);
    if (!icon.isNull())
        sub->setWindowIcon(icon);
    sub->resize(place.size());
    sub->move(place.topLeft());
    TrackNormalPlace(sub);
    recordForm = content;
    sub->show();
    // A closed frame is deleted later; "Close All" is brought up to date once it is gone.
    QObject::connect(sub, &QObject::destroyed, &form, [f = &form] {
        QMetaObject::invokeMethod(
            f, [f] { f->UpdateCloseAllCommand(); }, Qt::QueuedConnection);
    });
    form.UpdateCloseAllCommand();
    area.setActiveSubWindow(sub);
    return sub;
}

void CloseChildFrame(QWidget* content)
{
    if (!content)
        return;
    if (QWidget* frame = content->parentWidget())
        frame->close();
    else
        content->close();
}
