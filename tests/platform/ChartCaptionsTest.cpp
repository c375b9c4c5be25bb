// Tests of the chart's title beside the units: never over them, moved aside or shortened with "…" in narrow charts.
#include "platform/chart/ChartCaptions.h"
#include "platform/chart/ChartModel.h"

#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <gtest/gtest.h>

#include <set>

namespace {

const QString Units = QStringLiteral("Speed [km/h]");
const QString Title = QStringLiteral("Speed vs Engine RPM Graph");

QRectF ChartArea(double viewWidth)
{
    return QRectF(60, 20, viewWidth - 80, 200); // the graph windows' margins
}

TEST(ChartCaptions, TheTitleNeverCoversTheUnitsAndIsShortenedBeforeItWould)
{
    const QFontMetricsF fm{QFont()};
    const double unitsWidth = fm.horizontalAdvance(Units);
    const double titleWidth = fm.horizontalAdvance(Title);
    struct Case
    {
        const char* what;
        double viewWidth;
        bool whole; // the title keeps its whole text
        bool shown; // something of the title is drawn
    };
    const Case cases[] = {
        {"wide: centred over the chart area", 4 * (unitsWidth + titleWidth), true, true},
        {"narrow: pushed right of the units", 4 + unitsWidth + 12 + titleWidth + 10, true, true},
        {"narrower: shortened", 4 + unitsWidth + 12 + titleWidth / 2 + 4, false, true},
        {"no room beside the units: left out", 4 + unitsWidth + 12 + fm.horizontalAdvance("W…") / 2, false, false},
        {"narrower than the units", unitsWidth / 2, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QRectF area = ChartArea(c.viewWidth);
        const ChartCaptionPlaces places = PlaceChartCaptions(fm, c.viewWidth, area, Units, Title);
        // The units keep their place and their whole text.
        EXPECT_EQ(places.Units.left(), 4);
        EXPECT_DOUBLE_EQ(places.Units.width(), unitsWidth);
        EXPECT_EQ(places.TitleText.isEmpty(), !c.shown);
        if (!c.shown) {
            EXPECT_TRUE(places.Title.isEmpty());
            continue;
        }
        EXPECT_FALSE(places.Title.intersects(places.Units));
        EXPECT_GE(places.Title.left(), places.Units.right());
        EXPECT_LE(places.Title.right(), c.viewWidth);
        EXPECT_EQ(places.Title.top(), places.Units.top()); // one line
        EXPECT_DOUBLE_EQ(places.Title.width(), fm.horizontalAdvance(places.TitleText));
        if (c.whole) {
            EXPECT_EQ(places.TitleText, Title);
        } else {
            EXPECT_TRUE(places.TitleText.endsWith(QStringLiteral("…")));
            EXPECT_TRUE(Title.startsWith(places.TitleText.chopped(1)));
        }
    }
    // Wide: the title's centre is the chart area's.
    const double wide = 4 * (unitsWidth + titleWidth);
    const ChartCaptionPlaces centred = PlaceChartCaptions(fm, wide, ChartArea(wide), Units, Title);
    EXPECT_NEAR(centred.Title.center().x(), ChartArea(wide).center().x(), 0.5);
    // Without units the title may use the whole line.
    const ChartCaptionPlaces alone = PlaceChartCaptions(fm, titleWidth + 8, ChartArea(titleWidth + 8), "", Title);
    EXPECT_TRUE(alone.Units.isEmpty());
    EXPECT_EQ(alone.TitleText, Title);
}

TEST(ChartCaptions, ANarrowChartDrawsTheTitleBesideTheUnits)
{
    // Rendered: the title in red, the units in blue; no pixel column above the chart area holds both.
    ChartModel m;
    const QFontMetricsF fm{QFont()};
    const int width = int(fm.horizontalAdvance(Units) + fm.horizontalAdvance(Title) / 2 + 40);
    m.SetViewSize(QSize(width, 200));
    m.SetMargins(60, 20, 20, 40);
    m.SetCaption(Title);
    m.SetFontColour(Qt::red);
    m.ScaleY(1).Caption = Units;
    m.ScaleY(1).FontColour = Qt::blue;
    const QImage image = m.RenderToImage(QSize(width, 200));
    std::set<int> red, blue;
    for (int y = 0; y < 18; ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (c.red() > c.green() + 80 && c.red() > c.blue() + 80)
                red.insert(x);
            if (c.blue() > c.green() + 80 && c.blue() > c.red() + 80)
                blue.insert(x);
        }
    ASSERT_FALSE(red.empty()); // something of the title is drawn
    ASSERT_FALSE(blue.empty());
    EXPECT_GT(*red.begin(), *blue.rbegin());
}

} // namespace
