// Reading the reference track a track file holds.
#include "library/track/TrackCurve.h"

#include "model/text/Tr.h"

#include <QFileInfo>

std::optional<TReferenceTrack> ReadTrackCurve(const QString& path, const TTrackFileData& file, QString* error)
{
    // Every save writes the track: a file without one is no track file (another program's ZIP archive, a driver
    // file renamed), and loading it would leave the map showing the track before under this file's name.
    if (file.Track.isEmpty()) {
        if (error)
            *error = Tr("\"%1\" is no track file that can be loaded: it holds no track (its entry \"Track\" is "
                        "missing or empty).")
                         .arg(QFileInfo(path).fileName());
        return std::nullopt;
    }
    TReferenceTrack track;
    QString why;
    if (!track.LoadFromBytes(file.Track, Tr("The track of \"%1\"").arg(QFileInfo(path).fileName()), &why)) {
        if (error)
            *error = why;
        return std::nullopt;
    }
    return track;
}
