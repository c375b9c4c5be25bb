// File-name helpers: extension change, companion lookup without regard to case, safe user names.
#include "model/files/FileNames.h"

#include <QDir>
#include <QFileInfo>

namespace {

// Index of the extension's point in `name`, or -1.
qsizetype ExtPoint(const QString& name)
{
    // With "/data/v1.2/run", slash is 10 and point is 8, so the point is in a folder name and
    // there is no extension; "/x/.hidden" gives slash 2 and point 3, which is refused too.
    const qsizetype slash = name.lastIndexOf(QLatin1Char('/'));
    const qsizetype point = name.lastIndexOf(QLatin1Char('.'));
    // With no "/" at all, slash is -1, so a point at index 0 (".hidden") also gives -1.
    if (point <= slash + 1) // no point in the file name, or only a leading one
        return -1;
    return point;
}

} // namespace

QString ChangeExt(const QString& name, const QString& ext)
{
    const qsizetype point = ExtPoint(name);
    // With no extension, `ext` is appended to the whole name.
    return (point < 0 ? name : name.left(point)) + ext;
}

QString FileExt(const QString& name)
{
    const qsizetype point = ExtPoint(name);
    return point < 0 ? QString() : name.mid(point);
}

bool HasExt(const QString& name, const QString& ext)
{
    return QString::compare(FileExt(name), ext, Qt::CaseInsensitive) == 0;
}

QString FindFileNoCase(const QString& path)
{
    if (path.isEmpty())
        return QString();
    const QFileInfo wanted(path);
    // An existing exact name is returned as given, without listing the folder.
    if (wanted.isFile())
        return path;
    const QString fileName = wanted.fileName();
    if (fileName.isEmpty())
        return QString();
    const QDir folder = wanted.dir();
    // Hidden and System are included so dot-files are candidates too; sorting by name makes the
    // first case-insensitive match the same on every call.
    const QStringList names = folder.entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    for (const QString& name : names) {
        if (QString::compare(name, fileName, Qt::CaseInsensitive) == 0)
            return folder.filePath(name);
    }
    return QString();
}

QString FindCompanionFile(const QString& fileName, const QString& ext)
{
    if (fileName.isEmpty())
        return QString();
    return FindFileNoCase(ChangeExt(fileName, ext));
}

bool IsSafeUserFileName(const QString& name)
{
    if (name.trimmed().isEmpty())
        return false;
    // Any "..", even inside a name such as "a..b", is refused.
    if (name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')) || name.contains(QStringLiteral("..")))
        return false;
    for (const QChar c : name) {
        // Below 0x20 and DEL are checked directly; the Other_Control category also catches control
        // characters above 0x7F.
        if (c.unicode() < 0x20 || c.unicode() == 0x7F || c.category() == QChar::Other_Control)
            return false;
    }
    return true;
}
