// Tests of the program start's folder work on temporary roots: first start, installation copies, update hand-over.
#include "app/StartupFolders.h"
#include "app/AppFolders.h"
#include "model/files/Paths.h"
#include "support/TempPathRoots.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Creates the parent folders first so nested paths can be written; the ASSERT ends only this
// helper, not the test.
void Touch(const QString& path, const QByteArray& data)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
    f.write(data);
}

// A missing file reads as "<missing>", so a failed comparison shows that the file was absent
// rather than empty.
QByteArray ReadAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// Empty user folders and a small installation under one temporary folder.
struct Machine : TempPathRoots
{
    // Files at the installation's top level belong in the settings folder and the rest in the
    // documents folders; the installation uses Examples and Database, which the copy test expects
    // to find under Example and DataBase.
    Machine()
    {
        const QString inst = roots.installData + "/";
        Touch(inst + "Trelvik.ini", "[Setup]\nShowSplash=0\n");
        Touch(inst + "Channels.ini", "; channels\n");
        Touch(inst + "Examples/Session1.lap", "lap");
        Touch(inst + "Examples/Session1.gfc", "gfc");
        Touch(inst + "Help/version.txt", "new notes");
        Touch(inst + "Database/Trelvik.ABS", "installed db");
        Touch(inst + "Language/Trelvik.DAN", "[MainForm]\n");
        Touch(inst + "Reports/Laps.fr3", "<report/>");
        Touch(inst + "Layouts/Racing.lay", "installed layout");
        Touch(inst + "Drivers/Demo.vdr", "driver");
        Touch(inst + "Tracks/Demo.vtr", "track");
        Touch(inst + "Setup/Default.set", "setup");
    }
    // Paths are built only from the temporary roots, so no test touches the real user folders.
    Paths MakePaths() const { return Paths(roots); }
    // Both folders end in a slash so that the tests can append names directly.
    QString Docs() const { return roots.documentsBase + "/VELTRA/"; }
    QString Settings() const { return roots.dataHome + "/VELTRA/"; }
};

// These are the folders whose absence makes a first start; Example is left out on purpose, as the
// test at 399 shows.
const char* const UserFolders[] = {"VELTRA Data", "Reports", "Layouts",  "Setup",   "Drivers",
                                   "Tracks",      "Help",    "Language", "DataBase"};

} // namespace

TEST(StartupFolders, FirstStartOnEmptyRootsMakesFoldersAndCopiesTheInstallation)
{
    Machine m;
    const Paths paths = m.MakePaths();
    const TFolderStartResult result = PrepareFolders(paths);
    EXPECT_TRUE(result.FirstStart);
    EXPECT_FALSE(result.HandOverMerged);
    for (const char* folder : UserFolders)
        EXPECT_TRUE(QFileInfo(m.Docs() + folder).isDir()) << folder;
    // "VELTRA Data" is created empty and serves only as a marker.
    EXPECT_TRUE(QDir(m.Docs() + "VELTRA Data").isEmpty()); // only a marker

    struct Copied
    {
        const char* path;
        const char* content;
    };
    const Copied copied[] = {
        {"Example/Session1.lap", "lap"},
        {"Example/Session1.gfc", "gfc"},
        {"Help/version.txt", "new notes"},
        {"DataBase/Trelvik.ABS", "installed db"},
        {"Language/Trelvik.DAN", "[MainForm]\n"},
        {"Reports/Laps.fr3", "<report/>"},
        {"Layouts/Racing.lay", "installed layout"},
        {"Drivers/Demo.vdr", "driver"},
        {"Tracks/Demo.vtr", "track"},
        {"Setup/Default.set", "setup"},
    };
    for (const Copied& c : copied)
        EXPECT_EQ(ReadAll(m.Docs() + c.path), QByteArray(c.content)) << c.path;
    // The two ini files go to the settings folder, not the documents one.
    EXPECT_EQ(ReadAll(m.Settings() + "Trelvik.ini"), QByteArray("[Setup]\nShowSplash=0\n"));
    EXPECT_EQ(ReadAll(m.Settings() + "Channels.ini"), QByteArray("; channels\n"));

    // The second start finds everything in place.
    EXPECT_FALSE(PrepareFolders(paths).FirstStart);
}

