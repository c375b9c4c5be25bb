// Tests of the track windows in the main window: the track map as a receiver while its command is down, the
// track commands, a dropped ".gfc" file, a track built from slot 1's lap saved and selected, and the settings.
#include "app/MainForm.h"

#include "app/AppFolders.h"
#include "app/DriverSlots.h"
#include "app/Localizer.h"
#include "app/StartupFolders.h"
#include "app/StatusBar.h"
#include "library/TrackTestSupport.h"
#include "library/track/TrackManagerForm.h"
#include "library/track/TrackMapForm.h"
#include "library/track/TrackSave.h"
#include "library/track/TrackSelectForm.h"
#include "model/channels/ViewingLap.h"
#include "model/files/Paths.h"
#include "model/lapfile/LapFile.h"
#include "model/text/DelphiFormat.h"
#include "platform/CommandBar.h"
#include "platform/CommandNames.h"
#include "platform/IniFile.h"
#include "platform/chart/Chart.h"
#include "session/Session.h"
#include "support/ScriptedFileDialog.h"
#include "support/ScriptedMessageDialog.h"
#include "support/TempPathRoots.h"
#include "views/GraphForm.h"
#include "views/GraphTag.h"
#include "views/ViewManager.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTimer>
#include <QWindow>
#include <gtest/gtest.h>

namespace {

// Example lap and G-force files are read from the source tree, so the tests depend on its examples
// folder and never write there.
const QString kExamples = QStringLiteral(TRELVIK_SOURCE_DIR "/examples");

// Each test runs in fresh temporary folders with a staged database. Files and settings that a test
// needs must be written between SetUp and Start, because Start builds the main window, which reads
// them.
class MainFormTracksTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The database is copied into the install data folder before any Paths object is built
        // from the roots, so the form finds it at start.
        QDir().mkpath(roots.installData + "/Database");
        QFile::copy(QStringLiteral(TRELVIK_STAGED_DATA_DIR "/Database/Trelvik.ABS"),
                    roots.installData + "/Database/Trelvik.ABS");
        // The active paths stay in force for the whole test. `active` is declared after `temp`, so
        // it is destroyed before the temporary folders it points into.
        active = std::make_unique<ScopedActivePaths>(Paths(roots));
        const Paths paths(roots);
        SetFolderGlobals(paths);
        PrepareFolders(paths);
        // Any message box the form raises is answered Yes without blocking, and its text is kept
        // in `dialog.Calls()` for later checks.
        dialog.SetDefaultAnswer(MessageResultYes);
    }

    // Start is kept out of SetUp so a test can first save a track or write the settings file that
    // the form reads while starting.
    void Start()
    {
        // The localizer needs its settings folder before it starts on the language folder.
        localizer.SetFolder(SettingsFolder);
        localizer.Start(LanguageFolder);
        TMainFormContext context;
        context.localizer = &localizer;
        context.dialog = &dialog;
        context.fileDialog = &files;
        context.version = "2.0.0";
        form = std::make_unique<TMainForm>(context);
        // The track windows are made here, so Map(), Manager() and Select() dereference valid
        // pointers only after Start.
        form->CreateStartupWindows();
        form->show();
        form->TipEnable = false; // the start-up tick would otherwise show the tip of the day modally
    }

    TTrackMapForm& Map() { return *form->Windows().TrackMapForm; }
    TTrackManagerForm& Manager() { return *form->Windows().TrackManagerForm; }
    TTrackSelectForm& Select() { return *form->Windows().TrackSelectForm; }
    // The track point each slot's dot stands on (its item's data tag); -1 for a slot without a dot.
    std::array<int, 4> DotPoints() const
    {
        // Index 0 is never written by the loop below, so it stays -1; indices 1 to 3 are the
        // slots.
        std::array<int, 4> points{-1, -1, -1, -1};
        const Chart& chart = *form->Windows().TrackMapForm->RChart();
        for (int i = 0; i < chart.ItemCount(); ++i) {
            ChartItemParams p;
            chart.GetItemParams(i, p);
            // Item classes 200, 201 and 202 stand for slots 1, 2 and 3; for example class 201 maps
            // to index 201 - 199 = 2. The dot's track point is read from the item's tag.
            if (p.ItemClass >= 200 && p.ItemClass <= 202)
                points[size_t(p.ItemClass - 199)] = int(p.Tag);
        }
        return points;
    }
    int Dots() const
    {
        const Chart& chart = *form->Windows().TrackMapForm->RChart();
        int n = 0;
        for (int i = 0; i < chart.ItemCount(); ++i) {
            ChartItemParams p;
            chart.GetItemParams(i, p);
            // Unlike DotPoints, every item of class 200 or above is counted, not only 200 to 202.
            n += p.ItemClass >= 200 ? 1 : 0;
        }
        return n;
    }
    // Saves a track of `length` metres into the Tracks folder.
    void SaveTestTrack(const QString& name, double length)
    {
        TTrackFileData values;
        // A width of 5 is what the settings test later reads back through the map.
        values.Calibration = 1000;
        values.TrackWidth = 5;
        // BuiltTrack gives a curve of the requested length. The empty image still yields a .jpg
        // beside the .vtr, as the build test checks for its own track.
        const TTrackSaveResult r = SaveTrack(TracksFolder, name, values, BuiltTrack(length), QImage());
        // The save error is streamed into the failure message.
        ASSERT_TRUE(r.saved) << r.error.toStdString();
    }

    TempPathRoots temp;
    // `roots` refers into `temp`, which owns the temporary folders, so it is valid for the
    // fixture's lifetime.
    PathRoots& roots = temp.roots;
    std::unique_ptr<ScopedActivePaths> active;
    Localizer localizer;
    ScriptedMessageDialog dialog;
    ScriptedFileDialog files;
    std::unique_ptr<TMainForm> form;
};

} // namespace

