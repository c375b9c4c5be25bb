// Sharing the status bar's width among its panels, the driver bar first, and placing them.
#include "app/StatusPanelsLayout.h"

#include <QWidget>

#include <algorithm>

// Worked example: width 500, spacing 12, tool {80, 120}, message {0, 0}, driver {100, 200}. The
// room is 488 and the minimums take 180, which leaves 308. The driver takes 100 to reach 200, the
// tool takes 40 to reach 120, and the message gets the remaining 168. So 120 + 168 + 200 + 12
// fills the 500 exactly.
StatusPanelWidths FitStatusPanels(int width, int spacing, StatusPanelNeed tool, StatusPanelNeed message,
                                  StatusPanelNeed driver)
{
    const int room = std::max(0, width - spacing);
    StatusPanelWidths w{tool.minimum, message.minimum, driver.minimum};
    int left = room - w.tool - w.message - w.driver;
    // Example: a room of 138 with minimums 80, 20 and 100 leaves -62. The message gives up its 20
    // (left becomes -42) and the tool drops to 38, so the widths still add up to the room. Once
    // the tool is at 0, the driver still keeps its minimum.
    if (left < 0) {
        // Too narrow even for the minimums: the message gives way, then the tool panel.
        const int fromMessage = std::min(w.message, -left);
        w.message -= fromMessage;
        left += fromMessage;
        w.tool = std::max(0, w.tool + left);
        return w;
    }
    // Each grant is capped by what is left, so `left` never goes negative, and whatever neither
    // panel wants ends up in the message.
    const int toDriver = std::min(left, std::max(0, driver.preferred - w.driver));
    w.driver += toDriver;
    left -= toDriver;
    const int toTool = std::min(left, std::max(0, tool.preferred - w.tool));
    w.tool += toTool;
    left -= toTool;
    w.message += left;
    return w;
}

StatusPanelsLayout::StatusPanelsLayout(QWidget* parent, QWidget* tool, QWidget* message, QWidget* driver)
    : QLayout(parent)
{
    setContentsMargins(0, 0, 0, 0);
    setSpacing(6);
    // addWidget wraps each panel in an item and hands it to addItem, so the items land in the
    // order 0 tool, 1 message, 2 driver. Need and setGeometry rely on that order.
    for (QWidget* panel : {tool, message, driver})
        addWidget(panel);
}

StatusPanelsLayout::~StatusPanelsLayout()
{
    for (QLayoutItem* item : m_Items)
        delete item;
}

void StatusPanelsLayout::addItem(QLayoutItem* item)
{
    m_Items.push_back(item);
}

int StatusPanelsLayout::count() const
{
    return int(m_Items.size());
}

QLayoutItem* StatusPanelsLayout::itemAt(int index) const
{
    return index >= 0 && index < count() ? m_Items[size_t(index)] : nullptr;
}

QLayoutItem* StatusPanelsLayout::takeAt(int index)
{
    if (index < 0 || index >= count())
        return nullptr;
    QLayoutItem* item = m_Items[size_t(index)];
    m_Items.erase(m_Items.begin() + index);
    return item;
}

StatusPanelNeed StatusPanelsLayout::Need(int index) const
{
    const QLayoutItem* item = itemAt(index);
    if (!item || item->isEmpty())
        return {};
    // Example: a driver panel with minimum 60 and size hint 200 needs {60, 200}. A message panel
    // with minimum 20 needs {20, 20} whatever its text would like, so its extra width comes only
    // from what FitStatusPanels leaves over.
    const int minimum = item->minimumSize().width();
    // The message panel takes only what the others leave; the others what their controls need.
    return {minimum, std::max(minimum, index == 1 ? 0 : item->sizeHint().width())};
}

int StatusPanelsLayout::PanelSpacing() const
{
    int shown = 0;
    for (const QLayoutItem* item : m_Items)
        shown += item->isEmpty() ? 0 : 1;
    return std::max(0, shown - 1) * std::max(0, spacing());
}

QSize StatusPanelsLayout::sizeHint() const
{
    int width = PanelSpacing(), height = 0;
    for (int i = 0; i < count(); ++i) {
        width += Need(i).preferred;
        if (!m_Items[size_t(i)]->isEmpty())
            height = std::max(height, m_Items[size_t(i)]->sizeHint().height());
    }
    return QSize(width, height);
}

QSize StatusPanelsLayout::minimumSize() const
{
    int width = PanelSpacing(), height = 0;
    for (int i = 0; i < count(); ++i) {
        width += Need(i).minimum;
        if (!m_Items[size_t(i)]->isEmpty())
            height = std::max(height, m_Items[size_t(i)]->minimumSize().height());
    }
    return QSize(width, height);
}

Qt::Orientations StatusPanelsLayout::expandingDirections() const
{
    return Qt::Horizontal;
}

void StatusPanelsLayout::setGeometry(const QRect& rect)
{
    QLayout::setGeometry(rect);
    if (count() != 3)
        return;
    const StatusPanelWidths w = FitStatusPanels(rect.width(), PanelSpacing(), Need(0), Need(1), Need(2));
    const int gap = std::max(0, spacing());
    // Left to right from the left edge; the driver panel at the right end whatever is left over.
    int x = rect.left();
    for (const auto& [index, width] : {std::pair{0, w.tool}, std::pair{1, w.message}}) {
        QLayoutItem* item = m_Items[size_t(index)];
        if (item->isEmpty())
            continue;
        item->setGeometry(QRect(x, rect.top(), width, rect.height()));
        x += width + gap;
    }
    // right() + 1 is where the rect ends. In a rect from 0 that is 500 wide, a 200-pixel driver
    // starts at 300, flush right, one 6-pixel gap after a message that ends at 293.
    if (!m_Items[2]->isEmpty())
        m_Items[2]->setGeometry(QRect(rect.right() + 1 - w.driver, rect.top(), w.driver, rect.height()));
}
