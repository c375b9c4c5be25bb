// Tests of the lap navigation, the selected slot, hiding and showing laps and the laps panel in the real main
// window (offscreen).
#include "MainFormFixture.h"
#include "SlotTestFiles.h"

#include "app/DriverSlots.h"
#include "app/LapListWidget.h"
#include "app/LapsRollOutPanel.h"
#include "app/MainFormTables.h"
#include "app/StatusBar.h"
#include "model/lapfile/LapFile.h"
#include "platform/CommandBar.h"
#include "platform/CommandNames.h"
#include "platform/chart/Chart.h"
#include "session/Session.h"
#include "session/SessionNotifier.h"
#include "views/GraphForm.h"
#include "views/ViewManager.h"
#include "views/tables/LapTableView.h"
#include "views/tables/TableCell.h"
#include "views/tables/TableForm.h"

#include <QLayout>
#include <QMdiArea>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>
#include <QToolButton>

namespace {

class NavigationTest : public MainFormTest
{
protected:
    void StartWith(const std::vector<std::pair<QString, QByteArray>>& files)
    {
        QStringList names;
        for (const auto& [name, bytes] : files) {
            Touch(Docs(name), bytes);
            names << name;
        }
        Start(names);
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        // The lap hiding commands are offered while the split times are the active window.
        for (QLatin1StringView name : {Cmd::HideSlowToolBtn, Cmd::HideLapToolBtn, Cmd::ShowAllToolBtn})
            form->Ribbon()->SetEnabled(name, true);
    }
    // The laps of a slot that are checked.
    std::vector<int> Checked(int slot) const
    {
        std::vector<int> laps;
        for (int lap = 1; lap < form->Data().Laps().LapCheckedSize(slot); ++lap)
            if (form->Data().Laps().LapChecked(slot, lap))
                laps.push_back(lap);
        return laps;
    }
    std::vector<int> Listed(int slot) const
    {
        std::vector<int> laps;
        for (const LapListItem& item : form->Slots().Laps().List(slot).items)
            if (!item.heading)
                laps.push_back(item.lap);
        return laps;
    }
    const TLapFile& File(int slot) const { return *std::as_const(form->Data()).DriverLapFile(slot); }
    void Choose(int lap)
    {
        form->LapSpinEdit()->setValue(lap);
        form->LapSpinEditChange(); // as when the value did not change
    }
};

// Ten laps; laps 6 and 7 are slow.
const std::vector<uint16_t> TenLaps = {3000, 3010, 3020, 3030, 3040, 4000, 4010, 3050, 3060, 3070};

} // namespace

TEST_F(NavigationTest, TheCommandsMoveTheSingleChosenLapOverTheShownLaps)
{
    StartWith({{"a.lap", SlotTestImage(TenLaps)}});
    CommandBar& bar = *form->Ribbon();
    // The open chose the best lap: the navigation is shown on the ribbon and on the status bar.
    EXPECT_EQ(Checked(1), std::vector<int>{1});
    EXPECT_TRUE(form->LapNavigationShown());
    EXPECT_TRUE(bar.IsEnabled(Cmd::NextToolBtn));
    EXPECT_TRUE(bar.IsEnabled(QStringLiteral("LapSpinEdit")));
    EXPECT_EQ(form->LapSpinEdit()->maximum(), 10);
    bar.Click(Cmd::HideSlowToolBtn); // best 3000, worst 4010: limit 3505 hides laps 6 and 7
    ASSERT_EQ(Listed(1), (std::vector<int>{1, 2, 3, 4, 5, 8, 9, 10}));

    struct Step
    {
        QLatin1StringView command;
        int from, to;
    };
    const Step steps[] = {
        {Cmd::PrevToolBtn, 8, 5}, {Cmd::BWDToolBtn, 8, 3},   {Cmd::FwdToolBtn, 2, 8},   {Cmd::NextToolBtn, 5, 8},
        {Cmd::BWDToolBtn, 3, 1},  {Cmd::LastToolBtn, 2, 10}, {Cmd::FirstToolBtn, 9, 1}, {Cmd::NextBarBtn, 8, 9},
        {Cmd::PrevBarBtn, 8, 5},  {Cmd::FWDBarBtn, 9, 10},   {Cmd::FirstBarBtn, 9, 1},  {Cmd::LastBarBtn, 1, 10},
        {Cmd::BWDBarBtn, 10, 5},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(testing::Message() << s.command.data() << " from " << s.from);
        Choose(s.from);
        ASSERT_EQ(Checked(1), std::vector<int>{s.from});
        bar.Click(s.command);
        EXPECT_EQ(Checked(1), std::vector<int>{s.to});
        EXPECT_EQ(form->LapSpinEdit()->value(), s.to);
        EXPECT_EQ(form->Slots().Laps().List(1).tag, s.to);
    }
    // Next at the last lap chooses nothing: the lap stays.
    Choose(10);
    bar.Click(Cmd::NextToolBtn);
    EXPECT_EQ(Checked(1), std::vector<int>{10});
}

