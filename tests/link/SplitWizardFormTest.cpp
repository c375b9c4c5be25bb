// Tests of the split point wizard's window (offscreen) over slot 1's example lap file and the simulated timer: pages, graphs, markers, mouse, files, read and write.
#include "link/SplitWizardForm.h"
#include "LinkTestDoubles.h"
#include "LinkTestImage.h"
#include "link/LaptimerSetupBlock.h"
#include "link/SplitListHtml.h"
#include "model/lapfile/LapFile.h"
#include "platform/ColourScheme.h"
#include "platform/chart/Chart.h"
#include "session/Session.h"
#include "session/SessionNotifier.h"
#include "support/ScopedMessages.h"
#include "support/FakeClock.h"
#include "support/FakeTransferClock.h"
#include "support/ScriptedFileDialog.h"
#include "support/ScriptedMessageDialog.h"
#include "support/SimulatedLaptimer.h"
#include "support/StatusRecorder.h"
#include "support/TestFiles.h"

#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using Page = SplitWizardPage;
// Filler for slots past the count in the expected split point sets.
constexpr uint16_t E = EmptySplitSlot;
// The same file serves as slot 1's lap file and, in the fixture's constructor, as the simulated
// timer's memory image.
const QString ExampleLap = QStringLiteral(TRELVIK_SOURCE_DIR "/examples/DriverA.lap");

// Item counts of a chart by class: class 0 the curve, 1 to 8 the markers.
std::map<int, int> ItemsByClass(const ChartModel& chart)
{
    // Items whose parameters cannot be read are not counted; a class with no items has no key, so
    // count(n) gives 0 while at(n) throws.
    std::map<int, int> counts;
    ChartItemParams p;
    for (int i = 0; i < chart.ItemCount(); ++i)
        if (chart.GetItemParams(i, p))
            ++counts[p.ItemClass];
    return counts;
}

// The x of the marker line of class `n`; NaN without one.
double MarkerX(const ChartModel& chart, int n)
{
    // Only items of kind Line count as a marker line, so any other item of the same class is
    // passed over.
    ChartItemParams p;
    for (int i = 0; i < chart.ItemCount(); ++i)
        if (chart.GetItemParams(i, p) && p.ItemClass == n && p.Kind == ChartItemKind::Line)
            return p.X;
    // NaN lets a test check that a deleted marker is gone with std::isnan.
    return std::nan("");
}

// Members are built in the order they are declared, which is the order each one's dependencies
// need: session after notifier, exchange after link, tclock, store, usbTimeout, bar and status,
// and the wizard last, on top of all of them.
class SplitWizardFormTest : public ::testing::Test
{
protected:
    SplitWizardFormTest()
    {
        // The simulated timer takes its time from the fake transfer clock, which runs on the fake
        // clock.
        timer.SetTime(&tclock);
        // The lambda runs at once and turns the file's bytes into the vector the timer takes as
        // its memory.
        timer.SetImage([] {
            const QByteArray bytes = ReadFileBytes(ExampleLap);
            return std::vector<uint8_t>(bytes.begin(), bytes.end());
        }());
    }
    // Hides the window in the destructor's body, which runs before any member is destroyed.
    ~SplitWizardFormTest() override { wizard.hide(); }

    // Loads the example lap into slot 1 and marks the slot open; CalcMinMax and
    // RecomputeOpenDriverCount are called here so the slot's ranges and the session's open count
    // match the loaded file.
    void OpenSlot1()
    {
        session.RenewSlotObjects(1);
        DriverSlot* slot = session.Slot(1);
        // An ASSERT failure inside this helper returns only from the helper, and the test goes on
        // with an unloaded slot.
        ASSERT_TRUE(slot->LapFile->LoadFile(ExampleLap));
        slot->LapFile->CalcMinMax();
        slot->Open = true;
        session.RecomputeOpenDriverCount();
    }
    void Show()
    {
        // A fixed size keeps the graphs' pixel positions the same from run to run, which the mouse
        // tests depend on.
        wizard.resize(900, 640);
        wizard.show();
        // Clicks and pixel mapping are only meaningful once the window has been exposed.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&wizard));
    }
    QStringList Points()
    {
        // Lists the first fManualSplitNo entries of the point buffer as text, in buffer order.
        QStringList shown;
        const SplitWizardPoints& p = wizard.Points();
        for (int n = 0; n < p.fManualSplitNo; ++n)
            shown << QString::number(p.fManualSplitBuf[size_t(n)]);
        return shown;
    }
    // A pixel of SplitGraph2 at `metres` along the lap, half way up.
    QPoint At(Chart* graph, double metres) const
    {
        // Maps the x of `metres` and the middle of axis 1's y range to a widget pixel, so the
        // click lands on the graph area.
        const ChartRange y = graph->RangeY(1);
        return graph->R2M(1, metres, (y.Lo + y.Hi) / 2).toPoint();
    }

