// Tests of the "Window" tab and the graph pop-up menu in the real main window: every command has its action,
// zoom, axis edits, grids, smoothing, graph options, window arrangement and the hosted pop-up menus (offscreen).
#include "MainFormFixture.h"
#include "SlotTestFiles.h"

#include "app/DriverSlots.h"
#include "app/LapNavigation.h"
#include "app/MainFormWindowCommands.h"
#include "platform/CommandBar.h"
#include "platform/CommandNames.h"
#include "platform/chart/Chart.h"
#include "session/Session.h"
#include "support/ScopedDefaultLocale.h"
#include "views/GraphForm.h"
#include "views/GraphPlacement.h"
#include "views/ViewManager.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QSlider>
#include <QSpinBox>
#include <QTest>

namespace {

class WindowCommandsTest : public MainFormTest
{
protected:
    void StartWithFile()
    {
        Touch(Docs("a.lap"), SlotTestImage({3100, 2950, 3050}));
        Start({"a.lap"});
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        form->Slots().Laps().AllLaps(1);
    }
    TGraphForm* Open(QLatin1StringView button, int channel)
    {
        form->Ribbon()->SetVisible(button, true); // also a channel the test file did not log
        form->Ribbon()->SetEnabled(button, true);
        form->Ribbon()->Click(button);
        return dynamic_cast<TGraphForm*>(form->Views().GraphForms[size_t(channel)].Form);
    }
    // An extra item of slot 1's class: a redraw of the window takes it away.
    static void Mark(TGraphForm& graph)
    {
        graph.RChart().SetItemClass(1);
        graph.RChart().MarkAt(0, 0, 1);
    }
    static bool Redrawn(TGraphForm& graph, int itemsBefore) { return graph.RChart().ItemCount() == itemsBefore; }
    int Notices() const { return dialog.Count("Missing..."); }
    template <typename T>
    T* Control(QLatin1StringView name)
    {
        return form->findChild<T*>(QString(name));
    }
};

} // namespace

TEST_F(WindowCommandsTest, EveryEnabledCommandOfTheWindowTabAndTheGraphPopupHasAnAction)
{
    StartWithFile();
    CommandBar& bar = *form->Ribbon();
    // What the reports build: copying a graph to the clipboard and exporting it.
    const QStringList reports = {Cmd::dxBarButton37, Cmd::dxBarButton43};
    QStringList names;
    for (const QString& group : bar.Groups(QStringLiteral("Window")))
        names << bar.CommandsIn(QStringLiteral("Window"), group);
    for (QAction* action : form->GraphPopupMenu()->actions())
        if (!action->isSeparator())
            names << action->objectName();
    for (QLatin1StringView name :
         {Cmd::GraphZoomNonePopup, Cmd::GraphSnapPopup, Cmd::GraphPanPopup, Cmd::GraphZoomWinPopup,
          Cmd::GraphZoomDPopup, Cmd::DragTimePopup, Cmd::StatisticsPopup, Cmd::GraphBarCaptionButtons0})
        names << name;
    ASSERT_GT(names.size(), 40);
    for (const QString& name : names) {
        if (bar.Action(name) && bar.Action(name)->menu())
            continue; // a sub-menu only opens its menu
        if (reports.contains(name) || bar.Widget(name))
            continue; // the controls act through their own change signals
        EXPECT_TRUE(bar.HasHandler(name)) << name.toStdString() << " has no action";
    }
    for (QLatin1StringView name : SmoothingControls)
        EXPECT_NE(bar.Widget(name), nullptr) << name.data();
    for (QLatin1StringView name : {XMinToolBtn, XMaxToolBtn, YMinToolBtn, YMaxToolBtn})
        EXPECT_NE(Control<QLineEdit>(name), nullptr) << name.data();
}

