// Tests of the track map window: its commands and settings, the channel buttons and colour scale, the dots of the
// cursor messages, picks sent to every view, the session's changes and "Remove Track".
#include "library/track/TrackMapForm.h"

#include "library/TrackTestSupport.h"
#include "library/TrackWindowsTestHost.h"
#include "library/track/TrackLoad.h"
#include "platform/ColourScheme.h"
#include "platform/CommandBar.h"
#include "platform/chart/Chart.h"

#include <QLabel>
#include <gtest/gtest.h>

namespace {

struct MapFixture
{
    TrackWindowsTestHost host;
    TTrackMapForm map{host.session, host, nullptr};

    MapFixture()
    {
        map.resize(460, 520);
        map.RChart()->resize(440, 400);
        host.session.MapReferenceTrack() = BuiltTrack();
        map.View().Options.Calibration = 1000;
        host.session.SetTrackSelected("Test"); // the map now shows the track
    }
    CommandBar& Ribbon() { return *map.Ribbon(); }
    int Items(int itemClass) const
    {
        int n = 0;
        for (int i = 0; i < map.RChart()->ItemCount(); ++i) {
            ChartItemParams p;
            map.RChart()->GetItemParams(i, p);
            n += p.ItemClass == itemClass ? 1 : 0;
        }
        return n;
    }
    void OpenSlot1()
    {
        TrackWindowsTestHost::OpenSlot(host.session, 1, QStringLiteral(TRELVIK_SOURCE_DIR "/examples/DriverA.lap"));
        host.session.SetViewLap(1, 2);
        host.session.UpdateViewData(1, 2);
    }
};

} // namespace

TEST(TrackMapFormTest, ShowsTheSelectedTrackAndShowingPressesTheCommand)
{
    MapFixture f;
    EXPECT_TRUE(f.map.View().TrackShown());
    EXPECT_EQ(f.Items(0), int(f.map.View().Points().size()));
    f.map.show();
    f.map.hide();
    EXPECT_EQ(f.host.mapShown, (std::vector<bool>{true, false}));
}

TEST(TrackMapFormTest, SettingsComeBackAsGiven)
{
    MapFixture f;
    TrackMapSettings s;
    s.Alpha = 200;
    s.TrackWidth = 3;
    s.DataWidth = 12;
    s.ColorScale = true;
    s.ShowStatusbar = false;
    s.ShowData = true;
    s.AutoBlend = false;
    s.DivideTrack = true;
    s.RefDriver = {1, 2, 3};
    s.Track = {0x10, 0x20, 0x30};
    f.map.ApplySettings(s);
    EXPECT_EQ(f.map.Settings(), s);
    EXPECT_TRUE(f.Ribbon().Down("DivideTrackCheck"));
    EXPECT_TRUE(f.Ribbon().Down("ColorScaleCheck"));
    EXPECT_FALSE(f.Ribbon().Down("AutoBlendCheck"));
    s.Alpha = 20; // out of the slider's range: kept within it
    s.TrackWidth = 99;
    f.map.ApplySettings(s);
    EXPECT_EQ(f.map.Settings().Alpha, 90);
    EXPECT_EQ(f.map.Settings().TrackWidth, 15);
    f.Ribbon().Click("DivideTrackCheck");
    EXPECT_FALSE(f.map.Settings().DivideTrack);
}

TEST(TrackMapFormTest, CursorMessagesPlaceOneDotPerSlot)
{
    MapFixture f;
    f.map.SetCursor(20, 0);
    EXPECT_EQ(f.Items(200), 0); // slot 1 has no lap yet
    f.OpenSlot1();
    f.map.SetCursor(20, 0);
    f.map.SetCursor(30, 0);
    f.map.SetCursor(40, (2u << 30) | 40u);
    EXPECT_EQ(f.Items(200), 1);
    EXPECT_EQ(f.Items(201), 1);
    EXPECT_FALSE(f.map.PositionText().isEmpty());
    // Choosing a slot alone leaves every dot: the main window takes them away outside the snap cursor.
    f.host.session.SetSelectedDriver(2);
    EXPECT_EQ(f.Items(200), 1);
    f.map.RemoveDots(); // the other slots' dots go
    EXPECT_EQ(f.Items(200), 0);
    EXPECT_EQ(f.Items(201), 1);
}

