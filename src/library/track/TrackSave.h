// Saving a track from the track editor: the track file and the picture beside it, built whole before anything is written.
#pragma once

#include "library/track/TrackFile.h"
#include "library/track/TrackStatus.h"

#include <QImage>
#include <QString>
#include <vector>

class TReferenceTrack;

// Thumbnail of the track pictures: this many pixels high, at this JPEG quality.
constexpr int kTrackThumbnailHeight = 200; // pixels
constexpr int kTrackPictureQuality = 100;

// The snapshot resampled to 200 pixels high with the fast filter, its width scaled alike
// (rounded, at least 1), as a JPEG of quality 100. Empty for a null snapshot.
QByteArray MakeTrackThumbnail(const QImage& snapshot, QString* error = nullptr);

struct TTrackSaveResult
{
    bool saved = false; // the track file was written
    QString trackFile; // the file written (or that would have been)
    QString pictureFile; // the picture beside it
    QString error; // why the save failed, or why the picture could not be written
    std::vector<TTrackStatusNote> status; // in the order to show them
};

// The track file `tracksFolder` + name + ".vtr" exists (in any letter case): saving asks first.
bool TrackExists(const QString& tracksFolder, const QString& name);

// The question asked before an existing track is replaced (caption "File Exist...").
QString TrackOverwriteQuestion(const QString& name);

// Saves track `name`: `values` with the name, the ".ref" text of `track`, the snapshot as a
// bitmap and its thumbnail, written as one track file in the Tracks folder, then the
// thumbnail beside it as name + ".jpg". Everything is built in memory first and the file is
// written through a temporary file, so a save that fails at any step (a name that is not
// valid or holds characters track files cannot store, a track without a curve, a disk that
// refuses the file) leaves any earlier file of that name whole and says why. A name that
// matches an existing track in other letter case replaces that track.
TTrackSaveResult SaveTrack(const QString& tracksFolder, const QString& name, TTrackFileData values,
                           const TReferenceTrack& track, const QImage& snapshot);