TEST_F(WindowCommandsTest, ZoomInThenOutGivesTheRangeBackAndNothingActsWithoutAnActiveGraph)
{
    StartWithFile();
    TGraphForm* rpm = Open(Cmd::RPMToolBtn, 1);
    ASSERT_NE(rpm, nullptr);
    CommandBar& bar = *form->Ribbon();
    Chart& chart = rpm->RChart();
    chart.SetRange(1, 100, 2000, 500, 10000);
    bar.Click(Cmd::ZoomInToolBtn);
    EXPECT_DOUBLE_EQ(chart.RangeX(1).Lo, 140);
    EXPECT_DOUBLE_EQ(chart.RangeX(1).Hi, 460);
    EXPECT_DOUBLE_EQ(chart.RangeY(1).Lo, 2800);
    EXPECT_DOUBLE_EQ(chart.RangeY(1).Hi, 9200);
    bar.Click(Cmd::ZoomOutToolBtn);
    EXPECT_DOUBLE_EQ(chart.RangeX(1).Lo, 100);
    EXPECT_DOUBLE_EQ(chart.RangeX(1).Hi, 500);
    EXPECT_DOUBLE_EQ(chart.RangeY(1).Lo, 2000);
    EXPECT_DOUBLE_EQ(chart.RangeY(1).Hi, 10000);
    bar.Click(Cmd::ZoomOutToolBtn); // and the reverse
    bar.Click(Cmd::ZoomInToolBtn);
    EXPECT_NEAR(chart.RangeX(1).Lo, 100, 1e-9);
    EXPECT_NEAR(chart.RangeY(1).Hi, 10000, 1e-9);

    // A table becomes the active window: no graph is active and the graph commands do nothing.
    form->Views().TableOrChartActivated();
    ASSERT_EQ(form->ActiveGraph(), nullptr);
    dialog.calls.clear();
    for (QLatin1StringView name :
         {Cmd::ZoomInToolBtn, Cmd::ZoomOutToolBtn, Cmd::ZoomAllToolBtn, Cmd::GraphPanPopup, Cmd::GridXPopup,
          Cmd::MeasurePopup, Cmd::AddLabelPopup, Cmd::MoveLabelPopup, Cmd::ZerolineCheck}) {
        bar.SetEnabled(name, true);
        bar.Click(name);
    }
    EXPECT_DOUBLE_EQ(chart.RangeX(1).Lo, 100);
    EXPECT_EQ(rpm->ZoomMode(), ZoomModeSnap);
    EXPECT_FALSE(rpm->GridX());
    EXPECT_FALSE(rpm->State().Zeroline);
    EXPECT_TRUE(dialog.calls.empty()); // not even the label dialog
    // "Prev" still says it is not built.
    bar.SetEnabled(Cmd::ZoomPrevToolBtn, true);
    bar.Click(Cmd::ZoomPrevToolBtn);
    EXPECT_EQ(Notices(), 1);
}

