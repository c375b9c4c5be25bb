// Tests of the setup comparison and the driver comparison through the real main window (offscreen).
#include "MainFormFixture.h"
#include "SlotTestFiles.h"

#include "app/DriverSlots.h"
#include "app/LapListWidget.h"
#include "library/setup/SetupCompareForm.h"
#include "library/setup/SetupForm.h"
#include "library/setup/SetupSheets.h"
#include "model/lapfile/LapFile.h"
#include "model/setup/KartSetupBlock.h"
#include "platform/CommandBar.h"
#include "platform/CommandNames.h"
#include "platform/chart/Chart.h"
#include "session/Session.h"
#include "views/CompareDriversForm.h"
#include "views/CompareDriversLayout.h"

#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QListWidget>
#include <QMimeData>
#include <QPushButton>
#include <QTreeWidget>

namespace {

// Laps with the given times and a setup sheet naming the driver.
QByteArray DriverImage(const QString& driver, const std::vector<uint16_t>& times, int toeIn)
{
    // Loads the test lap image, writes a setup sheet with the driver name and toe-in into it and
    // returns the file's new image; a failed load is reported but the build goes on.
    TLapFile f;
    EXPECT_TRUE(f.LoadImage(SlotTestImage(times)));
    KartSetupData sheet;
    sheet.SetCombo(SetupFieldId::DriverNameCombo, driver);
    sheet.toeIn = toeIn;
    // A fixed date and time keep the sheet identical on every run.
    sheet.date = QDate(2024, 4, 30);
    sheet.time = QTime(11, 12, 13);
    KartSetupBlock::Write(sheet, f);
    return f.Image();
}

class MainFormCompareTest : public MainFormTest
{
protected:
    // Opens up to three files, Ada, Bo and Cy, in slots 1, 2, ...; the last lap time 6000 + i
    // makes each file differ, and toe-in i - 1 gives -1, 0, 1, so with two drivers the toe-in row
    // reads "-1", "0".
    void StartWith(int drivers)
    {
        const QStringList names = {"Ada", "Bo", "Cy"};
        QStringList files;
        for (int i = 0; i < drivers; ++i) {
            const QString file = names[i] + ".lap";
            Touch(Docs(file), DriverImage(names[i], {6100, 5950, 6205, uint16_t(6000 + i)}, i - 1));
            files << file;
        }
        Start(files);
        form->Data().SetTimeAxis(true);
        form->show();
        // Keeps the tip of the day from coming up during the test.
        form->TipEnable = false;
        ASSERT_EQ(form->Data().OpenDriverCount(), drivers);
    }
    TSetupCompareForm& SetupCompare() const { return *form->Windows().SetupCompareForm; }
    TCompareDriversForm& CompareDrivers() const { return *form->Windows().CompareDriversForm; }
    QStringList GridHeadings() const
    {
        QStringList h;
        const QTreeWidgetItem* header = SetupCompare().AdvGrid()->headerItem();
        for (int c = 0; c < SetupCompare().AdvGrid()->columnCount(); ++c)
            h << header->text(c);
        return h;
    }
    // The grid row of a group's caption, as the window shows it.
    QStringList GridRow(const QString& group, int row) const
    {
        QTreeWidget* grid = SetupCompare().AdvGrid();
        for (int g = 0; g < grid->topLevelItemCount(); ++g)
            if (grid->topLevelItem(g)->text(0) == group) {
                const QTreeWidgetItem* item = grid->topLevelItem(g)->child(row);
                QStringList cells;
                for (int c = 0; item && c < item->columnCount(); ++c)
                    cells << item->text(c);
                return cells;
            }
        return {};
    }
    // The number of "Missing..." dialogs shown so far; the driver comparison shows one at each
    // opening.
    int Notices() const { return dialog.Count("Missing..."); }
};

} // namespace