TEST_F(NavigationTest, TheLapNumberBoxChoosesItsLapAndItsArrowsStepOverHiddenLaps)
{
    StartWith({{"a.lap", SlotTestImage(TenLaps)}});
    form->Ribbon()->Click(Cmd::HideSlowToolBtn);
    QSpinBox& spin = *form->LapSpinEdit();
    spin.setValue(5);
    EXPECT_EQ(Checked(1), std::vector<int>{5});
    spin.stepBy(1); // up: the next shown lap
    EXPECT_EQ(Checked(1), std::vector<int>{8});
    spin.stepBy(-1); // down: the previous shown lap
    EXPECT_EQ(Checked(1), std::vector<int>{5});
    // A value above the last lap chooses the last lap; laps outside the file choose nothing.
    spin.setRange(0, 99);
    spin.setValue(42);
    EXPECT_EQ(Checked(1), std::vector<int>{10});
    spin.setValue(0);
    EXPECT_EQ(Checked(1), std::vector<int>{10});
}

TEST_F(NavigationTest, SeveralCheckedLapsHideTheNavigationAndSelectingASlotFollowsItsLaps)
{
    StartWith({{"a.lap", SlotTestImage(TenLaps)}, {"b.lap", SlotTestImage({3100, 3000, 3200})}});
    CommandBar& bar = *form->Ribbon();
    form->SelectDriverExecute(1);
    form->Slots().Laps().AllLaps(1);
    EXPECT_FALSE(form->LapNavigationShown());
    EXPECT_FALSE(bar.IsEnabled(Cmd::FirstToolBtn));
    EXPECT_FALSE(bar.IsVisible(Cmd::FirstBarBtn));
    EXPECT_FALSE(form->Status()
                     ->ToolPanel()
                     ->findChild<QToolButton*>("FirstBarBtnControl")
                     ->isVisibleTo(form->Status()->ToolPanel()));
    // Slot 2 has its best lap (2) alone: selecting it shows the navigation with that lap in the box.
    form->DriverNameButton(2)->click();
    EXPECT_EQ(form->Data().SelectedDriver(), 2);
    EXPECT_TRUE(form->DriverNameButton(2)->isChecked());
    EXPECT_FALSE(form->DriverNameButton(1)->isChecked());
    EXPECT_TRUE(form->LapNavigationShown());
    EXPECT_EQ(form->LapSpinEdit()->value(), 2);
    EXPECT_EQ(form->LapSpinEdit()->maximum(), 3);
    bar.Click(Cmd::NextToolBtn); // the commands act on the selected slot
    EXPECT_EQ(Checked(2), std::vector<int>{3});
    EXPECT_EQ(Checked(1).size(), 10u);
    form->DriverNameButton(1)->click();
    EXPECT_FALSE(form->LapNavigationShown());
}

