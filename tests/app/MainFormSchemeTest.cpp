// Tests of the colour scheme inside the real main window: the scheme commands reach the graph windows, the
// multi-channel graph, the lap lists and the setup comparison, and a name in the wrong letter case is no scheme.
#include "MainFormFixture.h"
#include "SlotTestFiles.h"

#include "app/AppFolders.h"
#include "app/DriverSlots.h"
#include "app/LapList.h"
#include "app/LapListWidget.h"
#include "app/SchemeLogos.h"
#include "app/StatusBar.h"
#include "library/setup/SetupCompareForm.h"
#include "library/track/TrackManagerForm.h"
#include "library/track/TrackMapForm.h"
#include "link/SplitWizardForm.h"
#include "platform/ColourScheme.h"
#include "platform/CommandBar.h"
#include "platform/CommandNames.h"
#include "platform/IniFile.h"
#include "platform/chart/Chart.h"
#include "views/CompareDriversForm.h"
#include "views/GraphForm.h"
#include "views/MultiGraphPanel.h"
#include "views/ViewManager.h"
#include "views/datainfo/DataForm.h"
#include "views/magnifier/MagnifyForm.h"

#include <QApplication>
#include <QLabel>
#include <QTableWidget>
#include <QTest>
#include <QTreeWidget>

namespace {

// SchemeTest starts the main window on one lap file, opens the RPM graph, and turns colours into
// $BBGGRR integers so they can be compared with hex literals. The tests switch schemes either by
// clicking ribbon commands or by calling SetColorScheme directly. They then read the colours back
// from charts, grids, lap lists, tool windows, logos and the setup comparison header. StartWithLap
// must run before OpenRpm and before any read through form. The last test also closes and restarts
// the window, editing the stored layout and settings between starts.
class SchemeTest : public MainFormTest
{
protected:
    // Writes a.lap from three values into the documents folder, starts the window on it and
    // disables tips once it is shown.
    void StartWithLap()
    {
        Touch(Docs("a.lap"), SlotTestImage({3100, 2950, 3050}));
        Start({"a.lap"});
        form->show();
        form->TipEnable = false;
        // Waiting for exposure and then processing events lets the work queued at show time
        // finish, so colours are read only after start-up has applied them.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        QCoreApplication::processEvents();
    }
    TGraphForm* OpenRpm()
    {
        // The command is enabled before the click so that the click runs whatever state the
        // command had at start.
        form->Ribbon()->SetEnabled(Cmd::RPMToolBtn, true);
        form->Ribbon()->Click(Cmd::RPMToolBtn);
        // Graph slot 1 holds the form the RPM command opens; the cast gives null if that slot
        // holds no graph form, which each caller asserts against.
        return dynamic_cast<TGraphForm*>(form->Views().GraphForms[1].Form);
    }
    // Windows order puts red in the low byte, so 0x723708 means red 0x08, green 0x37 and blue
    // 0x72.
    static uint32_t Win(const QColor& c) { return ToWindowsColour(c); }
};

} // namespace

TEST_F(SchemeTest, EachSchemeCommandReachesGraphsGridAndListsAndEndsWithItsMessage)
{
    StartWithLap();
    TGraphForm* rpm = OpenRpm();
    ASSERT_NE(rpm, nullptr);
    CommandBar& bar = *form->Ribbon();
    LapListWidget& list = *form->LapList(1);
    QTableWidget& grid = *form->MultiGraph()->MultiChannelsGrid();
    // One row per scheme command: the name the bar must then report and the six colours expected
    // across the chart, the title, the grid and the list.
    struct Case
    {
        QLatin1StringView command;
        QString scheme;
        uint32_t chart, title, gridBase, gridText, listBase, listText; // $BBGGRR
    };
    // Silver and Blue expect the same values here, and Black alone darkens every surface; the
    // light schemes draw lap list text in 0x723708.
    const Case cases[] = {
        {Cmd::BlackToolBtn, SchemeBlack, 0x000000, 0xFFFFFF, 0x000000, 0xFFFFFF, 0x000000, 0xFFFFFF},
        {Cmd::SilverToolBtn, SchemeSilver, 0xFFFFFF, 0x000000, 0xFFFFFF, 0x000000, 0xFFFFFF, 0x723708},
        {Cmd::BlueToolBtn, SchemeBlue, 0xFFFFFF, 0x000000, 0xFFFFFF, 0x000000, 0xFFFFFF, 0x723708},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command.data());
        // Clearing the recorded dialog calls first means the emptiness check sees only this
        // click's notices.
        dialog.calls.clear();
        bar.Click(c.command);
        EXPECT_TRUE(dialog.calls.empty()); // no not-implemented notice
        EXPECT_EQ(bar.SchemeName(), c.scheme);
        EXPECT_TRUE(bar.Down(c.command));
        EXPECT_EQ(Win(rpm->RChart().ChartColour()), c.chart);
        EXPECT_EQ(Win(rpm->RChart().FontColour()), c.title); // the graph's title stays readable
        // The multi-channel chart must follow the same chart colour as the RPM graph.
        EXPECT_EQ(Win(form->MultiGraph()->MultiChart().ChartColour()), c.chart);
        EXPECT_EQ(Win(grid.palette().color(QPalette::Base)), c.gridBase);
        EXPECT_EQ(Win(grid.palette().color(QPalette::Text)), c.gridText);
        EXPECT_EQ(Win(list.palette().color(QPalette::Base)), c.listBase);
        EXPECT_EQ(Win(list.palette().color(QPalette::Text)), c.listText);
        // The change always ends with the normal cursor and its closing message.
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
        EXPECT_EQ(form->Status()->Message().Text(), "Color scheme changed");
        EXPECT_EQ(form->Status()->Message().Image(), 63);
    }
}