TEST_F(MainFormTracksTest, TrackWindowsAreMadeInTheStartOrderAndTheCommandsExist)
{
    Start();
    // The three commands are the map, the track selection and the track manager.
    for (const char* name : {"TrackToolBtn", "TrackSetupCaptionBtn", "dxBarLargeButton8"})
        EXPECT_TRUE(form->Ribbon()->HasCommand(name)) << name;
    EXPECT_EQ(Map().objectName(), "TrackMapForm");
    EXPECT_EQ(Manager().objectName(), "TrackManagerForm");
    EXPECT_EQ(Select().objectName(), "TrackSelectForm");
    // The map exists from start-up but stays hidden until its command is clicked.
    EXPECT_FALSE(Map().isVisible());
    // "Track Select" needs a reference driver's lap file.
    EXPECT_FALSE(form->Ribbon()->IsEnabled("TrackSetupCaptionBtn"));
    // Opening a lap file into slot 1 is what enables the track selection. Closing that slot at the
    // end disables it again.
    ASSERT_TRUE(form->Slots().OpenFile(kExamples + "/DriverA.lap", 1));
    EXPECT_TRUE(form->Ribbon()->IsEnabled("TrackSetupCaptionBtn"));
    // The map's channel buttons follow what the lap file logged.
    const TLapFile& lapFile = *std::as_const(form->Data()).DriverLapFile(1);
    // Each expectation follows the lap file's own flags, so the test holds whichever channels the
    // example logged.
    EXPECT_EQ(Map().Ribbon()->IsVisible("Temp3ToolBtn"), lapFile.m_Temp3Enabled);
    EXPECT_EQ(Map().Ribbon()->IsVisible("PValveToolBtn"), lapFile.m_PValveEnabled);
    EXPECT_TRUE(Map().Ribbon()->IsVisible("SpeedToolBtn"));
    form->Slots().CloseDriverSlot(1);
    EXPECT_FALSE(form->Ribbon()->IsEnabled("TrackSetupCaptionBtn"));
}

