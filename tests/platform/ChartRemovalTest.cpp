// Removing items by class keeps the other items, their line ends and the auto-range of what is left exact.
#include "platform/chart/ChartModel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <vector>

namespace {

// Class 1, 2 and 3 items interleaved, with lines of every class and one non-finite value.
void Fill(ChartModel& chart)
{
    for (int round = 0; round < 3; ++round)
        for (int cls = 1; cls <= 3; ++cls) {
            chart.SetItemClass(cls);
            chart.SetDataTag(uint32_t(cls * 100 + round));
            chart.MoveTo(cls * 10 + round, -cls);
            chart.Line(cls, cls, cls * 100 + round, cls * 1000);
            chart.DrawTo(std::numeric_limits<double>::quiet_NaN(), cls);
        }
}

TEST(ChartRemovalTest, RemovingAClassKeepsTheOthersInOrderWithTheirLineEnds)
{
    for (const int removedClass : {1, 2, 3}) {
        ChartModel chart;
        Fill(chart);
        EXPECT_EQ(chart.RemoveItemsByClass(removedClass), 9) << removedClass;
        EXPECT_EQ(chart.RemoveItemsByClass(removedClass), 0);
        ASSERT_EQ(chart.ItemCount(), 18);
        int index = 0;
        for (int round = 0; round < 3; ++round)
            for (int cls = 1; cls <= 3; ++cls) {
                if (cls == removedClass)
                    continue;
                ChartItemParams move, line;
                ASSERT_TRUE(chart.GetItemParams(index, move));
                ASSERT_TRUE(chart.GetItemParams(index + 1, line));
                EXPECT_EQ(move.Tag, uint32_t(cls * 100 + round));
                EXPECT_EQ(line.Kind, ChartItemKind::Line);
                EXPECT_DOUBLE_EQ(line.X2, cls * 100 + round);
                EXPECT_DOUBLE_EQ(line.Y2, cls * 1000);
                index += 3;
            }
        // The range fits exactly what is left, line ends included and the non-finite value left out.
        ASSERT_TRUE(chart.AutoRange(1, 0));
        const int lo = removedClass == 1 ? 2 : 1;
        const int hi = removedClass == 3 ? 2 : 3;
        EXPECT_DOUBLE_EQ(chart.RangeX(1).Lo, lo);
        EXPECT_DOUBLE_EQ(chart.RangeX(1).Hi, hi * 100 + 2);
        EXPECT_DOUBLE_EQ(chart.RangeY(1).Lo, -hi);
        EXPECT_DOUBLE_EQ(chart.RangeY(1).Hi, hi * 1000);
    }
}

TEST(ChartRemovalTest, AutoRangeFollowsLayersAndClearingAndCopies)
{
    ChartModel chart;
    chart.SetActiveLayer(2);
    chart.MoveTo(5, 50);
    chart.SetActiveLayer(1);
    chart.MoveTo(1, 10);
    chart.DrawTo(2, 20);
    ASSERT_TRUE(chart.AutoRange(2, 0));
    EXPECT_DOUBLE_EQ(chart.RangeY(2).Lo, 45); // a single value is widened, never an empty range
    ChartModel copy;
    copy.CopyItemsFrom(chart);
    ASSERT_TRUE(copy.AutoRange(1, 0));
    EXPECT_DOUBLE_EQ(copy.RangeX(1).Hi, 2);
    EXPECT_DOUBLE_EQ(copy.RangeY(1).Lo, 10);
    chart.ClearGraf();
    EXPECT_FALSE(chart.AutoRange(1, 0));
    chart.MoveTo(7, 70);
    chart.DrawTo(8, 80);
    ASSERT_TRUE(chart.AutoRange(1, 0));
    EXPECT_DOUBLE_EQ(chart.RangeX(1).Lo, 7);
    EXPECT_DOUBLE_EQ(chart.RangeY(1).Hi, 80);
    chart.RemoveItemsByClass(ChartAnyClass);
    EXPECT_FALSE(chart.AutoRange(1, 0));
}

} // namespace

// Blocks of items of a few classes added and removed at random, as drawing slot after slot does: after every
// removal each remaining item, line end included, is the one a plain filter of the items added would keep.
TEST(ChartRemovalTest, RemovalsInAnyOrderKeepEveryOtherItemAndLineEnd)
{
    struct Plain
    {
        int cls;
        uint32_t tag;
        ChartItemKind kind;
        double x2;
    };
    std::mt19937 random(42);
    ChartModel chart;
    std::vector<Plain> plain;
    uint32_t tag = 0;
    for (int step = 0; step < 300; ++step) {
        const int cls = int(random() % 5);
        if (random() % 3 == 0) {
            const int removed = chart.RemoveItemsByClass(cls);
            const auto before = plain.size();
            std::erase_if(plain, [cls](const Plain& p) { return p.cls == cls; });
            ASSERT_EQ(size_t(removed), before - plain.size()) << step;
        } else {
            chart.SetItemClass(cls);
            const int count = 1 + int(random() % 12);
            for (int k = 0; k < count; ++k) {
                chart.SetDataTag(++tag);
                switch (random() % 3) {
                case 0:
                    chart.DrawTo(tag, 1);
                    plain.push_back({cls, tag, ChartItemKind::DrawTo, 0});
                    break;
                case 1:
                    chart.Line(tag, 0, tag * 2.0, 1);
                    plain.push_back({cls, tag, ChartItemKind::Line, tag * 2.0});
                    break;
                default:
                    chart.MarkAt(tag, 2, 3);
                    plain.push_back({cls, tag, ChartItemKind::Mark, 0});
                    break;
                }
            }
        }
        ASSERT_EQ(chart.ItemCount(), int(plain.size())) << step;
        for (size_t i = 0; i < plain.size(); ++i) {
            ChartItemParams p;
            ASSERT_TRUE(chart.GetItemParams(int(i), p));
            ASSERT_EQ(p.Tag, plain[i].tag) << step << " " << i;
            ASSERT_EQ(p.ItemClass, plain[i].cls) << step << " " << i;
            ASSERT_EQ(p.Kind, plain[i].kind) << step << " " << i;
            if (p.Kind == ChartItemKind::Line)
                ASSERT_EQ(p.X2, plain[i].x2) << step << " " << i;
        }
    }
}
