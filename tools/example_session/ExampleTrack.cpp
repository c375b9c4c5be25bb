// Building and saving the example circuit's reference track from the example session.
#include "ExampleTrack.h"

#include "library/track/TrackEditor.h"
#include "library/track/TrackEditorChart.h"
#include "library/track/TrackSave.h"
#include "model/lapfile/LapFile.h"

#include <QDir>

namespace {

constexpr int kFlagIcon = 0; // the chequered flag of the icon list
const QSize kSnapshotSize(800, 600); // pixels

// Sets `error` only when the caller passed one, and always returns false, so each failure is a
// single `return Fail(...)`.
bool Fail(QString* error, const QString& why)
{
    if (error)
        *error = why;
    return false;
}

} // namespace

bool WriteExampleTrack(const QString& examplesDir, const QString& tracksDir, QString* error)
{
    const QString lapPath = QDir(examplesDir).filePath(QStringLiteral("DriverA.lap"));
    TLapFile lapFile;
    QString why;
    if (!lapFile.LoadFile(lapPath, &why))
        return Fail(error, why);
    // `m_BestLap` is read only after CalcMinMax; zero is taken as no best lap, and then no track
    // is built.
    lapFile.CalcMinMax();
    if (lapFile.m_BestLap == 0)
        return Fail(error, QStringLiteral("\"%1\" has no best lap.").arg(lapPath));

    TrackEditor editor;
    // Any outcome other than Loaded fails, passing on the loader's `why`.
    if (editor.LoadGfcFile(lapPath, &why) != TrackSourceOutcome::Loaded)
        return Fail(error, why);
    editor.SetLap(lapFile.m_BestLap);
    editor.TrackName = ExampleTrackName;
    editor.Author = QStringLiteral("Trelvik");
    editor.TrackWidth = 6;

    // The start and finish: a flag on the line and its name beside it.
    TrackNewLabel flag;
    flag.IconIndex = kFlagIcon;
    editor.Labels.Add(TrackLabelKind::Icon, flag, {}, TrackLabels::DefaultFont());
    TrackNewLabel text;
    text.Text = QStringLiteral("Start / Finish");
    text.ModeIndex = 2; // a box
    // Add returns the new label's index, used below to move the text 30 off the flag in Y and then
    // report the move with the editor's current rotation.
    const int label = editor.Labels.Add(TrackLabelKind::Text, text, {}, TrackLabels::DefaultFont());
    editor.Labels.Label(label).Rec.PosY = -30;
    editor.Labels.Moved(label, RotationRadians(editor.Options));

    const QImage snapshot = RenderTrackSnapshot(editor, kSnapshotSize, QStringLiteral("Blue"));
    // mkpath also makes missing parent folders and succeeds when the folder already exists.
    if (!QDir().mkpath(tracksDir))
        return Fail(error, QStringLiteral("Cannot make the folder \"%1\".").arg(tracksDir));
    const TTrackSaveResult saved = SaveTrack(QDir(tracksDir).absolutePath() + QLatin1Char('/'), ExampleTrackName,
                                             editor.SaveValues(), editor.Reference(), snapshot);
    // A save flagged as done but carrying an error message still counts as a failure.
    if (!saved.saved || !saved.error.isEmpty())
        return Fail(error, saved.error);
    return true;
}
