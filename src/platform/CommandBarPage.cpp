// A command bar tab: its groups in one row of one height, those that cost the fewest commands collapsed to drop-down
// buttons when not all fit.
#include "platform/CommandBarPage.h"

#include "platform/GroupCollapse.h"
#include "platform/Pictures.h"
#include "platform/PlainText.h"

#include <QApplication>
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr int kMargin = 2; // px around the row
constexpr int kSpacing = 6; // px between groups

// The picture of a collapsed group that holds only controls (boxes, sliders): a panel with rows, for a drop-down.
QIcon ControlsPicture()
{
    return Picture(QStringLiteral("controls"));
}

} // namespace

struct CommandBarPage::Group
{
    QWidget* frame = nullptr;
    QLabel* title = nullptr;
    QToolButton* button = nullptr; // stands for the group while it is collapsed
    QFrame* popup = nullptr; // holds the frame while the group is dropped down
    QIcon image; // the button's picture when set
    QIcon controls; // the picture drawn for a group of controls only, made once
    WrapGroup wrap; // lays the contents out in rows of a width; empty: they never wrap
    QSize rowSize; // the frame's size hint in the row, kept while it is dropped down (and possibly wrapped)
    bool visible = true;
    bool collapsed = false;
};

CommandBarPage::CommandBarPage(QWidget* parent) : QWidget(parent) {}

CommandBarPage::~CommandBarPage() = default;

void CommandBarPage::AddGroup(QWidget* frame, QLabel* title, WrapGroup wrap)
{
    auto group = std::make_unique<Group>();
    group->frame = frame;
    group->title = title;
    group->wrap = std::move(wrap);
    frame->setParent(this);
    frame->installEventFilter(this); // its contents changing asks for the row to be placed again

    group->button = new QToolButton(this);
    group->button->setObjectName(frame->objectName() + QStringLiteral("GroupButton"));
    group->button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    group->button->setIconSize(QSize(32, 32));
    group->button->setAutoRaise(true);
    group->button->setProperty("dataText", true); // shows the group label's text, which is translated there
    group->button->hide();
    const QWidget* key = frame;
    connect(group->button, &QToolButton::clicked, this, [this, key] { DropDown(key); });

    group->popup = new QFrame(this, Qt::Popup);
    group->popup->setObjectName(frame->objectName() + QStringLiteral("DropDown"));
    group->popup->setFrameShape(QFrame::StyledPanel);
    auto* layout = new QVBoxLayout(group->popup);
    layout->setContentsMargins(2, 2, 2, 2);
    group->popup->installEventFilter(this); // its closing puts the frame back
    m_Groups.push_back(std::move(group));
    ScheduleArrange();
}

CommandBarPage::Group* CommandBarPage::Find(const QWidget* frame) const
{
    for (const auto& g : m_Groups)
        if (g->frame == frame)
            return g.get();
    return nullptr;
}

void CommandBarPage::SetGroupVisible(QWidget* frame, bool visible)
{
    if (Group* g = Find(frame)) {
        g->visible = visible;
        if (!visible && g->popup->isVisible())
            g->popup->hide();
        Arrange();
    }
}

void CommandBarPage::SetGroupImage(QWidget* frame, const QIcon& image)
{
    if (Group* g = Find(frame)) {
        g->image = image;
        Arrange();
    }
}

bool CommandBarPage::IsCollapsed(const QWidget* frame) const
{
    const Group* g = Find(frame);
    return g && g->visible && g->collapsed;
}

QToolButton* CommandBarPage::CollapsedButton(const QWidget* frame) const
{
    const Group* g = Find(frame);
    return g ? g->button : nullptr;
}

bool CommandBarPage::IsDroppedDown(const QWidget* frame) const
{
    const Group* g = Find(frame);
    return g && g->popup->isVisible();
}

void CommandBarPage::DropDown(const QWidget* frame)
{
    Group* g = Find(frame);
    if (!g || !g->collapsed || !g->visible)
        return;
    CloseDropDown();
    g->rowSize = RowSize(*g);
    g->popup->layout()->addWidget(g->frame);
    g->frame->show();
    // A command pressed in the drop-down closes it, as a menu closes.
    for (QToolButton* b : g->frame->findChildren<QToolButton*>())
        connect(b, &QToolButton::triggered, g->popup, &QWidget::hide, Qt::UniqueConnection);
    PlaceDropDown(*g);
    g->popup->show();
    // Shown, its layout may have given it a few pixels more than asked: placed again at its real size.
    PlaceDropDown(*g);
}

void CommandBarPage::PlaceDropDown(Group& g)
{
    // Its whole contents (adjustSize would cut a window to two thirds of the screen).
    g.popup->layout()->activate();
    g.popup->resize(g.popup->sizeHint().expandedTo(g.popup->minimumSize()));
    const QScreen* screen = g.button->screen();
    const QRect area = screen ? screen->availableGeometry() : QRect();
    const QWidget* top = window();
    const QRect shell(top->mapToGlobal(QPoint(0, 0)), top->size());
    // The room across: the width of the bar's window, at most the screen's.
    int across = area.isEmpty() ? shell.width() : std::min(area.width(), shell.width());
    if (across <= 0)
        across = g.popup->width();
    if (g.popup->width() > across && g.wrap) {
        const int border = g.popup->width() - g.frame->sizeHint().width();
        g.wrap(std::max(1, across - border));
        g.popup->layout()->invalidate(); // it keeps the frame's size as it was until told otherwise
        g.popup->layout()->activate();
        g.popup->resize(g.popup->sizeHint().expandedTo(g.popup->minimumSize()));
    }
    // Below the button; moved left into the window where it would run past its right edge, and in any case kept on
    // the screen (above the button where there is no room below).
    QPoint at = g.button->mapToGlobal(QPoint(0, g.button->height()));
    const QSize size = g.popup->size();
    if (at.x() + size.width() > shell.right() + 1)
        at.setX(std::max(shell.left(), shell.right() + 1 - size.width()));
    if (!area.isEmpty()) {
        at.setX(std::clamp(at.x(), area.left(), std::max(area.left(), area.right() + 1 - size.width())));
        if (at.y() + size.height() > area.bottom() + 1) {
            const int above = g.button->mapToGlobal(QPoint(0, 0)).y() - size.height();
            at.setY(above >= area.top() ? above : std::max(area.top(), area.bottom() + 1 - size.height()));
        }
    }
    g.popup->move(at);
}