TEST(StartupFolders, FirstStartNeverOverwritesTheUsersFiles)
{
    Machine m;
    const Paths paths = m.MakePaths();
    ASSERT_TRUE(PrepareFolders(paths).FirstStart);
    // The user changes files, then only the marker folder goes: the next start is a first start again.
    Touch(m.Docs() + "Help/version.txt", "user notes");
    Touch(m.Docs() + "Layouts/Racing.lay", "user layout");
    Touch(m.Docs() + "DataBase/Trelvik.ABS", "user db");
    Touch(m.Settings() + "Trelvik.ini", "[Setup]\nTipOfDay=0\n");
    QFile::remove(m.Docs() + "Tracks/Demo.vtr");
    // Removing only the marker is enough to make the next start a first start again.
    ASSERT_TRUE(QDir(m.Docs() + "VELTRA Data").removeRecursively());

    // Files the user changed are kept and only missing ones are copied again, as the deleted
    // Tracks/Demo.vtr shows.
    EXPECT_TRUE(PrepareFolders(paths).FirstStart);
    EXPECT_EQ(ReadAll(m.Docs() + "Help/version.txt"), QByteArray("user notes"));
    EXPECT_EQ(ReadAll(m.Docs() + "Layouts/Racing.lay"), QByteArray("user layout"));
    EXPECT_EQ(ReadAll(m.Docs() + "DataBase/Trelvik.ABS"), QByteArray("user db"));
    EXPECT_EQ(ReadAll(m.Settings() + "Trelvik.ini"), QByteArray("[Setup]\nTipOfDay=0\n"));
    EXPECT_EQ(ReadAll(m.Docs() + "Tracks/Demo.vtr"), QByteArray("track")); // a missing file comes back
}

TEST(StartupFolders, AnyMissingFolderMarksAFirstStartButExampleDoesNot)
{
    Machine m;
    const Paths paths = m.MakePaths();
    PrepareFolders(paths);
    // Removing Example alone does not make a first start.
    ASSERT_TRUE(QDir(m.Docs() + "Example").removeRecursively());
    EXPECT_FALSE(FirstStartCheck(paths));
    for (const char* folder : UserFolders) {
        SCOPED_TRACE(folder);
        // Each removal makes the check report a first start and also recreates the folder, so the
        // very next check reports none.
        ASSERT_TRUE(QDir(m.Docs() + folder).removeRecursively());
        EXPECT_TRUE(FirstStartCheck(paths));
        EXPECT_TRUE(QFileInfo(m.Docs() + folder).isDir());
        EXPECT_FALSE(FirstStartCheck(paths));
    }
}

TEST(StartupFolders, WithoutAnInstallationTheFirstStartStillMakesTheFolders)
{
    Machine m;
    // With the installation folder gone, the user folders are still made, but nothing is copied
    // and no settings file appears.
    ASSERT_TRUE(QDir(m.roots.installData).removeRecursively());
    const Paths paths = m.MakePaths();
    EXPECT_TRUE(PrepareFolders(paths).FirstStart);
    for (const char* folder : UserFolders)
        EXPECT_TRUE(QFileInfo(m.Docs() + folder).isDir()) << folder;
    EXPECT_FALSE(QFileInfo::exists(m.Docs() + "Example"));
    EXPECT_FALSE(QFileInfo::exists(m.Settings() + "Trelvik.ini"));
}

