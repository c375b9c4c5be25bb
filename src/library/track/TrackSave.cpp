// The track editor's save: the values, the ".ref" text, the snapshot and its thumbnail written as one track file and a picture.
#include "library/track/TrackSave.h"
#include "model/text/Tr.h"

#include "library/track/TrackNames.h"
#include "model/files/AtomicFile.h"
#include "model/text/NumberText.h"
#include "model/text/Win1252.h"
#include "model/track/ReferenceTrack.h"
#include "platform/PictureCodec.h"

#include <algorithm>

namespace {

// Marks the result unsaved, keeps `why` as its error and adds a failure note after the notes
// gathered so far. The file names already set stay in the result, so the caller can still name the
// file that was meant.
TTrackSaveResult Failed(TTrackSaveResult result, const QString& why)
{
    result.saved = false;
    result.error = why;
    result.status.push_back(TrackSaveFailedNote(why));
    return result;
}

} // namespace

// The height check keeps the scale below from dividing by zero. Example: an 800×600 snapshot gives
// scale 200/600, so width 266.67 rounds to 267 and height to 200.
QByteArray MakeTrackThumbnail(const QImage& snapshot, QString* error)
{
    if (snapshot.isNull() || snapshot.height() < 1) {
        if (error)
            *error = Tr("There is no picture of the track.");
        return QByteArray();
    }
    const double scale = double(kTrackThumbnailHeight) / snapshot.height();
    // A floor of 1 keeps a very narrow snapshot from giving a zero-width image. For example, a
    // 1×1000 snapshot scales to 0.2, which rounds to 0, so 1 is used.
    const int width = int(std::max<int64_t>(1, RoundHalfEven(snapshot.width() * scale)));
    const int height = int(std::max<int64_t>(1, RoundHalfEven(snapshot.height() * scale)));
    return EncodeJpegImage(ResizeImageFast(snapshot, width, height), kTrackPictureQuality, error);
}

bool TrackExists(const QString& tracksFolder, const QString& name)
{
    return !FindTrackFile(tracksFolder, name, QStringLiteral(".vtr")).isEmpty();
}

QString TrackOverwriteQuestion(const QString& name)
{
    return Tr("The Reference Track file <b>(%1.vtr)</b> already exists! Do you want to overwrite it?")
        .arg(name.toHtmlEscaped());
}

TTrackSaveResult SaveTrack(const QString& tracksFolder, const QString& name, TTrackFileData values,
                           const TReferenceTrack& track, const QImage& snapshot)
{
    TTrackSaveResult result;
    result.status.push_back(TrackSavingNote());
    if (!IsValidTrackName(name))
        return Failed(result, Tr("\"%1\" is no valid track name.").arg(name));
    // The name is stored in the code page of track files; a name it cannot hold would come
    // back different from the file's name.
    if (!FitsWin1252(name))
        return Failed(result,
                      Tr("The track name \"%1\" holds characters a track file cannot store.").arg(name));
    result.trackFile = TrackFileForSaving(tracksFolder, name, QStringLiteral(".vtr"));
    // The picture is named after the track file actually chosen, not after the typed name. Typing
    // "monza" when "Monza.vtr" exists therefore replaces "Monza.jpg" rather than adding
    // "monza.jpg".
    result.pictureFile = TrackFileForSaving(tracksFolder, TrackNameOfFile(result.trackFile), QStringLiteral(".jpg"));

    QString why;
    values.Name = name;
    // An empty result means the track could not be turned into bytes; `why` then holds the reason.
    values.Track = track.SaveToBytes(&why);
    if (values.Track.isEmpty())
        return Failed(result, why);
    values.Snapshot = EncodeBitmapImage(snapshot);
    // A null snapshot gives no thumbnail and no picture file. A thumbnail that fails stops the
    // save before any file is written.
    values.Thumbnail = snapshot.isNull() ? QByteArray() : MakeTrackThumbnail(snapshot, &why);
    if (!snapshot.isNull() && values.Thumbnail.isEmpty())
        return Failed(result, why);

    // The track file is written first; the picture is written only once the track file is in
    // place.
    if (!WriteTrackFile(result.trackFile, values, &why))
        return Failed(result, why);
    result.saved = true;
    // A picture that cannot be written does not undo the track: `saved` stays true, and `error`
    // and a lasting error note say that only the picture is missing.
    if (!values.Thumbnail.isEmpty() && !SaveFileAtomic(result.pictureFile, values.Thumbnail, &why)) {
        result.error = Tr("The track is saved, but its picture is not: %1").arg(why);
        result.status.push_back({result.error, StatusImageError, 0});
        return result;
    }
    result.status.push_back(TrackSavedNote());
    return result;
}
