// Track-name rules and the lookup of a track's files in the Tracks folder.
#include "library/track/TrackNames.h"

#include "model/files/FileNames.h"
#include "model/files/Paths.h"

#include <QFileInfo>

QString TrackNameOfFile(const QString& path)
{
    // Only the last extension is cut off, so "a.b.trk" gives "a.b". A file name without a dot is
    // returned whole.
    const QString file = QFileInfo(path).fileName();
    const qsizetype point = file.lastIndexOf(QLatin1Char('.'));
    return point < 0 ? file : file.left(point);
}

bool IsValidTrackName(const QString& name)
{
    // Blank names, "." and ".." are rejected, and so is any name with a slash, a backslash or a
    // control character. The name can therefore never add a folder level to the joined path.
    if (name.trimmed().isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return false;
    for (const QChar c : name) {
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c.unicode() < 0x20 || c.unicode() == 0x7F
            || c.category() == QChar::Other_Control)
            return false;
    }
    return true;
}

QString FindTrackFile(const QString& tracksFolder, const QString& name, const QString& ext)
{
    // An empty string means there is no usable lookup. The extension is appended as given, so it
    // must include its dot.
    if (!IsValidTrackName(name) || tracksFolder.isEmpty())
        return QString();
    return FindFileNoCase(WithTrailingSlash(tracksFolder) + name + ext);
}

QString TrackFileForSaving(const QString& tracksFolder, const QString& name, const QString& ext)
{
    if (!IsValidTrackName(name) || tracksFolder.isEmpty())
        return QString();
    // When a matching file already exists, its found path is reused. Otherwise the path is built
    // from the folder, name and extension.
    const QString found = FindTrackFile(tracksFolder, name, ext);
    return found.isEmpty() ? WithTrailingSlash(tracksFolder) + name + ext : found;
}