TEST(StartupFolders, UpdateHandOverIsMergedRemovedAndOnlySBarLayoutsDeleted)
{
    Machine m;
    const Paths paths = m.MakePaths();
    PrepareFolders(paths);
    Touch(m.Docs() + "Help/version.txt", "old notes");
    // Only the exact name RacingSBar.lay is deleted; the differently cased racingsbar.LAY and
    // MyBar.layout stay, so the match is case-sensitive.
    Touch(m.Docs() + "Layouts/RacingSBar.lay", "bar state");
    Touch(m.Docs() + "Layouts/racingsbar.LAY", "other case");
    Touch(m.Docs() + "Layouts/MyBar.layout", "not a bar file");
    // The hand-over path is concatenated directly with relative names, so it is expected to end in
    // a separator.
    const QString handOver = paths.UpdateHandOverFolder();
    Touch(handOver + "Help/version.txt", "updated notes");
    Touch(handOver + "Reports/New.fr3", "<new/>");

    EXPECT_FALSE(PrepareFolders(paths).FirstStart);
    // After a full merge the hand-over folder is gone, its files overwrite the older ones and new
    // files are added.
    EXPECT_FALSE(QFileInfo::exists(handOver));
    EXPECT_EQ(ReadAll(m.Docs() + "Help/version.txt"), QByteArray("updated notes"));
    EXPECT_EQ(ReadAll(m.Docs() + "Reports/New.fr3"), QByteArray("<new/>"));
    EXPECT_FALSE(QFileInfo::exists(m.Docs() + "Layouts/RacingSBar.lay"));
    EXPECT_EQ(ReadAll(m.Docs() + "Layouts/racingsbar.LAY"), QByteArray("other case"));
    EXPECT_EQ(ReadAll(m.Docs() + "Layouts/MyBar.layout"), QByteArray("not a bar file"));
    EXPECT_EQ(ReadAll(m.Docs() + "Layouts/Racing.lay"), QByteArray("installed layout"));
}

TEST(StartupFolders, WithoutAHandOverNoLayoutIsDeleted)
{
    Machine m;
    const Paths paths = m.MakePaths();
    PrepareFolders(paths);
    Touch(m.Docs() + "Layouts/RacingSBar.lay", "bar state");
    // With no hand-over to merge, no bar layout is deleted.
    EXPECT_FALSE(PrepareFolders(paths).HandOverMerged);
    EXPECT_EQ(ReadAll(m.Docs() + "Layouts/RacingSBar.lay"), QByteArray("bar state"));
}

TEST(StartupFolders, HandOverThatCannotBeFullyCopiedIsKept)
{
    Machine m;
    const Paths paths = m.MakePaths();
    PrepareFolders(paths);
    const QString handOver = paths.UpdateHandOverFolder();
    Touch(handOver + "Help/version.txt", "updated notes");
    // A file named sub blocks the folder of the same name, so page.html cannot be copied.
    Touch(m.Docs() + "Help/sub", "a file in the way of a folder");
    Touch(handOver + "Help/sub/page.html", "page");

    // The merge still reports success and copies what it can, but keeps the hand-over so that the
    // next start can try again.
    EXPECT_TRUE(MergeUpdateHandOver(paths));
    EXPECT_TRUE(QFileInfo(handOver + "Help/sub/page.html").isFile()); // kept for the next start
    EXPECT_EQ(ReadAll(m.Docs() + "Help/sub"), QByteArray("a file in the way of a folder"));
    EXPECT_EQ(ReadAll(m.Docs() + "Help/version.txt"), QByteArray("updated notes"));
}

TEST(StartupFolders, FolderGlobalsEndWithSlashAndNameTheDatabaseFile)
{
    Machine m;
    SetFolderGlobals(m.MakePaths());
    // Each folder global ends in a slash and sits under the documents root, except the settings
    // folder; DatabaseFile is the one full file name.
    EXPECT_EQ(DocumentsRoot, m.Docs());
    EXPECT_EQ(SettingsFolder, m.Settings());
    EXPECT_EQ(LayoutsFolder, m.Docs() + "Layouts/");
    EXPECT_EQ(ExampleFolder, m.Docs() + "Example/");
    EXPECT_EQ(DataBaseFolder, m.Docs() + "DataBase/");
    EXPECT_EQ(DatabaseFile, m.Docs() + "DataBase/Trelvik.ABS");
    for (const QString* folder :
         {&ReportsFolder, &DriversFolder, &TracksFolder, &HelpFolder, &LanguageFolder, &SetupFolder})
        EXPECT_TRUE(folder->startsWith(m.Docs()) && folder->endsWith('/')) << folder->toStdString();
}
