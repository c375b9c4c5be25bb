// The statistics chart window over a session: the selected slot fetched each time, the distribution's one checked
// lap, menus and options, colours, closing (offscreen Qt).
#include "support/FakeViewHost.h"
#include "support/LapImageBuilder.h"

#include "platform/statchart/StatChart.h"
#include "views/charts/AdvChartForm.h"
#include "views/charts/ChartWindowHost.h"

#include <QAction>
#include <QMenu>

#include <gtest/gtest.h>

#include <memory>

namespace {

class FakeChartHost : public ChartWindowHost
{
public:
    QString scheme = "Blue";
    bool lambdaVisible = true;
    std::vector<int> activated;
    std::vector<std::pair<int, StatChartOptions>> closed;

    QString ColorScheme() const override { return scheme; }
    bool CommandVisible(const QString& name) const override { return name != "LambdaToolBtn" || lambdaVisible; }
    void ChartActivated(int channel) override { activated.push_back(channel); }
    void ChartClosed(int channel, const ChartWindowPlacement&, const StatChartOptions& options) override
    {
        closed.emplace_back(channel, options);
    }
};

QByteArray Image(int laps)
{
    LapImageBuilder b;
    for (int i = 0; i < laps; ++i) {
        LapSpec lap = LapImageBuilder::MakeLap(20, 150.0, 1000, 1, i);
        lap.lapTime = uint16_t(3000 + 10 * i);
        b.AddLap(lap);
    }
    return b.Build();
}

struct ChartFixture : ::testing::Test
{
    FakeViewHost views;
    FakeChartHost host;

    void SetUp() override
    {
        for (int s = 1; s <= 2; ++s) {
            views.Open(s, 3);
            ASSERT_TRUE(views.LapFile(s).LoadImage(Image(s == 1 ? 3 : 2)));
        }
        // A viewed lap's RPM: lap * 1000 + sample * 100 over ten samples.
        views.fill = [](int, int lap, TViewingLap& view) {
            TViewingData& rpm = view.m_GraphData[kChannelRpm];
            rpm.SetSize(10);
            for (int i = 0; i < 10; ++i)
                rpm.SetValue(uint32_t(i), float(lap * 1000 + i * 100));
        };
        views.session.SetSelectedDriver(1);
    }
    std::unique_ptr<TAdvChartForm> Make(int channel, const StatChartOptions& options = {})
    {
        return std::make_unique<TAdvChartForm>(channel, "Chart", options, views.session, host);
    }
};

} // namespace

TEST_F(ChartFixture, EveryRebuildTakesTheSelectedSlotsFileAsItIsNow)
{
    auto timing = Make(ChartTiming);
    timing->UpdateChart();
    EXPECT_EQ(timing->Chart().Series(9).Points.size(), 3u);
    views.session.SetSelectedDriver(2);
    timing->UpdateChart();
    EXPECT_EQ(timing->Chart().Series(9).Points.size(), 2u);
    // Slot 2 closes while it is still the selected one: its number names nothing, the chart is emptied.
    views.session.EmptySlot(2);
    views.session.RecomputeOpenDriverCount();
    timing->UpdateChart();
    EXPECT_EQ(timing->Chart().PointCount(), 0);
    views.session.SetSelectedDriver(0);
    timing->UpdateChart();
    EXPECT_EQ(timing->Chart().PointCount(), 0);
}

TEST_F(ChartFixture, TheDistributionShowsTheSelectedSlotsOneCheckedLapOnly)
{
    StatChartOptions o;
    o.Bars = 1000;
    o.AutoScale = true;
    auto disti = Make(ChartDistribution, o);
    disti->FormActivate();
    // One checked lap that the slot does not view yet: it is viewed first, then counted (samples 1..9).
    views.Check(1, {2});
    views.log.clear();
    disti->UpdateChart();
    EXPECT_EQ(views.log, QStringList{"load 1:2"});
    StatChartModel& chart = disti->Chart();
    ASSERT_EQ(chart.Series(0).Points.size(), 1u);
    EXPECT_DOUBLE_EQ(chart.Series(0).Points[0].Value, 100.0);
    EXPECT_EQ(chart.XLabels(), std::vector<QString>{"2000   "});
    // Viewed already: nothing is loaded again.
    views.log.clear();
    disti->UpdateChart();
    EXPECT_TRUE(views.log.isEmpty());
    // Two checked laps: an empty chart.
    views.Check(1, {1, 2});
    disti->UpdateChart();
    EXPECT_EQ(chart.PointCount(), 0);
    EXPECT_EQ(chart.XRange(), (ChartRange{0, 1}));
    // No checked lap: empty too.
    views.Check(1, {});
    disti->UpdateChart();
    EXPECT_EQ(chart.PointCount(), 0);
}

