// Tests of the track editor's document: building a track from a lap file set, lap steps, refused files, the
// background choice, and a built track saved and read back.
#include "library/track/TrackEditor.h"

#include "library/TrackTestSupport.h"
#include "library/track/TrackEditorChart.h"
#include "library/track/TrackFile.h"
#include "library/track/TrackLoad.h"
#include "library/track/TrackSave.h"
#include "model/companion/GfcFile.h"
#include "model/lapfile/LapFile.h"
#include "platform/chart/ChartModel.h"
#include "support/LapImageBuilder.h"
#include "support/TestFiles.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

const QString kExamples = QStringLiteral(TRELVIK_SOURCE_DIR "/examples");

// Copies the example's DriverA ".lap" and ".gfc" into `dir` under the given file names (empty: left out).
void CopyExample(const QString& dir, const QString& lapName, const QString& gfcName)
{
    if (!lapName.isEmpty()) {
        ASSERT_TRUE(QFile::copy(kExamples + "/DriverA.lap", dir + "/" + lapName));
    }
    if (!gfcName.isEmpty()) {
        ASSERT_TRUE(QFile::copy(kExamples + "/DriverA.gfc", dir + "/" + gfcName));
    }
}

std::vector<QPointF> Curve(const TReferenceTrack& track)
{
    return TrackCurvePoints(track, TrackViewTransform());
}

// An editor that built DriverA's lap 2 through "Use Driver" 1, with a label placed and an earlier open dialog
// start: what a refused load must leave exactly as it is.
struct EditorOnDriverA
{
    TrackEditor editor;
    std::vector<QPointF> before;
    int laps = 0;

    void SetUp()
    {
        TrackSourceOutcome outcome = TrackSourceOutcome::NoLaps;
        ASSERT_TRUE(editor.UseDriver(1, kExamples + "/DriverA.lap", true, &outcome));
        ASSERT_EQ(outcome, TrackSourceOutcome::Loaded);
        ASSERT_TRUE(editor.Step(TrackLapStep::Next));
        TrackNewLabel label;
        label.Text = "Hairpin";
        ASSERT_EQ(editor.Labels.Add(TrackLabelKind::Text, label, {}, TrackLabels::DefaultFont()), 1);
        editor.TrackGFCPath = "/earlier/choice.gfc";
        before = Curve(editor.Reference());
        laps = editor.LastLap();
    }
    void ExpectUnchanged() const
    {
        EXPECT_TRUE(editor.IsLoaded());
        EXPECT_EQ(editor.Lap(), 2);
        EXPECT_EQ(editor.LastLap(), laps);
        EXPECT_EQ(editor.UseDriverDown(), 1);
        EXPECT_EQ(editor.TrackGFCPath, "/earlier/choice.gfc");
        EXPECT_EQ(editor.GfcFileName, "DriverA.gfc");
        EXPECT_FALSE(editor.Labels.IsFree(1));
        EXPECT_EQ(Curve(editor.Reference()), before);
    }
};

} // namespace

TEST(TrackEditorTest, GForceFileBuildsTheFirstLap)
{
    TrackEditor editor;
    QString error;
    ASSERT_EQ(editor.LoadGfcFile(kExamples + "/DriverA.gfc", &error), TrackSourceOutcome::Loaded)
        << error.toStdString();
    EXPECT_TRUE(editor.IsLoaded());
    EXPECT_EQ(editor.Lap(), 1);
    EXPECT_EQ(editor.LapMax(), editor.LastLap());
    EXPECT_GT(editor.LastLap(), 5);
    EXPECT_EQ(editor.ShownKind(), TrackEditorShown::Candidate);
    EXPECT_EQ(editor.Candidate().m_LapNumber, 1);
    EXPECT_EQ(editor.GfcFileName, "DriverA.gfc");
    // The lap's length from its wheel pulses; half-metre steps along it.
    EXPECT_NEAR(editor.Candidate().m_LapFileCurveLen, TrackLapLength(editor.LapFile(), 1), 1e-6);
    EXPECT_GT(editor.Candidate().m_LapFileCurveLen, 1000);
    EXPECT_NEAR(editor.Candidate().m_AdjustedDistanceResolution, 0.5, 0.01);
    // The saved track is a copy of the candidate.
    EXPECT_EQ(Curve(editor.Reference()), Curve(editor.Candidate()));
    EXPECT_GT(Curve(editor.Reference()).size(), 2000u);
}

