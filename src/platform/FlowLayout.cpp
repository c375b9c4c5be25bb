// Rows of items that wrap at the layout's width.
#include "platform/FlowLayout.h"

#include <QWidget>

#include <algorithm>

FlowLayout::FlowLayout(QWidget* parent, int spacing) : QLayout(parent), m_Spacing(spacing)
{
    // Two pixels on every side. Arrange removes them before it places anything.
    setContentsMargins(2, 2, 2, 2);
}

FlowLayout::~FlowLayout()
{
    // The layout owns the items handed to addItem. takeAt(0) empties the list until it returns
    // nullptr.
    while (QLayoutItem* item = takeAt(0))
        delete item;
}

void FlowLayout::addItem(QLayoutItem* item)
{
    m_Items.append(item);
}

QLayoutItem* FlowLayout::takeAt(int index)
{
    // An index out of range gives nullptr, which is what ends the destructor's loop.
    return index >= 0 && index < m_Items.size() ? m_Items.takeAt(index) : nullptr;
}

QSize FlowLayout::minimumSize() const
{
    // The widest and tallest single item, because each item may end up in a row of its own. An
    // empty layout gives only its margins.
    QSize size;
    for (const QLayoutItem* item : m_Items)
        size = size.expandedTo(item->minimumSize());
    const QMargins m = contentsMargins();
    return size + QSize(m.left() + m.right(), m.top() + m.bottom());
}

void FlowLayout::setGeometry(const QRect& rect)
{
    QLayout::setGeometry(rect);
    Arrange(rect, true);
}

int FlowLayout::Arrange(const QRect& rect, bool place) const
{
    const QRect area = rect.marginsRemoved(contentsMargins());
    int x = area.x(), y = area.y(), rowHeight = 0;
    for (QLayoutItem* item : m_Items) {
        // Hidden widgets take no room and start no row.
        if (item->widget() && item->widget()->isHidden())
            continue;
        const QSize hint = item->sizeHint();
        // A row wraps only once it already holds an item, so an item wider than the area still
        // goes alone at the row's start.
        if (x > area.x() && x + hint.width() > area.right() + 1) {
            x = area.x();
            y += rowHeight + m_Spacing;
            rowHeight = 0;
        }
        if (place)
            item->setGeometry(QRect(QPoint(x, y), hint));
        x += hint.width() + m_Spacing;
        rowHeight = std::max(rowHeight, hint.height());
    }
    const QMargins m = contentsMargins();
    // With the rect at y 0, a top margin of 2 and two rows of 20 at spacing 4, the second row
    // starts at 26, and this returns 26 + 20 + 2 = 48.
    return y + rowHeight - rect.y() + m.bottom();
}
