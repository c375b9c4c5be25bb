// Folder and file operations of the program on Linux: folders from `Paths`, copies, deletion, listing, start, launcher.
#include "model/files/StdRutines.h"

#include "model/files/AtomicFile.h"
#include "model/files/Paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <algorithm>
#include <filesystem>

namespace {

// Copies one file through a temporary file beside the destination and a rename, so an
// interrupted copy never leaves a half-written file under the destination's name.
bool CopyOneFile(const QString& source, const QString& destination)
{
    // The fixed suffix puts the temporary file beside the destination, so the rename stays within
    // one file system. A stale temporary from an earlier interrupted copy is removed first,
    // because QFile::copy refuses to write over an existing file.
    const QString temporary = destination + QStringLiteral(".trelvik-copy");
    QFile::remove(temporary);
    if (!QFile::copy(source, temporary))
        return false;
    std::error_code error;
    // std::filesystem::rename replaces an existing destination in one step on POSIX, so readers
    // see either the old file or the complete new one. On failure the temporary file is removed
    // and the destination is left as it was.
    std::filesystem::rename(QFile::encodeName(temporary).toStdString(), QFile::encodeName(destination).toStdString(),
                            error);
    if (error) {
        QFile::remove(temporary);
        return false;
    }
    return true;
}

// Walks one folder level and recurses into sub-folders. A failing entry is recorded and the walk
// goes on, so as much of the tree as possible is copied.
bool CopyFolder(const QString& source, const QString& destination, TStdRutines::CopyMode mode)
{
    bool allCopied = true;
    const QFileInfoList entries =
        QDir(source).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    for (const QFileInfo& entry : entries) {
        if (entry.isSymLink())
            continue; // never follow links out of the tree
        const QString target = destination + QLatin1Char('/') + entry.fileName();
        if (entry.isDir()) {
            // A missing sub-folder is made. When a file already holds that name, mkpath fails, the
            // entry counts as a failure and the sub-folder's contents are skipped.
            if (!QFileInfo(target).isDir() && !QDir().mkpath(target)) {
                allCopied = false;
                continue;
            }
            // The recursive call stands before && so it runs even after an earlier failure. With
            // the operands the other way round, short-circuiting would skip the rest of the tree.
            allCopied = CopyFolder(entry.filePath(), target, mode) && allCopied;
        } else if (entry.isFile()) {
            const QFileInfo existing(target);
            // A dangling symbolic link does not exist for QFileInfo but still occupies the name,
            // so it counts as present. A folder of that name is never replaced, and skipping it
            // does not count as a failure.
            if (existing.exists() || existing.isSymLink()) {
                if (mode == TStdRutines::CopyMode::KeepExisting || existing.isDir())
                    continue;
            }
            // As with the recursion, the copy runs before allCopied is tested.
            allCopied = CopyOneFile(entry.filePath(), target) && allCopied;
        }
    }
    return allCopied;
}

// Double quotes a launcher's Exec argument as the desktop entry rules ask.
QString QuoteExecArgument(const QString& argument)
{
    QString quoted;
    for (const QChar c : argument) {
        if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$') || c == QLatin1Char('\\'))
            quoted += QLatin1Char('\\');
        quoted += c;
    }
    // Desktop entry values escape their own backslashes once more.
    quoted.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

} // namespace

QString TStdRutines::RootDir()
{
    return Paths::Active().ProgramFolder();
}
QString TStdRutines::GetTempDir()
{
    return Paths::Active().ProgramTempFolder();
}
QString TStdRutines::GetDocumentsFolder()
{
    return Paths::Active().DocumentsRoot();
}
QString TStdRutines::GetWindowsTempDir()
{
    return Paths::Active().SettingsFolder();
}
QString TStdRutines::GetInstallDataDir()
{
    return Paths::Active().InstallDataFolder();
}
QString TStdRutines::GetUpdateHandOverDir()
{
    return Paths::Active().UpdateHandOverFolder();
}

QString TStdRutines::GetProgramFilesDir()
{
    // A lone "/" keeps its slash, while "/opt/trelvik/" becomes "/opt/trelvik".
    QString folder = Paths::Active().InstallDataFolder();
    if (folder.size() > 1 && folder.endsWith(QLatin1Char('/')))
        folder.chop(1);
    return folder;
}

bool TStdRutines::CopyTree(const QString& aDir, const QString& aDest, CopyMode mode)
{
    const QFileInfo source(aDir);
    const QFileInfo destination(aDest);
    if (aDir.isEmpty() || aDest.isEmpty() || !source.isDir() || !destination.isDir())
        return false;
    // Canonical paths resolve links and "..", so a destination reached through a link into the
    // source is still caught below. The prefix test uses the source with a trailing slash, so a
    // sibling such as /data/run2 does not count as inside /data/run.
    const QString sourcePath = source.canonicalFilePath();
    const QString destinationPath = destination.canonicalFilePath();
    // A destination inside the source (or the source itself) would copy without end.
    if (destinationPath == sourcePath || destinationPath.startsWith(WithTrailingSlash(sourcePath)))
        return false;
    return CopyFolder(sourcePath, destinationPath, mode);
}

bool TStdRutines::DeleteFiles(const QString& aFileName)
{
    if (aFileName.trimmed().isEmpty())
        return false;
    const QFileInfo info(aFileName);
    // The link test comes before isDir, which follows links. Removing a link to a folder therefore
    // deletes only the link, never the folder's contents.
    if (info.isSymLink() || info.isFile())
        return QFile::remove(aFileName);
    if (!info.isDir())
        return false;
    const QString canonical = info.canonicalFilePath();
    // The user's home folder is refused along with the root. An empty canonical path, for a folder
    // that no longer resolves, is refused too.
    if (canonical.isEmpty() || QDir(canonical).isRoot() || canonical == QFileInfo(QDir::homePath()).canonicalFilePath())
        return false;
    return QDir(canonical).removeRecursively();
}

void TStdRutines::DeleteBarFiles(const QString& aPath)
{
    if (aPath.isEmpty())
        return;
    QDir folder(aPath);
    // Only the folder's own files are listed; sub-folders are not searched.
    const QFileInfoList entries = folder.entryInfoList(QDir::Files | QDir::Hidden | QDir::System, QDir::NoSort);
    for (const QFileInfo& entry : entries) {
        if (entry.fileName().endsWith(QStringLiteral("SBar.lay"), Qt::CaseSensitive))
            QFile::remove(entry.filePath());
    }
}

QStringList TStdRutines::GetFolderContent(const QString& aFolder)
{
    if (aFolder.isEmpty())
        return {};
    QStringList names = QDir(aFolder).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::NoSort);
    // Case-insensitive order with a case-sensitive tie-break makes the order total, so "b", "a",
    // "A" sort as "A", "a", "b".
    std::sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
        const int folded = QString::compare(a, b, Qt::CaseInsensitive);
        return folded != 0 ? folded < 0 : QString::compare(a, b, Qt::CaseSensitive) < 0;
    });
    return names;
}

