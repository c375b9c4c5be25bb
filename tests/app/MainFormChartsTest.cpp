// The statistics charts, the data information window, the magnifier and the graph options in the real main window
// (offscreen): commands, records, the selected slot, lap choices, settings.
#include "MainFormFixture.h"
#include "SlotTestFiles.h"

#include "app/DriverSlots.h"
#include "app/LapList.h"
#include "app/MainFormCharts.h"
#include "app/MainFormGraphTools.h"
#include "app/reports/ReportPictureProvider.h"
#include "model/lapfile/LapFile.h"
#include "platform/CommandBar.h"
#include "platform/CommandNames.h"
#include "platform/IniFile.h"
#include "platform/chart/Chart.h"
#include "platform/statchart/StatChart.h"
#include "session/Session.h"
#include "support/ScopedMessages.h"
#include "views/GraphCursor.h"
#include "views/GraphForm.h"
#include "views/GraphTag.h"
#include "views/ViewManager.h"
#include "views/charts/AdvChartForm.h"

#include <QApplication>
#include <QClipboard>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QTest>
#include <QTimer>

namespace {

// Folder of the example session's files; each test copies the ones it needs into the temporary
// documents folder before the start.
const QString kExamples = QStringLiteral(TRELVIK_SOURCE_DIR "/examples");

// Ties one statistics chart's ribbon command to the channel its chart form is looked up by and to
// the title its MDI frame is expected to carry.
struct ChartKind
{
    QLatin1StringView button;
    int channel;
    const char* title;
};
// The three charts the first test opens in turn; each title also labels the SCOPED_TRACE, so a
// failure names its chart.
const ChartKind kKinds[] = {{Cmd::SplitTimeChartToolBtn, ChartTiming, "Timing Chart"},
                            {Cmd::MinMaxChartToolBtn, ChartMinMax, "Min/Max Chart"},
                            {Cmd::DistiChartToolBtn, ChartDistribution, "Distribution Chart"}};

// Adds example-session start-up, chart lookup, enabled-lap counting, graph opening and cursor
// snapping to the main-window fixture.
class ChartsTest : public MainFormTest
{
protected:
    // The example session's lap file sets `bases` opened into slots 1, 2, ...
    void StartWithExamples(const QStringList& bases)
    {
        QStringList names;
        for (const QString& base : bases) {
            // All five files sharing a base name are copied, but only the .lap name goes to Start,
            // so the others must sit beside it; an ASSERT failing here returns from this helper
            // only.
            for (const char* ext : {".lap", ".gfc", ".pwv", ".lmd", ".ifr"}) {
                // QFile::copy makes no folders and does not overwrite, so the documents folder
                // must exist first.
                QDir().mkpath(Docs(QString()));
                ASSERT_TRUE(QFile::copy(kExamples + "/" + base + ext, Docs(base + ext)));
            }
            names << base + ".lap";
        }
        // The window is shown and waited on until exposed, so the charts have real geometry for
        // painting, pictures and mouse positions.
        Start(names);
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    }
    // Null while that channel's chart is closed, which the close check relies on.
    TAdvChartForm* Chart(int channel) const { return form->Charts().Chart(channel); }
    // Counts the enabled laps 1..m_LastLap of the slot's lap file; an empty slot gives 0 because
    // the loop tests f first. The charts' per-lap series sizes are compared to this.
    int ShownLaps(int slot) const
    {
        const TLapFile* f = form->Data().DriverLapFile(slot);
        int n = 0;
        for (int lap = 1; f && lap <= f->m_LastLap; ++lap)
            n += f->GetEnabled(uint16_t(lap)) ? 1 : 0;
        return n;
    }
    TGraphForm* OpenGraph(QLatin1StringView button, int channel)
    {
        // The command is enabled before the click so the graph opens whatever state the ribbon
        // had; the form is then read from GraphForms by channel and is null if none of that kind
        // opened.
        form->Ribbon()->SetEnabled(button, true);
        form->Ribbon()->Click(button);
        return dynamic_cast<TGraphForm*>(form->Views().GraphForms[size_t(channel)].Form);
    }
    // Returns false when no chart item carries the tag or its parameters cannot be read; otherwise
    // the cursor is moved there by a real mouse-down.
    static bool SnapTo(TGraphForm& graph, uint32_t tag)
    {
        const int item = FindItemByTag(graph.RChart(), tag);
        ChartItemParams p;
        if (item < 0 || !graph.RChart().GetItemParams(item, p))
            return false;
        // R2M turns the item's real X and Y on axis 1 into widget pixels; rounding to the nearest
        // pixel keeps the click on the item.
        const QPointF px = graph.RChart().R2M(1, p.X, p.Y);
        graph.ChartMouseDown(Qt::LeftButton, Qt::NoModifier, int(std::lround(px.x())), int(std::lround(px.y())));
        return true;
    }
    void Settle()
    {
        // A closed chart frame is deleted later; three rounds of delivering DeferredDelete and
        // processing events also let deletions queued by earlier ones finish before Chart() is
        // checked for null.
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QCoreApplication::processEvents();
        }
    }
};

} // namespace