TEST(TrackEditorTest, LapStepsRebuildTheCandidate)
{
    TrackEditor editor;
    ASSERT_EQ(editor.LoadGfcFile(kExamples + "/DriverA.lap"), TrackSourceOutcome::Loaded);
    const std::vector<QPointF> first = Curve(editor.Candidate());
    EXPECT_FALSE(editor.Step(TrackLapStep::Previous));
    ASSERT_TRUE(editor.Step(TrackLapStep::Next));
    EXPECT_EQ(editor.Lap(), 2);
    EXPECT_EQ(editor.Candidate().m_LapNumber, 2);
    EXPECT_NE(Curve(editor.Candidate()), first);
    EXPECT_EQ(Curve(editor.Reference()), Curve(editor.Candidate()));
    ASSERT_TRUE(editor.Step(TrackLapStep::Last));
    EXPECT_EQ(editor.Lap(), editor.LastLap());
    EXPECT_EQ(editor.Candidate().m_LapNumber, editor.LastLap());
    EXPECT_FALSE(editor.Step(TrackLapStep::Forward5));
    editor.SetLap(1000); // beyond the laps: the last lap
    EXPECT_EQ(editor.Candidate().m_LapNumber, editor.LastLap());
}

TEST(TrackEditorTest, CompanionsAreFoundInAnyLetterCase)
{
    QTemporaryDir dir;
    CopyExample(dir.path(), "RUN7.LAP", "run7.gfc");
    TrackEditor editor;
    QString error;
    EXPECT_EQ(editor.LoadGfcFile(dir.path() + "/run7.gfc", &error), TrackSourceOutcome::Loaded) << error.toStdString();
    EXPECT_EQ(editor.GfcFileName, "run7.gfc");
}

TEST(TrackEditorTest, RefusedFilesLeaveTheEditorAsItWas)
{
    QTemporaryDir dir;
    CopyExample(dir.path(), "OnlyLap.lap", "");
    CopyExample(dir.path(), "", "OnlyGfc.gfc");
    LapImageBuilder empty;
    empty.Settings().aux = 0x04;
    empty.AddCompanion("gfc", QByteArray(4096, '\xFF'));
    ASSERT_TRUE(empty.writeLapSet(dir.path(), "Empty"));

    TrackEditor editor;
    ASSERT_EQ(editor.LoadGfcFile(kExamples + "/DriverA.gfc"), TrackSourceOutcome::Loaded);
    ASSERT_TRUE(editor.Step(TrackLapStep::Next));
    const std::vector<QPointF> before = Curve(editor.Reference());
    const int laps = editor.LastLap();
    struct Case
    {
        QString file;
        TrackSourceOutcome outcome;
        QString message;
    } cases[] = {
        {dir.path() + "/OnlyLap.gfc", TrackSourceOutcome::GfcMissing, "The G-Force file needed is not found!"},
        {dir.path() + "/OnlyGfc.gfc", TrackSourceOutcome::LapMissing, "The Lap file needed is not found!"},
        {dir.path() + "/Empty.gfc", TrackSourceOutcome::NoLaps, "No lap in this file."},
    };
    for (const Case& c : cases) {
        QString error;
        EXPECT_EQ(editor.LoadGfcFile(c.file, &error), c.outcome) << c.file.toStdString();
        EXPECT_EQ(error, c.message);
        EXPECT_EQ(editor.TrackGFCPath, c.file); // the dialog starts there next time
        EXPECT_TRUE(editor.IsLoaded());
        EXPECT_EQ(editor.Lap(), 2);
        EXPECT_EQ(editor.LastLap(), laps);
        EXPECT_EQ(Curve(editor.Reference()), before);
    }
}

