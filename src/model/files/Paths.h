// Where Trelvik keeps its files on this machine: one object mapping the program's folders to Linux folders.
#pragma once

#include <QString>

// The base folders the program's folders are laid out from. Every one can be set, so
// tests run against temporary folders; `Paths::SystemRoots` fills them from the machine.
struct PathRoots
{
    QString programFile; // the running program's own file; its folder is the program folder
    QString documentsBase; // the user's documents folder (XDG); "VELTRA/" is made inside it
    QString homeFolder; // the user's home: "VELTRA/" is made there when the documents folder fails
    QString dataHome; // XDG data home; "VELTRA/" inside it is the settings folder
    QString userTempBase; // a per-user temporary folder: the settings folder when the data home fails
    QString installData; // <prefix>/share/trelvik: Examples, Help, Database, Language, ...
    QString desktopFolder; // the user's desktop folder (for the launcher file)
};

// The program's folders. Every folder name returned ends with "/".
//
// Documents root: documents folder + "VELTRA/", made when missing; when it cannot be
// made, home + "VELTRA/"; when that fails too, the program folder.
// Settings folder: data home + "VELTRA/", made when missing; else the per-user temporary
// folder (made, private to the user); else the program folder's "tmp/" folder.
// Every call looks again, so a folder removed while the program runs is made again.
class Paths
{
public:
    explicit Paths(PathRoots roots);

    // The roots of this machine: the running program (or `programFile` when given),
    // the XDG folders, and the install data folder, which the environment variable
    // TRELVIK_DATA_DIR overrides; without it "../share/trelvik" beside the program is
    // used when it exists, else the data folder of the installation prefix.
    static PathRoots SystemRoots(const QString& programFile = QString());

    const PathRoots& Roots() const { return m_Roots; }

    QString ProgramFolder() const; // folder of the running program
    QString ProgramTempFolder() const; // ProgramFolder + "tmp/", made when missing; ProgramFolder when it cannot be
    QString DocumentsRoot() const;
    QString SettingsFolder() const;
    QString InstallDataFolder() const; // the installed data, read only
    QString DesktopFolder() const; // empty when unknown
    // The folder the update wizard leaves newer user files in: settings folder + "tmp_veltra/".
    QString UpdateHandOverFolder() const;

    // Folders under the documents root.
    QString FirstStartMarkerFolder() const; // "VELTRA Data/": only marks that the folders were laid out
    QString ReportsFolder() const;
    QString LayoutsFolder() const;
    QString DriversFolder() const;
    QString TracksFolder() const;
    QString HelpFolder() const;
    QString LanguageFolder() const;
    QString SetupFolder() const;
    QString ExampleFolder() const;
    QString DataBaseFolder() const;
    QString DatabaseFile() const; // DataBaseFolder + "Trelvik.ABS"

    // The one Paths object the program's folder routines use. Until `SetActive` is called it
    // holds the system roots of the running program. Set once at start; tests swap it with
    // `ScopedActivePaths`.
    static const Paths& Active();
    static void SetActive(const Paths& paths);

private:
    QString Under(const char* name) const;

    PathRoots m_Roots;
};

// Makes `paths` the active Paths object for the lifetime of the guard (tests).
class ScopedActivePaths
{
public:
    explicit ScopedActivePaths(const Paths& paths);
    ~ScopedActivePaths();
    ScopedActivePaths(const ScopedActivePaths&) = delete;
    ScopedActivePaths& operator=(const ScopedActivePaths&) = delete;

private:
    PathRoots m_Previous;
};

// `folder` with exactly one "/" at its end (empty stays empty).
QString WithTrailingSlash(const QString& folder);