TEST(TrackMapFormTest, ACursorMoveRepaintsOnlyTheDotsOverTheTrack)
{
    MapFixture f;
    f.OpenSlot1();
    Chart& chart = *f.map.RChart();
    // Two track points well inside the chart, apart from each other.
    const QRectF inside = chart.ChartRect().adjusted(8, 8, -8, -8);
    std::vector<int> points;
    for (size_t i = 0; i < f.map.View().Points().size() && points.size() < 2; i += 25) {
        const QPointF p = f.map.View().Points()[i];
        if (inside.contains(chart.R2M(1, p.x(), p.y())))
            points.push_back(int(i));
    }
    ASSERT_EQ(points.size(), 2u);
    f.map.SetCursor(points[1], 0);
    const uint64_t base = chart.BaseRevision();
    f.map.SetCursor(points[0], 0);
    f.map.SetCursor(points[1], (2u << 30) | uint32_t(points[1]));
    EXPECT_EQ(chart.BaseRevision(), base);
    f.host.session.SetSelectedDriver(2);
    f.map.RemoveDots(); // slot 1's dot goes
    EXPECT_EQ(chart.BaseRevision(), base);
    f.map.SetCursor(points[0], (1u << 30) | uint32_t(points[0]));
    // Each dot is painted where its track point is, in its slot's colour.
    const QImage image = chart.RenderToImage(chart.ViewSize());
    for (const auto& [slot, point] : {std::pair{1, points[0]}, std::pair{2, points[1]}}) {
        const QPointF p = f.map.View().Points()[size_t(point)];
        const QPoint at = chart.R2M(1, p.x(), p.y()).toPoint();
        const QColor colour = FromWindowsColour(f.map.View().DotColour(slot));
        bool found = false;
        for (int dy = -6; dy <= 6; ++dy)
            for (int dx = -6; dx <= 6; ++dx)
                found = found || image.pixelColor(at + QPoint(dx, dy)).rgb() == colour.rgb();
        EXPECT_TRUE(found) << slot;
    }
}

TEST(TrackMapFormTest, ClickSendsTheNearestPointToEveryView)
{
    MapFixture f;
    f.OpenSlot1();
    const QPointF point = f.map.View().Points()[700];
    const QPointF pixel = f.map.RChart()->R2M(1, point.x(), point.y());
    f.map.PickAt(pixel, true);
    ASSERT_EQ(f.host.sentPoints.size(), 1u);
    const QPointF picked = f.map.View().Points()[size_t(f.host.sentPoints[0])];
    EXPECT_LT(QLineF(picked, point).length(), 2.0);
    ASSERT_EQ(f.host.magnified.size(), 1u);
    EXPECT_EQ(f.host.magnified[0].first, int(std::lround(picked.x() * 100)));
    // The map's own dot comes with the message every view receives (the main window delivers it).
    EXPECT_FALSE(f.map.PositionText().isEmpty());
}

TEST(TrackMapFormTest, ChannelButtonColoursTheTrackAndDrawsTheScale)
{
    MapFixture f;
    f.map.ApplySettings([] {
        TrackMapSettings s;
        s.ShowData = true;
        s.ColorScale = true;
        return s;
    }());
    f.map.show(); // the colour scale takes its height from the window
    const int plain = f.map.RChart()->ItemCount();
    f.Ribbon().Click("SpeedToolBtn"); // no lap: nothing more
    EXPECT_EQ(f.map.View().GraphData, 1);
    EXPECT_EQ(f.map.ScaleChart()->ItemCount(), 0);
    f.OpenSlot1();
    f.Ribbon().Click("RPMToolBtn");
    EXPECT_EQ(f.map.View().GraphData, 0);
    EXPECT_GT(f.map.ScaleChart()->ItemCount(), 10);
    EXPECT_GT(f.map.RChart()->ItemCount(), plain);
    f.Ribbon().Click("PValveToolBtn"); // the plain track, as "Track"
    EXPECT_EQ(f.map.View().GraphData, -1);
    EXPECT_EQ(f.map.ScaleChart()->ItemCount(), 0);
    EXPECT_EQ(f.map.RChart()->ItemCount(), plain);
}