TEST_F(WindowCommandsTest, TheAxisEditsShowTheRangeAndTakeOnlyNumbersThatKeepItInOrder)
{
    // On a Danish desktop, whose shown figures read "1.000" for a thousand: the edits keep the decimal point and no
    // thousands, since they read "1.000" back as one.
    const ScopedDefaultLocale danish(QLocale(QLocale::Danish, QLocale::Denmark));
    StartWithFile();
    TGraphForm* rpm = Open(Cmd::RPMToolBtn, 1);
    ASSERT_NE(rpm, nullptr);
    CommandBar& bar = *form->Ribbon();
    bar.Click(Cmd::btnLockXAxis);
    bar.Click(Cmd::btnLockYAxis);
    ASSERT_TRUE(bar.IsEnabled(Cmd::btnChangeXAxis));
    EXPECT_FALSE(rpm->State().XAutoScale);
    Chart& chart = rpm->RChart();
    chart.SetRange(1, 10, 1000, 400, 9000);
    emit bar.Action(Cmd::btnChangeXAxis)->menu()->aboutToShow();
    emit bar.Action(Cmd::btnChangeYAxis)->menu()->aboutToShow();
    QLineEdit* xMin = Control<QLineEdit>(XMinToolBtn);
    QLineEdit* xMax = Control<QLineEdit>(XMaxToolBtn);
    QLineEdit* yMin = Control<QLineEdit>(YMinToolBtn);
    QLineEdit* yMax = Control<QLineEdit>(YMaxToolBtn);
    EXPECT_EQ(xMin->text(), "10.000000");
    EXPECT_EQ(xMax->text(), "400.000000");
    EXPECT_EQ(yMin->text(), "1000.000000");
    EXPECT_EQ(yMax->text(), "9000.000000");
    EXPECT_TRUE(xMin->isEnabled());

    struct Case
    {
        QLineEdit* edit;
        QString text;
        ChartRange x, y;
    };
    const Case cases[] = {
        {xMax, "350,5", {10, 350.5}, {1000, 9000}}, // either decimal separator
        {xMax, "35x", {10, 350.5}, {1000, 9000}}, // no number: nothing
        {xMax, "5", {10, 350.5}, {1000, 9000}}, // at or below the low end: refused
        {yMin, "1500", {10, 350.5}, {1500, 9000}},
        {yMax, "1500", {10, 350.5}, {1500, 9000}}, // equal to the low end: refused
        {yMax, "8000.25", {10, 350.5}, {1500, 8000.25}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        c.edit->setText(c.text); // an edit of the whole text at once
        emit c.edit->textEdited(c.text);
        EXPECT_EQ(chart.RangeX(1), c.x);
        EXPECT_EQ(chart.RangeY(1), c.y);
    }
    // These edits take every keystroke: typing "8500" passes through 8 and 85 (refused) to 850 and 8500.
    yMax->clear();
    QTest::keyClicks(yMax, "8500");
    EXPECT_DOUBLE_EQ(chart.RangeY(1).Hi, 8500);
    // The X minimum counts only when its edit is left.
    xMin->clear();
    QTest::keyClicks(xMin, "20");
    EXPECT_DOUBLE_EQ(chart.RangeX(1).Lo, 10);
    emit xMin->editingFinished();
    EXPECT_DOUBLE_EQ(chart.RangeX(1).Lo, 20);
    xMin->setText("400");
    emit xMin->editingFinished(); // above the high end: refused
    EXPECT_DOUBLE_EQ(chart.RangeX(1).Lo, 20);
}

TEST_F(WindowCommandsTest, GridEntriesSetTheChartsGridStyle)
{
    StartWithFile();
    TGraphForm* rpm = Open(Cmd::RPMToolBtn, 1);
    ASSERT_NE(rpm, nullptr);
    CommandBar& bar = *form->Ribbon();
    struct Case
    {
        bool x, y;
        ChartGridStyle style;
    };
    const Case cases[] = {{true, false, ChartGridStyle::HorizontalDotted},
                          {true, true, ChartGridStyle::BothDotted},
                          {false, true, ChartGridStyle::VerticalDotted},
                          {false, false, ChartGridStyle::None}};
    for (const Case& c : cases) {
        if (bar.Down(Cmd::GridXPopup) != c.x)
            bar.Click(Cmd::GridXPopup);
        if (bar.Down(Cmd::GridYPopup) != c.y)
            bar.Click(Cmd::GridYPopup);
        EXPECT_EQ(rpm->RChart().GridStyle(), c.style) << c.x << c.y;
        EXPECT_EQ(rpm->GridX(), c.x);
        EXPECT_EQ(rpm->GridY(), c.y);
    }
}

TEST_F(WindowCommandsTest, SmoothingChangedByTheUserRedrawsTheActiveGraphAndValuesSetByCodeDoNot)
{
    StartWithFile();
    TGraphForm* speed = Open(Cmd::SpeedToolBtn, 2);
    TGraphForm* rpm = Open(Cmd::RPMToolBtn, 1);
    ASSERT_TRUE(speed && rpm);
    CommandBar& bar = *form->Ribbon();
    auto* check = qobject_cast<QCheckBox*>(bar.Widget(SmoothEnableCheck));
    auto* slider = qobject_cast<QSlider*>(bar.Widget(SmoothFactorBar));
    auto* spin = qobject_cast<QSpinBox*>(bar.Widget(SmoothFactorSpin));
    ASSERT_TRUE(check && slider && spin);
    EXPECT_TRUE(spin->isEnabled()); // the RPM window smooths its channel
    const int items = rpm->RChart().ItemCount();

    Mark(*rpm);
    check->click();
    EXPECT_TRUE(rpm->State().SmoothEnable);
    EXPECT_TRUE(form->Views().GraphForms[1].SmoothEnable);
    EXPECT_TRUE(Redrawn(*rpm, items));
    Mark(*rpm);
    slider->setValue(5000);
    EXPECT_EQ(spin->value(), 5000);
    EXPECT_EQ(rpm->State().SmoothFactor, 5000);
    EXPECT_EQ(form->Views().GraphForms[1].SmoothFactor, 5000);
    EXPECT_TRUE(Redrawn(*rpm, items));
    Mark(*rpm);
    spin->setValue(7500);
    EXPECT_EQ(slider->value(), 7500);
    EXPECT_EQ(rpm->State().SmoothFactor, 7500);
    EXPECT_TRUE(Redrawn(*rpm, items));
    EXPECT_EQ(speed->State().SmoothFactor, 0); // only the active window

    // Activating the other window shows its values without drawing anything.
    Mark(*rpm);
    Mark(*speed);
    const int speedItems = speed->RChart().ItemCount();
    form->Views().GraphActivated(2);
    EXPECT_EQ(slider->value(), 0);
    EXPECT_EQ(spin->value(), 0);
    EXPECT_FALSE(check->isChecked());
    EXPECT_EQ(speed->RChart().ItemCount(), speedItems);
    EXPECT_EQ(rpm->RChart().ItemCount(), items + 1);

    // The X-Y windows have no channel to smooth: the controls are off there.
    Open(Cmd::SpeedRPMToolBtn, 19);
    EXPECT_FALSE(spin->isEnabled());
    EXPECT_FALSE(check->isEnabled());
}

TEST_F(WindowCommandsTest, GraphOptionsOpenOnTheActiveWindowsPageAndAnOkRedraws)
{
    StartWithFile();
    CommandBar& bar = *form->Ribbon();
    dialog.calls.clear();
    form->ShowGraphOptions = {};
    bar.Click(Cmd::GraphPropertiesPopup); // nothing fills the hook: the notice
    EXPECT_EQ(Notices(), 1);

    std::vector<GraphOptionsPage> pages;
    bool answer = true;
    form->ShowGraphOptions = [&](GraphOptionsPage page) {
        pages.push_back(page);
        return answer;
    };
    bar.Click(Cmd::GraphBarCaptionButtons0); // no graph window: the dialog only
    TGraphForm* pv = Open(Cmd::PValveToolBtn, 8);
    TGraphForm* xy = Open(Cmd::SpeedRPMToolBtn, 19);
    TGraphForm* rpm = Open(Cmd::RPMToolBtn, 1);
    ASSERT_NE(pv, nullptr);
    ASSERT_NE(xy, nullptr);
    ASSERT_NE(rpm, nullptr);
    const int items = rpm->RChart().ItemCount();
    Mark(*rpm);
    bar.Click(Cmd::GraphPropertiesPopup);
    EXPECT_TRUE(Redrawn(*rpm, items)); // OK: every slot drawn again
    answer = false;
    Mark(*rpm);
    bar.Click(Cmd::GraphPropertiesPopup);
    EXPECT_FALSE(Redrawn(*rpm, items)); // cancelled: nothing drawn
    form->Views().GraphActivated(8);
    bar.Click(Cmd::GraphBarCaptionButtons0);
    form->Views().GraphActivated(19);
    bar.Click(Cmd::GraphPropertiesPopup);
    const std::vector<GraphOptionsPage> expected = {GraphOptionsPage::MultiGraph, GraphOptionsPage::MultiGraph,
                                                    GraphOptionsPage::MultiGraph, GraphOptionsPage::PowerValve,
                                                    GraphOptionsPage::XY};
    EXPECT_EQ(pages, expected);
    EXPECT_EQ(Notices(), 1);
}

TEST_F(WindowCommandsTest, CascadeAndTileArrangeTheOpenWindows)
{
    StartWithFile();
    CommandBar& bar = *form->Ribbon();
    EXPECT_FALSE(bar.IsEnabled(Cmd::WindowTileHorizontal1)); // no window yet
    Open(Cmd::RPMToolBtn, 1);
    Open(Cmd::SpeedToolBtn, 2);
    bar.Click(Cmd::TimingToolBtn);
    ASSERT_TRUE(bar.IsEnabled(Cmd::WindowTileHorizontal1));
    const QRect area = form->ChildArea()->viewport()->rect();
    const auto frames = [&] {
        std::vector<QRect> out;
        for (QMdiSubWindow* sub : form->ChildArea()->subWindowList(QMdiArea::CreationOrder))
            out.push_back(sub->geometry());
        return out;
    };
    bar.Click(Cmd::WindowTileHorizontal1);
    EXPECT_EQ(frames(), TileRects(area, 3, true));
    bar.Click(Cmd::WindowTileVertical1);
    EXPECT_EQ(frames(), TileRects(area, 3, false));
    bar.Click(Cmd::WindowCascade1);
    const std::vector<QRect> cascaded = frames();
    ASSERT_EQ(cascaded.size(), 3u);
    EXPECT_LT(cascaded[0].top(), cascaded[1].top()); // each a step below and right of the one before
    EXPECT_LT(cascaded[1].left(), cascaded[2].left());
    // Cascaded windows keep a readable size (the graph windows that of an empty area's default place, the table its
    // own default), never shrunk to their title bars; where the area is smaller, the cascade keeps it in the area.
    const QRect graphDefault = PlaceNewGraphWindow(form->ChildPlacementArea(), {});
    for (size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(cascaded[i].size(), graphDefault.size());
    }
    EXPECT_GE(cascaded[2].width(), 320);
    EXPECT_GE(cascaded[2].height(), 200);
    bar.Click(Cmd::CloseAllToolBtn);
    QCoreApplication::processEvents();
    EXPECT_FALSE(bar.IsEnabled(Cmd::WindowCascade1));
}

TEST_F(WindowCommandsTest, HostedPopupEntriesCallTheirWindowsAndTheDatabaseCommandsSayTheyAreNotBuilt)
{
    Start();
    form->show();
    CommandBar& bar = *form->Ribbon();
    dialog.calls.clear();
    const QLatin1StringView hosted[] = {Cmd::DeleteSplitPopup,    Cmd::DeleteAllSplitPopup, Cmd::ExpandAllPopupBtn,
                                        Cmd::ContractAllPopupBtn, Cmd::CopyAllPopupBtn,     Cmd::CopySelPopupBtn};
    for (QLatin1StringView name : hosted)
        bar.Click(name); // both the setup comparison and the split point wizard have filled their entries in
    EXPECT_EQ(Notices(), 0);
    EXPECT_TRUE(form->SplitPopup.DeleteSplit);
    EXPECT_TRUE(form->SplitPopup.DeleteAllSplits);
    QStringList called;
    form->SplitPopup.DeleteSplit = [&] { called << "delete"; };
    form->SplitPopup.DeleteAllSplits = [&] { called << "delete all"; };
    form->SetupComparePopup.ExpandAll = [&] { called << "expand"; };
    form->SetupComparePopup.ContractAll = [&] { called << "contract"; };
    form->SetupComparePopup.CopyAll = [&] { called << "copy all"; };
    form->SetupComparePopup.CopySelected = [&] { called << "copy selected"; };
    for (QLatin1StringView name : hosted)
        bar.Click(name);
    EXPECT_EQ(called, QStringList({"delete", "delete all", "expand", "contract", "copy all", "copy selected"}));
    EXPECT_EQ(form->SplitPopupMenu()->actions().size(), 2);
    EXPECT_EQ(form->SetupComparePopupMenu()->actions().size(), 4);

    EXPECT_FALSE(bar.GroupVisible(QStringLiteral("Window"), QStringLiteral("Database")));
    for (QLatin1StringView name : {Cmd::DataManagerToolBtn, Cmd::ImportSessionToolBtn, Cmd::ExportSessionToolBtn}) {
        EXPECT_FALSE(bar.IsVisible(name));
        bar.SetVisible(name, true); // as if its group were shown
        bar.Click(name);
    }
    EXPECT_EQ(Notices(), 3);
}

TEST_F(WindowCommandsTest, LockButtonsOnlySetTheFlagWhileTheAutoEntryRangesAtOnce)
{
    StartWithFile();
    TGraphForm* rpm = Open(Cmd::RPMToolBtn, 1);
    ASSERT_NE(rpm, nullptr);
    CommandBar& bar = *form->Ribbon();
    Chart& chart = rpm->RChart();
    bar.Click(Cmd::btnLockXAxis);
    EXPECT_TRUE(bar.Down(Cmd::GraphXLockPopup));
    chart.SetRangeX(1, 5, 6);
    bar.Click(Cmd::btnLockXAxis); // released: auto-scaled again at the next drawing
    EXPECT_TRUE(rpm->State().XAutoScale);
    EXPECT_FALSE(bar.IsEnabled(Cmd::btnChangeXAxis));
    EXPECT_EQ(chart.RangeX(1), (ChartRange{5, 6}));
    bar.Click(Cmd::GraphXLockPopup);
    bar.Click(Cmd::GraphXAutoPopup); // the pop-up's entry ranges it now
    EXPECT_GT(chart.RangeX(1).Hi - chart.RangeX(1).Lo, 100);
}
