// Tests of the program's folders with temporary roots: layout, creation and every fallback.
#include "model/files/Paths.h"
#include "model/files/StdRutines.h"
#include "support/TempPathRoots.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Parent folders are made first. The ASSERT only ends this helper, not the calling test, because
// gtest fatal assertions return from the current function.
void Touch(const QString& path, const QByteArray& data = "x")
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    ASSERT_TRUE(WriteFileBytes(path, data)) << path.toStdString();
}

// Roots under one temporary folder. A "blocked" base is a plain file, so nothing can be
// made inside it, whoever runs the test.
struct TempRoots : TempPathRoots
{
    // Makes a plain file at the name and returns its path, for use as a base folder that cannot
    // hold subfolders.
    QString Blocked(const char* name)
    {
        const QString path = dir.filePath(name);
        Touch(path);
        return path;
    }
    QString P(const char* rel) const { return dir.filePath(rel); }
};

// Constructing Paths does not make the documents folder; each DocumentsRoot call does, so it
// reappears after removal. The other folders are derived from it by appending names.
TEST(Paths, DocumentsRootIsMadeAndEndsWithSlash)
{
    TempRoots t;
    const Paths paths(t.roots);
    EXPECT_FALSE(QFileInfo(t.P("Documents/VELTRA")).exists());
    EXPECT_EQ(paths.DocumentsRoot(), t.P("Documents/VELTRA/"));
    EXPECT_TRUE(QFileInfo(t.P("Documents/VELTRA")).isDir());
    // Removed while running: made again on the next call.
    QDir(t.P("Documents/VELTRA")).removeRecursively();
    EXPECT_EQ(paths.DocumentsRoot(), t.P("Documents/VELTRA/"));
    EXPECT_TRUE(QFileInfo(t.P("Documents/VELTRA")).isDir());
    EXPECT_EQ(paths.ReportsFolder(), t.P("Documents/VELTRA/Reports/"));
    EXPECT_EQ(paths.FirstStartMarkerFolder(), t.P("Documents/VELTRA/VELTRA Data/"));
    EXPECT_EQ(paths.DatabaseFile(), t.P("Documents/VELTRA/DataBase/Trelvik.ABS"));
}

// The documents root falls back from the documents base to home/VELTRA and then to the program
// folder. Empty roots are treated like unusable ones.
TEST(Paths, DocumentsRootFallbacks)
{
    TempRoots t;
    t.roots.documentsBase = t.Blocked("DocsIsAFile");
    EXPECT_EQ(Paths(t.roots).DocumentsRoot(), t.P("home/VELTRA/"));
    t.roots.homeFolder = t.Blocked("HomeIsAFile");
    EXPECT_EQ(Paths(t.roots).DocumentsRoot(), t.P("bin/")); // the program folder
    t.roots.documentsBase.clear();
    t.roots.homeFolder.clear();
    EXPECT_EQ(Paths(t.roots).DocumentsRoot(), t.P("bin/"));
}

// The settings folder falls back from data/VELTRA to usertmp and then to bin/tmp. usertmp is made
// without group or other read and write bits.
TEST(Paths, SettingsFolderAndFallbacks)
{
    TempRoots t;
    EXPECT_EQ(Paths(t.roots).SettingsFolder(), t.P("data/VELTRA/"));
    EXPECT_EQ(Paths(t.roots).UpdateHandOverFolder(), t.P("data/VELTRA/tmp_veltra/"));

    t.roots.dataHome = t.Blocked("DataIsAFile");
    EXPECT_EQ(Paths(t.roots).SettingsFolder(), t.P("usertmp/"));
    EXPECT_TRUE(QFileInfo(t.P("usertmp")).isDir());
    const QFile::Permissions perms = QFile::permissions(t.P("usertmp"));
    EXPECT_FALSE(perms & (QFile::ReadOther | QFile::WriteOther | QFile::ReadGroup | QFile::WriteGroup));

    t.roots.userTempBase = t.Blocked("TempIsAFile");
    EXPECT_EQ(Paths(t.roots).SettingsFolder(), t.P("bin/tmp/"));

    // A link planted under the temporary folder's name is not followed.
    QDir().mkpath(t.P("elsewhere"));
    // QFile::link makes a symbolic link here. It points at a real folder, yet it is still refused,
    // so the fallback bin/tmp is used.
    ASSERT_TRUE(QFile::link(t.P("elsewhere"), t.P("planted")));
    t.roots.userTempBase = t.P("planted");
    EXPECT_EQ(Paths(t.roots).SettingsFolder(), t.P("bin/tmp/"));
}