TEST_F(NavigationTest, HideSlowHidesFurtherLapsAtEachPressAndShowAllBringsThemBackWithoutARedraw)
{
    StartWith({{"a.lap", SlotTestImage({6000, 6101, 6050, 6051, 6030})}});
    CommandBar& bar = *form->Ribbon();
    QSignalSpy drawn(&form->Notifier(), &SessionNotifier::LapsChecked);
    bar.Click(Cmd::HideSlowToolBtn); // limit 6050: a lap of exactly the limit stays
    EXPECT_EQ(Listed(1), (std::vector<int>{1, 3, 5}));
    EXPECT_FALSE(File(1).GetEnabled(2));
    EXPECT_EQ(File(1).m_WorstSplitTime[0], 6050); // the figures follow the shown laps
    EXPECT_EQ(drawn.count(), 1);
    bar.Click(Cmd::HideSlowToolBtn); // best 6000, worst 6050: limit 6025
    EXPECT_EQ(Listed(1), (std::vector<int>{1}));
    drawn.clear();
    bar.Click(Cmd::ShowAllToolBtn);
    EXPECT_EQ(Listed(1), (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(File(1).m_WorstSplitTime[0], 6101);
    EXPECT_EQ(drawn.count(), 0);
}

TEST_F(NavigationTest, HideSelectedHidesTheSplitTimesSelectionOfEachSlotAndKeepsSlotOnesReferenceMark)
{
    StartWith({{"a.lap", SlotTestImage({3100, 2950, 3050, 3000})}, {"b.lap", SlotTestImage({3200, 3000, 3300})}});
    CommandBar& bar = *form->Ribbon();
    bar.Click(Cmd::HideLapToolBtn); // no split times window: nothing
    EXPECT_EQ(Listed(2).size(), 3u);
    bar.Click(Cmd::TimingToolBtn);
    TTableForm* table = form->Tables().Table(TableSplitTimes);
    ASSERT_NE(table, nullptr);
    const int referenceItem = form->Data().Laps().ReferenceItem();
    ASSERT_GT(referenceItem, 0);
    LapTableView& grid = table->TimesGrid(2);
    grid.selectionModel()->select(QItemSelection(grid.Model().index(1, 1), grid.Model().index(2, 2)),
                                  QItemSelectionModel::ClearAndSelect);
    const std::vector<int> chosen = table->SelectedLaps(2);
    ASSERT_EQ(chosen, (std::vector<int>{2, 3}));
    bar.Click(Cmd::HideLapToolBtn);
    for (int lap : chosen)
        EXPECT_FALSE(File(2).GetEnabled(uint16_t(lap))) << lap;
    EXPECT_EQ(Listed(2).size(), 3u - chosen.size());
    EXPECT_EQ(Listed(1).size(), 4u); // slot 1 had no selection
    EXPECT_EQ(form->Data().Laps().ReferenceItem(), referenceItem);
    EXPECT_TRUE(form->Slots().Laps().List(1).items[size_t(referenceItem)].reference);
    EXPECT_TRUE(table->SelectedLaps(2).empty());
}

TEST_F(NavigationTest, TheLapCaptionRollsThePanelOutAtTheWidthOfTheOpenSlots)
{
    StartWith({});
    LapsRollOutPanel& panel = *form->LapsPanel();
    EXPECT_FALSE(panel.IsOpen()); // rolled in at start: only its tab shows
    EXPECT_FALSE(panel.isVisible());
    const struct
    {
        int open, width;
    } cases[] = {{1, 174}, {2, 338}, {3, 506}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.open);
        const QString name = QStringLiteral("f%1.lap").arg(c.open);
        Touch(Docs(name), SlotTestImage({3100, 3000}));
        ASSERT_TRUE(form->Slots().OpenFile(Docs(name), c.open));
        form->DriverLapBarBtnClick(1);
        EXPECT_TRUE(panel.IsOpen());
        EXPECT_TRUE(panel.isVisible());
        EXPECT_EQ(panel.OpenWidth(), c.width);
        EXPECT_EQ(panel.width(), c.width);
        for (int n = 1; n <= 3; ++n)
            EXPECT_EQ(form->LapList(n)->isVisibleTo(&panel), n <= c.open) << n;
        // A second click rolls it in (a fast slide).
        form->DriverLapBarBtnClick(1);
        EXPECT_FALSE(panel.IsOpen());
        ASSERT_TRUE(QTest::qWaitFor([&] { return !panel.IsSliding(); }, 2000));
        EXPECT_FALSE(panel.isVisible());
    }
}

TEST_F(NavigationTest, GraphWindowsDoNotPaintWhileThePanelSlides)
{
    StartWith({{"a.lap", SlotTestImage({3100, 3000})}});
    form->Ribbon()->Click(Cmd::RPMToolBtn);
    auto* rpm = dynamic_cast<TGraphForm*>(form->Views().GraphForms[1].Form);
    ASSERT_NE(rpm, nullptr);
    LapsRollOutPanel& panel = *form->LapsPanel();
    std::vector<std::pair<QString, bool>> seen; // each slide's start and end, with the chart's suppression then
    const auto record = [&](const char* what) { seen.emplace_back(what, rpm->RChart().IsPaintSuppressed()); };
    QObject::connect(&panel, &LapsRollOutPanel::SlideOutStarted, [&] { record("out"); });
    QObject::connect(&panel, &LapsRollOutPanel::SlideOutDone, [&] { record("out done"); });
    QObject::connect(&panel, &LapsRollOutPanel::SlideInStarted, [&] { record("in"); });
    QObject::connect(&panel, &LapsRollOutPanel::SlideInDone, [&] { record("in done"); });
    EXPECT_EQ(panel.Speed(), LapsRollOutPanel::SlideSpeed::Instant);
    panel.RollOut(); // instant
    EXPECT_FALSE(panel.IsSliding());
    EXPECT_EQ(panel.Speed(), LapsRollOutPanel::SlideSpeed::Fast);
    panel.RollIn(); // a fast slide: the graph window stays unpainted until it ends
    EXPECT_TRUE(panel.IsSliding());
    EXPECT_TRUE(form->Views().Sliding);
    EXPECT_TRUE(rpm->RChart().IsPaintSuppressed());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !panel.IsSliding(); }, 2000));
    EXPECT_FALSE(form->Views().Sliding);
    EXPECT_FALSE(rpm->RChart().IsPaintSuppressed());
    EXPECT_EQ(panel.Speed(), LapsRollOutPanel::SlideSpeed::Instant);
    const std::vector<std::pair<QString, bool>> expected = {
        {"out", true}, {"out done", false}, {"in", true}, {"in done", false}};
    EXPECT_EQ(seen, expected);
}

