// The multi-channel graph panel as a widget (offscreen): value columns, cursor read-outs, free cursor, hiding rows,
// colour editing and "Properties".
#include "support/FakeViewHost.h"
#include "support/ScopedDefaultLocale.h"
#include "support/ScopedMessages.h"
#include "support/TestFiles.h"

#include "platform/ColourScheme.h"
#include "platform/IniFile.h"
#include "platform/chart/Chart.h"
#include "views/ChannelSetup.h"
#include "views/ColourSelector.h"
#include "views/GraphTag.h"
#include "views/MultiGraphCursor.h"
#include "views/MultiGraphPanel.h"
#include "views/ViewManager.h"

#include <QFile>
#include <QHeaderView>
#include <QMenu>
#include <QTableWidget>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>

namespace {

class RecordingPanelHost : public MultiGraphHost
{
public:
    void ShowGraphOptions() override
    {
        ++shown;
        if (dialog)
            dialog();
    }
    int shown = 0;
    std::function<void()> dialog;
};

class MultiGraphPanelTest : public ::testing::Test
{
protected:
    MultiGraphPanelTest()
    {
        panel.resize(1000, 600);
        panel.MultiChart().SetViewSize(QSize(800, 560));
    }
    // Slots 1..count open with lap 1 checked; `samples` values per channel, slot s's lap value s * 1000 + sample.
    void OpenSlots(int count, std::array<int, 4> samples = {0, 10, 10, 10})
    {
        host.fill = [samples](int slot, int, TViewingLap& view) {
            for (int ch = 0; ch < kDisplayChannelCount; ++ch) {
                view.m_GraphData[size_t(ch)].SetSize(uint32_t(samples[size_t(slot)]));
                for (int i = 0; i < samples[size_t(slot)]; ++i)
                    view.m_GraphData[size_t(ch)].SetValue(uint32_t(i), float(slot * 1000 + i));
            }
        };
        for (int s = 1; s <= count; ++s) {
            host.Open(s, 3);
            host.Check(s, {1});
        }
    }
    void DrawAll()
    {
        for (int s = 1; s <= host.session.OpenDriverCount(); ++s)
            panel.DrawAllChecked(s);
    }

