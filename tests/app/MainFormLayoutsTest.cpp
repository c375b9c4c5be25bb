// Screen layouts in the real main window (offscreen): the first start's default layout, a layout saved and restored
// after a restart, maximised windows, the windows every number opens, names kept inside the Layouts folder, the layout
// box and its keys, the picker and the save dialog through their commands, and save failures reported.
#include "MainFormFixture.h"
#include "SlotTestFiles.h"

#include "app/MainFormLayouts.h"
#include "app/StatusBar.h"
#include "library/layout/LayoutFile.h"
#include "library/layout/LayoutNames.h"
#include "library/track/TrackMapForm.h"
#include "platform/CommandBar.h"
#include "platform/CommandNames.h"
#include "platform/chart/Chart.h"
#include "support/TestFiles.h"
#include "views/CompareDriversForm.h"
#include "views/GraphForm.h"
#include "views/MultiGraphPanel.h"
#include "views/ViewManager.h"
#include "views/charts/AdvChartForm.h"
#include "views/datainfo/DataForm.h"
#include "views/magnifier/MagnifyForm.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScrollBar>
#include <QSlider>
#include <QTest>

#include <random>

namespace {

// What every layout file holds besides its windows, so that it can be loaded.
const QByteArray LayoutHeading = "[Layout]\nName=test\nVersion=1.0\n";

class LayoutsTest : public MainFormTest
{
protected:
    void StartShown(const QStringList& files = {})
    {
        Start(files);
        form->show();
        form->TipEnable = false;
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    }
    QString LayoutPath(const QString& name) const { return Docs("Layouts/" + name); }
    QWidget* GraphFrame(int channel) const
    {
        auto* graph = dynamic_cast<TGraphForm*>(form->Views().GraphForms[size_t(channel)].Form);
        return graph ? graph->parentWidget() : nullptr;
    }
    std::vector<int> OpenGraphs() const
    {
        std::vector<int> open;
        for (int ch = 1; ch <= 24; ++ch)
            if (form->Views().GraphForms[size_t(ch)].Form)
                open.push_back(ch);
        return open;
    }
    void Settle()
    {
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
    }
};

TEST_F(LayoutsTest, AFirstStartMakesTheDefaultLayoutWithItsPicturesAndListsIt)
{
    StartShown();
    for (const char* file : {"default.lay", "default.bmp", "default_tn.bmp", "Screenshot_scn.bmp"})
        EXPECT_TRUE(QFileInfo::exists(LayoutPath(file))) << file;
    std::optional<IniFile> ini = LayoutFile::Open(LayoutPath("default.lay"));
    ASSERT_TRUE(ini);
    EXPECT_EQ(ini->ReadString("Layout", "Name", ""), "default");
    EXPECT_EQ(ini->ReadString("Layout", "Version", ""), "1.0");
    const ScreenLayout l = LayoutFile::ReadSetup(*ini);
    EXPECT_EQ(QRect(l.Graphs[3].Left, l.Graphs[3].Top, l.Graphs[3].Width, l.Graphs[3].Height), QRect(60, 60, 700, 500));
    EXPECT_EQ(l.Graphs[3].ZoomMode, 2);
    EXPECT_EQ(QRect(l.Tables[2].Left, l.Tables[2].Top, l.Tables[2].Width, l.Tables[2].Height),
              QRect(140, 40, 700, 500));
    EXPECT_EQ(l.Charts[1].ChartType, 24);
    EXPECT_EQ(QRect(l.TrackMap.Left, l.TrackMap.Top, l.TrackMap.Width, l.TrackMap.Height), QRect(700, 400, 300, 300));
    EXPECT_EQ(l.TrackMapAlpha, 255);
    EXPECT_FALSE(l.TrackMap.Show);
    // The picture is the main window fitted into the screenshot's box.
    const QImage thumbnail(LayoutPath("default_tn.bmp"));
    EXPECT_FALSE(thumbnail.isNull());
    EXPECT_LE(thumbnail.width(), 192);
    EXPECT_LE(thumbnail.height(), 145);
    // The layout box lists it and shows it; the records are the layout's.
    EXPECT_EQ(form->LayoutCombo()->currentText(), "default");
    form->Layouts().FormShowPrepare();
    EXPECT_EQ(form->LayoutCombo()->findText("default"), 0);
    EXPECT_EQ(form->Views().GraphForms[3].Left, 60);
    EXPECT_EQ(dialog.Count("Save Layout..."), 0); // saved whole, and said nothing
}

TEST_F(LayoutsTest, ThreeGraphWindowsAndTheTrackMapComeBackAfterARestart)
{
    Touch(Docs("a.lap"), SlotTestImage({3100, 2950, 3050}));
    StartShown({"a.lap"});
    CommandBar& ribbon = *form->Ribbon();
    for (QLatin1StringView button : {Cmd::RPMToolBtn, Cmd::SpeedToolBtn, Cmd::GearToolBtn})
        ribbon.Click(button);
    ASSERT_EQ(OpenGraphs(), (std::vector<int>{1, 2, 20}));
    GraphFrame(1)->setGeometry(10, 20, 400, 250);
    GraphFrame(2)->setGeometry(420, 20, 380, 260);
    GraphFrame(20)->setGeometry(30, 200, 500, 180);
    auto* gear = dynamic_cast<TGraphForm*>(form->Views().GraphForms[20].Form);
    gear->SetGrid(true, true);
    ribbon.Click(Cmd::TrackToolBtn);
    TTrackMapForm* map = form->Windows().TrackMapForm;
    ASSERT_TRUE(map->isVisible());
    map->setGeometry(600, 300, 320, 280);
    ASSERT_TRUE(form->Layouts().SaveLayout("three"));
    form->LayoutCombo()->setEditText("three");
    form->close();

    Start({"a.lap"});
    form->show();
    form->TipEnable = false;
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    Settle();
    EXPECT_EQ(form->LayoutCombo()->currentText(), "three");
    EXPECT_EQ(OpenGraphs(), (std::vector<int>{1, 2, 20}));
    EXPECT_EQ(GraphFrame(1)->geometry(), QRect(10, 20, 400, 250));
    EXPECT_EQ(GraphFrame(2)->geometry(), QRect(420, 20, 380, 260));
    EXPECT_EQ(GraphFrame(20)->geometry(), QRect(30, 200, 500, 180));
    EXPECT_TRUE(form->Ribbon()->Down(Cmd::RPMToolBtn));
    EXPECT_TRUE(form->Ribbon()->Down(Cmd::GearToolBtn));
    EXPECT_EQ(dynamic_cast<TGraphForm*>(form->Views().GraphForms[20].Form)->RChart().GridStyle(),
              ChartGridStyle::BothDotted);
    EXPECT_TRUE(form->Ribbon()->Down(Cmd::TrackToolBtn));
    EXPECT_TRUE(form->Windows().TrackMapForm->isVisible());
    EXPECT_EQ(form->Windows().TrackMapForm->geometry(), QRect(600, 300, 320, 280));
    // A window opened from a layout and then closed releases its command.
    GraphFrame(2)->close();
    Settle();
    EXPECT_FALSE(form->Ribbon()->Down(Cmd::SpeedToolBtn));
}

TEST_F(LayoutsTest, AMaximisedGraphWindowIsSavedWithoutPlaceAndComesBackMaximised)
{
    StartShown();
    form->Ribbon()->Click(Cmd::RPMToolBtn);
    GraphFrame(1)->showMaximized();
    ASSERT_TRUE(form->Layouts().SaveLayout("max"));
    std::optional<IniFile> ini = LayoutFile::Open(LayoutPath("max.lay"));
    ASSERT_TRUE(ini);
    EXPECT_EQ(ini->ReadInteger("SETUP", "Ch1State", -1), 2);
    EXPECT_FALSE(ini->ValueExists("SETUP", "Ch1Left"));
    EXPECT_FALSE(ini->ValueExists("SETUP", "Ch1Width"));
    form->CloseAllChildWindows();
    Settle();
    ASSERT_TRUE(OpenGraphs().empty());
    form->Layouts().LoadLayout("max");
    Settle();
    ASSERT_NE(GraphFrame(1), nullptr);
    EXPECT_TRUE(GraphFrame(1)->isMaximized());
    const TGraphWindowRec& rec = form->Views().GraphForms[1];
    EXPECT_EQ(rec.WindowState, WindowStateMaximised);
    EXPECT_EQ(QRect(rec.Left, rec.Top, rec.Width, rec.Height), QRect(10, 10, 300, 300));
}

// A minimised graph, table or chart window is saved with the place it is restored to, not an earlier layout's.
TEST_F(LayoutsTest, AMinimisedWindowIsSavedWithItsOwnNormalPlace)
{
    StartShown();
    ASSERT_TRUE(WriteFileBytes(LayoutPath("start.lay"), LayoutHeading + "[SETUP]\nCh1Enable=1\nCh1Left=10\nCh1Top=10\nCh1Width=300\n"
                                                        "Ch1Height=300\nTb2Enable=1\nTb2Left=20\nTb2Top=20\n"
                                                        "Tb2Width=400\nTb2Height=250\n"));
    form->Layouts().LoadLayout("start");
    Settle();
    QWidget* graph = GraphFrame(1);
    ASSERT_NE(graph, nullptr);
    ASSERT_NE(form->Views().TableForms[2].Form, nullptr);
    QWidget* table = form->Views().TableForms[2].Form->parentWidget();
    graph->setGeometry(QRect(40, 50, 420, 310));
    table->setGeometry(QRect(60, 70, 500, 260));
    graph->showMinimized();
    table->showMinimized();
    Settle();
    ASSERT_TRUE(graph->isMinimized());
    const ScreenLayout saved = form->Layouts().CurrentLayout();
    EXPECT_EQ(saved.Graphs[1].State, 1);
    EXPECT_EQ(QRect(saved.Graphs[1].Left, saved.Graphs[1].Top, saved.Graphs[1].Width, saved.Graphs[1].Height),
              QRect(40, 50, 420, 310));
    EXPECT_EQ(saved.Tables[2].State, 1);
    EXPECT_EQ(QRect(saved.Tables[2].Left, saved.Tables[2].Top, saved.Tables[2].Width, saved.Tables[2].Height),
              QRect(60, 70, 500, 260));
}

// The main window's stored state: 0 restores it, 2 maximises it with the stored place as the one it is restored
// to, and any other state leaves it as it is; the place and size are set in every case.
TEST_F(LayoutsTest, TheMainWindowsStoredStateRestoresMaximisesOrLeavesIt)
{
    StartShown();
    const QRect place(30, 40, 1100, 760);
    const auto layoutWith = [&](int state) {
        return LayoutHeading + QByteArray("[SETUP]\nMainLeft=30\nMainTop=40\nMainWidth=1100\nMainHeight=760\nMainState=")
            + QByteArray::number(state) + "\n";
    };
    // 2: maximised, restored to the stored place.
    ASSERT_TRUE(WriteFileBytes(LayoutPath("main2.lay"), layoutWith(2)));
    form->Layouts().LoadLayout("main2");
    Settle();
    EXPECT_TRUE(form->isMaximized());
    form->showNormal();
    Settle();
    EXPECT_EQ(QRect(form->pos(), form->size()), place);
    // 1 and 7 leave a maximised window maximised.
    for (int state : {1, 7}) {
        SCOPED_TRACE(state);
        form->showMaximized();
        Settle();
        ASSERT_TRUE(WriteFileBytes(LayoutPath("mainx.lay"), layoutWith(state)));
        form->Layouts().LoadLayout("mainx");
        Settle();
        EXPECT_TRUE(form->isMaximized());
    }
    // 0: restored, at the stored place.
    ASSERT_TRUE(WriteFileBytes(LayoutPath("main0.lay"), layoutWith(0)));
    form->Layouts().LoadLayout("main0");
    Settle();
    EXPECT_FALSE(form->isMaximized());
    EXPECT_EQ(QRect(form->pos(), form->size()), place);
}

// A window that is maximised already stays so through the load of a layout saved maximised: it never passes through
// the normal state (its contents would stay laid out at the normal size in the maximised frame), it keeps filling
// the screen, and the layout's place becomes the place it is restored to, which a save then records.
TEST_F(LayoutsTest, AMaximisedWindowStaysMaximisedAndTakesTheLayoutsPlaceAsItsRestorePlace)
{
    StartShown();
    form->showMaximized();
    Settle();
    ASSERT_TRUE(form->isMaximized());
    const QRect filled = form->geometry();
    struct StateWatch : QObject
    {
        int leftMaximised = 0;
        bool eventFilter(QObject*, QEvent* event) override
        {
            if (event->type() == QEvent::WindowStateChange
                && (static_cast<QWindowStateChangeEvent*>(event)->oldState() & Qt::WindowMaximized))
                ++leftMaximised;
            return false;
        }
    } watch;
    form->installEventFilter(&watch);
    ASSERT_TRUE(WriteFileBytes(LayoutPath("max.lay"),
                               LayoutHeading + "[SETUP]\nMainLeft=30\nMainTop=40\nMainWidth=900\nMainHeight=640\n"
                                               "MainState=2\n"));
    form->Layouts().LoadLayout("max");
    Settle();
    EXPECT_EQ(watch.leftMaximised, 0) << "the window passed through the normal state";
    EXPECT_TRUE(form->isMaximized());
    EXPECT_EQ(form->geometry(), filled);
    const ScreenLayout saved = form->Layouts().CurrentLayout();
    EXPECT_EQ(QRect(saved.MainLeft, saved.MainTop, saved.MainWidth, saved.MainHeight), QRect(30, 40, 900, 640));
    form->removeEventFilter(&watch);
    form->showNormal();
    Settle();
    EXPECT_EQ(QRect(form->pos(), form->size()), QRect(30, 40, 900, 640));
}

TEST_F(LayoutsTest, EveryWindowNumberOpensThroughItsCommandAndTheOnesWithoutNone)
{
    StartShown();
    // Windows 22, 23 and 24 open through their commands; 12 and 17 have none; 16 (the multi graph) is never opened
    // by a layout, so its notice never shows.
    QByteArray text = "[SETUP]\n";
    for (int ch : {12, 16, 17, 19, 22, 23, 24})
        text += "Ch" + QByteArray::number(ch) + "Enable=1\nCh" + QByteArray::number(ch)
            + "Left=" + QByteArray::number(ch * 10) + "\n";
    text += "Tb2Enable=1\nTb2Left=200\nTb2Top=30\nTb2Width=500\nTb2Height=260\n";
    ASSERT_TRUE(WriteFileBytes(LayoutPath("xy.lay"), LayoutHeading + text));
    const size_t dialogs = dialog.calls.size();
    form->Layouts().LoadLayout("xy");
    Settle();
    EXPECT_EQ(OpenGraphs(), (std::vector<int>{19, 22, 23, 24}));
    for (QLatin1StringView button : {Cmd::SpeedRPMToolBtn, Cmd::PowerVRPMToolBtn, Cmd::blbFrictionCircle, Cmd::blbICR})
        EXPECT_TRUE(form->Ribbon()->Down(button)) << button.data();
    EXPECT_EQ(dialog.calls.size(), dialogs);
    ASSERT_NE(form->Views().TableForms[2].Form, nullptr);
    EXPECT_TRUE(form->Ribbon()->Down(Cmd::LapTableToolBtn));
    EXPECT_EQ(form->Views().TableForms[2].Form->parentWidget()->geometry(), QRect(200, 30, 500, 260));
    // A layout without them closes them and releases their commands.
    ASSERT_TRUE(WriteFileBytes(LayoutPath("none.lay"), LayoutHeading + "[SETUP]\nCh23Enable=1\n"));
    form->Layouts().LoadLayout("none");
    Settle();
    EXPECT_EQ(OpenGraphs(), (std::vector<int>{23}));
    EXPECT_FALSE(form->Ribbon()->Down(Cmd::PowerVRPMToolBtn));
    EXPECT_EQ(form->Views().TableForms[2].Form, nullptr);
    EXPECT_FALSE(form->Ribbon()->Down(Cmd::LapTableToolBtn));
}

TEST_F(LayoutsTest, TheMagnifierTheDataWindowAndTheMultiGraphTakeAndGiveTheirLayoutValues)
{
    StartShown();
    ASSERT_TRUE(WriteFileBytes(LayoutPath("tools.lay"),
                               LayoutHeading
                                   + "[SETUP]\nMagnifyLeft=150\nMagnifyTop=160\nMagnifyWidth=320\nMagnifyHeight=280\n"
                                     "MagnifyShow=1\nMagnifyZoom=350\nMagnifyAlpha=200\n"
                                     "DataInfoLeft=210\nDataInfoTop=120\nDataInfoWidth=310\nDataInfoHeight=400\n"
                                     "DataInfoShow=1\nMultiGraphZoomMode=4\nMultiLeftPanelWidth=260\n"
                                     "MultiBottomPanelHeight=44\n"));
    form->Layouts().LoadLayout("tools");
    Settle();
    TMagnifyForm* magnify = form->Windows().MagnifyForm;
    TDataForm* data = form->Windows().DataForm;
    MultiGraphPanel* multi = form->MultiGraph();
    ASSERT_TRUE(magnify && data && multi);
    // The tool windows are shown where the layout put them, not where their first showing would.
    EXPECT_TRUE(magnify->isVisible());
    EXPECT_EQ(magnify->geometry(), QRect(150, 160, 320, 280));
    EXPECT_EQ(magnify->ZoomTrackBar()->value(), 350);
    EXPECT_EQ(magnify->AlphaTrackBar()->value(), 200);
    EXPECT_TRUE(data->isVisible());
    EXPECT_EQ(data->geometry(), QRect(210, 120, 310, 400));
    EXPECT_EQ(multi->MultiZoomMode(), 4);
    EXPECT_EQ(multi->MultiLeftPanelWidth(), 260);
    EXPECT_EQ(multi->MultiBottomPanelHeight(), 44);
    // A save takes what the windows show now.
    magnify->ZoomTrackBar()->setValue(300);
    magnify->AlphaTrackBar()->setValue(180);
    multi->SetMultiZoomMode(3);
    multi->SetMultiLeftPanelWidth(240);
    multi->SetMultiBottomPanelHeight(33);
    const ScreenLayout saved = form->Layouts().CurrentLayout();
    EXPECT_EQ(saved.MultiBottomPanelHeight, 33);
    EXPECT_EQ(saved.MagnifyZoom, 300);
    EXPECT_EQ(saved.MagnifyAlpha, 180);
    EXPECT_EQ(saved.MultiGraphZoomMode, 3);
    EXPECT_EQ(saved.MultiLeftPanelWidth, 240);
}

TEST_F(LayoutsTest, AnOpenChartWindowIsSavedWithTheOptionsItShows)
{
    StartShown();
    ASSERT_TRUE(
        WriteFileBytes(LayoutPath("chart.lay"), LayoutHeading + "[SETUP]\nChart2Enable=1\nChart2ShowValues=1\n"));
    form->Layouts().LoadLayout("chart");
    Settle();
    auto* chart = qobject_cast<TAdvChartForm*>(form->Views().ChartForms[2].Form);
    ASSERT_NE(chart, nullptr);
    ASSERT_TRUE(chart->Options().ShowValues);
    // The user turns the values off in the window's menu; the window stays open.
    QAction* values = chart->PopupEntry("ShowValuesCheckPopup");
    ASSERT_NE(values, nullptr);
    values->setChecked(false);
    chart->OptionsChanged();
    ASSERT_FALSE(chart->Options().ShowValues);
    const ScreenLayout saved = form->Layouts().CurrentLayout();
    EXPECT_TRUE(saved.Charts[2].Enable);
    EXPECT_FALSE(saved.Charts[2].ShowValues);
}

namespace {

QWidget* FrameOf(QWidget* content)
{
    return content ? content->parentWidget() : nullptr;
}

// Whether `frame` keeps `size` and shows its top-left corner inside `area`, lying wholly inside where it fits.
void ExpectInView(const QWidget* frame, QSize size, QSize area, const char* what)
{
    ASSERT_NE(frame, nullptr) << what;
    const QRect place = frame->geometry();
    EXPECT_EQ(place.size(), size) << what;
    EXPECT_GE(place.left(), 0) << what;
    EXPECT_GE(place.top(), 0) << what;
    EXPECT_TRUE(place.right() < area.width() || place.left() == 0) << what << ": right edge " << place.right();
    EXPECT_TRUE(place.bottom() < area.height() || place.top() == 0) << what << ": bottom edge " << place.bottom();
}

} // namespace

TEST_F(LayoutsTest, TableAndChartWindowsComeIntoViewAtTheirRecordsSize)
{
    StartShown();
    QSize area = form->ChildArea()->viewport()->size();
    // The first start's default layout gives charts 700 by 600 and tables 700 by 500 a little below the area's top:
    // taller than the child area of a 1000 by 750 main window, they open with their top at the area's top.
    ASSERT_LT(area.height(), 620);
    CommandBar& ribbon = *form->Ribbon();
    for (QLatin1StringView button : {Cmd::SplitTimeChartToolBtn, Cmd::MinMaxChartToolBtn, Cmd::TimingToolBtn}) {
        ribbon.SetEnabled(button, true);
        ribbon.Click(button);
    }
    Settle();
    ExpectInView(FrameOf(form->Views().ChartForms[1].Form), QSize(700, 600), area, "Timing Chart");
    ExpectInView(FrameOf(form->Views().ChartForms[2].Form), QSize(700, 600), area, "Min/Max Chart");
    ExpectInView(FrameOf(form->Views().TableForms[1].Form), QSize(700, 500), area, "Split Times");

    // A layout's places beyond the area's right and bottom edges, for open windows and for new ones.
    ASSERT_TRUE(WriteFileBytes(LayoutPath("far.lay"),
                               LayoutHeading
                                   + "[SETUP]\nChart1Enable=1\nChart1Left=3000\nChart1Top=2000\nChart1Width=400\n"
                                     "Chart1Height=300\nChart3Enable=1\nChart3Left=-200\nChart3Top=900\n"
                                     "Chart3Width=450\nChart3Height=250\nTb1Enable=1\nTb1Left=900\nTb1Top=-40\n"
                                     "Tb1Width=380\nTb1Height=220\nTb2Enable=1\nTb2Left=5000\nTb2Top=5000\n"
                                     "Tb2Width=360\nTb2Height=200\n"));
    form->Layouts().LoadLayout("far");
    Settle();
    area = form->ChildArea()->viewport()->size(); // the layout's main window, 900 by 600 as it names none
    ExpectInView(FrameOf(form->Views().ChartForms[1].Form), QSize(400, 300), area, "Timing Chart, open");
    ExpectInView(FrameOf(form->Views().ChartForms[3].Form), QSize(450, 250), area, "Distribution Chart, new");
    ExpectInView(FrameOf(form->Views().TableForms[1].Form), QSize(380, 220), area, "Split Times, open");
    ExpectInView(FrameOf(form->Views().TableForms[2].Form), QSize(360, 200), area, "Lap Data, new");
}

TEST_F(LayoutsTest, ALayoutShowsTheDriverComparisonWithoutStoppingForItsNotice)
{
    StartShown();
    ASSERT_TRUE(WriteFileBytes(LayoutPath("compare.lay"),
                               LayoutHeading
                                   + "[SETUP]\nCompareLeft=100\nCompareTop=90\nCompareWidth=500\nCompareHeight=400\n"
                                     "CompareShow=1\n"));
    const size_t dialogs = dialog.calls.size();
    form->Layouts().LoadLayout("compare");
    Settle();
    EXPECT_EQ(dialog.calls.size(), dialogs);
    ASSERT_NE(form->Windows().CompareDriversForm, nullptr);
    EXPECT_TRUE(form->Windows().CompareDriversForm->isVisible());
    EXPECT_TRUE(form->Ribbon()->Down(Cmd::CompareDriversToolBtn));
    ASSERT_TRUE(WriteFileBytes(LayoutPath("plain.lay"), LayoutHeading + "[SETUP]\nCompareShow=0\n"));
    form->Layouts().LoadLayout("plain");
    EXPECT_FALSE(form->Windows().CompareDriversForm->isVisible());
    EXPECT_FALSE(form->Ribbon()->Down(Cmd::CompareDriversToolBtn));
}

TEST_F(LayoutsTest, ALayoutNamedLikeAnotherOnesBarStateGivesItNoBars)
{
    StartShown();
    // "RaceSBar.lay" is a layout of its own, with no bars' state in it.
    ASSERT_TRUE(WriteFileBytes(LayoutPath("Race.lay"), LayoutHeading + "[SETUP]\nCh1Enable=1\n"));
    ASSERT_TRUE(
        WriteFileBytes(LayoutPath("RaceSBar.lay"), "[Layout]\nName=RaceSBar\nVersion=1\n[SETUP]\nCh2Enable=1\n"));
    form->Ribbon()->SetApplicationButtonVisible(false);
    form->Layouts().LoadLayout("Race");
    EXPECT_FALSE(form->Ribbon()->ApplicationButtonVisible());
    EXPECT_EQ(OpenGraphs(), (std::vector<int>{1}));
    // A real bars' state file is applied.
    ASSERT_TRUE(WriteFileBytes(LayoutPath("RaceSBar.lay"), "[Bars]\nApplicationButton=1\n"));
    form->Layouts().LoadLayout("Race");
    EXPECT_TRUE(form->Ribbon()->ApplicationButtonVisible());
}

TEST_F(LayoutsTest, OneDeferredRedrawFollowsALoadAndItsStatusTexts)
{
    Touch(Docs("a.lap"), SlotTestImage({3100, 2950, 3050}));
    StartShown({"a.lap"});
    Settle();
    const int before = form->Layouts().DeferredRedraws();
    ASSERT_TRUE(WriteFileBytes(LayoutPath("six.lay"),
                               LayoutHeading
                                   + "[SETUP]\nCh1Enable=1\nCh2Enable=1\nCh3Enable=1\nCh6Enable=1\n"
                                     "Ch9Enable=1\nCh10Enable=1\n"));
    form->Layouts().LoadLayout("six");
    EXPECT_EQ(form->Status()->Message().Text(), "Layout loaded!");
    EXPECT_EQ(form->Status()->Message().Image(), 63);
    EXPECT_EQ(OpenGraphs().size(), 6u);
    // Every window opened by the layout shows the open slot's laps (drawn once, after the last window opened).
    for (int ch : OpenGraphs())
        EXPECT_GT(dynamic_cast<TGraphForm*>(form->Views().GraphForms[size_t(ch)].Form)->RChart().ItemCount(), 0) << ch;
    EXPECT_FALSE(form->RedrawLocked());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    Settle();
    EXPECT_EQ(form->Layouts().DeferredRedraws(), before + 1);
}

TEST_F(LayoutsTest, NamesThatCouldLeaveTheLayoutsFolderLoadNothing)
{
    StartShown();
    // A layout file beside the Layouts folder, reachable only by a name with "..".
    ASSERT_TRUE(WriteFileBytes(Docs("outside.lay"), "[SETUP]\nCh1Enable=1\n"));
    for (const QString& name : {QString("../outside"), Docs("outside"), QString("sub/../../outside")}) {
        form->Layouts().LoadLayout(name);
        EXPECT_TRUE(OpenGraphs().empty()) << name.toStdString();
    }
    form->Layouts().LoadLayout("no such layout");
    EXPECT_TRUE(OpenGraphs().empty());
}

TEST_F(LayoutsTest, TheLayoutBoxAndCtrlLThenADigitLoadALayout)
{
    StartShown();
    ASSERT_TRUE(WriteFileBytes(LayoutPath("rpm.lay"), LayoutHeading + "[SETUP]\nCh1Enable=1\n"));
    for (const char* picture : {"rpm.bmp", "rpm_tn.bmp"})
        ASSERT_TRUE(QImage(QSize(20, 20), QImage::Format_RGB32).save(LayoutPath(picture)));
    form->Layouts().FormShowPrepare();
    const int index = form->LayoutCombo()->findText("rpm");
    ASSERT_EQ(index, 1); // after "default"
    form->FormKeyDown(Qt::Key_L, Qt::ControlModifier);
    form->FormKeyDown(Qt::Key_0 + index, Qt::NoModifier);
    EXPECT_EQ(form->LayoutCombo()->currentText(), "rpm");
    EXPECT_EQ(OpenGraphs(), (std::vector<int>{1}));
    // Back to "default", which opens nothing: the window closes.
    form->FormKeyDown(Qt::Key_L, Qt::ControlModifier);
    form->FormKeyDown(Qt::Key_0, Qt::NoModifier);
    Settle();
    EXPECT_TRUE(OpenGraphs().empty());
}

TEST_F(LayoutsTest, TheSaveCommandStoresTheChosenScreenshotAndTheDescription)
{
    StartShown();
    form->Ribbon()->Click(Cmd::RPMToolBtn);
    TSaveLayoutForm* save = form->Windows().SaveLayoutForm;
    ASSERT_NE(save, nullptr);
    save->MenuLayoutCheck()->setChecked(true);
    QTimer::singleShot(0, save, [save] {
        EXPECT_EQ(save->NameEdit()->text(), "default");
        EXPECT_EQ(save->VersionName()->text(), "1.0");
        save->NameEdit()->setText("Wet race");
        save->VersionName()->setText("3");
        save->SetDescriptionLines({"rain", "tyres"});
        save->SetScreenShotSource(TSaveLayoutForm::ScreenShotMainWindow);
        save->OkClick();
    });
    form->Ribbon()->Click(Cmd::SaveLayoutToolBtn);
    for (const char* file : {"Wet race.lay", "Wet race.bmp", "Wet race_tn.bmp", "Wet raceSBar.lay",
                             "Screenshot_scn.bmp", "Screenshot_scn_tn.bmp"})
        EXPECT_TRUE(QFileInfo::exists(LayoutPath(file))) << file;
    std::optional<IniFile> ini = LayoutFile::Open(LayoutPath("Wet race.lay"));
    ASSERT_TRUE(ini);
    EXPECT_EQ(LayoutFile::ReadInfo(*ini), (LayoutInfo{"Wet race", "3", {"rain", "tyres"}}));
    EXPECT_TRUE(LayoutFile::ReadSetup(*ini).Graphs[1].Enable);
    EXPECT_EQ(form->LayoutCombo()->currentText(), "Wet race");
    EXPECT_GE(form->LayoutCombo()->findText("Wet race"), 0);
    EXPECT_EQ(form->Ribbon()->CurrentTab(), "Appearance");

    // Cancelled: no layout file, but the scratch pictures of both sources.
    QFile::remove(LayoutPath("Screenshot.bmp"));
    QTimer::singleShot(0, save, [save] {
        save->NameEdit()->setText("Never");
        save->reject();
    });
    form->Ribbon()->Click(Cmd::SaveLayoutToolBtn);
    EXPECT_FALSE(QFileInfo::exists(LayoutPath("Never.lay")));
    for (const char* file : {"Screenshot.bmp", "Screenshot_tn.bmp", "Screenshot_scn.bmp", "Screenshot_scn_tn.bmp"})
        EXPECT_TRUE(QFileInfo::exists(LayoutPath(file))) << file;
}

TEST_F(LayoutsTest, ASaveThatCannotWriteItsLayoutSaysSo)
{
    StartShown();
    ASSERT_TRUE(QDir().mkpath(LayoutPath("Blocked.lay"))); // a folder where the layout file would go
    TSaveLayoutForm* save = form->Windows().SaveLayoutForm;
    QTimer::singleShot(0, save, [save] {
        save->NameEdit()->setText("Blocked");
        save->OkClick();
    });
    const int before = dialog.Count("Save Layout...");
    form->Ribbon()->Click(Cmd::SaveLayoutToolBtn);
    EXPECT_EQ(dialog.Count("Save Layout..."), before + 1);
    EXPECT_TRUE(dialog.calls.back().text.contains("Blocked"));
}

// A first start whose default layout cannot be written (a folder stands where the file would go) says so, naming the
// file and the reason, as the save command does.
TEST_F(LayoutsTest, ADefaultLayoutThatCannotBeSavedSaysSo)
{
    ASSERT_TRUE(QDir().mkpath(LayoutPath("default.lay")));
    StartShown();
    Settle();
    ASSERT_EQ(dialog.Count("New install..."), 1);
    ASSERT_EQ(dialog.Count("Save Layout..."), 1);
    const auto call = std::find_if(dialog.calls.begin(), dialog.calls.end(),
                                   [](const DialogCall& d) { return d.caption == "Save Layout..."; });
    EXPECT_TRUE(call->text.contains("The layout \"default\" was not saved whole"));
    EXPECT_TRUE(call->text.contains(LayoutPath("default.lay").toHtmlEscaped()) && call->text.contains("cannot be read"))
        << call->text.toStdString();
    EXPECT_EQ(call->picture, MessagePictureError);
}

// The first start makes the layout "default" only where none is: no file, or an empty one. A "default.lay" that is
// there is the user's (the settings file was lost, the layouts were not): one the loader accepts is loaded as it is,
// and one it refuses (a key missing, a few damaged bytes) is named with its reason, as any refused layout is, and kept
// byte for byte with its pictures. Made again, it would take the factory arrangement without a word.
TEST_F(LayoutsTest, AFirstStartMakesTheDefaultLayoutOnlyWhereNoneIs)
{
    const QByteArray user = "[Layout]\r\nName=default\r\nVersion=1.0\r\n[SETUP]\r\nMagnifyZoom=150\r\nCh2Enable=1\r\n";
    QByteArray noVersion = user;
    noVersion.replace("Version=1.0\r\n", "");
    const QByteArray making = "This is the first time the application is started. Making a default screen layout, "
                              "called \"default\"!";
    const QByteArray using_ = "This is the first time the application is started. Using the existing screen layout, "
                              "called \"default\"!";
    const QByteArray picture = "the user's picture";
    struct Case
    {
        const char* what;
        std::optional<QByteArray> file; // none: no "default.lay"
        bool made;
        const char* refusal; // the loader's reason for a file it refuses, else none
    };
    const Case cases[] = {
        {"none", std::nullopt, true, nullptr},
        {"empty", QByteArray(), true, nullptr},
        {"the user's layout", user, false, nullptr},
        {"without a version", noVersion, false, "has no Version"},
        {"with NUL bytes", user + QByteArray(4, '\0'), false, "binary data"},
        {"cut in a UTF-16 character", Utf16CutInACharacter(user), false, "middle of a character"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QDir(Docs("Layouts")).removeRecursively();
        QFile::remove(Settings("Trelvik.ini")); // a first start
        if (c.file) {
            Touch(LayoutPath("default.lay"), *c.file);
            Touch(LayoutPath("default.bmp"), picture);
        }
        dialog.calls.clear();
        StartShown();
        Settle();
        ASSERT_EQ(dialog.Count("New install..."), 1);
        const auto told = [&](const char* caption) {
            return std::find_if(dialog.calls.begin(), dialog.calls.end(),
                                [&](const DialogCall& d) { return d.caption == caption; });
        };
        EXPECT_EQ(told("New install...")->text, c.made ? making : using_);
        EXPECT_EQ(dialog.Count("Save Layout..."), 0);
        EXPECT_EQ(form->LayoutCombo()->currentText(), "default");
        if (c.made) {
            std::optional<IniFile> ini = LayoutFile::Open(LayoutPath("default.lay"));
            ASSERT_TRUE(ini);
            EXPECT_EQ(LayoutFile::ReadSetup(*ini).MagnifyZoom, 230); // the factory arrangement
            EXPECT_NE(ReadFileBytes(LayoutPath("default.bmp")), picture);
        } else {
            EXPECT_EQ(ReadFileBytes(LayoutPath("default.lay")), *c.file);
            EXPECT_EQ(ReadFileBytes(LayoutPath("default.bmp")), picture);
        }
        if (c.refusal) {
            ASSERT_EQ(dialog.Count("Load Layout..."), 1);
            const QString text = told("Load Layout...")->text;
            EXPECT_TRUE(text.contains(LayoutPath("default.lay").toHtmlEscaped()) && text.contains(c.refusal))
                << text.toStdString();
            EXPECT_EQ(form->Views().GraphForms[2].Form, nullptr);
        } else {
            EXPECT_EQ(dialog.Count("Load Layout..."), 0);
            EXPECT_EQ(form->Windows().MagnifyForm->ZoomTrackBar()->value(), c.made ? 230 : 150);
            EXPECT_EQ(form->Views().GraphForms[2].Form != nullptr, !c.made); // the user's graph window is open
        }
        form->close();
        form.reset();
        if (!c.made) {
            EXPECT_EQ(ReadFileBytes(LayoutPath("default.lay")), *c.file); // the close saves no layout
        }
    }
}

TEST_F(LayoutsTest, TheLoadCommandLoadsThePickedLayoutAndCancelLoadsNothing)
{
    StartShown();
    ASSERT_TRUE(
        WriteFileBytes(LayoutPath("rpm.lay"), "[Layout]\nName=Shown name\nVersion=1.0\n[SETUP]\nCh1Enable=1\n"));
    for (const char* picture : {"rpm.bmp", "rpm_tn.bmp"})
        ASSERT_TRUE(QImage(QSize(20, 20), QImage::Format_RGB32).save(LayoutPath(picture)));
    TLoadLayoutForm* picker = form->Windows().LoadLayoutForm;
    ASSERT_NE(picker, nullptr);
    QTimer::singleShot(0, picker, [picker] { picker->CancelBtnClick(); });
    form->Ribbon()->Click(Cmd::LoadLayoutToolBtn);
    EXPECT_TRUE(OpenGraphs().empty());
    EXPECT_EQ(form->LayoutCombo()->currentText(), "default");
    QTimer::singleShot(0, picker, [picker] {
        picker->ScrollBar()->setValue(0);
        picker->SelectLayoutPanel(2);
        picker->OkBtnClick();
    });
    form->Ribbon()->Click(Cmd::LoadLayoutToolBtn);
    EXPECT_EQ(form->LayoutCombo()->currentText(), "rpm"); // the file's name, not the one stored inside
    EXPECT_EQ(OpenGraphs(), (std::vector<int>{1}));
}

TEST_F(LayoutsTest, TheDialogsChecksAreKeptInTheSettings)
{
    Touch(Settings("Trelvik.ini"),
          "[Setup]\nLoadMenuLayoutCheck=0\nSaveWindowLayoutCheck=0\n[Layout]\nSelectedText=x\n");
    StartShown();
    EXPECT_FALSE(form->Windows().LoadLayoutForm->MenuLayoutCheck()->isChecked());
    EXPECT_TRUE(form->Windows().LoadLayoutForm->WindowLayoutCheck()->isChecked());
    EXPECT_FALSE(form->Windows().SaveLayoutForm->WindowLayoutCheck()->isChecked());
    form->Windows().SaveLayoutForm->MenuLayoutCheck()->setChecked(false);
    form->close();
    IniFile ini(Settings("Trelvik.ini"));
    EXPECT_EQ(ini.ReadInteger("Setup", "SaveMenuLayoutCheck", -1), 0);
    EXPECT_EQ(ini.ReadInteger("Setup", "LoadWindowLayoutCheck", -1), 1);
}

} // namespace

namespace {

TEST_F(LayoutsTest, ADamagedLayoutIsRefusedWithItsNameAndNothingChanges)
{
    Touch(Docs("a.lap"), SlotTestImage({3100, 2950, 3050}));
    StartShown({"a.lap"});
    form->Ribbon()->Click(Cmd::RPMToolBtn);
    form->showMaximized();
    Settle();
    ASSERT_TRUE(form->isMaximized());
    GraphFrame(1)->setGeometry(30, 40, 420, 260);
    const QRect main = form->geometry();
    std::mt19937 random(5000);
    QByteArray noise(5000, '\0');
    for (char& b : noise)
        b = char(random());
    struct Case
    {
        QByteArray bytes;
        const char* reason;
    };
    const Case cases[] = {{noise, "binary data"},
                          {"[SETUP]\nMainState=0\nMainWidth=0\nCh1Enable=0\n", "no Name and no Version"},
                          {"<html><b>not a layout</b></html>\n", "no [SETUP] section"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        ASSERT_TRUE(WriteFileBytes(LayoutPath("broken.lay"), c.bytes));
        const size_t before = dialog.calls.size();
        form->LayoutCombo()->setEditText("broken");
        form->LayoutComboChange();
        Settle();
        ASSERT_EQ(dialog.calls.size(), before + 1);
        EXPECT_EQ(dialog.calls.back().caption, "Load Layout...");
        EXPECT_TRUE(dialog.calls.back().text.contains(LayoutPath("broken.lay")))
            << dialog.calls.back().text.toStdString();
        EXPECT_TRUE(dialog.calls.back().text.contains(c.reason));
        // The windows stay as they were, and the layout box names the layout in use again.
        EXPECT_TRUE(form->isMaximized());
        EXPECT_EQ(form->geometry(), main);
        EXPECT_EQ(OpenGraphs(), (std::vector<int>{1}));
        EXPECT_EQ(GraphFrame(1)->geometry(), QRect(30, 40, 420, 260));
        EXPECT_EQ(form->LayoutCombo()->currentText(), "default");
        EXPECT_NE(form->Status()->MessageLabel()->text(), "Loading layout. Please wait!");
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    }
}

TEST_F(LayoutsTest, TiledWindowsComeBackWhereTheyWereSavedInAMaximisedAndANormalMainWindow)
{
    for (const bool maximised : {true, false}) {
        SCOPED_TRACE(maximised);
        Touch(Docs("a.lap"), SlotTestImage({3100, 2950, 3050}));
        StartShown({"a.lap"});
        if (maximised) {
            form->showMaximized();
        } else {
            form->showNormal();
            form->setGeometry(20, 30, 780, 560);
        }
        form->CloseAllChildWindows(); // what the last round's layout opened
        Settle();
        for (QLatin1StringView button : {Cmd::RPMToolBtn, Cmd::SpeedToolBtn, Cmd::GearToolBtn})
            form->Ribbon()->Click(button);
        ASSERT_EQ(OpenGraphs(), (std::vector<int>{1, 2, 20}));
        form->ChildArea()->tileSubWindows();
        Settle();
        const std::vector<QRect> saved = {GraphFrame(1)->geometry(), GraphFrame(2)->geometry(),
                                          GraphFrame(20)->geometry()};
        ASSERT_TRUE(form->Layouts().SaveLayout("race"));
        form->LayoutCombo()->setEditText("race");
        form->close();

        // The next start shows the window at a size of its own before the layout gives it the saved one.
        Start({"a.lap"});
        form->resize(420, 320);
        form->show();
        form->TipEnable = false;
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        Settle();
        EXPECT_EQ(form->isMaximized(), maximised);
        ASSERT_EQ(OpenGraphs(), (std::vector<int>{1, 2, 20}));
        EXPECT_EQ(GraphFrame(1)->geometry(), saved[0]);
        EXPECT_EQ(GraphFrame(2)->geometry(), saved[1]);
        EXPECT_EQ(GraphFrame(20)->geometry(), saved[2]);
        form->close();
    }
}

} // namespace