void CommandBarPage::CloseDropDown()
{
    for (const auto& g : m_Groups)
        if (g->popup->isVisible())
            g->popup->hide();
}

void CommandBarPage::TakeBack(Group& group)
{
    if (group.frame->parentWidget() == this)
        return;
    group.frame->hide();
    group.frame->setParent(this);
    if (group.wrap)
        group.wrap(0);
    ScheduleArrange();
}

QSize CommandBarPage::RowSize(const Group& group) const
{
    if (group.frame->parentWidget() == this || !group.rowSize.isValid())
        return group.frame->sizeHint();
    return group.rowSize;
}

int CommandBarPage::Commands(const Group& group)
{
    int count = 0;
    for (const QWidget* w : group.frame->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (w != group.title && !w->isHidden())
            ++count;
    return count;
}

int CommandBarPage::RowHeight() const
{
    int height = 0;
    for (const auto& g : m_Groups) {
        height = std::max(height, RowSize(*g).height());
        height = std::max(height, g->button->sizeHint().height());
    }
    return height + 2 * kMargin;
}

QSize CommandBarPage::minimumSizeHint() const
{
    int width = 0;
    int shown = 0;
    for (const auto& g : m_Groups) {
        if (g->visible) {
            width += g->button->sizeHint().width();
            ++shown;
        }
    }
    return QSize(width + kSpacing * std::max(0, shown - 1) + 2 * kMargin, RowHeight());
}

void CommandBarPage::Arrange()
{
    m_ArrangePending = false;
    std::vector<Group*> shown;
    for (const auto& g : m_Groups) {
        if (g->visible) {
            shown.push_back(g.get());
        } else {
            g->frame->hide();
            g->button->hide();
        }
    }
    // The collapsed buttons show the group's name and its picture, else that of its first command that has one.
    for (Group* g : shown) {
        const QString name = g->title ? g->title->text() : g->frame->objectName();
        g->button->setText(PlainCaption(name));
        g->button->setToolTip(PlainToolTip(name));
        QIcon icon = g->image;
        for (const QToolButton* b : g->frame->findChildren<QToolButton*>())
            if (icon.isNull() && !b->icon().isNull()) {
                icon = b->icon();
                break;
            }
        if (icon.isNull()) {
            if (g->controls.isNull())
                g->controls = ControlsPicture();
            icon = g->controls;
        }
        g->button->setIcon(icon);
    }
    // The buttons' names may have changed (a group shown or hidden, another language): the window learns how
    // narrow the row can now be.
    if (const int narrowest = minimumSizeHint().width(); narrowest != m_MinimumWidth) {
        m_MinimumWidth = narrowest;
        updateGeometry();
        if (OnNarrowestChanged)
            OnNarrowestChanged();
    }
    // The groups that keep the most commands shown expanded; the others collapsed.
    std::vector<RowGroup> row;
    for (const Group* g : shown)
        row.push_back({RowSize(*g).width(), g->button->sizeHint().width(), Commands(*g)});
    const std::vector<bool> expanded = ChooseExpandedGroups(row, width() - 2 * kMargin, kSpacing);
    const int rowHeight = std::max(0, height() - 2 * kMargin);
    int x = kMargin;
    for (size_t i = 0; i < shown.size(); ++i) {
        Group& g = *shown[i];
        g.collapsed = !expanded[i];
        if (!g.collapsed) {
            if (g.popup->isVisible())
                g.popup->hide(); // puts the frame back
            TakeBack(g);
            const int w = g.frame->sizeHint().width();
            g.frame->setGeometry(x, kMargin, w, rowHeight);
            g.frame->show();
            g.button->hide();
            x += w + kSpacing;
        } else {
            if (g.frame->parentWidget() == this) // not in its drop-down
                g.frame->hide();
            const int w = g.button->sizeHint().width();
            g.button->setGeometry(x, kMargin, w, rowHeight);
            g.button->show();
            x += w + kSpacing;
        }
    }
}

void CommandBarPage::ScheduleArrange()
{
    if (m_ArrangePending)
        return;
    m_ArrangePending = true;
    QTimer::singleShot(0, this, [this] {
        if (m_ArrangePending)
            Arrange();
    });
}

void CommandBarPage::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    Arrange();
}

bool CommandBarPage::eventFilter(QObject* watched, QEvent* event)
{
    for (const auto& g : m_Groups) {
        if (watched == g->popup && event->type() == QEvent::Hide) {
            TakeBack(*g);
            break;
        }
        if (watched == g->frame && event->type() == QEvent::LayoutRequest && g->frame->parentWidget() == this) {
            ScheduleArrange();
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}