// A resize of the colour scale redraws the scale and the coloured track with it.
TEST(TrackMapFormTest, ResizingTheColourScaleRedrawsTheTrack)
{
    MapFixture f;
    f.map.ApplySettings([] {
        TrackMapSettings s;
        s.ShowData = true;
        s.ColorScale = true;
        return s;
    }());
    f.map.show();
    f.OpenSlot1();
    f.Ribbon().Click("RPMToolBtn");
    const int drawn = f.map.RChart()->ItemCount();
    ASSERT_GT(drawn, 0);
    f.map.RChart()->ClearGraf();
    f.map.ScaleChart()->resize(f.map.ScaleChart()->width(), f.map.ScaleChart()->height() - 20);
    EXPECT_EQ(f.map.RChart()->ItemCount(), drawn);
}

// The mouse entering the map hands its chart to the magnifier, unless the laps panel is sliding over it.
TEST(TrackMapFormTest, TheMagnifierTakesTheMapOnlyWhenTheLapsPanelIsNotSliding)
{
    MapFixture f;
    f.host.sliding = true;
    emit f.map.RChart()->MouseEnter();
    EXPECT_TRUE(f.host.magnifiedCharts.empty());
    f.host.sliding = false;
    emit f.map.RChart()->MouseEnter();
    EXPECT_EQ(f.host.magnifiedCharts, std::vector<Chart*>{f.map.RChart()});
}

TEST(TrackMapFormTest, ClosingSlotOneEmptiesTheMapButKeepsTheTrack)
{
    MapFixture f;
    f.OpenSlot1();
    TrackNewLabel label;
    label.Text = "Hairpin";
    f.map.View().Labels.Add(TrackLabelKind::Text, label, {}, TrackLabels::DefaultFont());
    f.map.ShowCurve();
    f.map.SetCursor(20, 0);
    f.host.session.NotifySlotClosed(1);
    EXPECT_EQ(f.map.RChart()->ItemCount(), 0);
    EXPECT_EQ(f.host.session.TrackSelected(), "Test");
    // The selected track keeps its labels for when it is drawn again.
    EXPECT_EQ(f.map.View().Labels.Label(1).Rec.Caption, "Hairpin");
    EXPECT_TRUE(f.map.RChart()->TextLabel(1).Visible);
    f.host.session.RefitReferenceTrack(); // the next open fits and redraws it
    EXPECT_GT(f.map.RChart()->ItemCount(), 0);
}

TEST(TrackMapFormTest, RemoveTrackEmptiesTheReferenceTrack)
{
    MapFixture f;
    f.Ribbon().Click("RemoveTrackToolBtn");
    EXPECT_EQ(f.map.RChart()->ItemCount(), 0);
    EXPECT_TRUE(f.host.session.TrackSelected().isEmpty());
    EXPECT_EQ(f.host.session.MapReferenceTrack().GetNumCurveSamples(), 0);
    EXPECT_EQ(f.host.status.Last().text, "Reference track is cleared");
    // A later open does not bring the track back.
    f.host.session.RefitReferenceTrack();
    EXPECT_EQ(f.map.RChart()->ItemCount(), 0);
}

TEST(TrackMapFormTest, CommandsReachTheMainWindow)
{
    MapFixture f;
    f.Ribbon().Click("TrackSelectToolBtn");
    f.Ribbon().Click("TrackManagerToolBtn");
    EXPECT_EQ(f.host.selections, 1);
    EXPECT_EQ(f.host.managers, 1);
}