// The program folder is the directory of programFile with a trailing slash, and its tmp subfolder
// is made on demand. When a plain file already holds the name "tmp", the program folder itself is
// returned, as for "bin2/trelvik" giving "bin2/".
TEST(Paths, ProgramTempFolderFallsBackToProgramFolder)
{
    TempRoots t;
    EXPECT_EQ(Paths(t.roots).ProgramFolder(), t.P("bin/"));
    EXPECT_EQ(Paths(t.roots).ProgramTempFolder(), t.P("bin/tmp/"));
    EXPECT_TRUE(QFileInfo(t.P("bin/tmp")).isDir());

    // A program folder where "tmp" can be neither found nor made (a plain file holds the name).
    QDir().mkpath(t.P("bin2"));
    Touch(t.P("bin2/tmp"));
    t.roots.programFile = t.P("bin2/trelvik");
    EXPECT_EQ(Paths(t.roots).ProgramTempFolder(), t.P("bin2/"));
}

// While the scope lives, TStdRutines' static calls answer from this Paths object, and after it
// ends RootDir no longer does. GetProgramFilesDir has no trailing slash, while GetInstallDataDir
// has one.
TEST(Paths, InstallDataAndActiveObject)
{
    TempRoots t;
    const Paths paths(t.roots);
    EXPECT_EQ(paths.InstallDataFolder(), t.P("share/trelvik/"));
    {
        ScopedActivePaths scope(paths);
        EXPECT_EQ(TStdRutines::GetProgramFilesDir(), t.P("share/trelvik"));
        EXPECT_EQ(TStdRutines::GetInstallDataDir(), t.P("share/trelvik/"));
        EXPECT_EQ(TStdRutines::RootDir(), t.P("bin/"));
        EXPECT_EQ(TStdRutines::GetTempDir(), t.P("bin/tmp/"));
        EXPECT_EQ(TStdRutines::GetDocumentsFolder(), t.P("Documents/VELTRA/"));
        EXPECT_EQ(TStdRutines::GetWindowsTempDir(), t.P("data/VELTRA/"));
        EXPECT_EQ(TStdRutines::GetUpdateHandOverDir(), t.P("data/VELTRA/tmp_veltra/"));
    }
    EXPECT_NE(TStdRutines::RootDir(), t.P("bin/"));
}

TEST(Paths, SystemRootsHonourTheDataOverride)
{
    // The variable is unset right after the call and before any assertion, so a failing check
    // cannot leave it set for later tests.
    qputenv("TRELVIK_DATA_DIR", "/opt/somewhere/trelvik");
    const PathRoots roots = Paths::SystemRoots("/usr/bin/trelvik");
    qunsetenv("TRELVIK_DATA_DIR");
    EXPECT_EQ(roots.installData, "/opt/somewhere/trelvik");
    EXPECT_EQ(Paths(roots).ProgramFolder(), "/usr/bin/");
    // Without the override, SystemRoots still supplies a non-empty install data folder.
    EXPECT_FALSE(Paths::SystemRoots("/usr/bin/trelvik").installData.isEmpty());
}

// Empty text stays empty, and any run of trailing slashes becomes exactly one.
TEST(WithTrailingSlash, Table)
{
    EXPECT_EQ(WithTrailingSlash(""), "");
    EXPECT_EQ(WithTrailingSlash("/"), "/");
    EXPECT_EQ(WithTrailingSlash("/a"), "/a/");
    EXPECT_EQ(WithTrailingSlash("/a//"), "/a/");
}

