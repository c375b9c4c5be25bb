// The reference track a track file holds: what the track selection checks of every file it lists and a load reads.
#pragma once

#include "library/track/TrackFile.h"
#include "model/track/ReferenceTrack.h"

#include <QString>
#include <optional>

// The reference track of the track file `path` whose values are `file`: none with `error` set when the file holds no
// track (no "Track" entry, or an empty one) or a ".ref" text that cannot be read. The track selection asks the same of
// every file it lists, so that a track it cannot load is marked before it is chosen.
std::optional<TReferenceTrack> ReadTrackCurve(const QString& path, const TTrackFileData& file, QString* error = nullptr);

