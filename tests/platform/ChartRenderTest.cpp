// Tests of the chart's rendered pixels: curves where their points are, grid, colours, background, marks.
#include "platform/chart/Chart.h"
#include "platform/chart/ChartModel.h"
#include "platform/chart/ChartRenderer.h"

#include <QPainter>
#include <cmath>
#include <gtest/gtest.h>

namespace {

// Windows colour value $BBGGRR to a colour.
QColor FromBgr(unsigned bgr)
{
    // The shifts take the low byte as red and the third byte as blue, so 0x723708 gives red 0x08,
    // green 0x37 and blue 0x72.
    return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF);
}

// One row of the scheme table: four colours in the same $BBGGRR form that FromBgr reads, plus a
// name for the trace output.
struct SchemeColours
{
    const char* name;
    unsigned window, chart, grid, frame;
};
// The chart colour tables of the three colour schemes.
const SchemeColours Schemes[] = {
    {"Blue", 0xEEEAE9, 0xFFFFFF, 0xE0E0E0, 0x000000},
    {"Black", 0x000000, 0x000000, 0x404040, 0xFFFFFF},
    {"Silver", 0xEEEAE9, 0xFFFFFF, 0xE0E0E0, 0x000000},
};

// Gives the model the scheme's window, chart, grid and frame colours, and draws the X scale of
// layer 1 and its font in the frame colour, so the scale reads as part of the frame.
void Apply(ChartModel& m, const SchemeColours& s)
{
    m.SetWindowColour(FromBgr(s.window));
    m.SetChartColour(FromBgr(s.chart));
    m.SetGridColour(FromBgr(s.grid));
    m.SetFrameColour(FromBgr(s.frame));
    m.ScaleX(1).Colour = FromBgr(s.frame);
    m.ScaleX(1).FontColour = FromBgr(s.frame);
}

// Whether any pixel within 'radius' of (x, y) has the colour.
bool NearColour(const QImage& image, QPointF at, QColor colour, int radius = 1)
{
    // floor rather than a cast keeps points just left of or above the image on the correct side,
    // so -0.5 becomes -1, not 0; contains() skips neighbours outside the image, and comparing
    // rgb() ignores alpha.
    const int cx = static_cast<int>(std::floor(at.x())), cy = static_cast<int>(std::floor(at.y()));
    for (int y = cy - radius; y <= cy + radius; ++y)
        for (int x = cx - radius; x <= cx + radius; ++x)
            if (image.rect().contains(x, y) && image.pixelColor(x, y).rgb() == colour.rgb())
                return true;
    return false;
}

// Counts matching pixels over the inclusive bounds of the area without clipping, so the caller
// must keep the area inside the image.
int CountColour(const QImage& image, QRect area, QColor colour)
{
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            n += image.pixelColor(x, y).rgb() == colour.rgb();
    return n;
}

// The tests read these margins as left 60 and top 20, which leaves a 400 by 300 chart area from
// (60, 20) to (459, 319).
ChartModel& Sized(ChartModel& m)
{
    m.SetViewSize(QSize(480, 360));
    m.SetMargins(60, 20, 20, 40);
    return m;
}

TEST(ChartRender, CurveIsDrawnWhereItsPointsAre)
{
    ChartModel m;
    Sized(m);
    m.SetDataColour(Qt::red);
    m.MoveTo(0, 0);
    for (int i = 1; i <= 100; ++i)
        m.DrawTo(i, std::sin(i / 10.0));
    m.SetActiveLayer(1);
    m.AutoRangeXOnly(1, 2); // the ends inside the frame, off the axis line
    m.AutoRangeYOnly(1, 5);
    m.SetViewSize(QSize(480, 360));
    const QImage image = m.RenderToImage(QSize(480, 360));
    ASSERT_EQ(image.size(), QSize(480, 360));
    // Every fifth sample from 0 to 100 is mapped through the same layer-1 transform the renderer
    // uses; a red pixel within one pixel of it shows the curve passes there.
    for (int i = 0; i <= 100; i += 5) {
        const QPointF at = m.R2M(1, i, i == 0 ? 0 : std::sin(i / 10.0));
        EXPECT_TRUE(NearColour(image, at, Qt::red)) << "sample " << i;
    }
    // Nowhere near the curve there is no red: below the crest at x = 16 (sin 1.6 = 1) and above the trough.
    EXPECT_FALSE(NearColour(image, m.R2M(1, 16, -0.5), Qt::red, 3));
    EXPECT_FALSE(NearColour(image, m.R2M(1, 47, 0.5), Qt::red, 3));
    // Nothing red outside the chart area.
    EXPECT_EQ(CountColour(image, QRect(0, 0, 60, 360), Qt::red), 0);
}

