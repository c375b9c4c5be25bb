// The report list: the ".fr3" files of the reports folder by name, the chosen one, and a missing folder made.
#include "app/reports/ReportList.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Each case fills a fresh folder with its files, loads it choosing `select`, then checks the
// listed names and the chosen index.
TEST(ReportList, ListsTheTemplatesOfTheReportsFolder)
{
    const struct
    {
        // Label printed with any failure of this case.
        const char* what;
        // Names created in the folder; a trailing '/' makes a folder instead of a file.
        QStringList files;
        QString select;
        QStringList names;
        // Index of `select` in `names`, or -1 when none matches; "upper" among {"Mixed", "upper"}
        // gives 1.
        int current;
    } cases[] = {
        {"two templates", {"Race.fr3", "Test.fr3"}, "Test", {"Race", "Test"}, 1},
        {"the chosen name is not there", {"Race.fr3"}, "Gone", {"Race"}, -1},
        {"other files and a folder named like one",
         {"Race.fr3", "notes.txt", "Race.fr3.bak", "Old.fr3/"},
         "",
         {"Race"},
         -1},
        {"letter case of the extension", {"upper.FR3", "Mixed.Fr3"}, "upper", {"Mixed", "upper"}, 1},
        {"sorted without regard to case", {"b.fr3", "A.fr3", "c.fr3"}, "", {"A", "b", "c"}, -1},
        {"a name with a dot and spaces", {"Race day v1.2.fr3"}, "Race day v1.2", {"Race day v1.2"}, 0},
        {"a bare extension", {".fr3"}, "", {}, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir dir;
        for (const QString& f : c.files) {
            // "Old.fr3/" thus becomes a directory that is expected to stay off the list, just like
            // "notes.txt" and "Race.fr3.bak".
            if (f.endsWith('/'))
                ASSERT_TRUE(QDir(dir.path()).mkpath(f));
            else
                ASSERT_TRUE(WriteFileBytes(QDir(dir.path()).filePath(f), "<TrelvikReport version=\"1\"/>"));
        }
        ReportList list;
        list.Load(dir.path(), c.select);
        // Names drop the extension and sort without regard to case, so b, A, c come back as A, b,
        // c.
        EXPECT_EQ(list.Names(), c.names);
        EXPECT_EQ(list.Current(), c.current);
        // An entry's fileName must point at an existing file, not at the folder named like a
        // template.
        for (const ReportListEntry& e : list.Entries())
            EXPECT_TRUE(QFileInfo(e.fileName).isFile()) << "each entry keeps the file it is loaded and deleted by";
    }
}

TEST(ReportList, AMissingFolderIsMadeWithItsTemplatesFolderAndTheListStaysAsItWas)
{
    QTemporaryDir dir;
    const QString reports = QDir(dir.path()).filePath("Reports");
    ReportList list;
    // The folder does not exist yet; Load is expected to create it and its Templates subfolder and
    // list nothing.
    list.Load(reports, "Race");
    EXPECT_TRUE(list.Entries().empty());
    EXPECT_TRUE(QFileInfo(reports + "/Templates").isDir());

    ASSERT_TRUE(WriteFileBytes(reports + "/Race.fr3", "x"));
    list.Load(reports, "Race");
    ASSERT_EQ(list.Names(), QStringList{"Race"});
    // With the folder gone, the next Load must keep the one entry it had and create Templates
    // again.
    ASSERT_TRUE(QDir(reports).removeRecursively());
    list.Load(reports, "");
    EXPECT_EQ(list.Names(), QStringList{"Race"}) << "left as it was";
    EXPECT_TRUE(QFileInfo(reports + "/Templates").isDir());
}

TEST(ReportList, RemovingTheChosenEntryLeavesNoneChosen)
{
    QTemporaryDir dir;
    for (const char* f : {"a.fr3", "b.fr3"})
        ASSERT_TRUE(WriteFileBytes(QDir(dir.path()).filePath(f), "x"));
    ReportList list;
    list.Load(dir.path(), "b");
    EXPECT_EQ(list.CurrentName(), "b");
    // "b" was chosen at index 1, so removing it leaves only "a" and nothing chosen.
    list.RemoveCurrent();
    EXPECT_EQ(list.Names(), QStringList{"a"});
    EXPECT_EQ(list.CurrentEntry(), nullptr);
    // Index 5 is beyond the single entry left, so the choice stays at -1.
    list.SetCurrent(5);
    EXPECT_EQ(list.Current(), -1);
}

} // namespace