TEST(StdRutines, CopyTreeKeepsOrOverwrites)
{
    TempRoots t;
    Touch(t.P("src/a.txt"), "new a");
    Touch(t.P("src/sub/b.txt"), "new b");
    Touch(t.P("src/.hidden"), "h");
    Touch(t.P("dst/a.txt"), "user a");

    // KeepExisting copies missing files, including hidden ones and subfolders, but never replaces
    // a file already in the destination; a trailing slash on either path is optional.
    EXPECT_TRUE(TStdRutines::CopyTree(t.P("src/"), t.P("dst/"), TStdRutines::CopyMode::KeepExisting));
    EXPECT_EQ(ReadFileBytes(t.P("dst/a.txt")), "user a"); // the user's file is kept
    EXPECT_EQ(ReadFileBytes(t.P("dst/sub/b.txt")), "new b");
    EXPECT_EQ(ReadFileBytes(t.P("dst/.hidden")), "h");

    EXPECT_TRUE(TStdRutines::CopyTree(t.P("src"), t.P("dst"), TStdRutines::CopyMode::Overwrite));
    EXPECT_EQ(ReadFileBytes(t.P("dst/a.txt")), "new a");
    EXPECT_EQ(QDir(t.P("dst")).entryList(QDir::Files | QDir::Hidden),
              (QStringList{".hidden", "a.txt"})); // no temporary left behind
}

// A missing source or destination is refused without creating the destination. A destination equal
// to the source or inside it is refused as well; src/inner staying empty shows that nothing was
// copied.
TEST(StdRutines, CopyTreeRefusesMissingFoldersAndSelfNesting)
{
    TempRoots t;
    Touch(t.P("src/a.txt"));
    EXPECT_FALSE(TStdRutines::CopyTree(t.P("missing/"), t.P("src/"), TStdRutines::CopyMode::Overwrite));
    EXPECT_FALSE(TStdRutines::CopyTree(t.P("src/"), t.P("missing/"), TStdRutines::CopyMode::Overwrite));
    EXPECT_FALSE(QFileInfo(t.P("missing")).exists());
    QDir().mkpath(t.P("src/inner"));
    EXPECT_FALSE(TStdRutines::CopyTree(t.P("src/"), t.P("src/inner/"), TStdRutines::CopyMode::Overwrite));
    EXPECT_FALSE(TStdRutines::CopyTree(t.P("src/"), t.P("src/"), TStdRutines::CopyMode::Overwrite));
    EXPECT_TRUE(QDir(t.P("src/inner")).isEmpty());
}

// Only files whose names end in "SBar.lay" with that exact case are deleted. A differently cased
// name, "Bar.lay" without the S, a ".bak" suffix and a folder with a matching name all stay.
TEST(StdRutines, DeleteBarFilesOnlyTakesSBarLayFiles)
{
    TempRoots t;
    for (const char* name : {"MyLayoutSBar.lay", "MyLayout.lay", "mylayoutsbar.LAY", "OtherBar.lay", "XSBar.lay.bak"})
        Touch(t.P("Layouts/") + name);
    QDir().mkpath(t.P("Layouts/FolderSBar.lay"));
    TStdRutines::DeleteBarFiles(t.P("Layouts/"));
    EXPECT_EQ(TStdRutines::GetFolderContent(t.P("Layouts")),
              (QStringList{"MyLayout.lay", "mylayoutsbar.LAY", "OtherBar.lay", "XSBar.lay.bak"}));
    EXPECT_TRUE(QFileInfo(t.P("Layouts/FolderSBar.lay")).isDir());
}