TEST_F(MainFormTracksTest, MapTakesTheChildrensMessagesOnlyWhileItsCommandIsDown)
{
    // The track is saved before Start so the selection window can load it by name.
    SaveTestTrack("Oval", 1100);
    Start();
    ASSERT_TRUE(form->Slots().OpenFile(kExamples + "/DriverA.lap", 1));
    Select().LoadTrack("Oval");
    ASSERT_EQ(form->Data().TrackSelected(), "Oval");
    ASSERT_GT(Map().RChart()->ItemCount(), 0);
    // The map already holds the track's items, yet while its command is up it places no dot for
    // this cursor message.
    form->Views().SendToAllChildren(ViewMessage::SetCursor, 40, 0);
    EXPECT_EQ(Dots(), 0);
    // Clicking the command shows the map and puts the command down, so the same message then
    // places one dot.
    form->Ribbon()->Click("TrackToolBtn");
    EXPECT_TRUE(Map().isVisible());
    form->Views().SendToAllChildren(ViewMessage::SetCursor, 40, 0);
    EXPECT_EQ(Dots(), 1);
    // A point picked on the map reaches every view, the map's own dot with it.
    const QPointF p = Map().View().Points()[300];
    // The view point with index 300 is turned into chart coordinates with R2M so that PickAt
    // receives a position as a click would give it.
    Map().PickAt(Map().RChart()->R2M(1, p.x(), p.y()), true);
    EXPECT_EQ(Dots(), 1);
    EXPECT_EQ(Map().PositionText(), Map().View().Readout(300).position);
    // Closing the map releases its command.
    Map().close();
    EXPECT_FALSE(form->Ribbon()->Down("TrackToolBtn"));
    form->Views().SendToAllChildren(ViewMessage::ClearAll, 0, 0);
    EXPECT_GT(Map().RChart()->ItemCount(), 0);
}

TEST_F(MainFormTracksTest, GraphMouseModesThatDropTheCursorTakeAwayTheOtherSlotsDots)
{
    SaveTestTrack("Oval", 1100);
    Start();
    ASSERT_TRUE(form->Slots().OpenFile(kExamples + "/DriverA.lap", 1));
    Select().LoadTrack("Oval");
    form->Ribbon()->Click("TrackToolBtn");
    ASSERT_TRUE(Map().isVisible());
    // The speed command is enabled by hand before it is clicked, and the click opens the active
    // graph.
    form->Ribbon()->SetEnabled(Cmd::SpeedToolBtn, true);
    form->Ribbon()->Click(Cmd::SpeedToolBtn);
    ASSERT_NE(form->ActiveGraph(), nullptr);
    ASSERT_EQ(form->Data().SelectedDriver(), 1);
    const auto placeDots = [&] {
        // The slot goes in bits 30 and 31 and the point in the low bits; for example slot 2 gives
        // 2 << 30 | 42 = 0x8000002A. The value is unsigned because 3 << 30 exceeds the int range.
        for (uint32_t slot = 1; slot <= 3; ++slot)
            form->Views().SendToAllChildren(ViewMessage::SetCursor, 0, slot << 30 | (40 + slot));
    };
    struct Case
    {
        QLatin1StringView mode;
        int dotsLeft;
    };
    // Every mode but the snap cursor leaves only the selected slot's dot.
    const Case cases[] = {{Cmd::GraphPanPopup, 1},
                          {Cmd::GraphSnapPopup, 3},
                          {Cmd::GraphZoomWinPopup, 1},
                          {Cmd::GraphZoomDPopup, 1},
                          {Cmd::GraphZoomNonePopup, 1}};
    // The dots are placed again for every case, so each mode starts from three dots whatever the
    // previous mode removed.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode.data());
        placeDots();
        ASSERT_EQ(Dots(), 3);
        form->Ribbon()->Click(c.mode);
        EXPECT_EQ(Dots(), c.dotsLeft);
        // More items than dots shows that the track lines survive the mode change.
        EXPECT_GT(Map().RChart()->ItemCount(), Dots()); // the track stays
    }
}