// A lap file set whose lap file is no timer's memory is refused whole, by the same check and with the same reason
// the driver slots give, before anything is decoded: the editor keeps its track, lap, labels, pressed button and
// the open dialog's start, whether the set comes from the open dialog or from a driver slot.
TEST(TrackEditorTest, DamagedLapFilesAreRefusedWholeAndChangeNothing)
{
    QTemporaryDir dir;
    const QByteArray sound = ReadFileBytes(kExamples + "/DriverA.lap");
    ASSERT_EQ(sound.size(), 327680);
    const qsizetype settings = 294912; // the EEPROM area of a 320 KB memory, its settings block in it
    QByteArray noModel = sound;
    noModel[settings + 0x7FA8] = 0;
    noModel[settings + 0x7FA9] = 0;
    QByteArray nineSplits = sound;
    nineSplits[settings + 0x7F04] = char(9);
    struct Case
    {
        const char* name;
        QByteArray bytes;
        QString reason;
    };
    const Case cases[] = {
        {"Empty", QByteArray(), "The file is empty."},
        {"Cut", sound.left(200000),
         "The file is cut short at byte 200000 of the 327680 bytes of a lap timer's memory."},
        {"NoModel", noModel, "It is not a lap file of any timer model: its settings name the model 0."},
        {"Splits", nineSplits, "Its header is damaged: it names 9 split points, a timer holds at most 8."},
        {"Long", sound + QByteArray(2228224, '\xFF'),
         "The file is 2555904 bytes, larger than any lap timer memory (2228224 bytes)."},
    };

    EditorOnDriverA on;
    ASSERT_NO_FATAL_FAILURE(on.SetUp());
    TrackEditor& editor = on.editor;
    TrackSourceOutcome outcome = TrackSourceOutcome::NoLaps;
    const auto unchanged = [&] { on.ExpectUnchanged(); };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString base = dir.filePath(c.name);
        ASSERT_TRUE(WriteFileBytes(base + ".lap", c.bytes));
        ASSERT_TRUE(QFile::copy(kExamples + "/DriverA.gfc", base + ".gfc"));
        QString error;
        EXPECT_EQ(editor.LoadGfcFile(base + ".gfc", &error), TrackSourceOutcome::LapDamaged);
        EXPECT_EQ(error, c.reason);
        unchanged();
        error.clear();
        outcome = TrackSourceOutcome::Loaded;
        EXPECT_TRUE(editor.UseDriver(3, base + ".lap", true, &outcome, &error));
        EXPECT_EQ(outcome, TrackSourceOutcome::LapDamaged);
        EXPECT_EQ(error, c.reason);
        unchanged();
    }
    // The same sound bytes under a new name load as before.
    ASSERT_TRUE(WriteFileBytes(dir.filePath("Sound.lap"), sound));
    ASSERT_TRUE(QFile::copy(kExamples + "/DriverA.gfc", dir.filePath("Sound.gfc")));
    EXPECT_EQ(editor.LoadGfcFile(dir.filePath("Sound.gfc")), TrackSourceOutcome::Loaded);
    EXPECT_EQ(editor.TrackGFCPath, dir.filePath("Sound.gfc"));
}