TEST_F(SchemeTest, ANameInAnotherLetterCaseIsNoSchemeAndWindowsTakeTheirOtherColours)
{
    StartWithLap();
    TGraphForm* rpm = OpenRpm();
    ASSERT_NE(rpm, nullptr);
    CommandBar& bar = *form->Ribbon();
    bar.Click(Cmd::BlackToolBtn);
    // Black is set and checked first, so the wrong-case call that follows starts from a known dark
    // state.
    ASSERT_EQ(Win(rpm->RChart().ChartColour()), 0u);

    form->SetColorScheme(QStringLiteral("silver"));
    // The bar keeps the name exactly as given, lowercase included, even though it matches no
    // scheme.
    EXPECT_EQ(bar.SchemeName(), "silver");
    // Nothing that only the three names change: the pressed command, the charts and the lap lists stay black.
    EXPECT_TRUE(bar.Down(Cmd::BlackToolBtn));
    EXPECT_EQ(Win(rpm->RChart().ChartColour()), 0u);
    EXPECT_EQ(Win(form->LapList(1)->palette().color(QPalette::Base)), 0u);
    // Grids take the colours of any name but "Black".
    const QTableWidget& grid = *form->MultiGraph()->MultiChannelsGrid();
    EXPECT_EQ(Win(grid.palette().color(QPalette::Base)), 0xFFFFFFu);

    // Blue is pressed before the lowercase "black" arrives, so the checks below show that this
    // name neither darkens the grid nor releases Blue.
    bar.Click(Cmd::BlueToolBtn);
    form->SetColorScheme(QStringLiteral("black"));
    EXPECT_TRUE(bar.Down(Cmd::BlueToolBtn));
    EXPECT_EQ(Win(rpm->RChart().ChartColour()), 0xFFFFFFu);
    EXPECT_EQ(Win(grid.palette().color(QPalette::Base)), 0xFFFFFFu);
    EXPECT_EQ(Win(form->LapList(1)->palette().color(QPalette::Text)), 0x723708u);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(SchemeTest, TheSchemeReachesEveryToolWindowTheLogoAndThePanelCaptions)
{
    StartWithLap();
    const TStartupWindows& w = form->Windows();
    // Every startup tool window must exist, because each pointer below is dereferenced without a
    // check.
    ASSERT_TRUE(w.TrackMapForm && w.MagnifyForm && w.SplitWizardForm && w.CompareDriversForm && w.TrackManagerForm
                && w.DataForm && w.SetupCompareForm);
    SchemeLogos& logos = *form->Logos();
    // Collects the object names of the logos that are not hidden, in Blue, Black, Silver order; a
    // one-name list therefore means exactly one logo shows.
    auto shownLogos = [&] {
        QStringList shown;
        for (const QString& scheme : {SchemeBlue, SchemeBlack, SchemeSilver})
            if (!logos.Logo(scheme)->isHidden())
                shown << logos.Logo(scheme)->objectName();
        return shown;
    };
    EXPECT_EQ(shownLogos(), QStringList{"BlueLogoImg"}); // the start applies the stored scheme whole
    // Reads the first gradient stop of the setup comparison grid's first top-level item, returning
    // 0xDEAD when there is no item or no gradient, so a missing header fails the comparison rather
    // than crashing.
    auto headerStart = [&] {
        const QTreeWidgetItem* header = w.SetupCompareForm->AdvGrid()->topLevelItem(0);
        return header && header->background(0).gradient()
            ? Win(header->background(0).gradient()->stops().first().second)
            : 0xDEADu;
    };
    // True when any item text in lap list 1 carries a bgcolor attribute starting with the given
    // hex digits, compared without regard to case.
    auto runHeadingHas = [&](const QString& hex) {
        for (const LapListItem& item : form->Slots().Laps().List(1).items)
            if (item.text.contains(QStringLiteral("bgcolor=\"#") + hex, Qt::CaseInsensitive))
                return true;
        return false;
    };

    form->Ribbon()->Click(Cmd::BlackToolBtn);
    EXPECT_EQ(shownLogos(), QStringList{"BlackLogoImg"});
    EXPECT_EQ(Win(w.TrackMapForm->RChart()->ChartColour()), 0u);
    EXPECT_EQ(Win(w.MagnifyForm->RChart().ChartColour()), 0u);
    EXPECT_EQ(Win(w.SplitWizardForm->SplitGraph1->ChartColour()), 0u);
    EXPECT_EQ(Win(w.CompareDriversForm->RChart3->ChartColour()), 0u);
    EXPECT_EQ(Win(w.TrackManagerForm->RChart()->ChartColour()), 0u);
    EXPECT_EQ(Win(w.DataForm->InfoGrid()->palette().color(QPalette::Base)), 0u);
    EXPECT_EQ(headerStart(), CaptionColoursForScheme(SchemeBlack)->caption);
    // Under Black the run headings in the lap list use background 303030; under Silver they use
    // 707070.
    EXPECT_TRUE(runHeadingHas(QStringLiteral("303030")));

    // A name in another letter case is no scheme: no logo, and the panels keep the style they had.
    form->SetColorScheme(QStringLiteral("black"));
    EXPECT_TRUE(shownLogos().isEmpty());
    // The caption and run heading colours left by Black survive the lowercase name unchanged.
    EXPECT_EQ(headerStart(), CaptionColoursForScheme(SchemeBlack)->caption);
    EXPECT_TRUE(runHeadingHas(QStringLiteral("303030")));
    EXPECT_EQ(Win(w.TrackMapForm->RChart()->ChartColour()), 0u);

    form->Ribbon()->Click(Cmd::SilverToolBtn);
    EXPECT_EQ(shownLogos(), QStringList{"SilverLogoImg"});
    EXPECT_EQ(Win(w.TrackMapForm->RChart()->ChartColour()), 0xFFFFFFu);
    EXPECT_EQ(headerStart(), CaptionColoursForScheme(SchemeSilver)->caption);
    EXPECT_TRUE(runHeadingHas(QStringLiteral("707070")));
    form->Ribbon()->Click(Cmd::BlueToolBtn);
    EXPECT_EQ(shownLogos(), QStringList{"BlueLogoImg"});
}

TEST_F(SchemeTest, TheStoredSchemeIsAppliedWholeAtStartAsItsCommandAppliesIt)
{
    // What an applied scheme shows: its logo alone, its command down, the window's and the lap lists' colours.
    auto look = [&] {
        QStringList l;
        for (const QString& scheme : {SchemeBlue, SchemeBlack, SchemeSilver})
            l << QStringLiteral("%1 logo %2, down %3")
                     .arg(scheme)
                     .arg(!form->Logos()->Logo(scheme)->isHidden())
                     .arg(form->Ribbon()->Down(scheme == SchemeBlue        ? Cmd::BlueToolBtn
                                                   : scheme == SchemeBlack ? Cmd::BlackToolBtn
                                                                           : Cmd::SilverToolBtn));
        l << form->palette().color(QPalette::Window).name() << form->palette().color(QPalette::Button).name();
        l << form->LapList(1)->palette().color(QPalette::Base).name()
          << form->LapList(1)->palette().color(QPalette::Text).name();
        return l;
    };
    // A first start: the default layout's "Blue".
    StartWithLap();
    const QStringList blueAtStart = look();
    // Going to Black and back to Blue must restore exactly the start-up look, and the Black look
    // must differ from it.
    form->Ribbon()->Click(Cmd::BlackToolBtn);
    const QStringList black = look();
    form->Ribbon()->Click(Cmd::BlueToolBtn);
    EXPECT_EQ(blueAtStart, look());
    EXPECT_NE(blueAtStart, black);

    // The next start loads the layout chosen last, which now stores "Black".
    form->close();
    // The window is destroyed before the layout file is edited, so the next Start builds a fresh
    // window that reads the edited file.
    form.reset();
    IniFile layout(LayoutsFolder + QStringLiteral("default.lay"));
    // This confirms the default layout holds "Blue" before the test overwrites it with "Black".
    ASSERT_EQ(layout.ReadString("SETUP", "ColorScheme", ""), "Blue");
    layout.WriteString("SETUP", "ColorScheme", "Black");
    // UpdateFile writes the change to disk; it is asserted so the restart cannot read the old
    // value.
    ASSERT_TRUE(layout.UpdateFile());
    Start({"a.lap"});
    form->show();
    form->TipEnable = false;
    QCoreApplication::processEvents();
    EXPECT_EQ(form->Ribbon()->SchemeName(), SchemeBlack);
    EXPECT_EQ(look(), black);

    // Without a layout that loads, the scheme in force is applied whole all the same.
    form->close();
    form.reset();
    // The settings name a layout called Missing, so no layout loads, and the start must still show
    // the whole Blue look.
    Touch(Settings("Trelvik.ini"), "[Layout]\nSelectedText=Missing\n");
    Start({"a.lap"});
    form->show();
    form->TipEnable = false;
    QCoreApplication::processEvents();
    EXPECT_EQ(look(), blueAtStart);
}