TEST_F(MainFormTracksTest, ChoosingASlotTakesAwayTheOtherSlotsDotsOnlyOutsideTheSnapCursor)
{
    SaveTestTrack("Oval", 1100);
    Start();
    ASSERT_TRUE(form->Slots().OpenFile(kExamples + "/DriverA.lap", 1));
    ASSERT_TRUE(form->Slots().OpenFile(kExamples + "/DriverB.lap", 2));
    Select().LoadTrack("Oval");
    form->Ribbon()->Click("TrackToolBtn");
    form->Ribbon()->SetEnabled(Cmd::SpeedToolBtn, true);
    form->Ribbon()->Click(Cmd::SpeedToolBtn);
    ASSERT_NE(form->ActiveGraph(), nullptr);
    const auto placeDots = [&] {
        for (uint32_t slot = 1; slot <= 2; ++slot)
            form->Views().SendToAllChildren(ViewMessage::SetCursor, 0, slot << 30 | (40 + slot));
    };
    struct Case
    {
        QLatin1StringView mode;
        int choose, dotsLeft;
    };
    // In snap mode both dots stay whichever slot is chosen. In pan mode choosing slot 2 leaves
    // only its dot.
    const Case cases[] = {{Cmd::GraphSnapPopup, 2, 2}, {Cmd::GraphSnapPopup, 1, 2}, {Cmd::GraphPanPopup, 2, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode.data());
        // The mode is clicked before the dots are placed, because a mode change itself can remove
        // dots; the count is then due to the slot choice alone.
        form->Ribbon()->Click(c.mode);
        placeDots();
        ASSERT_EQ(Dots(), 2);
        form->SelectDriverExecute(c.choose);
        ASSERT_EQ(form->Data().SelectedDriver(), c.choose);
        EXPECT_EQ(Dots(), c.dotsLeft);
    }
}

TEST_F(MainFormTracksTest, TrackBuiltFromSlotOneSavesAndIsSelectedAndOpenedAgain)
{
    Start();
    ASSERT_TRUE(form->Slots().OpenFile(kExamples + "/DriverA.lap", 1));
    // The steps are queued with a zero timer so they run after the click below has opened the
    // manager. accept() then closes it and lets the click return.
    QTimer::singleShot(0, &Manager(), [this] {
        Manager().UseDriver(1);
        // One step forward from the first lap is what makes the saved candidate lap number 2, as
        // checked after reopening.
        Manager().StepLap(TrackLapStep::Next);
        Manager().SetTrackName("Example Ring");
        Manager().SaveTrack();
        Manager().accept();
    });
    form->Ribbon()->Click("dxBarLargeButton8");
    // Saving writes both the track file and its picture into the Tracks folder, named after the
    // track.
    ASSERT_TRUE(QFile::exists(TracksFolder + "Example Ring.vtr"));
    ASSERT_TRUE(QFile::exists(TracksFolder + "Example Ring.jpg"));
    // The integrated curve (the resampled one follows the distance step a track file keeps).
    const std::vector<QPointF> built = TrackGeneratorPoints(Manager().Editor().Reference(), {});

    // The track selection lists it; selecting loads it, fitted to the reference lap.
    QTimer::singleShot(0, &Select(), [this] {
        // A failed assertion here returns only from this lambda, so SelectFocused is skipped and
        // the selection check below fails instead.
        ASSERT_TRUE(Select().FocusTrack("Example Ring"));
        Select().SelectFocused();
    });
    form->Ribbon()->Click("TrackSetupCaptionBtn");
    EXPECT_EQ(form->Data().TrackSelected(), "Example Ring");
    // More than 1000 chart items shows that the whole built track was drawn, not just a few
    // points.
    EXPECT_GT(Map().RChart()->ItemCount(), 1000);
    EXPECT_EQ(Map().View().Options.Calibration, 170);

    // Opened in the track manager it is the track that was built.
    Manager().ClearAll();
    // ClearAll first ensures the name, lap and points checked below come from the file, not from
    // the build still held by the editor.
    ASSERT_TRUE(Manager().OpenTrackFile(TracksFolder + "Example Ring.vtr"));
    EXPECT_EQ(Manager().Editor().TrackName, "Example Ring");
    EXPECT_EQ(Manager().Editor().Candidate().m_LapNumber, 2);
    const std::vector<QPointF> read = TrackGeneratorPoints(Manager().Editor().Reference(), {});
    // Every 101st point is compared, and each must lie within 1e-6 of the built curve.
    ASSERT_EQ(read.size(), built.size());
    for (size_t i = 0; i < read.size(); i += 101)
        EXPECT_LT(QLineF(read[i], built[i]).length(), 1e-6);
}