// A set whose g-force file is not what it claims (empty, cut short inside its lap headers or its samples, or a lap
// header naming samples beyond the file's end) is refused whole with the reason, rather than built from the speed
// alone: the editor keeps its track, lap, labels, pressed button and the open dialog's start, whether the set comes
// from the open dialog or from a driver slot. A sound g-force file under the same lap file loads.
TEST(TrackEditorTest, DamagedGForceFilesAreRefusedWholeAndChangeNothing)
{
    QTemporaryDir dir;
    const QByteArray sound = ReadFileBytes(kExamples + "/DriverA.gfc");
    ASSERT_EQ(sound.size(), 103575);
    QByteArray farStart = sound; // lap 1 starts in page 4095, far beyond the file's end
    farStart[32 + 14] = char(0xFF);
    farStart[32 + 15] = char(0x0F);
    const QString cutShort = "It is cut short: its laps run past the end of the file.";
    struct Case
    {
        const char* name;
        QByteArray bytes;
        QString reason;
    };
    const Case cases[] = {
        {"Empty", QByteArray(), "The file is empty."},
        {"InHeaders", sound.left(20), cutShort},
        {"NoSamples", sound.left(16384), cutShort},
        {"InSamples", sound.left(sound.size() - 2000), cutShort},
        {"FarStart", farStart, cutShort},
    };

    EditorOnDriverA on;
    ASSERT_NO_FATAL_FAILURE(on.SetUp());
    TrackEditor& editor = on.editor;
    TrackSourceOutcome outcome = TrackSourceOutcome::NoLaps;
    const auto unchanged = [&] {
        on.ExpectUnchanged();
        EXPECT_EQ(editor.GfcFile().GetSize(), sound.size());
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString base = dir.filePath(c.name);
        ASSERT_TRUE(QFile::copy(kExamples + "/DriverA.lap", base + ".lap"));
        ASSERT_TRUE(WriteFileBytes(base + ".gfc", c.bytes));
        QString error;
        EXPECT_EQ(editor.LoadGfcFile(base + ".gfc", &error), TrackSourceOutcome::GfcDamaged);
        EXPECT_EQ(error, c.reason);
        unchanged();
        error.clear();
        outcome = TrackSourceOutcome::Loaded;
        EXPECT_TRUE(editor.UseDriver(3, base + ".lap", true, &outcome, &error));
        EXPECT_EQ(outcome, TrackSourceOutcome::GfcDamaged);
        EXPECT_EQ(error, c.reason);
        unchanged();
    }
    ASSERT_TRUE(QFile::copy(kExamples + "/DriverA.lap", dir.filePath("Sound.lap")));
    ASSERT_TRUE(WriteFileBytes(dir.filePath("Sound.gfc"), sound));
    EXPECT_EQ(editor.LoadGfcFile(dir.filePath("Sound.gfc")), TrackSourceOutcome::Loaded);
    EXPECT_EQ(editor.TrackGFCPath, dir.filePath("Sound.gfc"));
}

TEST(TrackEditorTest, UseDriverNeedsGForceData)
{
    TrackEditor editor;
    TrackSourceOutcome outcome = TrackSourceOutcome::NoLaps;
    EXPECT_FALSE(editor.UseDriver(1, kExamples + "/DriverA.lap", false, &outcome));
    EXPECT_FALSE(editor.IsLoaded());
    EXPECT_EQ(editor.UseDriverDown(), 0);
    ASSERT_TRUE(editor.UseDriver(2, kExamples + "/DriverB.lap", true, &outcome));
    EXPECT_EQ(outcome, TrackSourceOutcome::Loaded);
    EXPECT_EQ(editor.UseDriverDown(), 2);
    EXPECT_TRUE(editor.IsLoaded());
    QTemporaryDir dir;
    CopyExample(dir.path(), "Solo.lap", "");
    QString error;
    ASSERT_TRUE(editor.UseDriver(3, dir.path() + "/Solo.lap", true, &outcome, &error));
    EXPECT_EQ(outcome, TrackSourceOutcome::GfcMissing);
    EXPECT_EQ(error, "The G-force file needed is not found!");
    EXPECT_EQ(editor.UseDriverDown(), 3); // the button is pressed either way
}

// Only a g-force file opened afresh clears the labels and starts at lap 1; a driver slot's set keeps both.
TEST(TrackEditorTest, UseDriverKeepsTheLabelsAndBuildsTheCurrentLap)
{
    TrackEditor editor;
    ASSERT_EQ(editor.LoadGfcFile(kExamples + "/DriverA.gfc"), TrackSourceOutcome::Loaded);
    ASSERT_TRUE(editor.Step(TrackLapStep::Next));
    ASSERT_TRUE(editor.Step(TrackLapStep::Next));
    TrackNewLabel label;
    label.Text = "Hairpin";
    ASSERT_EQ(editor.Labels.Add(TrackLabelKind::Text, label, {}, TrackLabels::DefaultFont()), 1);
    ASSERT_FALSE(editor.Labels.IsFree(1));
    TrackSourceOutcome outcome = TrackSourceOutcome::NoLaps;
    ASSERT_TRUE(editor.UseDriver(2, kExamples + "/DriverA.lap", true, &outcome));
    ASSERT_EQ(outcome, TrackSourceOutcome::Loaded);
    EXPECT_EQ(editor.Lap(), 3);
    EXPECT_EQ(editor.Candidate().m_LapNumber, 3);
    EXPECT_FALSE(editor.Labels.IsFree(1));
    // Opening a g-force file starts again.
    ASSERT_EQ(editor.LoadGfcFile(kExamples + "/DriverA.gfc"), TrackSourceOutcome::Loaded);
    EXPECT_EQ(editor.Lap(), 1);
    EXPECT_TRUE(editor.Labels.IsFree(1));
}

