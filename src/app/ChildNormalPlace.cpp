// Noting a child window frame's place while it is in the normal state, so a minimised frame still tells it.
#include "app/ChildNormalPlace.h"

#include <QEvent>
#include <QWidget>

namespace {

// Lives as a child of the frame it watches.
class NormalPlaceKeeper : public QObject
{
public:
    explicit NormalPlaceKeeper(QWidget* frame) : QObject(frame), m_Place(frame->geometry())
    {
        frame->installEventFilter(this);
    }
    QRect Place() const { return m_Place; }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Move || event->type() == QEvent::Resize) {
            const auto* frame = static_cast<QWidget*>(watched);
            if (!frame->isMinimized() && !frame->isMaximized())
                m_Place = frame->geometry();
        }
        return false;
    }

private:
    QRect m_Place;
};

const NormalPlaceKeeper* KeeperOf(const QWidget* frame)
{
    for (const QObject* child : frame->children())
        if (const auto* keeper = dynamic_cast<const NormalPlaceKeeper*>(child))
            return keeper;
    return nullptr;
}

} // namespace

void TrackNormalPlace(QWidget* frame)
{
    if (frame && !KeeperOf(frame))
        new NormalPlaceKeeper(frame);
}

QRect NormalPlaceOf(const QWidget* frame)
{
    if (!frame)
        return QRect();
    if (frame->isMinimized() || frame->isMaximized()) {
        if (const NormalPlaceKeeper* keeper = KeeperOf(frame))
            return keeper->Place();
    }
    return frame->geometry();
}