    QTemporaryDir dir;
    SessionNotifier notifier;
    Session session{notifier};
    FakeClock clock;
    FakeTimer timeoutTimer{clock, 0};
    UsbTimeout usbTimeout{timeoutTimer};
    FakeTransferClock tclock{clock};
    SimulatedLaptimer timer;
    LaptimerLink link{timer};
    FolderScratchStore store{dir.path() + QStringLiteral("/settings")};
    RecordingProgress bar;
    StatusRecorder status;
    LaptimerSplitExchange exchange{link, tclock, store, usbTimeout, bar, status};
    ScriptedFileDialog files;
    ScriptedMessageDialog messages;
    // There is no parent widget; the context hands the form the session, the split exchange and
    // the scripted dialogs.
    TSplitWizardForm wizard{nullptr, SplitWizardContext{session, exchange, files, messages}};
};

TEST_F(SplitWizardFormTest, WithALapFileItOpensOnWelcomeAndDrawsTheLapWithItsSplitPoints)
{
    OpenSlot1();
    Show();
    // With a lap file the form opens on page 0, the welcome page.
    EXPECT_EQ(wizard.AdvOfficePager1->currentIndex(), 0);
    for (int i = 0; i < 5; ++i)
        EXPECT_TRUE(wizard.AdvOfficePager1->isTabEnabled(i)) << i;
    EXPECT_FALSE(wizard.BackBtn->isVisible());
    // The lap spin box starts at lap 2.
    EXPECT_EQ(wizard.LapSpinEdit->value(), 2);

    // Next builds the lap curve for the lap selected in the spin box.
    QTest::mouseClick(wizard.NextBtn, Qt::LeftButton);
    EXPECT_EQ(wizard.AdvOfficePager1->currentIndex(), int(Page::SelectLap));
    EXPECT_TRUE(wizard.BackBtn->isVisible());
    const SplitLapCurve& curve = wizard.Curve();
    ASSERT_FALSE(curve.Empty());
    EXPECT_EQ(curve.lap, 2);
    // The whole lap on the distance axis, in metres of the lap's own length.
    const double length = session.DriverLapFile(1)->Lap(2)->m_LengthOfLap;
    // Samples fall every `step` metres, so the curve's length may differ from the lap's length by
    // up to about one step.
    EXPECT_NEAR(curve.Length(), length, curve.step * 1.5);
    EXPECT_DOUBLE_EQ(wizard.SplitGraph1->RangeX(1).Lo, 0);
    EXPECT_DOUBLE_EQ(wizard.SplitGraph1->RangeX(1).Hi, curve.Length());
    // One curve item per point, green where the kart accelerates and red elsewhere, with its data tag.
    const std::map<int, int> items = ItemsByClass(*wizard.SplitGraph1);
    // One class-0 item for each speed sample.
    EXPECT_EQ(items.at(0), int(curve.speed.size()));
    ChartItemParams p;
    int green = 0;
    int red = 0;
    // Each tag packs three fields: the low 16 bits hold the sample index, bits 16 to 29 hold the
    // lap, and the top two bits hold 1; sample 5 of lap 2 is therefore (1 << 30) | (2 << 16) | 5.
    for (int i = 1; i < wizard.SplitGraph1->ItemCount(); ++i) {
        ASSERT_TRUE(wizard.SplitGraph1->GetItemParams(i, p));
        if (p.ItemClass != 0)
            continue;
        const size_t point = p.Tag & 0xFFFF;
        EXPECT_EQ(p.Tag >> 30, 1u);
        EXPECT_EQ((p.Tag >> 16) & 0x3FFF, 2u);
        // The expected colours are 0x008000 for an accelerating sample and 0xFF0000 for any other.
        EXPECT_EQ(p.DataColour, curve.accelerating[point] ? QColor(0, 0x80, 0) : QColor(0xFF, 0, 0));
        (curve.accelerating[point] ? green : red)++;
    }
    EXPECT_GT(green, 0);
    EXPECT_GT(red, 0);
    // The lap file's three split points: one grey line each, in all three graphs.
    EXPECT_EQ(Points(), (QStringList{"285", "571", "856"}));
    // Marker classes are the point numbers: point 1 at 285 m is class 1, point 3 at 856 m is class
    // 3, and with only three points there is no class 4.
    for (const Chart* graph : {wizard.SplitGraph1, wizard.SplitGraph2, wizard.SplitGraph3}) {
        EXPECT_DOUBLE_EQ(MarkerX(*graph, 1), 285);
        EXPECT_DOUBLE_EQ(MarkerX(*graph, 3), 856);
        EXPECT_EQ(ItemsByClass(*graph).count(4), 0u);
    }
    // Labels follow the same numbering: label 3 is shown with caption "3", and label 4 is hidden.
    EXPECT_TRUE(wizard.SplitGraph2->TextLabel(3).Visible);
    EXPECT_EQ(wizard.SplitGraph2->TextLabel(3).Caption, "3");
    EXPECT_FALSE(wizard.SplitGraph2->TextLabel(4).Visible);

    // Another lap: drawn anew.
    wizard.LapSpinEdit->setValue(3);
    // Changing the spin box alone rebuilds the curve, without pressing Next.
    EXPECT_EQ(wizard.Curve().lap, 3);
    QTest::mouseClick(wizard.NextBtn, Qt::LeftButton);
    EXPECT_EQ(wizard.AdvOfficePager1->currentIndex(), int(Page::SetPoints));
    EXPECT_TRUE(wizard.SplitListBox->text().contains("Split 3:"));
    // The distance is padded with spaces in front, which the split list keeps.
    EXPECT_TRUE(wizard.SplitListBox->text().contains("    856 m"));
    // Before the mouse has moved, the zoom shows 100 m around the cursor at the finish line.
    EXPECT_DOUBLE_EQ(wizard.SplitGraph3->RangeX(1).Lo, -50);
    EXPECT_DOUBLE_EQ(wizard.SplitGraph3->RangeX(1).Hi, 50);
}