TEST(TrackEditorTest, TileAndStretchExcludeEachOther)
{
    TrackEditor editor;
    EXPECT_TRUE(editor.Tile());
    EXPECT_EQ(editor.BackgroundMode(), ChartBackgroundMode::Tile);
    editor.SetStretch(true);
    EXPECT_FALSE(editor.Tile());
    EXPECT_EQ(editor.BackgroundMode(), ChartBackgroundMode::Stretch);
    editor.SetTile(true);
    EXPECT_FALSE(editor.Stretch());
    EXPECT_EQ(editor.BackgroundMode(), ChartBackgroundMode::Tile);
    editor.SetTile(false);
    EXPECT_FALSE(editor.Stretch());
    EXPECT_EQ(editor.BackgroundMode(), ChartBackgroundMode::Centre); // once, unscaled
}

// A file's "TileCheck" and "StretchCheck" are taken in that order, each unchecking the other: both set stretches.
TEST(TrackEditorTest, LoadedTileAndStretchTakeTheLastSetOne)
{
    struct Case
    {
        bool tile, stretch;
        ChartBackgroundMode mode;
    };
    const Case cases[] = {{true, true, ChartBackgroundMode::Stretch},
                          {true, false, ChartBackgroundMode::Tile},
                          {false, true, ChartBackgroundMode::Stretch},
                          {false, false, ChartBackgroundMode::Centre}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.tile) + "/" + std::to_string(c.stretch));
        TLoadedTrack loaded;
        loaded.file.Tile = c.tile;
        loaded.file.Stretch = c.stretch;
        TrackEditor editor;
        editor.ApplyLoaded(loaded);
        EXPECT_EQ(editor.BackgroundMode(), c.mode);
        EXPECT_EQ(editor.Tile(), c.mode == ChartBackgroundMode::Tile);
        EXPECT_EQ(editor.Stretch(), c.mode == ChartBackgroundMode::Stretch);
    }
}

TEST(TrackEditorTest, BackgroundIsDecodedByContentAndKeptAsABitmap)
{
    TrackEditor editor;
    QImage picture(8, 6, QImage::Format_RGB32);
    picture.fill(Qt::red);
    QByteArray png;
    {
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        picture.save(&buffer, "PNG");
    }
    ASSERT_TRUE(editor.SetBackgroundFile(png));
    EXPECT_EQ(editor.Background().size(), QSize(8, 6));
    EXPECT_TRUE(editor.BackgroundBitmap().startsWith("BM"));
    EXPECT_FALSE(editor.SetBackgroundFile("not a picture"));
    EXPECT_EQ(editor.Background().size(), QSize(8, 6)); // an unreadable file keeps the picture shown
    editor.ClearBackground();
    EXPECT_TRUE(editor.BackgroundBitmap().isEmpty());
}