// For each scheme, single pixels check the margin, the inside of a grid cell and two edges of the
// frame, and pixel counts show the grid is dotted.
TEST(ChartRender, SchemeColoursAndGridShowInThePicture)
{
    for (const SchemeColours& s : Schemes) {
        SCOPED_TRACE(s.name);
        ChartModel m;
        Sized(m);
        Apply(m, s);
        m.SetRange(1, 0, 0, 100, 100);
        m.SetGridStyle(ChartGridStyle::BothDotted);
        const QImage image = m.RenderToImage(QSize(480, 360));
        EXPECT_EQ(image.pixelColor(5, 300).rgb(), FromBgr(s.window).rgb()); // outside the chart
        // 13 pixels right of and below the chart area's corner, which is still short of the first
        // grid line, so only the chart colour shows.
        EXPECT_EQ(image.pixelColor(60 + 13, 20 + 13).rgb(), FromBgr(s.chart).rgb()); // between grid lines
        EXPECT_EQ(image.pixelColor(459, 200).rgb(), FromBgr(s.frame).rgb()); // right edge of the frame
        EXPECT_EQ(image.pixelColor(300, 20).rgb(), FromBgr(s.frame).rgb()); // top edge
        // Grid lines at the ticks x = 40 and y = 40 (steps of 20), dotted: about half their pixels.
        const int gx = static_cast<int>(std::floor(m.R2M(1, 40, 0).x()));
        const int gy = static_cast<int>(std::floor(m.R2M(1, 0, 40).y()));
        const int vertical = CountColour(image, QRect(gx, 30, 1, 280), FromBgr(s.grid));
        const int horizontal = CountColour(image, QRect(70, gy, 380, 1), FromBgr(s.grid));
        // A dotted line should colour about half of the 280 pixels in the column, so the count
        // must lie strictly between 70 and 210.
        EXPECT_GT(vertical, 280 / 4);
        EXPECT_LT(vertical, 280 * 3 / 4);
        EXPECT_GT(horizontal, 380 / 4);
        // No grid colour in a column between grid lines.
        EXPECT_EQ(CountColour(image, QRect(gx + 13, 30, 1, 280), FromBgr(s.grid))
                      - CountColour(image, QRect(gx + 13, gy, 1, 1), FromBgr(s.grid)),
                  0);
    }
}

TEST(ChartRender, GridStylesDrawOnlyTheirLines)
{
    struct Case
    {
        ChartGridStyle style;
        bool vertical, horizontal;
    };
    // Each style names the lines it should draw; a 50-pixel vertical strip and a 100-pixel
    // horizontal strip count as drawn only above 10 blue pixels, which leaves room for dots and
    // stray antialiasing.
    const Case cases[] = {{ChartGridStyle::None, false, false},
                          {ChartGridStyle::HorizontalDotted, false, true},
                          {ChartGridStyle::VerticalDotted, true, false},
                          {ChartGridStyle::BothSolid, true, true}};
    for (const Case& c : cases) {
        ChartModel m;
        Sized(m);
        m.SetGridColour(Qt::blue);
        m.SetRange(1, 0, 0, 100, 100);
        m.SetGridStyle(c.style);
        const QImage image = m.RenderToImage(QSize(480, 360));
        const int gx = static_cast<int>(std::floor(m.R2M(1, 40, 0).x()));
        const int gy = static_cast<int>(std::floor(m.R2M(1, 0, 40).y()));
        EXPECT_EQ(CountColour(image, QRect(gx, 30, 1, 50), Qt::blue) > 10, c.vertical) << int(c.style);
        EXPECT_EQ(CountColour(image, QRect(300, gy, 100, 1), Qt::blue) > 10, c.horizontal) << int(c.style);
    }
}