    FakeViewHost host;
    ChannelSetup setup;
    ViewManager manager{host.session, host, setup};
    RecordingPanelHost panelHost;
    MultiGraphPanel panel{host.session, manager, host, panelHost};
};

TEST_F(MultiGraphPanelTest, ValueColumnsFollowTheOpenSlots)
{
    QTableWidget& grid = *panel.MultiChannelsGrid();
    const struct
    {
        int open;
        bool value2, value3;
    } cases[] = {{1, false, false}, {2, true, false}, {3, true, true}};
    for (const auto& c : cases) {
        panel.SwitchedOn(c.open);
        EXPECT_FALSE(grid.isColumnHidden(MultiColValue)) << c.open;
        EXPECT_EQ(!grid.isColumnHidden(MultiColValue + 1), c.value2) << c.open;
        EXPECT_EQ(!grid.isColumnHidden(MultiColValue + 2), c.value3) << c.open;
    }
    EXPECT_EQ(panel.MultiZoomMode(), 2);
    EXPECT_EQ(grid.horizontalHeaderItem(0)->text(), "En");
    EXPECT_EQ(grid.horizontalHeaderItem(5)->text(), "Value 3");
    EXPECT_EQ(panel.CellText(MultiRowPosition, MultiColName), "Position");
}

// In another language the rows' default names and the read-out rows are in its words, a renamed row shows its own
// name, and the colour column is wide enough for its heading.
TEST_F(MultiGraphPanelTest, DefaultRowNamesAndReadoutRowsAreInTheLanguageAndTheFileKeepsEnglish)
{
    const ScopedMessages danish({{"Engine RPM", "Omdrejninger"},
                                 {"Speed", "Hast."},
                                 {"Driver", "Kører"},
                                 {"Lap", "Omgang"},
                                 {"Position", "Placering"},
                                 {"Time", "Tid"},
                                 {"Col", "Farve"}});
    QTemporaryDir dir;
    const QString file = dir.filePath("Channels.ini");
    RecordingPanelHost otherHost;
    MultiGraphPanel danishPanel(host.session, manager, host, otherHost);
    {
        // A user's own name for the speed row; the other rows keep their defaults.
        IniFile own(file);
        own.WriteString("Speed", "ShortName", "GPS");
        ASSERT_TRUE(own.UpdateFile());
    }
    danishPanel.LoadMultiChannels(file);
    const struct
    {
        int row;
        const char* name;
    } cases[] = {{1, "Omdrejninger"}, {2, "GPS"},        {MultiRowDriver, "Kører"}, {MultiRowLap, "Omgang"},
                 {MultiRowPosition, "Placering"}, {MultiRowTime, "Tid"}};
    for (const auto& c : cases)
        EXPECT_EQ(danishPanel.CellText(c.row, MultiColName), QString::fromUtf8(c.name)) << c.row;
    danishPanel.SwitchedOn(1);
    QTableWidget& grid = *danishPanel.MultiChannelsGrid();
    const int heading = grid.horizontalHeader()->fontMetrics().horizontalAdvance(QStringLiteral("Farve"));
    EXPECT_GT(grid.columnWidth(MultiColColour), heading);
}

TEST_F(MultiGraphPanelTest, TheSnapCursorFillsEveryShownRowPerSlotAndLeavesAShorterLapsCellsEmpty)
{
    OpenSlots(2, {0, 10, 5});
    panel.SetChannelChecked(1, true);
    panel.SetChannelChecked(2, true);
    // A value from an earlier cursor, which must not stay behind.
    panel.MultiSetCursor(3, GraphTag(1, 1, 3));
    EXPECT_EQ(panel.CellText(1, MultiColValue + 1), "2,003");
    panel.MultiSetCursor(7, GraphTag(1, 1, 7));
    EXPECT_EQ(panel.MultiDataContainerIndex(), 7);
    EXPECT_EQ(panel.CellText(1, MultiColValue), "1,007");
    EXPECT_EQ(panel.CellText(2, MultiColValue), "1007.0");
    EXPECT_EQ(panel.CellText(1, MultiColValue + 1), ""); // slot 2's lap ends at sample 4
    EXPECT_EQ(panel.CellText(MultiRowDriver, MultiColValue), "#1");
    EXPECT_EQ(panel.CellText(MultiRowLap, MultiColValue), "1");
    EXPECT_EQ(panel.CellText(MultiRowPosition, MultiColValue), "3.5"); // 7 x 0.5 m
    EXPECT_EQ(panel.CellText(MultiRowTime, MultiColValue), "1007.000");
    EXPECT_TRUE(panel.CursorMarkShown());
    EXPECT_EQ(panel.CursorMark(), QPointF(3.5, 1007));
}

TEST_F(MultiGraphPanelTest, TheReadoutOfAHiddenRowOrAnEmptyChannelIsEmpty)
{
    OpenSlots(1);
    host.session.LoadLap(1, 1);
    host.View(1).m_GraphData[kChannelTemp1].SetSize(0);
    panel.Rows().Rec(4).Hidden = true;
    const MultiReadout r = MultiCursorReadout(host.session, panel.Rows(), GraphTag(1, 1, 2));
    EXPECT_TRUE(r.Placed);
    EXPECT_EQ(r.Values[1][1], "1,002");
    EXPECT_EQ(r.Values[3][1], ""); // Temp 1 holds no samples
    EXPECT_EQ(r.Values[4][1], ""); // hidden
    EXPECT_EQ(r.Values[1][2], ""); // no second slot
}

TEST_F(MultiGraphPanelTest, AFreeCursorOnAnEmptyLapStandsAtZero)
{
    OpenSlots(2, {0, 0, 10});
    panel.SetChannelChecked(2, true);
    panel.Rows().MultiRow = 2;
    DrawAll();
    ASSERT_GT(panel.MultiChart().ItemCount(), 0);
    panel.SetMultiZoomMode(1);
    const QPointF at = panel.MultiChart().R2M(panel.Rows().Rec(2).Layer, 4, 2004);
    panel.ChartMouseDown(Qt::LeftButton, int(at.x()), int(at.y()));
    EXPECT_EQ(panel.MultiDataContainerIndex(), 0);
    EXPECT_EQ(panel.MultiChart().CrossHair(1).X, 0);
    // The grid's values stay as they were; the status bar shows the mouse in the row's formats.
    EXPECT_EQ(panel.CellText(2, MultiColValue + 1), "");
    EXPECT_TRUE(host.readoutX.endsWith(" m"));
    EXPECT_TRUE(host.readoutY.endsWith(" km/h"));
}

// In snap mode a press marks the nearest curve point and reads it out in the selected row's formats; only a drag
// makes the lap under the mouse the viewed one and fills the grid.
TEST_F(MultiGraphPanelTest, ASnapPressOnlyMarksAndADragLoadsTheLapItLandsOn)
{
    OpenSlots(2);
    host.Check(2, {3});
    panel.SetChannelChecked(1, true);
    panel.SetChannelChecked(2, true);
    panel.Rows().MultiRow = 2; // "Speed" selected; its curve lies under "Engine RPM"'s
    host.session.LoadLap(2, 1); // slot 2 views another lap than the one under the mouse
    const QPointF at = panel.MultiChart().R2M(1, 2.0, 2004);
    panel.ChartMouseDown(Qt::LeftButton, int(at.x()), int(at.y()));
    EXPECT_EQ(host.View(2).m_LapNumber, 1);
    EXPECT_EQ(manager.SnapDriver, 0);
    EXPECT_EQ(panel.CellText(MultiRowLap, MultiColValue), "");
    EXPECT_TRUE(panel.CursorMarkShown());
    EXPECT_EQ(panel.CursorMark(), QPointF(2.0, 2004));
    const TMultiChannelRec& speed = panel.Rows().Rec(2);
    EXPECT_EQ(host.readoutY, MultiReadoutText(speed.ValueFormat, 2004));
    EXPECT_TRUE(host.readoutY.endsWith(" km/h"));
    EXPECT_EQ(host.readoutX, MultiReadoutText(speed.PosFormat, 2.0));
    // Dragged there, the lap is loaded and the grid filled.
    const QPointF inLayer = panel.MultiChart().M2R(panel.MultiChart().ActiveLayer(), at.x(), at.y());
    panel.ChartMouseMove(true, Qt::LeftButton, inLayer.x(), inLayer.y());
    EXPECT_EQ(host.View(2).m_LapNumber, 3);
    EXPECT_EQ(manager.SnapDriver, 2);
    EXPECT_EQ(manager.SnapLap, 3);
    EXPECT_EQ(panel.CellText(MultiRowLap, MultiColValue), "3");
    EXPECT_EQ(panel.CellText(1, MultiColValue + 1), "2,004");
}

// The snap cursor takes the nearest point of the selected row's curves, so that the read-out's value and its unit
// belong together; a point of another row's curve nearer the mouse is passed over.
TEST_F(MultiGraphPanelTest, TheSnapCursorReadsOutTheSelectedRowsCurveInItsOwnUnit)
{
    const int rpmChannel = panel.Rows().Rec(1).Channel;
    host.fill = [rpmChannel](int, int, TViewingLap& view) {
        for (int ch = 0; ch < kDisplayChannelCount; ++ch) {
            view.m_GraphData[size_t(ch)].SetSize(10);
            for (int i = 0; i < 10; ++i) // engine speed falls while every other channel rises
                view.m_GraphData[size_t(ch)].SetValue(uint32_t(i), float(ch == rpmChannel ? 9000 - 100 * i : 50 + i));
        }
    };
    host.Open(1, 3);
    host.Check(1, {1});
    panel.SetChannelChecked(1, true);
    panel.SetChannelChecked(2, true);
    panel.Rows().MultiRow = 2; // "Speed"
    DrawAll();
    // A press right on the engine speed curve at its first sample, where no speed point is near.
    const QPointF at = panel.MultiChart().R2M(panel.Rows().Rec(1).Layer, 0.0, 9000);
    panel.ChartMouseDown(Qt::LeftButton, int(std::lround(at.x())), int(std::lround(at.y())));
    ASSERT_TRUE(panel.CursorMarkShown());
    const TMultiChannelRec& speed = panel.Rows().Rec(2);
    EXPECT_GE(panel.CursorMark().y(), 50);
    EXPECT_LE(panel.CursorMark().y(), 59);
    EXPECT_EQ(host.readoutY, MultiReadoutText(speed.ValueFormat, panel.CursorMark().y()));
    EXPECT_NE(host.readoutY, MultiReadoutText(speed.ValueFormat, 9000));
}

// A selected row that draws no curve has no point to snap to: a drag over the other rows' curves marks nothing and
// reads nothing out, rather than showing another row's value in this row's unit.
TEST_F(MultiGraphPanelTest, ADragWithARowWithoutCurveSelectedSnapsToNothing)
{
    OpenSlots(1);
    panel.SetChannelChecked(1, true);
    DrawAll();
    ASSERT_GE(panel.Rows().Rec(1).Layer, 1);
    ASSERT_LT(panel.Rows().Rec(2).Layer, 1);
    panel.Rows().MultiRow = 2; // "Speed", not checked
    const QPointF onRpm = panel.MultiChart().R2M(panel.Rows().Rec(1).Layer, 2.0, 1004);
    panel.ChartMouseDown(Qt::LeftButton, int(std::lround(onRpm.x())), int(std::lround(onRpm.y())));
    const QPointF inLayer = panel.MultiChart().M2R(panel.MultiChart().ActiveLayer(), onRpm.x(), onRpm.y());
    panel.ChartMouseMove(true, Qt::LeftButton, inLayer.x(), inLayer.y());
    EXPECT_FALSE(panel.CursorMarkShown());
    EXPECT_TRUE(host.readoutY.isEmpty()) << host.readoutY.toStdString();
    EXPECT_EQ(manager.SnapDriver, 0);
}

// The panel's x axis is the lap distance on either axis of the graph windows: samples stand at the distance
// resolution (0.5 m here), not at a channel's time interval.
TEST_F(MultiGraphPanelTest, SamplesStandAtTheDistanceResolutionAlsoOnTheTimeAxis)
{
    OpenSlots(1);
    host.session.SetTimeAxis(true);
    panel.SetChannelChecked(1, true);
    DrawAll();
    panel.MultiSetCursor(7, GraphTag(1, 1, 7));
    EXPECT_EQ(panel.CursorMark(), QPointF(3.5, 1007));
    EXPECT_DOUBLE_EQ(panel.MultiChart().CrossHair(1).X, 3.5);
    EXPECT_EQ(panel.CellText(MultiRowPosition, MultiColValue), "3.5");
    EXPECT_EQ(panel.MultiChart().ScaleX(1).Caption, "Lap Distance [m]");
}

// The grid's columns take the width of the values a cursor read out.
TEST_F(MultiGraphPanelTest, AReadoutFitsTheGridToItsValues)
{
    OpenSlots(1);
    panel.SetChannelChecked(1, true);
    DrawAll();
    auto* grid = panel.findChild<QTableWidget*>(QStringLiteral("MultiChannelsGrid"));
    ASSERT_NE(grid, nullptr);
    grid->setColumnWidth(MultiColValue, 5);
    panel.MultiSetCursor(7, GraphTag(1, 1, 7));
    EXPECT_GT(grid->columnWidth(MultiColValue), 5);
}

// A click on a row's check box makes it the selected row without showing it selected or redrawing.
TEST_F(MultiGraphPanelTest, AClickOnTheCheckBoxColumnSetsTheSelectedRow)
{
    panel.Rows().MultiRow = 1;
    panel.GridClickCell(5, MultiColEnable);
    EXPECT_EQ(panel.Rows().MultiRow, 5);
}

// A Ctrl pan noted by the button ends when the button comes up or the mouse leaves the chart.
TEST_F(MultiGraphPanelTest, ACtrlPanEndsOnTheButtonsReleaseOrWhenTheMouseLeaves)
{
    manager.CtrlPan = true;
    manager.LeftDown = true;
    emit panel.MultiChart().MouseUp(Qt::LeftButton, Qt::NoModifier, 0, 0);
    EXPECT_FALSE(manager.LeftDown);
    manager.LeftDown = true;
    emit panel.MultiChart().MouseLeave();
    EXPECT_FALSE(manager.LeftDown);
    EXPECT_FALSE(manager.CtrlPan);
}

TEST_F(MultiGraphPanelTest, AHiddenRowSurvivesARestartAndShowAllBringsItBack)
{
    QTemporaryDir dir;
    const QString file = dir.filePath("Channels.ini");
    OpenSlots(1);
    panel.SetChannelChecked(4, true);
    panel.HideChannel(4);
    EXPECT_TRUE(panel.MultiChannelsGrid()->isRowHidden(3));
    EXPECT_EQ(panel.Rows().Rec(4).Layer, 0);
    ASSERT_TRUE(panel.SaveMultiChannels(file));

    RecordingPanelHost otherHost;
    MultiGraphPanel restarted(host.session, manager, host, otherHost);
    restarted.LoadMultiChannels(file);
    EXPECT_TRUE(restarted.Rows().Rec(4).Hidden);
    EXPECT_TRUE(restarted.MultiChannelsGrid()->isRowHidden(3));
    restarted.ShowAllChannels();
    EXPECT_FALSE(restarted.Rows().Rec(4).Hidden);
    EXPECT_FALSE(restarted.MultiChannelsGrid()->isRowHidden(3));
}

// A "Channels.ini" that is no INI text (UTF-16 cut in a character) gives the rows' defaults and its reason, and the
// panel's store at close does not write over it.
TEST_F(MultiGraphPanelTest, ARefusedChannelsFileGivesTheDefaultsAndItsReason)
{
    QTemporaryDir dir;
    const QString file = dir.filePath("Channels.ini");
    const QByteArray cut = Utf16CutInACharacter("[Speed]\r\nMultiHidden=1\r\n");
    ASSERT_TRUE(WriteFileBytes(file, cut));
    RecordingPanelHost otherHost;
    MultiGraphPanel restarted(host.session, manager, host, otherHost);
    const QString reason = restarted.LoadMultiChannels(file);
    EXPECT_TRUE(reason.contains("middle of a character")) << reason.toStdString();
    for (int row = 1; row <= MultiChannelRowCount; ++row)
        EXPECT_FALSE(restarted.Rows().Rec(row).Hidden) << row;
    EXPECT_FALSE(restarted.SaveMultiChannels(file));
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), cut);
    EXPECT_TRUE(restarted.LoadMultiChannels(dir.filePath("missing.ini")).isEmpty());
}

