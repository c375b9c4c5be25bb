// Tests of where new graph windows open: cells that cover the whole area, never on an open window's corner.
#include "views/GraphPlacement.h"

#include <gtest/gtest.h>

namespace {

// The share of the area that the union of the windows leaves uncovered, counted on a coarse grid.
double UncoveredShare(QSize area, const std::vector<QRect>& windows)
{
    int uncovered = 0, total = 0;
    for (int y = 5; y < area.height(); y += 10)
        for (int x = 5; x < area.width(); x += 10) {
            ++total;
            bool covered = false;
            for (const QRect& w : windows)
                covered = covered || w.contains(x, y);
            uncovered += covered ? 0 : 1;
        }
    return double(uncovered) / total;
}

} // namespace

TEST(GraphPlacement, WindowsFillTheAreaBeforeAnyStacks)
{
    // Areas that are not whole multiples of the legible size: the first windows still reach every part of it
    // before one is cascaded onto another.
    for (QSize area : {QSize(900, 500), QSize(1200, 700), QSize(1000, 400), QSize(1900, 900)}) {
        std::vector<QRect> open;
        for (int i = 0; i < 4; ++i) {
            const QRect next = PlaceNewGraphWindow(area, open);
            EXPECT_TRUE(QRect(QPoint(0, 0), area).contains(next)) << area.width() << "x" << area.height();
            EXPECT_GE(next.width(), GraphWindowMinWidth);
            EXPECT_GE(next.height(), GraphWindowMinHeight);
            open.push_back(next);
        }
        EXPECT_LT(UncoveredShare(area, open), 0.02) << area.width() << "x" << area.height();
        // The second window is beside the first, not on it.
        EXPECT_LT(open[0].intersected(open[1]).width() * 4, open[0].width()) << area.width();
    }
}

TEST(GraphPlacement, AFullAreaCascadesAndNeverRepeatsACorner)
{
    const QSize area(960, 520);
    std::vector<QRect> open;
    for (int i = 0; i < 12; ++i) {
        const QRect next = PlaceNewGraphWindow(area, open);
        EXPECT_TRUE(QRect(QPoint(0, 0), area).contains(next)) << i;
        for (const QRect& w : open)
            EXPECT_NE(next.topLeft(), w.topLeft()) << i;
        open.push_back(next);
    }
    // An area smaller than the legible size gives a window of the area's size.
    EXPECT_EQ(PlaceNewGraphWindow(QSize(300, 200), {}), QRect(0, 0, 300, 200));
}

TEST(GraphPlacement, APlacedWindowIsBroughtIntoViewKeepingItsSize)
{
    EXPECT_EQ(BringIntoView(QRect(2000, -50, 400, 300), QSize(1000, 600)), QRect(600, 0, 400, 300));
    EXPECT_EQ(BringIntoView(QRect(-10, 700, 1200, 300), QSize(1000, 600)), QRect(0, 300, 1200, 300));
    EXPECT_EQ(BringIntoView(QRect(100, 100, 400, 300), QSize(1000, 600)), QRect(100, 100, 400, 300));
}