// 100000 points across 800 pixels put about 125 points in each column, so the renderer has to
// reduce them; the reference image draws every point with a cosmetic 1-pixel pen.
TEST(ChartRender, DecimatedCurveCoversTheSamePixelsAsTheFullPolyline)
{
    ChartModel m;
    m.SetMargins(0, 0, 0, 0);
    m.SetChartColour(Qt::white);
    m.SetDataColour(Qt::black);
    const int n = 100000;
    m.MoveTo(0, 0);
    uint32_t seed = 1;
    std::vector<QPointF> points{{0, 0}};
    for (int i = 1; i < n; ++i) {
        // A linear congruential step with a fixed seed: the noise is the same on every run, and
        // seed >> 24 stays in 0..255, so it adds 0 to just under 16 on top of the ±50 sine.
        seed = seed * 1664525u + 1013904223u;
        const double y = std::sin(i / 3000.0) * 50 + double(seed >> 24) / 16.0;
        m.DrawTo(i, y);
        points.emplace_back(i, y);
    }
    // 140 units over 300 pixels is about 2.1 pixels per unit, so the 16-unit noise spans about 35
    // pixels in each column.
    m.SetRange(1, 0, -70, n - 1, 70);
    const QSize size(800, 300);
    m.SetViewSize(size);
    const QImage decimated = m.RenderToImage(size);

    QImage full(size, QImage::Format_ARGB32_Premultiplied);
    full.fill(Qt::white);
    {
        QPainter p(&full);
        QPolygonF poly;
        for (const QPointF& q : points)
            poly.append(m.R2M(1, q.x(), q.y()));
        QPen pen(Qt::black, 1);
        pen.setCosmetic(true);
        p.setPen(pen);
        p.drawPolyline(poly);
    }
    // Column by column the inked rows reach the same top and bottom; the raster engine may end a steep
    // segment a pixel short at either end, so two pixels are allowed where the noise spans about 35.
    int differing = 0;
    // Two border columns and one border row are left out on each side, where the frame or clipping
    // may touch the ink; k = 0 is the decimated image and k = 1 the full one.
    for (int x = 2; x < size.width() - 2; ++x) {
        int top[2] = {-1, -1}, bottom[2] = {-1, -1};
        for (int k = 0; k < 2; ++k) {
            const QImage& image = k ? full : decimated;
            for (int y = 1; y < size.height() - 1; ++y)
                if (image.pixelColor(x, y).rgb() == QColor(Qt::black).rgb()) {
                    if (top[k] < 0)
                        top[k] = y;
                    bottom[k] = y;
                }
        }
        // Every column inside the chart must hold some ink in the decimated image, because the x
        // range covers all the points.
        ASSERT_GE(top[0], 0) << x;
        if (std::abs(top[0] - top[1]) > 2 || std::abs(bottom[0] - bottom[1]) > 2) {
            ++differing;
            ADD_FAILURE() << "column " << x << ": " << top[0] << ".." << bottom[0] << " against " << top[1] << ".."
                          << bottom[1];
        }
    }
    EXPECT_EQ(differing, 0);
}

TEST(ChartRender, OnlyTheVisiblePartOfAZoomedCurveIsDrawnAndAtTheRightPlace)
{
    ChartModel m;
    Sized(m);
    m.SetDataColour(Qt::red);
    m.MoveTo(0, 0);
    // Sample i lies at x = i / 10 and alternates between heights 1 and 0, so the range from 1000
    // to 1001 holds samples 10000 to 10010.
    for (int i = 1; i < 200000; ++i)
        m.DrawTo(i * 0.1, i % 2 ? 1.0 : 0.0); // a fast zigzag
    m.SetRange(1, 1000, -1, 1001, 2); // ten samples across the chart
    m.SetViewSize(QSize(480, 360));
    const QImage image = m.RenderToImage(QSize(480, 360));
    // Each sample's corner inside the chart area is drawn at its pixel.
    for (int i = 10001; i <= 10009; ++i)
        EXPECT_TRUE(NearColour(image, m.R2M(1, i * 0.1, i % 2 ? 1.0 : 0.0), Qt::red)) << i;
    // Height 1.8 lies above every zigzag corner, so no red within three pixels there shows no
    // segment is drawn outside its place.
    EXPECT_FALSE(NearColour(image, m.R2M(1, 1000.5, 1.8), Qt::red, 3));
}