TEST_F(MainFormTracksTest, DroppedGForceFileGoesToTheTrackManager)
{
    Start();
    bool shown = false;
    // The lambda captures `shown` by reference and runs while the dropped file has the manager
    // open.
    QTimer::singleShot(0, &Manager(), [&] {
        shown = Manager().isVisible();
        Manager().accept();
    });
    // A dropped .gfc file is sent to the track manager rather than opened as a driver lap.
    form->Slots().AcceptFiles({kExamples + "/DriverB.gfc"});
    EXPECT_TRUE(shown);
    EXPECT_TRUE(Manager().Editor().IsLoaded());
    EXPECT_EQ(Manager().Editor().GfcFileName, "DriverB.gfc");
    // No message box raised during the drop may carry the placeholder text.
    for (const auto& call : dialog.Calls())
        EXPECT_FALSE(call.htmlText.contains("not yet implemented")) << call.htmlText.toStdString();
}

TEST_F(MainFormTracksTest, SelectedTrackIsLoadedAtStartAndKeptAtClose)
{
    SaveTestTrack("Stored", 700);
    {
        // The scope closes the settings file before Start reads it.
        IniFile ini(SettingsFolder + "Trelvik.ini");
        ini.WriteString("Setup", "SelectedTrack", "Stored");
        ini.WriteString("Layout", "SelectedText", "default");
        ASSERT_TRUE(ini.UpdateFile());
    }
    Start();
    EXPECT_EQ(form->Data().TrackSelected(), "Stored");
    // The loaded reference track has the saved length of 700 metres, within 1e-6.
    EXPECT_NEAR(form->Data().MapReferenceTrack().GetCurveLength(), 700, 1e-6);
    EXPECT_EQ(Map().Settings().TrackWidth, 5);
    // With the track removed, closing the form writes an empty selection. The default "x" tells an
    // empty stored value apart from a missing key.
    Map().RemoveTrack();
    form->close();
    IniFile after(SettingsFolder + "Trelvik.ini");
    EXPECT_TRUE(after.ReadString("Setup", "SelectedTrack", "x").isEmpty());
}