// A track built from a lap, with a label, an icon and options, saved through the library and opened again.
TEST(TrackEditorTest, BuiltTrackSavesAndLoadsBack)
{
    TrackEditor editor;
    ASSERT_EQ(editor.LoadGfcFile(kExamples + "/DriverA.gfc"), TrackSourceOutcome::Loaded);
    ASSERT_TRUE(editor.Step(TrackLapStep::Forward5));
    editor.Options.Rotation = 120;
    editor.Transform.MirrorY = true;
    editor.TrackWidth = 6;
    editor.TrackColour = 0x0000FF;
    editor.Author = "Tester";
    editor.TrackName = "Example Ring";
    TrackNewLabel label;
    label.Text = "Hairpin";
    ASSERT_EQ(editor.Labels.Add(TrackLabelKind::Text, label, {}, TrackLabels::DefaultFont()), 1);
    editor.Labels.Label(1).Rec.PosX = 40;
    editor.Labels.Label(1).Rec.PosY = -25;
    editor.Labels.Moved(1, 1.2);
    ASSERT_EQ(editor.Labels.Add(TrackLabelKind::Icon, label, {}, TrackLabels::DefaultFont()), 16);

    QTemporaryDir dir;
    const QImage snapshot = RenderTrackSnapshot(editor, QSize(400, 300), "Blue");
    const TTrackSaveResult saved =
        SaveTrack(dir.path() + "/", editor.TrackName, editor.SaveValues(), editor.Reference(), snapshot);
    ASSERT_TRUE(saved.saved) << saved.error.toStdString();
    EXPECT_TRUE(QFile::exists(dir.path() + "/Example Ring.jpg"));

    const TTrackLoadResult loaded = LoadTrackForEditing(saved.trackFile);
    ASSERT_EQ(loaded.outcome, TTrackLoadOutcome::Loaded) << loaded.error.toStdString();
    TrackEditor back;
    back.ApplyLoaded(*loaded.loaded);
    EXPECT_TRUE(back.IsLoaded());
    EXPECT_EQ(back.ShownKind(), TrackEditorShown::Reference);
    EXPECT_EQ(back.TrackName, "Example Ring");
    EXPECT_EQ(back.Author, "Tester");
    EXPECT_EQ(back.GfcFileName, "DriverA.gfc");
    EXPECT_EQ(back.LapMax(), 6);
    EXPECT_EQ(back.Candidate().m_LapNumber, 6);
    EXPECT_NEAR(back.Candidate().m_LapFileCurveLen, editor.Candidate().m_LapFileCurveLen, 1e-9);
    EXPECT_EQ(back.Options, editor.Options);
    EXPECT_EQ(back.Transform, editor.Transform);
    EXPECT_EQ(back.TrackWidth, 6);
    EXPECT_EQ(back.TrackColour, 0x0000FFu);
    EXPECT_EQ(back.Labels.Label(1).Rec, editor.Labels.Label(1).Rec);
    EXPECT_EQ(back.Labels.Label(16).Rec, editor.Labels.Label(16).Rec);
    // The stored track is the one built: the same curve once both are drawn with the same options.
    TReferenceTrack built = editor.Reference();
    TReferenceTrack read = back.Reference();
    built.RemapReferenceLap(CurveOptionsFor(editor.Options));
    read.RemapReferenceLap(CurveOptionsFor(back.Options));
    const std::vector<QPointF> a = TrackGeneratorPoints(built, {}), b = TrackGeneratorPoints(read, {});
    ASSERT_EQ(a.size(), b.size());
    for (size_t i = 0; i < a.size(); i += 50) {
        EXPECT_NEAR(a[i].x(), b[i].x(), 1e-6);
        EXPECT_NEAR(a[i].y(), b[i].y(), 1e-6);
    }
}

TEST(TrackEditorTest, ClearAllForgetsTheTrack)
{
    TrackEditor editor;
    ASSERT_EQ(editor.LoadGfcFile(kExamples + "/DriverA.gfc"), TrackSourceOutcome::Loaded);
    editor.TrackName = "x";
    editor.Labels.Add(TrackLabelKind::Text, TrackNewLabel{}, {}, TrackLabels::DefaultFont());
    editor.Clear();
    EXPECT_FALSE(editor.IsLoaded());
    EXPECT_EQ(editor.Shown(), nullptr);
    EXPECT_EQ(editor.LastLap(), 0);
    EXPECT_TRUE(editor.TrackName.isEmpty());
    EXPECT_TRUE(editor.Labels.IsFree(1));
    EXPECT_FALSE(editor.Step(TrackLapStep::Next));
}

