// Loading a track file for the track map and for the track editor: read whole, decoded, applied only on success.
#pragma once

#include "library/track/TrackCurve.h"
#include "library/track/TrackFile.h"
#include "library/track/TrackStatus.h"
#include "model/track/ReferenceTrack.h"

#include <QByteArray>
#include <QImage>
#include <QString>
#include <optional>
#include <vector>

// What a load does to the background picture of the chart that shows the track.
enum class TTrackBackgroundChange {
    Keep, // the file has no background entry: the picture shown stays
    Clear, // the entry is empty, or holds no picture that can be read: no picture
    Set, // the picture below
};

// A track file read and decoded, ready for a window or the session to apply.
struct TLoadedTrack
{
    QString path; // the file that was read
    QString trackName; // its name without folder and extension
    TTrackFileData file; // every value as read
    std::optional<TReferenceTrack> track; // the ".ref" text read; always there once a file was read
    TTrackBackgroundChange background = TTrackBackgroundChange::Keep;
    QImage backgroundImage; // Set: the picture, decoded by its content
    QByteArray backgroundBitmap; // Set: the picture as a bitmap file, which a later save writes as "Background"
};

// Reads and decodes the track file `path`. None with `error` set when the file is missing,
// cannot be read, holds no track (no "Track" entry, or an empty one) or a ".ref" text that
// cannot be read; nothing is then to be applied.
std::optional<TLoadedTrack> ReadLoadedTrack(const QString& path, QString* error = nullptr);

// The length a loaded track is fitted to once a lap file is open: the reference lap's length
// and its reference track (whose number of points the fitted track takes).
struct TTrackLengthFit
{
    float length = 0; // metres
    const TReferenceTrack* reference = nullptr; // none: the fit changes nothing
};

enum class TTrackLoadOutcome {
    Loaded,
    Missing, // no such track in the Tracks folder (or no valid track name): the selection is emptied
    Failed, // the file is there but cannot be read: nothing is applied
};

struct TTrackLoadResult
{
    TTrackLoadOutcome outcome = TTrackLoadOutcome::Missing;
    QString error; // Failed: why
    std::optional<TLoadedTrack> loaded; // Loaded: what was read
    // Loaded, track map only: its reference track from now on (the file's track), fitted when
    // a fit was asked for.
    std::optional<TReferenceTrack> mapTrack;
    bool showTrack = false; // the map draws `mapTrack` (true whenever a track was loaded)
    std::vector<TTrackStatusNote> status; // in the order to show them
};

// Loads track `name` of `tracksFolder` for the track map. The file is the one of exactly that
// name, else one matching without regard to letter case; a name with "/", "\", ".." or control
// characters names no track. `fit` is given once a lap file is open. A missing track shows
// nothing; a failed load shows why and changes nothing.
TTrackLoadResult LoadTrack(const QString& tracksFolder, const QString& name, std::optional<TTrackLengthFit> fit);

// Loads the track file the user chose in the track editor: that file, wherever it lies.
TTrackLoadResult LoadTrackForEditing(const QString& chosenFile);