TEST_F(MainFormCompareTest, SetupCompareShowsTheOpenSlotsAndFollowsOpenAndClose)
{
    StartWith(2);
    CommandBar& bar = *form->Ribbon();
    // The command is enabled only while slots are open.
    ASSERT_TRUE(bar.IsEnabled(Cmd::SetupCompareToolBtn));
    EXPECT_FALSE(SetupCompare().isVisible());
    bar.Click(Cmd::SetupCompareToolBtn);
    ASSERT_TRUE(SetupCompare().isVisible());
    EXPECT_EQ(SetupCompare().windowTitle(), "Setup Compare");
    // Each driver heading is "Driver n", a newline, then the sheet's driver name.
    EXPECT_EQ(GridHeadings(), (QStringList{"Setup\nParameter", "Driver 1\nAda", "Driver 2\nBo"}));
    EXPECT_EQ(GridRow("Toe-in/out", 0), (QStringList{"In [mm]", "-1", "0"}));
    // Every file has four laps.
    EXPECT_EQ(GridRow("Last Lap", 0), (QStringList{"Laps", "4", "4"}));
    EXPECT_EQ(GridRow("Driver Information", 0), (QStringList{"Name", "Ada", "Bo"}));

    // A third slot opened while the window is shown gets its column; closing it takes the column away.
    Touch(Docs("Cy.lap"), DriverImage("Cy", {6000, 6100}, 4));
    // Opening a file while the window is shown adds its column at once.
    ASSERT_TRUE(form->Slots().OpenFile(Docs("Cy.lap"), 3));
    EXPECT_EQ(GridHeadings().size(), 4);
    EXPECT_EQ(GridRow("Toe-in/out", 0), (QStringList{"In [mm]", "-1", "0", "4"}));
    form->Slots().CloseDriverSlot(3);
    EXPECT_EQ(GridHeadings().size(), 3);

    // A sheet changed while the window is shown appears at the next rebuild: a template loaded is one.
    KartSetupData changed = form->Data().SlotSetup(2);
    changed.toeIn = 7;
    // Changing a slot's sheet alone does not rebuild the grid: the row still shows the old 0.
    form->Data().SetSlotSetup(2, changed);
    EXPECT_EQ(GridRow("Toe-in/out", 0), (QStringList{"In [mm]", "-1", "0"}));
    // A template load is one of the events that rebuild the grid, which then shows the new 7.
    form->Setups().Context().host.SetupTemplateLoaded();
    EXPECT_EQ(GridRow("Toe-in/out", 0), (QStringList{"In [mm]", "-1", "7"}));

    // The command hides the window again; "Close" hides it and releases the command.
    bar.Click(Cmd::SetupCompareToolBtn);
    EXPECT_FALSE(SetupCompare().isVisible());
    EXPECT_FALSE(bar.Down(Cmd::SetupCompareToolBtn));
    bar.Click(Cmd::SetupCompareToolBtn);
    ASSERT_TRUE(SetupCompare().isVisible());
    // The window's close button hides it and must also let the command up.
    SetupCompare().AdvGlowButton1->click();
    EXPECT_FALSE(SetupCompare().isVisible());
    EXPECT_FALSE(bar.Down(Cmd::SetupCompareToolBtn));
}