TEST_F(ChartFixture, AMenuChoiceRebuildsAtOnceAndClosingHandsTheOptionsToTheRecord)
{
    auto minMax = Make(ChartMinMax);
    minMax->FormActivate();
    EXPECT_EQ(host.activated, std::vector<int>{ChartMinMax});
    minMax->UpdateChart();
    EXPECT_EQ(minMax->Chart().Series(0).Points.size(), 3u);
    EXPECT_TRUE(minMax->Chart().Series(2).Points.empty());
    // "Candlestick" chosen: the candles are drawn at once from the slot's file.
    QAction* candle = minMax->PopupEntry("CandleStickCheckPopup");
    ASSERT_NE(candle, nullptr);
    candle->trigger();
    EXPECT_EQ(minMax->Options().ChartType, ChartTypeCandlestick);
    EXPECT_TRUE(minMax->Chart().Series(0).Points.empty());
    EXPECT_EQ(minMax->Chart().Series(2).Points.size(), 3u);
    minMax->PopupEntry("SpeedCheckPopup")->trigger();
    minMax->PopupEntry("ShowValuesCheckPopup")->trigger();
    EXPECT_EQ(minMax->Chart().YAxisText(), "SPEED");
    minMax->close();
    ASSERT_EQ(host.closed.size(), 1u);
    EXPECT_EQ(host.closed[0].first, ChartMinMax);
    EXPECT_EQ(host.closed[0].second.ChartType, ChartTypeCandlestick);
    EXPECT_EQ(host.closed[0].second.DataType, DataTypeSpeed);
    EXPECT_TRUE(host.closed[0].second.ShowValues);
    // The timing chart has no menu.
    EXPECT_EQ(Make(ChartTiming)->PopupMenu(), nullptr);
}

TEST_F(ChartFixture, LambdaAskedOfAFileWithoutItFallsBackToEngineRpm)
{
    StatChartOptions o;
    o.DataType = DataTypeLambda;
    o.ChartType = ChartTypeBar;
    auto disti = Make(ChartDistribution, o);
    ASSERT_TRUE(disti->PopupEntry("LambdaCheckPopup")->isChecked());
    views.Check(1, {1});
    disti->UpdateChart();
    EXPECT_EQ(disti->Options().DataType, DataTypeRpm);
    EXPECT_TRUE(disti->PopupEntry("RPMCheckPopup")->isChecked());
    EXPECT_EQ(disti->Chart().YAxisText(), "Percent");
    // With lambda not offered by the open files, activation falls back too; the menu still lists every channel.
    host.lambdaVisible = false;
    auto other = Make(ChartDistribution, o);
    other->FormActivate();
    EXPECT_EQ(other->Options().DataType, DataTypeRpm);
    EXPECT_TRUE(other->PopupEntry("RPMCheckPopup")->isChecked());
    other->OpenPopup(QPoint(0, 0));
    for (const char* entry : {"RPMCheckPopup", "SpeedCheckPopup", "LambdaCheckPopup", "PValveCheckPopup"})
        EXPECT_TRUE(other->PopupEntry(entry)->isVisible()) << entry;
    other->PopupMenu()->hide();
}

TEST_F(ChartFixture, TheResolutionEntriesReadKmhForSpeedAndAPictureKeepsTheWindowsColours)
{
    StatChartOptions o;
    o.DataType = DataTypeSpeed;
    auto disti = Make(ChartDistribution, o);
    disti->OpenPopup(QPoint(0, 0));
    EXPECT_EQ(disti->PopupEntry("RPM500CheckPopup")->text(), "5.0 KMH");
    disti->PopupMenu()->hide();
    disti->PopupEntry("RPMCheckPopup")->trigger();
    disti->OpenPopup(QPoint(0, 0));
    EXPECT_EQ(disti->PopupEntry("RPM500CheckPopup")->text(), "500 RPM");
    disti->PopupMenu()->hide();

    disti->SetRChartColor("Black");
    const QImage picture = disti->ChartPicture(QSize(200, 150), "Silver");
    EXPECT_EQ(picture.size(), QSize(200, 150));
    EXPECT_EQ(picture.pixelColor(100, 75), QColor(Qt::white)); // the print colours' white plot
    EXPECT_EQ(disti->Chart().Colours().Background, QColor(Qt::black)); // the window's own again
}

TEST_F(ChartFixture, ClearAllEmptiesAndPaintSuppressionNestsWithTheLapsPanel)
{
    auto timing = Make(ChartTiming);
    timing->UpdateChart();
    timing->SuppressPaintOn();
    EXPECT_TRUE(timing->Chart().Updating());
    timing->ClearAll();
    EXPECT_EQ(timing->Chart().PointCount(), 0);
    EXPECT_EQ(timing->Chart().XRange(), (ChartRange{0, 1}));
    timing->SuppressPaintOff();
    EXPECT_FALSE(timing->Chart().Updating());
    timing->SuppressPaintOff(); // an end without a beginning leaves the chart painting
    EXPECT_FALSE(timing->Chart().Updating());
}