TEST_F(ChartsTest, TheThreeChartsOpenFromTheirCommandsForTheSelectedSlotAndKeepTheirRecords)
{
    // Two files in slots 1 and 2; slot 1 is selected before any chart opens, so each chart starts
    // on it.
    StartWithExamples({"DriverA", "DriverB"});
    CommandBar& ribbon = *form->Ribbon();
    form->Slots().SelectDriver(1);
    for (const ChartKind& k : kKinds) {
        SCOPED_TRACE(k.title);
        // Each click opens the chart and must leave its command down.
        ribbon.Click(k.button);
        TAdvChartForm* chart = Chart(k.channel);
        ASSERT_NE(chart, nullptr);
        EXPECT_TRUE(ribbon.Down(k.button));
        // The chart lives in a QMdiSubWindow; the title checked is the frame's, not the form's.
        auto* frame = qobject_cast<QMdiSubWindow*>(chart->parentWidget());
        ASSERT_NE(frame, nullptr);
        EXPECT_EQ(frame->windowTitle(), k.title);
        // The new window is the active one: the graph commands are off while it is.
        EXPECT_EQ(form->Views().ActiveChartChannel, k.channel);
        EXPECT_FALSE(ribbon.IsEnabled(Cmd::ZoomInToolBtn));
    }
    // The timing chart's series 9 and the min/max chart's series 0 each hold one point per enabled
    // lap of slot 1.
    EXPECT_EQ(int(Chart(ChartTiming)->Chart().Series(9).Points.size()), ShownLaps(1));
    EXPECT_EQ(int(Chart(ChartMinMax)->Chart().Series(0).Points.size()), ShownLaps(1));
    // The best lap is the one checked lap at the open: the distribution shows it.
    EXPECT_EQ(form->Data().Laps().CheckedLapCount(1), 1);
    // With only the best lap checked, the distribution has points from that one lap.
    EXPECT_GT(Chart(ChartDistribution)->Chart().PointCount(), 5);

    // Another slot selected: every chart follows it.
    form->Slots().SelectDriver(2);
    EXPECT_EQ(int(Chart(ChartTiming)->Chart().Series(9).Points.size()), ShownLaps(2));
    // The two files differ in enabled laps, so the size check above really proves the chart moved
    // to slot 2.
    EXPECT_NE(ShownLaps(1), ShownLaps(2));

    // A closed chart releases its command and keeps its options and place for the next opening.
    TAdvChartForm* minMax = Chart(ChartMinMax);
    // Switches the min/max chart to candlestick before it is closed, so the record must carry the
    // type.
    minMax->PopupEntry("CandleStickCheckPopup")->trigger();
    auto* frame = qobject_cast<QMdiSubWindow*>(minMax->parentWidget());
    // The geometry is set on the frame, because the record stores and restores the frame's place.
    frame->setGeometry(30, 40, 500, 300);
    ribbon.Click(Cmd::MinMaxChartToolBtn);
    // Lets the closed frame's deferred deletion run, so Chart() can return null.
    Settle();
    EXPECT_EQ(Chart(ChartMinMax), nullptr);
    EXPECT_FALSE(ribbon.Down(Cmd::MinMaxChartToolBtn));
    // The channel's record outlives the closed window.
    const TChartWindowRec& rec = form->Views().ChartForms[ChartMinMax];
    EXPECT_EQ(rec.ChartType, ChartTypeCandlestick);
    EXPECT_EQ(QRect(rec.Left, rec.Top, rec.Width, rec.Height), QRect(30, 40, 500, 300));
    // Reopened while slot 2 is still selected; in candlestick form the per-lap points are read
    // from series 2.
    ribbon.Click(Cmd::MinMaxChartToolBtn);
    ASSERT_NE(Chart(ChartMinMax), nullptr);
    EXPECT_EQ(Chart(ChartMinMax)->Options().ChartType, ChartTypeCandlestick);
    EXPECT_EQ(Chart(ChartMinMax)->parentWidget()->geometry(), QRect(30, 40, 500, 300));
    EXPECT_EQ(Chart(ChartMinMax)->Chart().Series(2).Points.size(), size_t(ShownLaps(2)));
}

