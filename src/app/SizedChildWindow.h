// A child window frame whose size hint is the size its kind of window opens at.
#pragma once

#include <QMdiSubWindow>

// The frame of a graph, table or chart window in the main window's child area. "Cascade" gives each window its size
// hint; the contents' own hint is their least size (a chart has none), which would shrink the cascaded windows to
// their title bars. This frame's hint is the size its window opens at when nothing else places it.
class SizedChildWindow : public QMdiSubWindow
{
public:
    SizedChildWindow(QSize defaultSize, QWidget* parent = nullptr) : QMdiSubWindow(parent), m_DefaultSize(defaultSize)
    {}

    QSize sizeHint() const override { return m_DefaultSize.expandedTo(minimumSizeHint()); }

private:
    QSize m_DefaultSize;
};