// The editor's chart: the integrated points drawn with the transform, the range fitted at equal scale,
// and a track on one line drawn without refitting.
TEST(TrackEditorChartTest, DrawsTheShownTrackTransformed)
{
    TrackEditor editor;
    ASSERT_EQ(editor.LoadGfcFile(kExamples + "/DriverA.gfc"), TrackSourceOutcome::Loaded);
    editor.Transform = {true, true, false};
    ChartModel chart;
    chart.SetViewSize(QSize(500, 400));
    SetupTrackChart(chart, "Blue");
    DrawEditorTrack(chart, editor);
    const std::vector<QPointF> points = TrackGeneratorPoints(*editor.Shown(), editor.Transform);
    ASSERT_EQ(chart.ItemCount(), int(points.size()));
    for (int i = 0; i < chart.ItemCount(); i += 97) {
        ChartItemParams p;
        ASSERT_TRUE(chart.GetItemParams(i, p));
        EXPECT_EQ(QPointF(p.X, p.Y), points[size_t(i)]);
    }
    ChartItemParams first;
    chart.GetItemParams(0, first);
    EXPECT_EQ(first.Kind, ChartItemKind::MoveTo);
    const auto fit = FitEqualScale(TrackExtent::Of(points), 500, 400);
    ASSERT_TRUE(fit);
    EXPECT_DOUBLE_EQ(chart.RangeX(1).Lo, fit->XLo);
    EXPECT_DOUBLE_EQ(chart.RangeY(1).Hi, fit->YHi);

    // A track whose points lie on one vertical line keeps the range and still draws.
    TReferenceTrack& shown = *editor.Shown();
    std::fill(shown.m_LapCurveGenerator.aAccLatitude.begin(), shown.m_LapCurveGenerator.aAccLatitude.end(), 0.0);
    editor.Options.JoinEnds = false;
    editor.Options.AlignVectors = false;
    editor.Transform = {};
    chart.SetRange(1, -1, -2, 3, 4);
    DrawEditorTrack(chart, editor);
    EXPECT_GT(chart.ItemCount(), 0);
    EXPECT_EQ(chart.RangeX(1), (ChartRange{-1, 3}));
    EXPECT_FALSE(chart.IsPaintSuppressed());
}

TEST(TrackEditorTest, LoadedValuesAreKeptWithinTheSlidersSoASaveWritesWhatTheyShow)
{
    struct Case
    {
        int rotation, calibration, width; // as stored
        int shownRotation, shownCalibration, shownWidth; // as the sliders can show them
    };
    const Case cases[] = {
        {1000, 0, 40, 314, 120, 15},
        {-1000, 5000, -3, -314, 220, 1},
        {-314, 120, 1, -314, 120, 1},
        {52, 170, 6, 52, 170, 6},
    };
    QTemporaryDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rotation);
        TTrackFileData values = SampleValues();
        values.Track = BuiltTrack().SaveToBytes(); // every track file holds its track
        values.Rotation = c.rotation;
        values.Calibration = c.calibration;
        values.TrackWidth = c.width;
        ASSERT_TRUE(WriteTrackFile(dir.filePath("Odd.vtr"), values));
        const TTrackLoadResult loaded = LoadTrackForEditing(dir.filePath("Odd.vtr"));
        ASSERT_EQ(loaded.outcome, TTrackLoadOutcome::Loaded) << loaded.error.toStdString();
        TrackEditor editor;
        editor.ApplyLoaded(*loaded.loaded);
        EXPECT_EQ(editor.Options.Rotation, c.shownRotation);
        EXPECT_EQ(editor.Options.Calibration, c.shownCalibration);
        EXPECT_EQ(editor.TrackWidth, c.shownWidth);
        const TTrackFileData saved = editor.SaveValues();
        EXPECT_EQ(saved.Rotation, c.shownRotation);
        EXPECT_EQ(saved.Calibration, c.shownCalibration);
        EXPECT_EQ(saved.TrackWidth, c.shownWidth);
    }
}

TEST(TrackEditorTest, OpenedTrackTakesTheNameStoredInTheFile)
{
    QTemporaryDir dir;
    struct Case
    {
        QString stored; // "Name" in the file
        QString expected;
    };
    // A copy of a track under another file name keeps the name it was saved with; a file that stores no
    // name takes its file's name.
    const Case cases[] = {{"Ring", "Ring"},
                          {QString::fromUtf8("Ørby Ring"), QString::fromUtf8("Ørby Ring")},
                          {"", "Copy"},
                          {"  ", "Copy"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored.toStdString());
        TTrackFileData values = SampleValues();
        values.Track = BuiltTrack().SaveToBytes(); // every track file holds its track
        values.Name = c.stored;
        ASSERT_TRUE(WriteTrackFile(dir.filePath("Copy.vtr"), values));
        const TTrackLoadResult loaded = LoadTrackForEditing(dir.filePath("Copy.vtr"));
        ASSERT_EQ(loaded.outcome, TTrackLoadOutcome::Loaded) << loaded.error.toStdString();
        TrackEditor editor;
        editor.ApplyLoaded(*loaded.loaded);
        EXPECT_EQ(editor.TrackName, c.expected);
        EXPECT_EQ(editor.SaveValues().Name, c.expected);
    }
}