TEST_F(MainFormCompareTest, SetupComparePopupExpandsContractsAndCopies)
{
    StartWith(1);
    form->Ribbon()->Click(Cmd::SetupCompareToolBtn);
    QTreeWidget* grid = SetupCompare().AdvGrid();
    ASSERT_GT(grid->topLevelItemCount(), 0);
    // The popup commands act on every group of the grid.
    form->Ribbon()->Click(Cmd::ContractAllPopupBtn);
    EXPECT_FALSE(grid->topLevelItem(0)->isExpanded());
    form->Ribbon()->Click(Cmd::ExpandAllPopupBtn);
    EXPECT_TRUE(grid->topLevelItem(0)->isExpanded());

    // "Copy all" puts HTML on the clipboard, where the heading's newline becomes <br> and group
    // captions are bold.
    form->Ribbon()->Click(Cmd::CopyAllPopupBtn);
    const QMimeData* copied = QApplication::clipboard()->mimeData();
    ASSERT_NE(copied, nullptr);
    EXPECT_TRUE(copied->html().contains("<th>Driver 1<br>Ada</th>"));
    EXPECT_TRUE(copied->html().contains("<b>Laptimer Accessories</b>"));

    // The selection: only the rows picked.
    grid->clearSelection();
    for (int g = 0; g < grid->topLevelItemCount(); ++g)
        if (grid->topLevelItem(g)->text(0) == "Toe-in/out")
            grid->topLevelItem(g)->child(0)->setSelected(true);
    form->Ribbon()->Click(Cmd::CopySelPopupBtn);
    // The copied text is a header line with the heading's newline turned into a space, then the
    // group caption, then the row's tab-separated cells.
    EXPECT_EQ(QApplication::clipboard()->mimeData()->text(),
              "Setup Parameter\tDriver 1 Ada\nToe-in/out\nIn [mm]\t-1\n");
    EXPECT_EQ(Notices(), 0);
}

TEST_F(MainFormCompareTest, SetupCompareWithoutOpenSlotsHasOnlyCaptions)
{
    Start();
    form->show();
    form->TipEnable = false;
    // With no slot open the command is disabled, so the table is rebuilt directly.
    EXPECT_FALSE(form->Ribbon()->IsEnabled(Cmd::SetupCompareToolBtn));
    SetupCompare().UpdateTable();
    EXPECT_EQ(GridHeadings(), QStringList{"Setup\nParameter"});
    // The table keeps three grid columns even when the header shows only the parameter caption.
    EXPECT_EQ(SetupCompare().Table().GridColumnCount(), 3);
    EXPECT_EQ(GridRow("Race", 0), QStringList{"Name"});
}

TEST_F(MainFormCompareTest, CompareShowsTheNoticeAndTheCloseBoxReleasesIt)
{
    StartWith(2);
    CommandBar& bar = *form->Ribbon();
    EXPECT_FALSE(CompareDrivers().isVisible());
    bar.Click(Cmd::CompareDriversToolBtn);
    EXPECT_TRUE(bar.Down(Cmd::CompareDriversToolBtn));
    EXPECT_TRUE(CompareDrivers().isVisible());
    // Each opening shows the notice once; hiding shows none.
    EXPECT_EQ(Notices(), 1);
    bar.Click(Cmd::CompareDriversToolBtn);
    EXPECT_FALSE(CompareDrivers().isVisible());
    EXPECT_EQ(Notices(), 1);
    bar.Click(Cmd::CompareDriversToolBtn);
    ASSERT_TRUE(CompareDrivers().isVisible());
    EXPECT_EQ(Notices(), 2);
    // The close box, like the command, must let the command up.
    CompareDrivers().close();
    EXPECT_FALSE(CompareDrivers().isVisible());
    EXPECT_FALSE(bar.Down(Cmd::CompareDriversToolBtn));
}