// Only files are listed, hidden ones included, in case-insensitive name order. An empty or missing
// folder gives an empty list.
TEST(StdRutines, FolderContentListsFilesSortedWithoutCase)
{
    TempRoots t;
    for (const char* name : {"b.lap", "A.lap", "c.LAP", ".hidden"})
        Touch(t.P("f/") + name);
    QDir().mkpath(t.P("f/subfolder"));
    EXPECT_EQ(TStdRutines::GetFolderContent(t.P("f")), (QStringList{".hidden", "A.lap", "b.lap", "c.LAP"}));
    EXPECT_TRUE(TStdRutines::GetFolderContent("").isEmpty());
    EXPECT_TRUE(TStdRutines::GetFolderContent(t.P("nothing-here")).isEmpty());
}

// A file or a whole tree can be deleted. A path already gone, an empty path and the root "/" all
// return false.
TEST(StdRutines, DeleteFiles)
{
    TempRoots t;
    Touch(t.P("x/file.txt"));
    Touch(t.P("tree/a/b/c.txt"));
    EXPECT_TRUE(TStdRutines::DeleteFiles(t.P("x/file.txt")));
    EXPECT_FALSE(QFileInfo::exists(t.P("x/file.txt")));
    EXPECT_TRUE(TStdRutines::DeleteFiles(t.P("tree/")));
    EXPECT_FALSE(QFileInfo::exists(t.P("tree")));
    EXPECT_FALSE(TStdRutines::DeleteFiles(t.P("x/file.txt"))); // already gone
    EXPECT_FALSE(TStdRutines::DeleteFiles(""));
    EXPECT_FALSE(TStdRutines::DeleteFiles("/"));
}

// Only "Launch Trelvik V2.desktop" is written, and a second call rewrites it; similarly named
// files are left alone. The launcher starts with the "[Desktop Entry]" line, quotes the program
// path in Exec before %F, and is executable by its owner.
TEST(StdRutines, DesktopLauncherTouchesOnlyItsOwnFile)
{
    TempRoots t;
    for (const char* name : {"Trelvik V2 old.lnk", "Launch Trelvik V2.url", "Trelvik V2.exe", "notes.txt"})
        Touch(t.P("Desktop/") + name, "keep");
    ScopedActivePaths scope{Paths(t.roots)};
    ASSERT_TRUE(TStdRutines::CreateDesktopShortcut());
    ASSERT_TRUE(TStdRutines::CreateDesktopShortcut()); // written fresh a second time
    EXPECT_EQ(TStdRutines::GetFolderContent(t.P("Desktop")),
              (QStringList{"Launch Trelvik V2.desktop", "Launch Trelvik V2.url", "notes.txt", "Trelvik V2 old.lnk",
                           "Trelvik V2.exe"}));
    const QString launcher = t.P("Desktop/Launch Trelvik V2.desktop");
    const QByteArray text = ReadFileBytes(launcher);
    EXPECT_TRUE(text.startsWith("[Desktop Entry]\n"));
    EXPECT_TRUE(text.contains("Exec=\"" + t.P("bin/trelvik").toUtf8() + "\" %F\n")) << text.constData();
    EXPECT_TRUE(QFile::permissions(launcher) & QFile::ExeOwner);
}

// When the desktop folder does not exist, no launcher is written and the folder is not made.
TEST(StdRutines, DesktopLauncherWithoutDesktopFolder)
{
    TempRoots t;
    t.roots.desktopFolder = t.P("NoDesktop");
    ScopedActivePaths scope{Paths(t.roots)};
    EXPECT_FALSE(TStdRutines::CreateDesktopShortcut());
    EXPECT_FALSE(QFileInfo::exists(t.P("NoDesktop")));
}

TEST(StdRutines, StartProgram)
{
    // Success is a return value above 32 and failure one of at most 32; the quoted argument with a
    // space is accepted.
    EXPECT_GT(TStdRutines::StartProgram("/bin/true", "--ignored \"two words\""), 32u);
    EXPECT_LE(TStdRutines::StartProgram("/no/such/program", ""), 32u);
    EXPECT_LE(TStdRutines::StartProgram("", ""), 32u);
}

} // namespace
