// The multi-channel graph panel in the real main window (offscreen): "Multi" on and off, the commands it disables,
// drawing instead of the graph windows, "Properties" through the graph options command, closing a slot, settings.
#include "MainFormFixture.h"
#include "SlotTestFiles.h"

#include "app/DriverSlots.h"
#include "app/LapList.h"
#include "app/LapNavigation.h"
#include "platform/CommandBar.h"
#include "platform/CommandNames.h"
#include "platform/IniFile.h"
#include "platform/chart/Chart.h"
#include "session/Session.h"
#include "session/SessionNotifier.h"
#include "views/GraphForm.h"
#include "views/MultiGraphPanel.h"
#include "views/ViewManager.h"
#include "views/graphoptions/GraphOptionsForm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

namespace {

class MultiGraphTest : public MainFormTest
{
protected:
    // Writes count files named s1.lap, s2.lap and so on, each with three laps of 3100, 2950 and
    // 3050. It opens them into slots 1 to count and shows the window, then checks every lap of
    // each slot so the panel has laps to draw. A failed exposure wait ends only this helper, not
    // the calling test.
    void StartWithFiles(int count)
    {
        QStringList files;
        for (int n = 1; n <= count; ++n) {
            const QString name = QStringLiteral("s%1.lap").arg(n);
            Touch(Docs(name), SlotTestImage({3100, 2950, 3050}));
            files << name;
        }
        Start(files);
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        for (int n = 1; n <= count; ++n)
            form->Slots().Laps().AllLaps(n);
    }
    // Clicks only when the button's down state differs from on, so asking twice for the same state
    // leaves it as it is instead of toggling it back.
    void Multi(bool on)
    {
        if (form->Ribbon()->Down(Cmd::MultiGraphSpeedBtn) != on)
            form->Ribbon()->Click(Cmd::MultiGraphSpeedBtn); // the toggle goes down or up, then its handler runs
    }
    MultiGraphPanel& Panel() { return *form->MultiGraph(); }
};

TEST_F(MultiGraphTest, SwitchingOnDisablesTheWindowCommandsAndSwitchingOffRestoresThem)
{
    StartWithFiles(2);
    CommandBar& bar = *form->Ribbon();
    bar.SetDown(Cmd::InfoToolBtn, true);
    // Zoom mode 4 is set beforehand so the check below shows that switching Multi on puts the zoom
    // mode to 2.
    Panel().SetMultiZoomMode(4);
    Multi(true);
    EXPECT_TRUE(Panel().isVisible());
    EXPECT_TRUE(form->MultiGraphShown());
    EXPECT_EQ(Panel().MultiZoomMode(), 2);
    for (QLatin1StringView name : {Cmd::RPMToolBtn, Cmd::LapTableToolBtn, Cmd::TimingToolBtn, Cmd::InfoToolBtn})
        EXPECT_FALSE(bar.IsEnabled(name)) << name.data();
    // The Info button was pressed down before Multi went on, so this and the last check show it is
    // raised while shown and pressed again afterwards.
    EXPECT_FALSE(bar.Down(Cmd::InfoToolBtn)); // the data information window went with it
    EXPECT_TRUE(bar.IsEnabled(Cmd::SpeedRPMToolBtn)); // not one of them
    // Two open slots: "Value" and "Value 2".
    EXPECT_FALSE(Panel().MultiChannelsGrid()->isColumnHidden(4));
    EXPECT_TRUE(Panel().MultiChannelsGrid()->isColumnHidden(5));

    Multi(false);
    EXPECT_FALSE(Panel().isVisible());
    for (QLatin1StringView name : {Cmd::RPMToolBtn, Cmd::LapTableToolBtn, Cmd::TimingToolBtn, Cmd::InfoToolBtn})
        EXPECT_TRUE(bar.IsEnabled(name)) << name.data();
    EXPECT_TRUE(bar.Down(Cmd::InfoToolBtn));
}

TEST_F(MultiGraphTest, WhileShownTheCheckedLapsAreDrawnIntoThePanelInsteadOfTheGraphWindows)
{
    StartWithFiles(2);
    form->Ribbon()->Click(Cmd::RPMToolBtn);
    // Entry 1 of GraphForms is the window the RPM command just opened; its item count is compared
    // later to show it was not redrawn.
    auto* graph = dynamic_cast<TGraphForm*>(form->Views().GraphForms[1].Form);
    ASSERT_NE(graph, nullptr);
    Multi(true);
    Panel().SetChannelChecked(1, true);
    Panel().SetChannelChecked(2, true);
    Chart& chart = Panel().MultiChart();
    ASSERT_GT(chart.ItemCount(), 0);
    // Gathers the ItemClass of every chart item. With two slots checked both classes 1 and 2
    // appear, and after slot 1's laps are cleared only class 2 is left.
    std::set<int> classes;
    ChartItemParams p;
    for (int i = 0; i < chart.ItemCount(); ++i)
        if (chart.GetItemParams(i, p))
            classes.insert(p.ItemClass);
    EXPECT_EQ(classes, (std::set<int>{1, 2}));
    const int graphItems = graph->RChart().ItemCount();
    form->Slots().Laps().ClearLaps(1);
    EXPECT_EQ(graph->RChart().ItemCount(), graphItems); // the graph window is left alone
    for (int i = 0; i < chart.ItemCount(); ++i) {
        if (chart.GetItemParams(i, p)) {
            EXPECT_EQ(p.ItemClass, 2);
        }
    }
}

TEST_F(MultiGraphTest, PropertiesStoresOnOkAlsoWithNoGraphWindowActive)
{
    StartWithFiles(1);
    Multi(true);
    // Channel 0 means no graph window is active, the case this test is about.
    ASSERT_EQ(form->Views().ActiveGraphChannel, 0);
    std::vector<GraphOptionsPage> pages;
    // The hook takes the dialog's place: it records the page asked for and fills the panel's page
    // as a user would, and returning true acts as OK.
    form->ShowGraphOptions = [&](GraphOptionsPage page) {
        pages.push_back(page);
        Panel().Page().AutoScale = false;
        Panel().Page().MinText = "5";
        Panel().Page().MaxText = "250.5";
        return true;
    };
    // The right-click on row 2 picks the row that Properties edits; hiding the menu leaves no
    // popup open for the calls that follow.
    Panel().GridRightClickCell(2, QPoint(0, 0));
    Panel().MultiChannelsPopupMenu()->hide();
    Panel().Properties();
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(pages[0], GraphOptionsPage::MultiGraph);
    // The texts "5" and "250.5" come back as the numbers 5 and 250.5 on row 2.
    EXPECT_FALSE(Panel().Rows().Rec(2).AutoScale);
    EXPECT_EQ(Panel().Rows().Rec(2).MinValue, 5);
    EXPECT_EQ(Panel().Rows().Rec(2).MaxValue, 250.5);
    // The ribbon's command is the same handler: a cancelled dialog keeps the row as it is.
    form->ShowGraphOptions = [&](GraphOptionsPage) {
        Panel().Page().MaxText = "1";
        return false;
    };
    form->Ribbon()->Click(Cmd::GraphBarCaptionButtons0);
    EXPECT_EQ(Panel().Rows().Rec(2).MaxValue, 250.5);
}

TEST_F(MultiGraphTest, PropertiesShowsTheRowsScaleInTheDialogAndStoresWhatWasEntered)
{
    StartWithFiles(1);
    Multi(true);
    // The real options dialog is used here, with no hook.
    TGraphOptionsForm& options = *form->Windows().GraphOptionsForm;
    Panel().Rows().Rec(2).AutoScale = true;
    Panel().Rows().Rec(2).MinValue = 10;
    Panel().Rows().Rec(2).MaxValue = 90;
    bool shownAuto = false;
    QString shownMin, shownMax, caption;
    // The zero-delay timer fires inside the event loop that runs while the dialog is up. It reads
    // what the dialog shows for row 2, edits the fields and presses OK.
    QTimer::singleShot(0, form.get(), [&] {
        EXPECT_TRUE(options.isVisible());
        shownAuto = options.MultiAutoscaleCheck->isChecked();
        shownMin = options.MultiMinCombo->currentText();
        shownMax = options.MultiMaxCombo->currentText();
        caption = options.MultiCaptionLabel->text();
        options.MultiAutoscaleCheck->setChecked(false);
        options.MultiMinCombo->setEditText("5");
        // Entered with a comma; the check below expects 250.5, so a comma is taken as the decimal
        // sign.
        options.MultiMaxCombo->setEditText("250,5");
        options.OkBtn->click();
    });
    Panel().GridRightClickCell(2, QPoint(0, 0));
    Panel().MultiChannelsPopupMenu()->hide();
    Panel().Properties();
    EXPECT_TRUE(shownAuto);
    EXPECT_EQ(shownMin, "10");
    EXPECT_EQ(shownMax, "90");
    EXPECT_EQ(caption, Panel().Rows().Grid(2).ShortName);
    EXPECT_FALSE(Panel().Rows().Rec(2).AutoScale);
    EXPECT_EQ(Panel().Rows().Rec(2).MinValue, 5);
    EXPECT_EQ(Panel().Rows().Rec(2).MaxValue, 250.5);
}

TEST_F(MultiGraphTest, GraphOptionsOpenedAfterARightClickWithoutPropertiesLeaveTheRowAlone)
{
    StartWithFiles(1);
    Multi(true);
    TGraphOptionsForm& options = *form->Windows().GraphOptionsForm;
    // Row 3 is given values that would change if the dialog's OK wrote into it.
    Panel().Rows().Rec(3).AutoScale = true;
    Panel().Rows().Rec(3).MaxValue = 17000;
    // The grid's menu opened on a row and closed without "Properties".
    Panel().GridRightClickCell(3, QPoint(0, 0));
    Panel().MultiChannelsPopupMenu()->hide();
    // Multi is switched off before the ribbon command, so the dialog is opened by the command and
    // not by Properties.
    Multi(false);
    bool shown = false;
    QTimer::singleShot(0, form.get(), [&] {
        shown = options.isVisible();
        options.MultiAutoscaleCheck->setChecked(false);
        options.MultiMaxCombo->setEditText("0");
        options.OkBtn->click();
    });
    form->Ribbon()->Click(Cmd::GraphBarCaptionButtons0);
    ASSERT_TRUE(shown);
    EXPECT_TRUE(Panel().Rows().Rec(3).AutoScale);
    EXPECT_EQ(Panel().Rows().Rec(3).MaxValue, 17000);
}

TEST_F(MultiGraphTest, ClosingASlotWhileShownUnchecksItsLapsFirst)
{
    // One pass with the panel hidden and one with it shown. The form is reset at the end of each
    // pass so the next pass builds a fresh window.
    for (const bool shown : {false, true}) {
        SCOPED_TRACE(shown);
        StartWithFiles(2);
        Multi(shown);
        QStringList events;
        QObject::connect(&form->Notifier(), &SessionNotifier::LapsChecked, form.get(),
                         [&](int slot) { events << QStringLiteral("checked %1").arg(slot); });
        QObject::connect(&form->Notifier(), &SessionNotifier::SlotClosed, form.get(),
                         [&](int slot) { events << QStringLiteral("closed %1").arg(slot); });
        form->Ribbon()->Click(QStringLiteral("CloseDriver2BarBtn"));
        ASSERT_FALSE(form->Data().SlotOpen(2));
        // indexOf gives -1 when the signal never came, so the close must be found first.
        const qsizetype closed = events.indexOf("closed 2");
        ASSERT_GE(closed, 0);
        // The uncheck of slot 2 must come before its close only when the panel is shown; when
        // hidden it must not come before the close.
        EXPECT_EQ(events.indexOf("checked 2") >= 0 && events.indexOf("checked 2") < closed, shown)
            << events.join(", ").toStdString();
        form.reset();
    }
}

TEST_F(MultiGraphTest, TheSetupIsReadAtCreationAndWrittenAtClose)
{
    StartWithFiles(1);
    // Before anything is changed, row 1 reads as not enabled.
    EXPECT_TRUE(Panel().Rows().Grid(1).Enabled == false);
    Panel().Rows().Grid(3).Enabled = true;
    Panel().MultiGridX = true;
    form->close();
    // Closing the form writes the rows to Channels.ini: row 3 is found under "Temp 1" and row
    // "Speed" keeps its maximum of 17000.
    const IniFile channels(Settings("Channels.ini"));
    EXPECT_EQ(channels.ReadString("Temp 1", "MultiEnable", ""), "1");
    EXPECT_EQ(channels.ReadString("Speed", "MultiMax", ""), "17000");
    const IniFile main(Settings("Trelvik.ini"));
    EXPECT_TRUE(main.ReadBool("Setup", "MultiGridX", false));
    form.reset();

    // A new window with no files reads the settings back, so row 3 starts enabled.
    Start();
    EXPECT_TRUE(form->MultiGraph()->Rows().Grid(3).Enabled);
}

} // namespace
