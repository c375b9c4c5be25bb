// The pictures of the track manager's and the track map's commands.
#pragma once

#include <QString>

class CommandBar;

// The picture a command of the track windows' command bars shows ("" for one without: the check boxes and the
// controls). The pictures are those of the main window's commands that do the same or the like, so that a command
// reads the same in every window and a disabled one looks greyed beside those that work.
// The two bars share some component names ("dxBarLargeButton2" loads a background in the one and colours the map by
// the longitudinal g-force in the other), so each has its own table.
enum class TrackBar { Manager, Map };
QString TrackCommandPictureName(TrackBar bar, const QString& command);

// Gives every command of `bar` that has a picture its picture.
void SetTrackCommandPictures(TrackBar which, CommandBar& bar);