TEST_F(ChartsTest, ReportsAndCopyGetTheOpenChartWindowsPictures)
{
    StartWithExamples({"DriverA"});
    form->Slots().SelectDriver(1);
    ReportPictureProvider& pictures = form->ReportPictures();
    const QSize size(320, 200);
    // A closed chart gives a null picture, so a report leaves that picture out.
    EXPECT_TRUE(pictures.ReportPicture({ReportPictureKind::Chart, ChartTiming, size, "Timing"}).isNull())
        << "no picture while the window is closed";

    form->Ribbon()->Click(Cmd::SplitTimeChartToolBtn);
    TAdvChartForm* timing = Chart(ChartTiming);
    ASSERT_NE(timing, nullptr);
    // A report's picture: the chart at the picture's size in the print colours, not a blank image.
    const QImage report = pictures.ReportPicture({ReportPictureKind::Chart, ChartTiming, size, "Timing"});
    ASSERT_EQ(report.size(), size);
    EXPECT_EQ(report, timing->ChartPicture(size, "Silver"));
    // Distinct pixel colours are counted; more than 10 rules out a blank or single-colour image.
    QSet<QRgb> colours;
    for (int y = 0; y < report.height(); ++y)
        for (int x = 0; x < report.width(); ++x)
            colours.insert(report.pixel(x, y));
    EXPECT_GT(colours.size(), 10) << "the chart's axes, labels and bars are drawn";

    // "Copy" of the active chart: the chart at its own size.
    form->Views().ActiveGraphChannel = 0;
    form->Views().ActiveChartChannel = ChartTiming;
    // Clearing first keeps a stale clipboard image from passing the size check.
    QApplication::clipboard()->clear();
    form->Ribbon()->Click(Cmd::CopyClipboardToolBtn);
    // The copy is taken at the chart widget's own size, not the report size.
    EXPECT_EQ(QApplication::clipboard()->image().size(), timing->Chart().size());
}

TEST_F(ChartsTest, TheDistributionFollowsTheSelectedSlotsSingleCheckedLap)
{
    StartWithExamples({"DriverA"});
    form->Ribbon()->Click(Cmd::DistiChartToolBtn);
    TAdvChartForm* disti = Chart(ChartDistribution);
    ASSERT_NE(disti, nullptr);
    LapLists& lists = form->Slots().Laps();
    const int best = form->Data().DriverLapFile(1)->m_BestLap;
    // Picks lap 2, or lap 3 when 2 is the best, so the chosen lap always differs from the best;
    // for example best 2 gives other 3.
    const int other = best == 2 ? 3 : 2;
    // Checking one lap alone also makes it the viewed lap, as the next line checks.
    lists.SetLapCheck(1, other);
    EXPECT_EQ(form->Data().DriverViewingLap(1)->m_LapNumber, other);
    // The distribution's values are percentages of the lap: their sum must be 100 within 1e-6.
    const std::vector<StatPoint> first = disti->Chart().Series(0).Points;
    ASSERT_GT(first.size(), 3u);
    double sum = 0;
    for (const StatPoint& p : first)
        sum += p.Value;
    EXPECT_NEAR(sum, 100.0, 1e-6);

    // A second lap checked with Ctrl: the chart is emptied.
    const std::vector<LapListItem>& items = lists.List(1).items;
    // The row of the best lap in slot 1's list; its index, not the lap number, is what the mouse
    // calls take.
    const auto item = std::find_if(items.begin(), items.end(), [&](const LapListItem& i) { return i.lap == best; });
    ASSERT_NE(item, items.end());
    // Ctrl with the left button adds the best lap to the checked lap, making two, which the
    // distribution does not show.
    lists.MouseDown(1, Qt::LeftButton, Qt::ControlModifier, int(item - items.begin()), 60);
    lists.MouseUp(1);
    ASSERT_EQ(form->Data().Laps().CheckedLapCount(1), 2);
    EXPECT_EQ(disti->Chart().PointCount(), 0);

    // Back to one lap: shown again.
    lists.SetLapCheck(1, best);
    EXPECT_GT(disti->Chart().PointCount(), 3);
    // Closing the slot empties it.
    form->Ribbon()->Click(Cmd::CloseDriver1BarBtn);
    EXPECT_EQ(disti->Chart().PointCount(), 0);
}

