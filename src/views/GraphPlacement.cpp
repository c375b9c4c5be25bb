// Placement of new graph windows in the child-window area.
#include "views/GraphPlacement.h"

#include <algorithm>

namespace {

constexpr int CascadeStep = 30; // px

long long Overlap(const QRect& a, const QRect& b)
{
    const QRect both = a.intersected(b);
    return both.isEmpty() ? 0 : (long long)(both.width()) * both.height();
}

bool SameCorner(const QRect& a, const std::vector<QRect>& open)
{
    return std::any_of(open.begin(), open.end(), [&](const QRect& w) { return w.topLeft() == a.topLeft(); });
}

} // namespace

QRect PlaceNewGraphWindow(QSize area, const std::vector<QRect>& openWindows)
{
    const int areaW = std::max(area.width(), 1);
    const int areaH = std::max(area.height(), 1);
    const int w = std::min(areaW, std::max(GraphWindowMinWidth, areaW / 2));
    const int h = std::min(areaH, std::max(GraphWindowMinHeight, areaH / 2));
    // As many cells as it takes to reach every part of the area, spread evenly from edge to edge: where the
    // area is not a whole multiple of the cell size, neighbouring cells overlap a little instead of leaving a
    // strip that no window would ever take.
    const int columns = (areaW + w - 1) / w;
    const int rows = (areaH + h - 1) / h;
    const auto cellStart = [](int index, int count, int areaSize, int cellSize) {
        return count <= 1 ? 0 : index * (areaSize - cellSize) / (count - 1);
    };

    // The cell the open windows cover least, the first of equals.
    QRect best;
    long long bestCovered = -1;
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c) {
            const QRect cell(cellStart(c, columns, areaW, w), cellStart(r, rows, areaH, h), w, h);
            long long covered = 0;
            for (const QRect& open : openWindows)
                covered += Overlap(cell, open);
            if (bestCovered < 0 || covered < bestCovered) {
                best = cell;
                bestCovered = covered;
            }
        }
    // A cell that open windows cover at most half of (its overlap with neighbouring cells) still counts as free.
    if (bestCovered * 2 <= (long long)(w)*h && !SameCorner(best, openWindows))
        return best;

    // Every cell holds a window: a step down and to the right of the window opened last, wrapping round inside
    // the area, and on past any corner an open window already has.
    const QPoint last = openWindows.empty() ? QPoint(0, 0) : openWindows.back().topLeft();
    const QPoint base(std::max(0, last.x()), std::max(0, last.y()));
    const int rangeX = std::max(1, areaW - w + 1);
    const int rangeY = std::max(1, areaH - h + 1);
    for (int k = 1; k <= 1000; ++k) {
        const QRect next(QPoint((base.x() + k * CascadeStep) % rangeX, (base.y() + k * CascadeStep) % rangeY),
                         QSize(w, h));
        if (!SameCorner(next, openWindows))
            return next;
    }
    return QRect(0, 0, w, h);
}

QRect BringIntoView(QRect window, QSize area)
{
    const int x = std::clamp(window.x(), 0, std::max(0, area.width() - window.width()));
    const int y = std::clamp(window.y(), 0, std::max(0, area.height() - window.height()));
    window.moveTopLeft(QPoint(x, y));
    return window;
}
