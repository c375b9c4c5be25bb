// Reading, decoding and fitting a track file for the track map and the track editor.
#include "library/track/TrackLoad.h"

#include "library/track/TrackNames.h"
#include "model/text/Tr.h"
#include "platform/PictureCodec.h"

#include <QFileInfo>

std::optional<TLoadedTrack> ReadLoadedTrack(const QString& path, QString* error)
{
    // Each read step fills `error` itself, and any failure returns at once, so nothing is applied.
    auto file = ReadTrackFile(path, error);
    if (!file)
        return std::nullopt;
    auto track = ReadTrackCurve(path, *file, error);
    if (!track)
        return std::nullopt;
    TLoadedTrack loaded;
    loaded.path = path;
    loaded.trackName = TrackNameOfFile(path);
    loaded.track = std::move(track);
    // With no Background entry, `background` stays Keep.
    if (file->Background) {
        // Decoded by content: whatever picture the entry holds. One that cannot be read is
        // skipped and leaves no picture, not the picture of the track shown before.
        const QImage image = DecodePicture(*file->Background);
        if (image.isNull()) {
            loaded.background = TTrackBackgroundChange::Clear;
        } else {
            loaded.background = TTrackBackgroundChange::Set;
            loaded.backgroundImage = image;
            // Whatever format the entry held, its bitmap form is what is kept for saving.
            loaded.backgroundBitmap = EncodeBitmapImage(image);
        }
    }
    // The file is moved last, after `file->Background` has been read above.
    loaded.file = std::move(*file);
    return loaded;
}

TTrackLoadResult LoadTrack(const QString& tracksFolder, const QString& name, std::optional<TTrackLengthFit> fit)
{
    TTrackLoadResult result;
    // An empty path means no such file or no valid name. Missing then carries no error and no
    // status note.
    const QString path = FindTrackFile(tracksFolder, name, QStringLiteral(".vtr"));
    if (path.isEmpty()) {
        result.outcome = TTrackLoadOutcome::Missing;
        return result;
    }
    result.status.push_back(TrackLoadingNote());
    QString why;
    auto loaded = ReadLoadedTrack(path, &why);
    if (!loaded) {
        result.outcome = TTrackLoadOutcome::Failed;
        result.error = why;
        result.status.push_back(TrackLoadFailedNote(why));
        return result;
    }
    result.outcome = TTrackLoadOutcome::Loaded;
    result.showTrack = true;
    // A copy is fitted, so `loaded->track` keeps the file's own points. ReadLoadedTrack returns a
    // track whenever it returns anything, so this dereference holds.
    TReferenceTrack mapTrack = *loaded->track;
    if (fit)
        mapTrack.AdjustTrackLength(fit->length, fit->reference);
    result.mapTrack = std::move(mapTrack);
    result.loaded = std::move(loaded);
    result.status.push_back(TrackLoadedNote());
    return result;
}

TTrackLoadResult LoadTrackForEditing(const QString& chosenFile)
{
    TTrackLoadResult result;
    // Unlike LoadTrack, a missing file here gets an error and a status note naming it.
    if (chosenFile.isEmpty() || !QFileInfo(chosenFile).isFile()) {
        result.outcome = TTrackLoadOutcome::Missing;
        result.error = Tr("The track file \"%1\" does not exist.").arg(QFileInfo(chosenFile).fileName());
        result.status.push_back(TrackLoadFailedNote(result.error));
        return result;
    }
    result.status.push_back(TrackLoadingNote());
    QString why;
    auto loaded = ReadLoadedTrack(chosenFile, &why);
    if (!loaded) {
        result.outcome = TTrackLoadOutcome::Failed;
        result.error = why;
        result.status.push_back(TrackLoadFailedNote(why));
        return result;
    }
    result.outcome = TTrackLoadOutcome::Loaded;
    result.showTrack = loaded->track.has_value();
    result.loaded = std::move(loaded);
    result.status.push_back(TrackLoadedNote());
    return result;
}