TEST_F(MainFormTracksTest, AClickOnTheMapPutsEverySlotsDotTheGraphCursorAndTheReadoutsOnOnePlace)
{
    SaveTestTrack("Oval", 1100);
    Start();
    ASSERT_TRUE(form->Slots().OpenFile(kExamples + "/DriverA.lap", 1));
    ASSERT_TRUE(form->Slots().OpenFile(kExamples + "/DriverB.lap", 2));
    Select().LoadTrack("Oval");
    form->Ribbon()->Click("TrackToolBtn");
    form->Ribbon()->SetEnabled(Cmd::SpeedToolBtn, true);
    form->Ribbon()->Click(Cmd::SpeedToolBtn);
    // Snap mode keeps every slot's dot, so both dots can be checked after each pick.
    form->Ribbon()->Click(Cmd::GraphSnapPopup);
    TGraphForm* graph = form->ActiveGraph();
    ASSERT_NE(graph, nullptr);
    const int lap1 = form->Data().DriverViewingLap(1)->m_LapNumber;
    const int lap2 = form->Data().DriverViewingLap(2)->m_LapNumber;
    // A click on slot 1's speed curve at sample 120: its dot, the graph's mark and the read-outs stand there.
    form->Views().SendToAllChildren(ViewMessage::SetCursor, 120, GraphTag(1, lap1, 120));
    form->Views().SendToAllChildren(ViewMessage::SetCursor, 120, GraphTag(2, lap2, 120));
    // The read-outs are set to known text so the checks below prove that the pick rewrote them.
    form->Status()->SetAxisReadouts("120.0 m", "87.5 km/h");
    ASSERT_EQ(DotPoints()[1], 120);
    ASSERT_EQ(DotPoints()[2], 120);

    // Then a click elsewhere on the map.
    const int point = 300;
    const QPointF p = Map().View().Points()[size_t(point)];
    Map().PickAt(Map().RChart()->R2M(1, p.x(), p.y()), true);
    EXPECT_EQ(DotPoints()[1], point);
    EXPECT_EQ(DotPoints()[2], point);
    EXPECT_EQ(Map().PositionText(), Map().View().Readout(point).position);
    // The graph's cursor and its mark stand on a curve at that sample: the selected slot's, whose message came last.
    ASSERT_EQ(form->Data().SelectedDriver(), 2);
    EXPECT_TRUE(graph->CursorMarkShown());
    EXPECT_EQ(graph->CursorTag(), GraphTag(2, lap2, point));
    EXPECT_EQ(graph->DataContainerIndex(), point);
    const double resolution = form->Data().DriverViewingLap(1)->GetDistanceResolution();
    // The cursor's x is the sample index times the lap's distance step; for example, point 300
    // with a 0.5 m step gives 150 m.
    EXPECT_DOUBLE_EQ(graph->CursorMark().x(), point * resolution);
    EXPECT_DOUBLE_EQ(graph->RChart().CrossHair(1).X, point * resolution);
    // The read-outs name that place and the curve's value there.
    EXPECT_EQ(form->Status()->XAxisReadout()->text(), DelphiFormat("%1.1n m", {point * resolution}));
    EXPECT_EQ(form->Status()->YAxisReadout()->text(), DelphiFormat("%1.1n km/h", {graph->CursorMark().y()}));

    // With slot 1 the last slot snapped to, the graph's mark ends on slot 1's curve.
    form->Views().SnapDriver = 1;
    // Picking view point 200 moves both dots there, and the graph follows slot 1's curve.
    Map().PickAt(Map().RChart()->R2M(1, Map().View().Points()[200].x(), Map().View().Points()[200].y()), true);
    EXPECT_EQ(DotPoints()[1], 200);
    EXPECT_EQ(DotPoints()[2], 200);
    EXPECT_EQ(graph->CursorTag(), GraphTag(1, lap1, 200));
}

TEST_F(MainFormTracksTest, TheTrackSelectionOpenedFromTheMapStandsAboveIt)
{
    SaveTestTrack("Oval", 1100);
    Start();
    ASSERT_TRUE(form->Slots().OpenFile(kExamples + "/DriverA.lap", 1));
    form->Ribbon()->Click("TrackToolBtn");
    ASSERT_TRUE(Map().isVisible());
    // The map stays above other windows, so the selection it opens must also be raised above it.
    ASSERT_TRUE(Map().windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    bool shown = false, onTop = false;
    // The checks run from the zero timer while the selection is open modally; reject() closes it
    // so the click below returns.
    QTimer::singleShot(0, [&] {
        shown = Select().isVisible() && Select().isModal();
        onTop = Select().windowHandle() && Select().windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint);
        Select().reject();
    });
    Map().Ribbon()->Click("TrackSelectToolBtn");
    EXPECT_TRUE(shown);
    EXPECT_TRUE(onTop);
    // Closed, it is an ordinary window again.
    ASSERT_NE(Select().windowHandle(), nullptr);
    // After closing, the selection's native window no longer carries the stay-on-top flag it had
    // while the map opened it.
    EXPECT_FALSE(Select().windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint));
}