// In another language the graphs' captions and the split list are in its words, and the Next button keeps the text
// the window's language gave it (the word the instructions name) on every page but the last.
TEST_F(SplitWizardFormTest, GraphTextsAreInTheLanguageAndNextKeepsTheWindowsWord)
{
    // The translations apply only while this object lives, so everything built below sees them.
    const ScopedMessages german({{"Distance [m]", "Distanz [m]"},
                                 {"Speed", "Geschw."},
                                 {"Split Point - Zoom", "Splitpunkt - Zoom"},
                                 {"Split %1:", "Zwischenzeit %1:"},
                                 {"Next", "N\u00e4chste"},
                                 {"Finish", "Fertigstellen"}});
    OpenSlot1();
    // A separate form is built after the translations are in place; the fixture's wizard was built
    // before them.
    TSplitWizardForm translated{nullptr, SplitWizardContext{session, exchange, files, messages}};
    for (const Chart* graph : {translated.SplitGraph1, translated.SplitGraph2, translated.SplitGraph3}) {
        EXPECT_EQ(graph->ScaleX(1).Caption, "Distanz [m]");
        EXPECT_EQ(graph->ScaleY(1).Caption, "Geschw.");
    }
    EXPECT_EQ(translated.SplitGraph3->Caption(), "Splitpunkt - Zoom");

    // The language file's text of the window's Next button, as the window translator puts it in at the first show.
    translated.NextBtn->setText(QStringLiteral("Weiter"));
    translated.resize(900, 640);
    translated.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&translated));
    for (Page page : {Page::SelectLap, Page::SetPoints}) {
        QTest::mouseClick(translated.NextBtn, Qt::LeftButton);
        ASSERT_EQ(translated.AdvOfficePager1->currentIndex(), int(page));
        EXPECT_EQ(translated.NextBtn->text(), "Weiter") << int(page);
    }
    // Points() is changed directly here to get exactly one split list line to check.
    translated.Points().DeleteAll();
    translated.Points().AddPoint(285);
    const QStringList lines = translated.Points().SplitListLines();
    ASSERT_FALSE(lines.isEmpty());
    EXPECT_TRUE(lines[0].startsWith("<B>Zwischenzeit 1:</B>")) << lines[0].toStdString();
    translated.hide();
}

