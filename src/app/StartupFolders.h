// The program start's folder work before any window exists: first start, installation copies, update hand-over.
#pragma once

#include <QString>

class Paths;

// Creates one folder level; a failure is ignored (the folder simply stays missing). True when it exists afterwards.
bool TrelvikMkDir(const QString& path);

// Makes the marker folder "VELTRA Data" and the documents root's folders that are missing. True when any of them
// was missing, which marks a first start.
bool FirstStartCheck(const Paths& paths);

// First start: "Trelvik.ini" and "Channels.ini" from the install data folder into the settings folder when they are
// not there yet, then the installation's trees (Examples, Help, Database, Language, Reports, Layouts, Drivers,
// Tracks, Setup) into the documents root. Nothing the user already has is overwritten.
void CopyInstallationFiles(const Paths& paths);

// An update hand-over folder left by the update wizard is merged into the documents root (its files replace the
// user's) and removed, then the saved toolbar states ("...SBar.lay") of the Layouts folder are deleted. The folder is
// kept when not every file could be copied, so nothing the update delivered is lost. True when a folder was merged.
bool MergeUpdateHandOver(const Paths& paths);

struct TFolderStartResult
{
    bool FirstStart = false;
    bool HandOverMerged = false;
};

// The whole folder part of the program start, in order: first-start test, installation copies on a first start,
// update hand-over.
TFolderStartResult PrepareFolders(const Paths& paths);
