// Tests of a chart drawn as a picture of its own size: the fit and frame for the picture only, the chart unchanged.
#include "platform/chart/ChartPicture.h"
#include "platform/chart/ChartModel.h"

#include <QPainter>
#include <gtest/gtest.h>

namespace {

// Counts how many times it was asked to repaint, and draws a mark where the data layer's origin is on the picture.
class CountingChart : public ChartModel
{
public:
    int repaints = 0;
    QSize paintedDevice;

protected:
    void RequestRepaint() override { ++repaints; }
    void DataRendered(QPainter& painter, int, int) override
    {
        paintedDevice = QSize(painter.device()->width(), painter.device()->height());
    }
};

bool HasColourNear(const QImage& image, QPoint at, QColor colour)
{
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
            const QPoint p = at + QPoint(dx, dy);
            if (image.rect().contains(p) && image.pixelColor(p) == colour)
                return true;
        }
    return false;
}

} // namespace

TEST(ChartPicture, TheFitAndFrameHoldForThePictureOnly)
{
    CountingChart chart;
    chart.SetViewSize(QSize(300, 200));
    chart.SetFrameColour(Qt::white);
    chart.SetDataColour(Qt::red);
    chart.MoveTo(0, 0);
    chart.DrawTo(10, 10);
    chart.SetRange(1, 20, 20, 30, 30); // zoomed away from the curve
    const ChartRangeState before = chart.SaveRanges();
    chart.SetMargins(60, 20, 20, 40);
    chart.repaints = 0;

    QRectF pictureArea;
    const QImage picture = RenderChartPicture(chart, QSize(640, 360), Qt::black, [&](ChartModel& c) {
        c.SetMargins(30, 10, 10, 20);
        pictureArea = c.ChartRect();
        c.AutoRange(1, 0);
    });

    ASSERT_EQ(picture.size(), QSize(640, 360));
    EXPECT_EQ(pictureArea, QRectF(30, 10, 640 - 40, 360 - 30)) << "the fit sees the picture's chart area";
    EXPECT_EQ(chart.paintedDevice, QSize(640, 360));
    // The curve fills the picture's chart area from corner to corner: its ends lie at the area's corners.
    const QPoint bottomLeft(int(pictureArea.left()) + 1, int(pictureArea.bottom()) - 2);
    const QPoint topRight(int(pictureArea.right()) - 2, int(pictureArea.top()) + 1);
    EXPECT_TRUE(HasColourNear(picture, bottomLeft, Qt::red));
    EXPECT_TRUE(HasColourNear(picture, topRight, Qt::red));
    // The frame is the picture's colour.
    EXPECT_EQ(picture.pixelColor(int(pictureArea.center().x()), int(pictureArea.top())), QColor(Qt::black));

    // The chart is as it was, and its window was asked for one repaint at most.
    EXPECT_EQ(chart.SaveRanges(), before);
    EXPECT_EQ(chart.FrameColour(), QColor(Qt::white));
    EXPECT_EQ(chart.ViewSize(), QSize(300, 200));
    EXPECT_EQ(chart.ChartRect(), QRectF(60, 20, 300 - 80, 200 - 60));
    EXPECT_LE(chart.repaints, 1);
}

TEST(ChartPicture, AnEmptySizeGivesNoPictureAndChangesNothing)
{
    CountingChart chart;
    chart.MoveTo(0, 0);
    chart.DrawTo(1, 1);
    chart.SetRange(1, 0, 0, 5, 5);
    bool fitted = false;
    for (const QSize size : {QSize(0, 100), QSize(100, 0), QSize(-1, -1)}) {
        EXPECT_TRUE(RenderChartPicture(chart, size, Qt::black, [&](ChartModel&) { fitted = true; }).isNull());
    }
    EXPECT_FALSE(fitted);
    EXPECT_EQ(chart.RangeX(1).Hi, 5);
}