TEST(ChartRender, MarksLinesCrossHairsAndLabelsArePainted)
{
    ChartModel m;
    Sized(m);
    m.SetRange(1, 0, 0, 100, 100);
    m.SetDataColour(Qt::blue);
    m.SetFillColour(Qt::green);
    m.MarkAt(20, 20, 25); // medium filled square
    m.SetDataColour(Qt::magenta);
    // Endpoints 1000 times outside the y range must still give a line over the full height: more
    // than 280 of the 290 pixels in a 3-wide strip.
    m.Line(10, -100000, 10, 100000); // a split line far beyond the range
    m.CrossHair(1).Mode = ChartCrossHairMode::Vertical;
    m.CrossHair(1).Colour = Qt::darkCyan;
    m.CrossHairSetPos(1, 80, 0);
    const int label = m.AddTextLabel(50, 80, "MMMM", ChartLabelAttach::Both, 1, Qt::darkYellow);
    m.TextLabel(label).Mode = ChartLabelMode::Box;
    m.TextLabel(label).ColorBorder = Qt::darkRed;
    const QImage image = m.RenderToImage(QSize(480, 360));

    const QPointF mark = m.R2M(1, 20, 20);
    EXPECT_EQ(image.pixelColor(mark.toPoint()).rgb(), QColor(Qt::green).rgb());
    EXPECT_TRUE(NearColour(image, mark + QPointF(3.5, 0), Qt::blue, 1));
    const int lineX = static_cast<int>(std::floor(m.R2M(1, 10, 0).x()));
    EXPECT_GT(CountColour(image, QRect(lineX - 1, 25, 3, 290), Qt::magenta), 280);
    const int crossX = static_cast<int>(std::floor(m.R2M(1, 80, 0).x()));
    EXPECT_GT(CountColour(image, QRect(crossX, 25, 1, 290), Qt::darkCyan), 280);
    const QRect box = m.TextLabelRect(label).toAlignedRect();
    // More dark red pixels than the box is wide means more than a single edge of the border was
    // painted; dark yellow inside the box shows the text itself.
    EXPECT_GT(CountColour(image, box.adjusted(-1, -1, 1, 1), Qt::darkRed), box.width());
    EXPECT_GT(CountColour(image, box, Qt::darkYellow), 5);
}

TEST(ChartRender, DamagedValuesAndDegenerateRangesPaintWithoutHarm)
{
    const double nan = std::nan(""), inf = INFINITY;
    struct Case
    {
        double xLo, xHi, yLo, yHi;
    };
    // Cases: an ordinary range, a zero-size range, a reversed range, a tiny x span with a huge y
    // span, and a 1e6 span at 1e20; every item drawn before the range is NaN, infinite or huge.
    for (const Case& c : {Case{0, 1, 0, 1}, Case{5, 5, 3, 3}, Case{1, 0, 1, 0}, Case{0, 1e-300, -1e300, 1e300},
                          Case{1e20, 1e20 + 1e6, 0, 1}}) {
        ChartModel m;
        Sized(m);
        m.SetDataColour(Qt::red);
        m.MoveTo(nan, 0);
        m.DrawTo(0.5, inf);
        m.DrawTo(0.6, 0.5);
        m.DrawTo(1e300, -1e300);
        m.DrawTo(0.7, nan);
        m.Line(-inf, 0, inf, 1);
        m.MarkAt(nan, nan, 99);
        m.CrossHair(1).Mode = ChartCrossHairMode::Both;
        m.CrossHairSetPos(1, nan, inf);
        m.AddTextLabel(nan, 1e300, "Lost");
        m.SetGridStyle(ChartGridStyle::BothSolid);
        m.SetRange(1, c.xLo, c.yLo, c.xHi, c.yHi);
        const QImage image = m.RenderToImage(QSize(480, 360));
        // The test passes only if rendering returns and the top-left margin pixel still has the
        // window colour.
        EXPECT_EQ(image.pixelColor(2, 2).rgb(), m.WindowColour().rgb()) << c.xLo;
    }
}

TEST(ChartRender, BackgroundPictureTiledOrStretched)
{
    QImage picture(10, 10, QImage::Format_RGB32);
    picture.fill(Qt::white);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 5; ++x)
            picture.setPixelColor(x, y, Qt::red); // top-left quarter red
    ChartModel m;
    m.SetMargins(0, 0, 0, 0);
    m.SetBackgroundImage(picture);
    m.SetBackgroundMode(ChartBackgroundMode::Tile);
    QImage image = m.RenderToImage(QSize(100, 100));
    // With 10-pixel tiles, pixel (22, 32) is local pixel (2, 2) of tile (2, 3), inside its red
    // quarter; (27, 32) is local (7, 2), in the white part.
    EXPECT_EQ(image.pixelColor(22, 32).rgb(), QColor(Qt::red).rgb()); // tile (2, 3), its red quarter
    EXPECT_EQ(image.pixelColor(27, 32).rgb(), QColor(Qt::white).rgb());
    m.SetBackgroundMode(ChartBackgroundMode::Stretch);
    image = m.RenderToImage(QSize(100, 100));
    // Stretched to 100 by 100, the red quarter covers 0..49 on both axes, so (30, 30) is red and
    // (70, 30) is white.
    EXPECT_EQ(image.pixelColor(30, 30).rgb(), QColor(Qt::red).rgb()); // one red quarter of the whole area
    EXPECT_EQ(image.pixelColor(70, 30).rgb(), QColor(Qt::white).rgb());
    // A file that cannot be loaded returns false and leaves both the picture and the stored file
    // name empty.
    EXPECT_FALSE(m.SetBackgroundFile("/nonexistent/picture.bmp"));
    EXPECT_TRUE(m.BackgroundImage().isNull());
    EXPECT_TRUE(m.BackgroundFile().isEmpty());
}