TEST_F(SplitWizardFormTest, WithoutALapFileOnlyTheTransferPagesAreOpen)
{
    // Nothing is loaded, so the form opens on the Save page.
    Show();
    EXPECT_EQ(wizard.AdvOfficePager1->currentIndex(), int(Page::Save));
    // The first three pages, the ones that need a lap, are disabled.
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(wizard.AdvOfficePager1->isTabEnabled(i)) << i;
    EXPECT_TRUE(wizard.AdvOfficePager1->isTabEnabled(int(Page::Save)));
    // Next stays off until a timer has been read.
    EXPECT_FALSE(wizard.NextBtn->isEnabled());
    EXPECT_TRUE(wizard.Points().fManualSplitNo == 0);
    EXPECT_EQ(wizard.SplitGraph1->ItemCount(), 0);
}

// On the time axis the wizard still places metres; the main window's axis and slot 1's channels stay.
TEST_F(SplitWizardFormTest, TheCurveLeavesTheAxisAndSlotOnesChannelsAlone)
{
    OpenSlot1();
    // The time axis is set, and lap 4 is viewed, before the wizard builds its curve.
    session.SetTimeAxis(true);
    session.SetViewLap(1, 4);
    session.UpdateViewData(1, 4);
    const TViewingLap* view = session.DriverViewingLap(1);
    // A copy of the speed channel is kept, so it can be compared after the wizard has built its
    // curve.
    const std::vector<float> speedBefore = view->m_GraphData[1].m_Data;
    ASSERT_FALSE(speedBefore.empty());
    Show();
    QTest::mouseClick(wizard.NextBtn, Qt::LeftButton);
    ASSERT_FALSE(wizard.Curve().Empty());
    EXPECT_TRUE(session.TimeAxis());
    EXPECT_EQ(view->m_LapNumber, 4);
    EXPECT_EQ(view->m_GraphData[1].m_Data, speedBefore);
    // A length above 300 shows the curve is in metres even on the time axis.
    EXPECT_GT(wizard.Curve().Length(), 300); // metres, not seconds
}

// A colour scheme gives the three graphs the magnifier's chart colours, its first cursor colour included; the grid
// keeps the wizard's own colour.
TEST_F(SplitWizardFormTest, AColourSchemeGivesTheGraphsTheMagnifiersCursorColour)
{
    // The grid colour is taken before any scheme is applied, so it can be checked as unchanged.
    const QColor grid = wizard.SplitGraph1->GridColour();
    for (const char* scheme : {"Black", "Blue"}) {
        SCOPED_TRACE(scheme);
        // The expected colours come from ChartColoursForScheme for the same scheme name.
        wizard.SetStyleColor(QLatin1String(scheme));
        const std::optional<ChartSchemeColours> colours = ChartColoursForScheme(QLatin1String(scheme));
        ASSERT_TRUE(colours.has_value());
        for (Chart* graph : {wizard.SplitGraph1, wizard.SplitGraph2, wizard.SplitGraph3}) {
            EXPECT_EQ(graph->CrossHair(1).Colour, colours->crossHair);
            EXPECT_EQ(graph->ChartColour(), colours->chart);
            EXPECT_EQ(graph->WindowColour(), colours->window);
            EXPECT_EQ(graph->GridColour(), grid);
        }
    }
}

