// Track names and the files of a track in the Tracks folder: which names are allowed, which file a name means.
#pragma once

#include <QString>

// The track name of a file: its name without folder and without the text from its last ".".
QString TrackNameOfFile(const QString& path);

// True when `name` can name a track file in the Tracks folder: not empty, without "/", "\" or
// control characters, and not a folder step ("." or ".."), so that a track file never lies outside
// the Tracks folder. Points inside a name are allowed ("Ring..2019"): with no "/" they cannot leave
// the folder, and the library lists such files, so they must load and save like any other.
bool IsValidTrackName(const QString& name);

// The file of track `name` with extension `ext` (".vtr" or ".jpg") in `tracksFolder`:
// the file of exactly that name when it exists, else the one whose name matches without
// regard to letter case (the first in sorted order), as names from the settings, the
// download dialog or the keyboard mean them. Empty when there is none or the name is not valid.
QString FindTrackFile(const QString& tracksFolder, const QString& name, const QString& ext);

// Where track `name` with extension `ext` is saved: the file `FindTrackFile` finds, so
// that a name typed in other letter case replaces that track rather than adding a second
// one, else `tracksFolder` + name + ext. Empty when the name is not valid.
QString TrackFileForSaving(const QString& tracksFolder, const QString& name, const QString& ext);