// The panel reads its keys again at each switch-on. A "Channels.ini" refused then changes nothing: the rows keep
// what the user set since (the checked channels, a hidden row), where reading it as empty would drop them each time.
TEST_F(MultiGraphPanelTest, ARefusedChannelsFileReadAgainKeepsTheRows)
{
    QTemporaryDir dir;
    const QString file = dir.filePath("Channels.ini");
    const QByteArray cut = Utf16CutInACharacter("[Speed]\r\nMultiEnable=0\r\n");
    ASSERT_TRUE(WriteFileBytes(file, cut));
    RecordingPanelHost otherHost;
    MultiGraphPanel panel(host.session, manager, host, otherHost);
    ASSERT_FALSE(panel.LoadMultiChannels(file).isEmpty());
    panel.Rows().Grid(2).Enabled = true;
    panel.Rows().Grid(2).ShortName = "Mine";
    panel.Rows().Rec(3).Hidden = true;
    EXPECT_FALSE(panel.LoadMultiChannels(file).isEmpty());
    EXPECT_TRUE(panel.Rows().Grid(2).Enabled);
    EXPECT_EQ(panel.Rows().Grid(2).ShortName, "Mine");
    EXPECT_TRUE(panel.Rows().Rec(3).Hidden);
}

TEST_F(MultiGraphPanelTest, AColourPickedInTheCellColoursTheRowAndItsCurves)
{
    OpenSlots(1);
    panel.SetChannelChecked(2, true);
    panel.GridClickCell(2, MultiColColour);
    EXPECT_EQ(panel.Rows().MultiRow, 2);
    EXPECT_TRUE(panel.ColorSelector()->isVisible()); // the palette opens on the cell
    panel.ColorSelector()->hide();
    panel.SelectColour(2, QColor(10, 20, 30));
    EXPECT_EQ(panel.Rows().Grid(2).Colour, ToWindowsColour(QColor(10, 20, 30)));
    EXPECT_EQ(panel.MultiChannelsGrid()->item(1, MultiColName)->foreground().color(), QColor(10, 20, 30));
    ChartItemParams p;
    ASSERT_TRUE(panel.MultiChart().GetItemParams(0, p));
    EXPECT_EQ(p.DataColour, QColor(10, 20, 30));
}

