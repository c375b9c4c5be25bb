// The example circuit's reference track: built from the best lap of the example session's first driver, as the
// track manager builds one, and saved into a Tracks folder with its picture.
#pragma once

#include <QString>

// The name the example track is saved under.
inline const QString ExampleTrackName = QStringLiteral("Example Circuit");

// Builds the track from "DriverA.lap" and "DriverA.gfc" of `examplesDir` (its best lap, the track manager's
// default options, a start and finish flag) and saves it into `tracksDir` as ExampleTrackName + ".vtr" and
// ".jpg". False with `error` set when the session cannot be read or the track cannot be written.
bool WriteExampleTrack(const QString& examplesDir, const QString& tracksDir, QString* error = nullptr);
