// The snap cursor's pick among a graph chart's items: data points only, never the split lines or the zero line.
#include "platform/chart/ChartModel.h"
#include "views/GraphCursor.h"

#include <gtest/gtest.h>

namespace {

TEST(GraphCursor, TheSnapCursorPicksTheNearestDataPointAndNeverALine)
{
    struct Case
    {
        const char* what;
        bool marks; // an X-Y plot of marks instead of a curve
    };
    for (const Case c : {Case{"curve", false}, Case{"X-Y marks", true}}) {
        SCOPED_TRACE(c.what);
        ChartModel chart;
        chart.SetViewSize(QSize(600, 300));
        chart.SetMargins(60, 20, 20, 40);
        chart.SetRange(1, 0, 0, 100, 130);
        for (int i = 0; i <= 100; ++i) {
            const double y = 60 + 0.5 * i;
            if (c.marks)
                chart.MarkAt(i, y, 25);
            else if (i == 0)
                chart.MoveTo(i, y);
            else
                chart.DrawTo(i, y);
        }
        chart.Line(40, -100000, 40, 100000); // a split line
        chart.Line(0, 0, 100, 0); // the zero line
        // A click on the split line low in the chart and one on the zero line: both take the curve's nearest point.
        for (const QPointF at : {QPointF(40, 10), QPointF(70, 1)}) {
            const QPointF pixel = chart.R2M(1, at.x(), at.y());
            const int item = NearestChartItem(chart, pixel);
            ASSERT_GE(item, 0);
            const ChartStoredItem picked = chart.Item(item);
            EXPECT_NE(picked.Kind, ChartItemKind::Line) << at.x();
            EXPECT_GT(picked.Y, 50) << at.x();
        }
        // A click on the curve picks that very point.
        const int item = NearestChartItem(chart, chart.R2M(1, 30, 75));
        ASSERT_GE(item, 0);
        EXPECT_DOUBLE_EQ(chart.Item(item).X, 30);
    }
    // Lines alone leave nothing to pick.
    ChartModel lines;
    lines.Line(40, -100000, 40, 100000);
    EXPECT_EQ(NearestChartItem(lines, QPointF(100, 100)), -1);
}

} // namespace