TEST_F(ChartsTest, DataInfoShowsTheCursorsValuesAndItsRowsFollowTheLoggedChannels)
{
    // A one-file session of three laps with the given times.
    Touch(Docs("a.lap"), SlotTestImage({3100, 2950, 3050}));
    Start({"a.lap"});
    form->show();
    CommandBar& ribbon = *form->Ribbon();
    TDataForm* data = form->Windows().DataForm;
    ASSERT_NE(data, nullptr);
    ribbon.Click(Cmd::InfoToolBtn);
    EXPECT_TRUE(data->isVisible());
    // With this one file open the data window has two columns.
    EXPECT_EQ(data->ColumnCount(), 2);
    // The test file logged no power valve: no such row.
    EXPECT_EQ(data->Rows().PValveRow, 0);
    EXPECT_GT(data->Rows().SpeedRow, 0);

    // Graph channel 1 is the RPM graph opened by its command.
    TGraphForm* rpm = OpenGraph(Cmd::RPMToolBtn, 1);
    ASSERT_NE(rpm, nullptr);
    const int lap = form->Data().DriverLapFile(1)->m_BestLap;
    // Snapping the cursor to an item of the best lap fills column 1 with that lap's number and an
    // RPM value.
    ASSERT_TRUE(SnapTo(*rpm, GraphTag(1, lap, 5)));
    EXPECT_EQ(data->CellText(DataInfoLapRow, 1), QString::number(lap));
    EXPECT_TRUE(data->CellText(DataInfoRpmRow, 1).endsWith(" RPM"));

    // Hidden by its command; hiding it releases the command.
    ribbon.Click(Cmd::InfoToolBtn);
    EXPECT_FALSE(data->isVisible());
    data->show();
    data->hide();
    EXPECT_FALSE(ribbon.Down(Cmd::InfoToolBtn));
}

TEST_F(ChartsTest, GraphOptionsComeFromTheSettingsReachTheDrawingAndAreWrittenBack)
{
    // Written before Start so the options dialog starts from these stored values.
    Touch(Settings("Trelvik.ini"), "[Setup]\nShowPValvePercent=0\nXYUseLines=1\nXYMark=5\n");
    // The window's Y caption names what it shows, in the interface language.
    const ScopedMessages danish({{"Distance [mm]", "Vandring [mm]"}, {"Open [%]", "Åbning [%]"}});
    StartWithExamples({"DriverA"});
    TGraphOptionsForm& options = *form->Windows().GraphOptionsForm;
    EXPECT_FALSE(options.ShowPercent());
    EXPECT_TRUE(options.UseLines());
    EXPECT_EQ(options.MarkSel(), 5);
    EXPECT_FALSE(form->Data().PValvePercent());

    // Graph channel 8 is the power-valve graph; with ShowPValvePercent=0 its Y axis shows
    // distance.
    TGraphForm* valve = OpenGraph(Cmd::PValveToolBtn, 8);
    ASSERT_NE(valve, nullptr);
    EXPECT_EQ(valve->RChart().ScaleY(1).Caption, "Vandring [mm]");
    // "Properties" over the power-valve window opens its page; "Show Opening [%]" stored redraws in percent.
    int page = -1;
    // Queued before the click so it runs while the properties dialog is up: it records the page
    // shown, picks percent and presses OK; Click returns once the dialog is gone.
    QTimer::singleShot(0, form.get(), [&] {
        page = options.Pages->currentIndex();
        options.ShowPercentRadio->setChecked(true);
        options.OkBtn->click();
    });
    form->Ribbon()->Click(Cmd::GraphPropertiesPopup);
    // The active power-valve graph makes the dialog open on its page.
    EXPECT_EQ(page, int(GraphOptionsPage::PowerValve));
    EXPECT_TRUE(form->Data().PValvePercent());
    EXPECT_EQ(valve->RChart().ScaleY(1).Caption, "Åbning [%]");

    // Closing writes the settings back; all three values are read back as strings.
    form->close();
    const IniFile ini(Settings("Trelvik.ini"));
    EXPECT_EQ(ini.ReadString("Setup", "ShowPValvePercent", ""), "1");
    EXPECT_EQ(ini.ReadString("Setup", "XYUseLines", ""), "1");
    EXPECT_EQ(ini.ReadString("Setup", "XYMark", ""), "5");
}