TEST_F(NavigationTest, PinnedTheLapsPanelStaysOutBesideTheWindowsWithItsPictureAndMargins)
{
    StartWith({{"a.lap", SlotTestImage({3100, 3000})}});
    LapsRollOutPanel& panel = *form->LapsPanel();
    QWidget* area = form->ChildArea();
    const int fullWidth = area->width();
    panel.SetPinned(true);
    QCoreApplication::processEvents();
    EXPECT_TRUE(panel.IsOpen());
    EXPECT_EQ(panel.BackgroundPicture(), 0);
    EXPECT_EQ(panel.layout()->contentsMargins().bottom(), 8);
    EXPECT_EQ(area->width(), fullWidth - 174); // the windows make room
    panel.RollIn(); // a pinned panel stays out
    form->DriverLapBarBtnClick(1);
    EXPECT_TRUE(panel.IsOpen());

    panel.SetPinned(false);
    QCoreApplication::processEvents();
    EXPECT_EQ(area->width(), fullWidth); // lying over the windows again
    EXPECT_EQ(panel.BackgroundPicture(), 1);
    EXPECT_EQ(panel.layout()->contentsMargins().bottom(), 24);
    EXPECT_EQ(form->LapList(1)->maximumHeight(), panel.height() - 84);
    EXPECT_LT(panel.geometry().left(), area->geometry().left() + 5); // at the left edge
    panel.SetOnLeft(false);
    EXPECT_EQ(panel.BackgroundPicture(), 2);
    EXPECT_GT(panel.geometry().right(), area->geometry().right() - 5); // at the right edge
    // A release below the caption rolls it in; one on the caption does not.
    QTest::mouseRelease(&panel, Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
    EXPECT_TRUE(panel.IsOpen());
    QTest::mouseRelease(&panel, Qt::LeftButton, Qt::NoModifier, QPoint(10, 60));
    EXPECT_FALSE(panel.IsOpen());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !panel.IsSliding(); }, 2000));

    // The panel's place and pin are kept in the settings.
    panel.SetPinned(true);
    form->close();
    const QString ini = Settings("Trelvik.ini");
    QFile file(ini);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    EXPECT_TRUE(text.contains("LapsRollOut=1")) << text.toStdString();
    EXPECT_TRUE(text.contains("LapsRollOutLeft=0"));
}

