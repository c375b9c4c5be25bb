// Folder and file operations of the program: folders, tree copy, deletion, listing, program start, launcher.
#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>

// Class operations only; the folders come from the active `Paths` object. Folder names
// returned end with "/". No operation shows a message or throws.
class TStdRutines
{
public:
    TStdRutines() = delete;

    static QString RootDir(); // the program folder
    static QString GetTempDir(); // the program folder's "tmp/" (made), or the program folder
    static QString GetDocumentsFolder(); // the documents root, made when missing
    static QString GetWindowsTempDir(); // the settings folder (despite the name, not a temp folder)
    // Where the installed data lives (the program's installation folder), without a
    // trailing "/".
    static QString GetProgramFilesDir();
    static QString GetInstallDataDir(); // the same with a trailing "/"
    static QString GetUpdateHandOverDir(); // settings folder + "tmp_veltra/"

    enum class CopyMode {
        KeepExisting, // a file present at the destination is left as it is (first-start copies)
        Overwrite, // a file present at the destination is replaced (update hand-over only)
    };
    // Copies the files and sub-folders of `aDir` into `aDest`. Nothing happens when either is
    // not an existing folder or when `aDest` lies inside `aDir`. Each file is written through a
    // temporary file and a rename; symbolic links are not followed. True when every file
    // that was to be copied was copied.
    static bool CopyTree(const QString& aDir, const QString& aDest, CopyMode mode);

    // Deletes a file, or a folder with everything in it. True on success; a missing name,
    // an empty name and the root folder give false.
    static bool DeleteFiles(const QString& aFileName);

    // Deletes the saved toolbar states of a layout folder: the files whose names end with
    // "SBar.lay" (letter case counts). Other files and folders are kept; failures are silent.
    static void DeleteBarFiles(const QString& aPath);

    // The names (without folder) of the files of `aFolder`, hidden ones included, folders
    // excluded, sorted without regard to letter case. Empty for an empty or missing folder.
    static QStringList GetFolderContent(const QString& aFolder);

    // Starts `aExe` with the blank-separated (quotes group) parameters `aParam`, detached.
    // Returns a value above 32 on success (33), 2 when the program could not be started.
    static uint32_t StartProgram(const QString& aExe, const QString& aParam);

    // The launcher file this program writes on the desktop.
    static QString DesktopLauncherName(); // "Launch Trelvik V2.desktop"
    // Writes (or rewrites) our own launcher file on the user's desktop; no other file is
    // touched. False when there is no desktop folder or the file cannot be written.
    static bool CreateDesktopShortcut();
};