TEST_F(MultiGraphPanelTest, PropertiesFillsThePageFromTheRightClickedRowAndTakesItBack)
{
    // On an Italian desktop the page's range still has no thousands ("17.000" would read back as 17).
    const ScopedDefaultLocale italian(QLocale(QLocale::Italian, QLocale::Italy));
    OpenSlots(1);
    panel.Properties(); // no row right-clicked yet: nothing
    EXPECT_EQ(panelHost.shown, 0);
    panel.Rows().Rec(3).Hidden = true; // a hidden row above does not shift the row edited
    panel.GridRightClickCell(5, QPoint(0, 0));
    panel.MultiChannelsPopupMenu()->hide();
    panelHost.dialog = [this] {
        EXPECT_EQ(panel.Page().Caption, panel.Rows().Grid(5).ShortName);
        EXPECT_TRUE(panel.Page().AutoScale);
        EXPECT_EQ(panel.Page().MaxText, "17000");
        panel.Page().AutoScale = false;
        panel.Page().MinText = "10,5";
        panel.Page().MaxText = "none";
    };
    panel.Properties();
    EXPECT_EQ(panelHost.shown, 1);
    panel.TakeProperties();
    EXPECT_FALSE(panel.Rows().Rec(5).AutoScale);
    EXPECT_EQ(panel.Rows().Rec(5).MinValue, 10.5);
    EXPECT_EQ(panel.Rows().Rec(5).MaxValue, 0); // text that is no number
    EXPECT_TRUE(panel.Rows().Rec(4).AutoScale);
}