TEST_F(ChartsTest, GraphOptionsStoredWhileAChartIsActiveStillRedrawTheGraphsThatReadThem)
{
    StartWithExamples({"DriverA"});
    TGraphOptionsForm& options = *form->Windows().GraphOptionsForm;
    // Without a settings file the power valve is shown in percent.
    ASSERT_TRUE(options.ShowPercent());
    TGraphForm* valve = OpenGraph(Cmd::PValveToolBtn, 8);
    ASSERT_NE(valve, nullptr);
    EXPECT_EQ(valve->RChart().ScaleY(1).Caption, "Open [%]");
    // The timing chart takes the activation: no graph window is active, the dialog opens on its first page.
    form->Ribbon()->Click(Cmd::SplitTimeChartToolBtn);
    ASSERT_NE(Chart(ChartTiming), nullptr);
    ASSERT_EQ(form->ActiveGraph(), nullptr);
    // The same scripted-dialog pattern as above, opened from the graph bar's caption button;
    // returns the page the dialog opened on.
    const auto store = [&](bool percent) {
        int page = -1;
        QTimer::singleShot(0, form.get(), [&] {
            page = options.Pages->currentIndex();
            (percent ? options.ShowPercentRadio : options.ShowDistanceRadio)->setChecked(true);
            options.OkBtn->click();
        });
        form->Ribbon()->Click(Cmd::GraphBarCaptionButtons0);
        return page;
    };
    // With no graph active the dialog opens on the multi-graph page, yet the stored choice still
    // redraws the inactive valve graph.
    EXPECT_EQ(store(false), int(GraphOptionsPage::MultiGraph));
    EXPECT_FALSE(form->Data().PValvePercent());
    EXPECT_EQ(valve->RChart().ScaleY(1).Caption, "Distance [mm]");
}

TEST_F(ChartsTest, TheMagnifierShowsTheEnteredGraphAroundTheCursorWhileItsCommandIsDown)
{
    Touch(Docs("a.lap"), SlotTestImage({3100, 2950, 3050}));
    Start({"a.lap"});
    form->show();
    TMagnifyForm* magnifier = form->Windows().MagnifyForm;
    ASSERT_NE(magnifier, nullptr);
    TGraphForm* rpm = OpenGraph(Cmd::RPMToolBtn, 1);
    ASSERT_NE(rpm, nullptr);
    // The enter event tells the magnifier which graph the mouse is over; (50, 50) is a point
    // inside the chart.
    QEnterEvent enter(QPointF(50, 50), QPointF(50, 50), rpm->RChart().mapToGlobal(QPointF(50, 50)));
    QApplication::sendEvent(&rpm->RChart(), &enter);
    const int lap = form->Data().DriverLapFile(1)->m_BestLap;
    // While "Magnify" is up the magnifier does not follow.
    ASSERT_TRUE(SnapTo(*rpm, GraphTag(1, lap, 5)));
    // Before the command is down, snapping leaves the magnifier's X at 0.
    EXPECT_DOUBLE_EQ(magnifier->X(), 0);
    form->Ribbon()->Click(Cmd::MagnifyToolBtn);
    EXPECT_TRUE(magnifier->isVisible());
    // The magnifier draws the same items as the entered graph.
    EXPECT_EQ(magnifier->RChart().ItemCount(), rpm->RChart().ItemCount());
    // A second snap, to another item, moves the magnifier to that item's X and Y within 0.01.
    ASSERT_TRUE(SnapTo(*rpm, GraphTag(1, lap, 7)));
    ChartItemParams p;
    ASSERT_TRUE(rpm->RChart().GetItemParams(FindItemByTag(rpm->RChart(), GraphTag(1, lap, 7)), p));
    EXPECT_NEAR(magnifier->X(), p.X, 0.01);
    EXPECT_NEAR(magnifier->Y(), p.Y, 0.01);
    const ChartRange x = magnifier->RChart().RangeX(1);
    // The magnifier's X range is centred on the cursor.
    EXPECT_NEAR((x.Lo + x.Hi) / 2, magnifier->X(), 1e-9);
    // Closing the magnifier releases its command.
    magnifier->close();
    EXPECT_FALSE(form->Ribbon()->Down(Cmd::MagnifyToolBtn));
}
