// First start, installation copies and the update hand-over at program start.
#include "app/StartupFolders.h"

#include "model/files/Paths.h"
#include "model/files/StdRutines.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

bool TrelvikMkDir(const QString& path)
{
    // The result of mkdir is ignored. Asking the file system afterwards also gives true for a
    // folder that was already there. Only one level is made, so a missing parent leaves the folder
    // missing.
    QDir().mkdir(path);
    return QFileInfo(path).isDir();
}

bool FirstStartCheck(const Paths& paths)
{
    const QString folders[] = {
        paths.FirstStartMarkerFolder(), paths.ReportsFolder(), paths.LayoutsFolder(), paths.SetupFolder(),
        paths.DriversFolder(),          paths.TracksFolder(),  paths.HelpFolder(),    paths.LanguageFolder(),
        paths.DataBaseFolder(),
    };
    // The loop does not stop at the first missing folder: every missing one is made, and one is
    // enough to mark a first start.
    bool firstStart = false;
    for (const QString& folder : folders) {
        if (!QFileInfo(folder).isDir()) {
            TrelvikMkDir(folder);
            firstStart = true;
        }
    }
    return firstStart;
}

void CopyInstallationFiles(const Paths& paths)
{
    const QString install = paths.InstallDataFolder();
    const QString settings = paths.SettingsFolder();
    for (const char* name : {"Trelvik.ini", "Channels.ini"}) {
        const QString source = install + QLatin1String(name);
        const QString target = settings + QLatin1String(name);
        // A missing source is skipped, and an existing target is never replaced.
        if (QFileInfo(source).isFile() && !QFileInfo::exists(target))
            QFile::copy(source, target);
    }

    struct Tree
    {
        const char* source;
        QString target;
    };
    const Tree trees[] = {
        {"Examples", paths.ExampleFolder()},  {"Help", paths.HelpFolder()},       {"Database", paths.DataBaseFolder()},
        {"Language", paths.LanguageFolder()}, {"Reports", paths.ReportsFolder()}, {"Layouts", paths.LayoutsFolder()},
        {"Drivers", paths.DriversFolder()},   {"Tracks", paths.TracksFolder()},   {"Setup", paths.SetupFolder()},
    };
    for (const Tree& tree : trees) {
        // Each tree sits under the install data folder by its plain name. The trailing slash
        // matches how the other folder paths are joined.
        const QString source = install + QLatin1String(tree.source) + QLatin1Char('/');
        if (!QFileInfo(source).isDir())
            continue;
        if (!QFileInfo(tree.target).isDir())
            TrelvikMkDir(tree.target);
        // Copies in KeepExisting mode, unlike the Overwrite mode of the update hand-over.
        TStdRutines::CopyTree(source, tree.target, TStdRutines::CopyMode::KeepExisting);
    }
}

bool MergeUpdateHandOver(const Paths& paths)
{
    const QString handOver = paths.UpdateHandOverFolder();
    if (!QFileInfo(handOver).isDir())
        return false;
    const bool allCopied = TStdRutines::CopyTree(handOver, paths.DocumentsRoot(), TStdRutines::CopyMode::Overwrite);
    // If any file failed to copy, the folder is kept, so the next start tries the merge again.
    if (allCopied)
        TStdRutines::DeleteFiles(handOver);
    // This runs even after a partial copy, so the saved toolbar states go on every start that
    // finds a hand-over folder.
    TStdRutines::DeleteBarFiles(paths.LayoutsFolder());
    return true;
}

TFolderStartResult PrepareFolders(const Paths& paths)
{
    TFolderStartResult result;
    // The first-start test must run before the copies. CopyInstallationFiles makes the target
    // folders, so the test would find nothing missing afterwards. The hand-over merge runs last,
    // so its files replace the installation copies.
    result.FirstStart = FirstStartCheck(paths);
    if (result.FirstStart)
        CopyInstallationFiles(paths);
    result.HandOverMerged = MergeUpdateHandOver(paths);
    return result;
}