TEST_F(SplitWizardFormTest, PointsArePlacedDraggedAndDeletedWithTheMouse)
{
    OpenSlot1();
    Show();
    // The lap file's own points are removed, so only the clicks below add points.
    wizard.Points().DeleteAll();
    QTest::mouseClick(wizard.NextBtn, Qt::LeftButton);
    QTest::mouseClick(wizard.NextBtn, Qt::LeftButton);
    ASSERT_EQ(wizard.AdvOfficePager1->currentIndex(), int(Page::SetPoints));
    Chart* whole = wizard.SplitGraph2;

    // Double-clicks place points, numbered by distance.
    for (double metres : {600.0, 200.0}) {
        QTest::mousePress(whole, Qt::LeftButton, {}, At(whole, metres));
        QTest::mouseRelease(whole, Qt::LeftButton, {}, At(whole, metres));
        QTest::mouseDClick(whole, Qt::LeftButton, {}, At(whole, metres));
    }
    ASSERT_EQ(Points().size(), 2);
    const double first = Points()[0].toDouble();
    const double second = Points()[1].toDouble();
    // Three metres of tolerance allows for the rounding from pixel to metres.
    EXPECT_NEAR(first, 200, 3);
    EXPECT_NEAR(second, 600, 3);
    EXPECT_DOUBLE_EQ(MarkerX(*wizard.SplitGraph1, 1), first);
    EXPECT_DOUBLE_EQ(MarkerX(*wizard.SplitGraph3, 2), second);

    // Point 2's label dragged to 100 m (the point goes where the mouse lets go): it becomes point 1, and the
    // markers follow their slots.
    const QPoint label = wizard.SplitGraph2->TextLabelRect(2).center().toPoint();
    const QPoint target(At(whole, 100).x(), label.y());
    QTest::mousePress(whole, Qt::LeftButton, {}, label);
    // The move event carries the held left button and is sent directly to the graph between the
    // press and the release.
    QMouseEvent move(QEvent::MouseMove, QPointF(target), whole->mapToGlobal(QPointF(target)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(whole, &move);
    QTest::mouseRelease(whole, Qt::LeftButton, {}, target);
    ASSERT_EQ(Points().size(), 2);
    EXPECT_NEAR(Points()[0].toDouble(), 100, 3);
    // The point dragged from about 600 m now sits near 100 m and becomes point 1, so the point
    // from 200 m becomes point 2.
    EXPECT_DOUBLE_EQ(Points()[1].toDouble(), first);
    EXPECT_DOUBLE_EQ(MarkerX(*wizard.SplitGraph1, 1), Points()[0].toDouble());
    EXPECT_DOUBLE_EQ(MarkerX(*wizard.SplitGraph1, 2), first);
    EXPECT_TRUE(wizard.SplitGraph3->TextLabel(1).Visible);

    // A right click opens the pop-up; "Delete" takes the point nearest to where it was opened.
    QTest::mouseClick(whole, Qt::RightButton, {}, At(whole, first + 20));
    EXPECT_TRUE(wizard.SplitPopupMenu->isVisible());
    wizard.SplitPopupMenu->findChild<QAction*>("SplitDeletePopup")->trigger();
    wizard.SplitPopupMenu->hide();
    ASSERT_EQ(Points().size(), 1);
    EXPECT_NEAR(Points()[0].toDouble(), 100, 3);
    // Only one point is left, so marker 2 and label 2 must be gone.
    EXPECT_TRUE(std::isnan(MarkerX(*wizard.SplitGraph1, 2)));
    EXPECT_FALSE(wizard.SplitGraph2->TextLabel(2).Visible);
    // Where the lap curve lies nearer than any point's marker, "Delete" deletes nothing.
    const ChartRange lowHigh = wizard.SplitGraph2->RangeY(1);
    int curveItem = -1;
    // Finds the first curve sample past 700 m, about 600 m from the remaining point.
    for (int i = 0; i < wizard.SplitGraph1->ItemCount(); ++i) {
        ChartItemParams p;
        if (wizard.SplitGraph1->GetItemParams(i, p) && p.ItemClass == 0 && p.X > 700) {
            curveItem = i;
            break;
        }
    }
    ASSERT_GE(curveItem, 0);
    ChartItemParams onCurve;
    ASSERT_TRUE(wizard.SplitGraph1->GetItemParams(curveItem, onCurve));
    ASSERT_GT(onCurve.Y, lowHigh.Lo);
    // DeleteNearestSplit takes only an x, here the x of that curve sample.
    wizard.DeleteNearestSplit(onCurve.X);
    ASSERT_EQ(Points().size(), 1);
    wizard.DeleteAllSplits();
    EXPECT_TRUE(Points().isEmpty());
    // Deleting with no points left is a no-op.
    wizard.DeleteNearestSplit(100); // nothing left to delete
    EXPECT_TRUE(Points().isEmpty());

    // Eight points at most.
    for (int i = 1; i <= 9; ++i)
        wizard.AddSplitAt(i * 100.0);
    EXPECT_EQ(Points().size(), 8);
    EXPECT_EQ(ItemsByClass(*wizard.SplitGraph1).count(8), 1u);
}

TEST_F(SplitWizardFormTest, FindReadsTheTimerAndFinishWritesTheNewPoints)
{
    OpenSlot1();
    Show();
    wizard.Points().DeleteAll();
    // The points are added in reverse order, 450 before 150, so the write below shows they are
    // sorted.
    wizard.AddSplitAt(450);
    wizard.AddSplitAt(150);
    // On both the Update page and the Save page, Next stays disabled until Find has read the
    // timer.
    wizard.AdvOfficePager1->setCurrentIndex(int(Page::Update));
    // Without a good read there is nothing to finish.
    EXPECT_EQ(wizard.NextBtn->text(), "Finish");
    EXPECT_FALSE(wizard.NextBtn->isEnabled());
    wizard.AdvOfficePager1->setCurrentIndex(int(Page::Save));
    EXPECT_FALSE(wizard.NextBtn->isEnabled());

    // Find reads the timer's current points, the three from the example image, into the old list.
    QTest::mouseClick(wizard.FindLaptimerBtn, Qt::LeftButton);
    EXPECT_EQ(wizard.OldSplitListBox->text(),
              SplitListRichText(SplitWizardPoints::OldListTimer({3, {285, 571, 856, E, E, E, E, E}})));
    EXPECT_TRUE(wizard.NewSplitListBox->text().contains("150 meters"));
    EXPECT_TRUE(wizard.NextBtn->isEnabled());
    QTest::mouseClick(wizard.NextBtn, Qt::LeftButton);
    EXPECT_EQ(wizard.AdvOfficePager1->currentIndex(), int(Page::Update));
    EXPECT_FALSE(wizard.MagnetWarning->isVisible());
    const size_t framesBefore = timer.CommandFrames().size();
    // On the Update page, Next is Finish: it writes the points and closes the window.
    QTest::mouseClick(wizard.NextBtn, Qt::LeftButton);

    EXPECT_FALSE(wizard.isVisible());
    EXPECT_EQ(wizard.result(), QDialog::Accepted);
    // The write takes 2 + 1 + 3 * 2 + 1 = 10 command frames.
    EXPECT_EQ(timer.CommandFrames().size() - framesBefore, 2 + 1 + 3 * 2 + 1u);
    // The count is 2, the points are stored sorted as 150 and 450, and the third slot is left
    // empty.
    EXPECT_EQ(timer.SetupByte(LaptimerSplitCountAddress), 2);
    EXPECT_EQ(timer.SetupWord(LaptimerSplitMeterAddress), 150);
    EXPECT_EQ(timer.SetupWord(LaptimerSplitMeterAddress + 2), 450);
    EXPECT_EQ(timer.SetupWord(LaptimerSplitMeterAddress + 4), E);
    // The split update is ended once and the link is closed after the write.
    EXPECT_EQ(timer.SplitUpdatesEnded(), 1);
    EXPECT_FALSE(timer.IsOpen());
}

TEST_F(SplitWizardFormTest, ATimerThatSplitsAtItsMagnetsIsWarnedOfWhereFinishIsPressed)
{
    // The setup byte is set before anything reads it, so Find sees this timer.
    timer.SetSetupByte(LaptimerSplitCountAddress, 0x82);
    OpenSlot1();
    Show();
    wizard.AdvOfficePager1->setCurrentIndex(int(Page::Save));
    QTest::mouseClick(wizard.FindLaptimerBtn, Qt::LeftButton);
    QTest::mouseClick(wizard.NextBtn, Qt::LeftButton);
    ASSERT_EQ(wizard.AdvOfficePager1->currentIndex(), int(Page::Update));
    EXPECT_TRUE(wizard.MagnetWarning->isVisible());
    EXPECT_TRUE(wizard.MagnetWarning->text().contains("magnet"));
}

TEST_F(SplitWizardFormTest, NoTimerSaysSoAndLeavesNextDisabled)
{
    // With no device present, Find reports that no timer was found.
    timer.SetDeviceCount(0);
    Show();
    QTest::mouseClick(wizard.FindLaptimerBtn, Qt::LeftButton);
    EXPECT_TRUE(wizard.OldSplitListBox->text().contains("Laptimer NOT found!"));
    EXPECT_FALSE(wizard.NextBtn->isEnabled());
}

TEST_F(SplitWizardFormTest, SplitPointFilesAreSavedLoadedAndRefused)
{
    OpenSlot1();
    Show();
    wizard.AdvOfficePager1->setCurrentIndex(int(Page::Save));
    const QString saved = dir.filePath("points");
    // The queued path answers the next file dialog, here the save dialog.
    files.QueueAnswer(saved);
    QTest::mouseClick(wizard.SaveBtn, Qt::LeftButton);
    SplitPointSet set;
    ASSERT_TRUE(LoadSplitPointFile(saved, set));
    // The lap file's three points are the ones saved.
    EXPECT_EQ(set, (SplitPointSet{3, {285, 571, 856, E, E, E, E, E}}));
    // The save and open dialogs show split point files, and the save dialog adds their extension to a bare name.
    EXPECT_EQ(files.Requests().back().filter, "Split point files (*.spf)|*.spf|All files (*.*)|*.*");
    EXPECT_EQ(files.Requests().back().defaultExt, "spf");

    // A file that is none is refused with a message and changes nothing.
    const QString bad = dir.filePath("bad");
    // Thirty-one bytes is one short of a split point file.
    ASSERT_TRUE(WriteFileBytes(bad, QByteArray(31, char(0))));
    files.QueueAnswer(bad);
    QTest::mouseClick(wizard.LoadBtn, Qt::LeftButton);
    ASSERT_EQ(messages.Calls().size(), 1u);
    EXPECT_TRUE(messages.Calls()[0].htmlText.contains("bad"));
    // The refusal leaves the manual points in use.
    EXPECT_TRUE(wizard.Points().ManualSplitsActive);

    const QString other = dir.filePath("other");
    ASSERT_TRUE(SaveSplitPointFile(other, SplitPointSet{2, {90, 700, E, E, E, E, E, E}}));
    files.QueueAnswer(other);
    QTest::mouseClick(wizard.LoadBtn, Qt::LeftButton);
    EXPECT_EQ(files.Requests().back().filter, "Split point files (*.spf)|*.spf|All files (*.*)|*.*");
    // A loaded set replaces the manual points, so ManualSplitsActive turns off and the new list
    // holds 700 but not 856.
    EXPECT_FALSE(wizard.Points().ManualSplitsActive);
    EXPECT_TRUE(wizard.NewSplitListBox->text().contains("700 meters"));
    EXPECT_FALSE(wizard.NewSplitListBox->text().contains("856 meters"));
    EXPECT_FALSE(wizard.BackBtn->isEnabled());
    // The loaded set is the one read, listed and written.
    QTest::mouseClick(wizard.FindLaptimerBtn, Qt::LeftButton);
    QTest::mouseClick(wizard.NextBtn, Qt::LeftButton);
    QTest::mouseClick(wizard.NextBtn, Qt::LeftButton);
    EXPECT_EQ(timer.SetupByte(LaptimerSplitCountAddress), 2);
    EXPECT_EQ(timer.SetupWord(LaptimerSplitMeterAddress + 2), 700);
}

TEST(SplitListHtml, ColourNamesBecomeQtColoursAndSpacesAreKept)
{
    // The inputs are a known colour name, the same name in another case, a hex value, an unknown
    // name and an empty line.
    const QString html = SplitListRichText(
        {QStringLiteral("<B>Split 1:</B>   <FONT color=\"clGreen\">    150 m</FONT>"), QString(),
         QStringLiteral("<FONT color=\"clRED\">x</FONT>"), QStringLiteral("<FONT color=\"#FF0000\">y</FONT>"),
         QStringLiteral("<FONT color=\"nonsense\">z</FONT>")});
    // clGreen becomes #008000, and clRED is matched regardless of case and becomes #ff0000.
    EXPECT_TRUE(html.contains("<font color=\"#008000\">    150 m</font>", Qt::CaseInsensitive)) << html.toStdString();
    EXPECT_TRUE(html.contains("<font color=\"#ff0000\">x</font>", Qt::CaseInsensitive)) << html.toStdString();
    EXPECT_TRUE(html.contains("<font color=\"#ff0000\">y</font>", Qt::CaseInsensitive)) << html.toStdString();
    // An unknown colour name leaves a font tag with no colour.
    EXPECT_TRUE(html.contains("<font>z</font>", Qt::CaseInsensitive)) << html.toStdString();
    EXPECT_TRUE(html.contains("&nbsp;"));
    // Each of the five lines, the empty one included, is set to keep its spaces.
    EXPECT_EQ(html.count("white-space:pre"), 5);
}

} // namespace