TEST_F(NavigationTest, ADroppedHighlightReleasesItsCommands)
{
    StartWith({{"a.lap", SlotTestImage({3100, 2950, 3050})}});
    form->Slots().Laps().AllLaps(1);
    form->Ribbon()->Click(Cmd::RPMToolBtn);
    form->Views().SnapDriver = 1;
    form->Views().SnapLap = 3;
    form->Ribbon()->Click(Cmd::HighlightPopup);
    ASSERT_EQ(form->Data().Laps().HighlightedLap(1), 3);
    ASSERT_TRUE(form->Ribbon()->IsEnabled(Cmd::MoveHighlightPopup));
    form->Ribbon()->Click(Cmd::MoveHighlightPopup);
    // Choosing lap 1 alone leaves the highlighted lap unchecked: the redraw drops it and its commands go up.
    form->LapSpinEdit()->setValue(1);
    EXPECT_EQ(form->Data().Laps().HighlightedLap(1), 0);
    EXPECT_FALSE(form->Ribbon()->Down(Cmd::HighlightPopup));
    EXPECT_FALSE(form->Ribbon()->Down(Cmd::MoveHighlightPopup));
    EXPECT_FALSE(form->Ribbon()->IsEnabled(Cmd::MoveHighlightPopup));
}

// Letting go of the highlight while its lap was being dragged gives the chart its mouse back: the drag of the
// highlighted layer ends with it.
TEST_F(NavigationTest, ReleasingTheHighlightWhileItMovesGivesTheChartItsMouseBack)
{
    StartWith({{"a.lap", SlotTestImage({3100, 2950, 3050})}});
    form->Slots().Laps().AllLaps(1);
    form->Ribbon()->Click(Cmd::RPMToolBtn);
    TGraphForm* graph = form->ActiveGraph();
    ASSERT_NE(graph, nullptr);
    Chart& chart = graph->RChart();
    const ChartMouseAction before = chart.MouseAction();
    form->Views().SnapDriver = 1;
    form->Views().SnapLap = 3;
    form->Ribbon()->Click(Cmd::HighlightPopup);
    form->Ribbon()->Click(Cmd::MoveHighlightPopup);
    ASSERT_EQ(chart.MouseAction(), ChartMouseAction::PanHorizontal);
    ASSERT_FALSE(chart.LayerPans(1));

    form->Ribbon()->Click(Cmd::HighlightPopup); // "Highlight lap" released
    EXPECT_FALSE(form->Ribbon()->Down(Cmd::MoveHighlightPopup));
    EXPECT_EQ(chart.MouseAction(), before);
    for (int layer = 1; layer <= 4; ++layer)
        EXPECT_TRUE(chart.LayerPans(layer)) << layer;
    EXPECT_FALSE(chart.LayerPans(5));
}

// The same when the highlight is dropped because its lap is no longer drawn.
TEST_F(NavigationTest, ADroppedHighlightWhileItMovesGivesTheChartItsMouseBack)
{
    StartWith({{"a.lap", SlotTestImage({3100, 2950, 3050})}});
    form->Slots().Laps().AllLaps(1);
    form->Ribbon()->Click(Cmd::RPMToolBtn);
    TGraphForm* graph = form->ActiveGraph();
    ASSERT_NE(graph, nullptr);
    Chart& chart = graph->RChart();
    const ChartMouseAction before = chart.MouseAction();
    form->Views().SnapDriver = 1;
    form->Views().SnapLap = 3;
    form->Ribbon()->Click(Cmd::HighlightPopup);
    form->Ribbon()->Click(Cmd::MoveHighlightPopup);
    ASSERT_EQ(chart.MouseAction(), ChartMouseAction::PanHorizontal);

    form->LapSpinEdit()->setValue(1);
    ASSERT_FALSE(form->Ribbon()->Down(Cmd::MoveHighlightPopup));
    EXPECT_EQ(chart.MouseAction(), before);
    for (int layer = 1; layer <= 4; ++layer)
        EXPECT_TRUE(chart.LayerPans(layer)) << layer;
    EXPECT_FALSE(chart.LayerPans(5));
}