TEST(ChartRender, HooksPaintUnderAndOverTheDataInChartAreaCoordinates)
{
    Chart chart;
    chart.SetMargins(60, 20, 20, 40);
    chart.SetRange(1, 0, 0, 100, 100);
    chart.SetDataColour(Qt::black);
    chart.SetPenWidth(5);
    chart.MoveTo(0, 50);
    chart.DrawTo(100, 50);
    int before = 0, after = 0;
    // The painter the hooks get has its origin at the chart area's corner: (0, 0, 400, 300) covers
    // the whole area, and the black line at y = 50 lands at row 20 + 150 = 170.
    QObject::connect(&chart, &Chart::BeforeRenderDataEvent, [&](QPainter* p, int top, int left) {
        ++before;
        EXPECT_EQ(top, 20);
        EXPECT_EQ(left, 60);
        p->fillRect(QRect(0, 0, 400, 300), Qt::yellow); // the whole chart area, under the curve
    });
    QObject::connect(&chart, &Chart::DataRenderedEvent, [&](QPainter* p, int, int) {
        ++after;
        p->fillRect(QRect(0, 0, 10, 10), Qt::cyan); // over everything at the area's corner
    });
    const QImage image = chart.RenderToImage(QSize(480, 360));
    EXPECT_EQ(before, 1);
    EXPECT_EQ(after, 1);
    EXPECT_EQ(image.pixelColor(100, 100).rgb(), QColor(Qt::yellow).rgb());
    // Black on top of the yellow shows the before hook runs before the data is drawn; cyan at (65,
    // 25), area point (5, 5), shows the after hook paints over everything.
    EXPECT_EQ(image.pixelColor(100, 170).rgb(), QColor(Qt::black).rgb());
    EXPECT_EQ(image.pixelColor(65, 25).rgb(), QColor(Qt::cyan).rgb());
    EXPECT_NE(image.pixelColor(30, 100).rgb(), QColor(Qt::yellow).rgb()); // clipped to the chart area
}

} // namespace

TEST(ChartRender, OverlayClassesArePaintedWithTheOverlayAndLeaveTheBaseAsPainted)
{
    ChartModel m;
    Sized(m);
    m.SetRange(1, 0, 0, 100, 100);
    // Items drawn while the item class is 7 go to the overlay; BaseRevision changes only when the
    // base picture has to be repainted.
    m.SetOverlayClass(7, true);
    m.SetDataColour(Qt::red);
    m.MoveTo(0, 50);
    m.DrawTo(100, 50); // the data, in the base
    const uint64_t base = m.BaseRevision();
    m.SetItemClass(7);
    m.SetDataColour(Qt::blue);
    m.SetFillColour(Qt::green);
    m.MarkAt(20, 50, 25); // over the curve
    m.SetItemClass(0);
    EXPECT_EQ(m.BaseRevision(), base); // a dot placed: only the overlay changed
    const QPointF mark = m.R2M(1, 20, 50);

    QImage baseImage(QSize(480, 360), QImage::Format_ARGB32_Premultiplied);
    {
        QPainter p(&baseImage);
        // PaintBase alone gives red at the mark's point, because the class-7 mark is not part of
        // the base; PaintOverlay then paints the mark over that same image.
        ChartRenderer::PaintBase(m, p);
    }
    EXPECT_EQ(baseImage.pixelColor(mark.toPoint()).rgb(), QColor(Qt::red).rgb());
    {
        QPainter p(&baseImage);
        ChartRenderer::PaintOverlay(m, p);
    }
    EXPECT_EQ(baseImage.pixelColor(mark.toPoint()).rgb(), QColor(Qt::green).rgb());
    EXPECT_TRUE(NearColour(baseImage, mark + QPointF(3.5, 0), Qt::blue, 1));

    // Taken away: still only the overlay; the class made plain again changes the base.
    EXPECT_EQ(m.RemoveItemsByClass(7), 1);
    EXPECT_EQ(m.BaseRevision(), base);
    m.SetOverlayClass(7, false);
    EXPECT_NE(m.BaseRevision(), base);
}