TEST_F(MultiGraphPanelTest, TheChartsMenuShowsTheCursorModeAndTheStoredGrids)
{
    const struct
    {
        int mode;
        const char* entry;
        ChartMouseAction action;
    } cases[] = {{1, "MultiNonePopup", ChartMouseAction::None},
                 {2, "MultiSnapPopup", ChartMouseAction::None},
                 {3, "MultiPanPopup", ChartMouseAction::Pan},
                 {4, "MultiZoomWindowPopup", ChartMouseAction::ZoomWindow},
                 {5, "MultiZoomDragPopup", ChartMouseAction::ZoomDrag}};
    panel.MultiGridY = true;
    for (const auto& c : cases) {
        panel.SetMultiZoomMode(c.mode);
        panel.ChartRightClick(QPoint(0, 0));
        QMenu* menu = panel.MultiPopupMenu();
        EXPECT_TRUE(menu->findChild<QAction*>(c.entry)->isChecked()) << c.entry;
        EXPECT_EQ(panel.MultiChart().MouseAction(), c.action) << c.entry;
        EXPECT_FALSE(menu->findChild<QAction*>("MultiGridXPopup")->isChecked());
        EXPECT_TRUE(menu->findChild<QAction*>("MultiGridYPopup")->isChecked());
        menu->hide();
    }
    // "Grid X" from the menu: dotted lines both ways with "Grid Y" on.
    panel.MultiPopupMenu()->findChild<QAction*>("MultiGridXPopup")->trigger();
    EXPECT_TRUE(panel.MultiGridX);
    EXPECT_EQ(panel.MultiChart().GridStyle(), ChartGridStyle::BothDotted);
}

TEST_F(MultiGraphPanelTest, ARedrawLeavesAStaleHighlightForTheGraphWindowsToDrop)
{
    OpenSlots(1);
    host.Check(1, {1, 2});
    host.Highlight(1, 2);
    host.Check(1, {1}); // the highlighted lap is no longer checked
    panel.DrawAllChecked(1);
    EXPECT_EQ(host.session.Laps().HighLightDriver(), 1);
    EXPECT_EQ(host.session.Laps().HighlightedLap(1), 2);
    manager.DrawAllChecked(1); // the graph windows' redraw
    EXPECT_EQ(host.session.Laps().HighLightDriver(), 0);
    EXPECT_EQ(host.session.Laps().HighlightedLap(1), 0);
}

TEST_F(MultiGraphPanelTest, AClosedSlotsCurvesGoAtOnce)
{
    OpenSlots(2);
    panel.SetChannelChecked(1, true);
    DrawAll();
    const int before = panel.MultiChart().ItemCount();
    host.session.NotifySlotClosed(2);
    EXPECT_EQ(panel.MultiChart().ItemCount(), before / 2);
}

} // namespace