TEST_F(MainFormCompareTest, OpenSlotsFillTheLapListsAndShowTheirPanels)
{
    StartWith(1);
    TCompareDriversForm& w = CompareDrivers();
    // One item per lap; lap 2, the fastest at 5950, is the green one; 6100 shows as 1:01:00.
    const QStringList items = TCompareDriversForm::ItemTexts(w.HTMLCheckList1);
    ASSERT_EQ(items.size(), 4);
    EXPECT_EQ(items[1], "<FONT color=\"clGreen\"><B>LAP 2:  0:59:50</B></FONT><A href=\"2\"></A>");
    EXPECT_EQ(items[0], "<B>LAP 1:</B>  1:01:00<A href=\"1\"></A>");
    // The second list stays empty while slot 2 is closed.
    EXPECT_EQ(w.HTMLCheckList2->count(), 0);
    // Slot 1's pagers and charts show; slot 2's stay hidden.
    for (QWidget* shown :
         {(QWidget*)w.AdvOfficePager1, (QWidget*)w.AdvOfficePager2, (QWidget*)w.RChart1, (QWidget*)w.RChart3})
        EXPECT_FALSE(shown->isHidden()) << shown->objectName().toStdString();
    for (QWidget* hidden :
         {(QWidget*)w.AdvOfficePager3, (QWidget*)w.AdvOfficePager4, (QWidget*)w.RChart2, (QWidget*)w.RChart4})
        EXPECT_TRUE(hidden->isHidden()) << hidden->objectName().toStdString();

    // Slot 2 fills the second list and shows its panels; slot 3 has no list here.
    Touch(Docs("Bo.lap"), DriverImage("Bo", {6000, 6100}, 0));
    // Bo's two laps fill the second list and show its panels.
    ASSERT_TRUE(form->Slots().OpenFile(Docs("Bo.lap"), 2));
    EXPECT_EQ(w.HTMLCheckList2->count(), 2);
    EXPECT_FALSE(w.AdvOfficePager3->isHidden());
    EXPECT_FALSE(w.RChart4->isHidden());
    // Closing slot 2 hides them again; the list keeps the last file's laps.
    form->Slots().CloseDriverSlot(2);
    EXPECT_TRUE(w.AdvOfficePager3->isHidden());
    // Closing the slot hides the panels but leaves its laps in the list.
    EXPECT_EQ(w.HTMLCheckList2->count(), 2);
    // Closing slot 1 hides its panels, and only the comparison's: the setup sheets' pagers of the same name stay.
    form->Slots().CloseDriverSlot(1);
    EXPECT_TRUE(w.AdvOfficePager1->isHidden());
    // Both the setup window's and slot 1's setup form's pagers share the name and must stay
    // visible.
    EXPECT_FALSE(form->Windows().SetupForm->AdvOfficePager1->isHidden());
    ASSERT_NE(form->Setups().SetupForms(1), nullptr);
    EXPECT_FALSE(form->Setups().SetupForms(1)->AdvOfficePager1->isHidden());
}

// A check in the comparison's lap list chooses nothing: the slot's own lap checks, its lap list and its viewed lap
// stay as they were, and no notice comes.
TEST_F(MainFormCompareTest, AComparisonLapCheckChangesNothingInTheMainWindow)
{
    StartWith(1);
    form->Ribbon()->Click(Cmd::CompareDriversToolBtn);
    const size_t dialogs = dialog.calls.size();
    // A snapshot of slot 1's lap checks as the data model, the main lap list, the checked count
    // and the viewed lap see them.
    const auto checks = [this] {
        QList<int> state;
        for (int lap = 1; lap <= 4; ++lap)
            state << form->Data().Laps().LapChecked(1, lap);
        for (int row = 0; row < form->LapList(1)->count(); ++row)
            state << form->LapList(1)->item(row)->checkState();
        state << form->Data().Laps().CheckedLapCount(1) << form->Data().DriverViewingLap(1)->m_LapNumber;
        return state;
    };
    const QList<int> before = checks();
    QListWidget* list = CompareDrivers().HTMLCheckList1;
    ASSERT_EQ(list->count(), 4);
    // Each check is set as a click on its box would set it, and after each the snapshot must be
    // unchanged.
    for (const int row : {0, 3, 1}) {
        list->item(row)->setCheckState(Qt::Checked); // what a click on its box does
        EXPECT_EQ(checks(), before) << row;
    }
    // Unchecking the best lap here must not uncheck it in the slot's own list.
    list->item(1)->setCheckState(Qt::Unchecked); // the best lap, checked in the slot's own list
    EXPECT_EQ(checks(), before);
    // The comparison list keeps its own checks.
    EXPECT_EQ(list->item(0)->checkState(), Qt::Checked);
    // No dialog was shown by any of these checks.
    EXPECT_EQ(dialog.calls.size(), dialogs);
}