uint32_t TStdRutines::StartProgram(const QString& aExe, const QString& aParam)
{
    if (aExe.isEmpty())
        return 2;
    // splitCommand splits on blanks and keeps quoted parts together, so -f "my lap.lap" gives two
    // arguments. The program's exit is not awaited: 33 only means the process was started.
    return QProcess::startDetached(aExe, QProcess::splitCommand(aParam)) ? 33 : 2;
}

QString TStdRutines::DesktopLauncherName()
{
    return QStringLiteral("Launch Trelvik V2.desktop");
}

bool TStdRutines::CreateDesktopShortcut()
{
    const Paths& paths = Paths::Active();
    const QString desktop = paths.DesktopFolder();
    if (desktop.isEmpty() || !QFileInfo(desktop).isDir())
        return false;
    const QString program = QFileInfo(paths.Roots().programFile).absoluteFilePath();
    QString text;
    text += QStringLiteral("[Desktop Entry]\n");
    text += QStringLiteral("Type=Application\n");
    text += QStringLiteral("Name=Trelvik V2\n");
    text += QStringLiteral("Comment=Lap timer data analysis\n");
    // %F lets the desktop pass opened or dropped files to the program as further arguments.
    text += QStringLiteral("Exec=") + QuoteExecArgument(program) + QStringLiteral(" %F\n");
    text += QStringLiteral("Path=") + paths.ProgramFolder() + QLatin1Char('\n');
    text += QStringLiteral("Icon=trelvik\n");
    text += QStringLiteral("Terminal=false\n");
    text += QStringLiteral("Categories=Utility;\n");
    // The desktop folder name is joined without a separator, which relies on folder names ending
    // with "/".
    const QString launcher = desktop + DesktopLauncherName();
    if (!SaveFileAtomic(launcher, text.toUtf8()))
        return false;
    // Desktops start only launchers that are marked executable.
    QFile::setPermissions(launcher, QFile::permissions(launcher) | QFile::ExeOwner | QFile::ExeUser);
    return true;
}
