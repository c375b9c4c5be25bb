// Track-name rules and the lookup of a track's files in the Tracks folder.
#include "library/track/TrackNames.h"

#include "model/files/FileNames.h"
#include "model/files/Paths.h"

#include <QFileInfo>

QString TrackNameOfFile(const QString& path)
{
    const QString file = QFileInfo(path).fileName();
    const qsizetype point = file.lastIndexOf(QLatin1Char('.'));
    return point < 0 ? file : file.left(point);
}

bool IsValidTrackName(const QString& name)
{
    return IsSafeUserFileName(name);
}

QString FindTrackFile(const QString& tracksFolder, const QString& name, const QString& ext)
{
    if (!IsValidTrackName(name) || tracksFolder.isEmpty())
        return QString();
    return FindFileNoCase(WithTrailingSlash(tracksFolder) + name + ext);
}

QString TrackFileForSaving(const QString& tracksFolder, const QString& name, const QString& ext)
{
    if (!IsValidTrackName(name) || tracksFolder.isEmpty())
        return QString();
    const QString found = FindTrackFile(tracksFolder, name, ext);
    return found.isEmpty() ? WithTrailingSlash(tracksFolder) + name + ext : found;
}
