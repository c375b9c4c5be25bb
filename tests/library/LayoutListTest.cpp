// The layouts the picker lists, its pages, deleting a layout with its side files, and storing the chosen screenshot.
#include "library/layout/LayoutList.h"
#include "library/layout/LayoutSave.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Writes a layout file whose [Layout] section is named after the file, then optionally its picture
// "<name>.bmp" and thumbnail "<name>_tn.bmp". ASSERT_TRUE inside this void helper ends only the
// helper on a failed write.
void MakeLayout(const QString& folder, const QString& name, bool picture = true, bool thumbnail = true)
{
    ASSERT_TRUE(WriteFileBytes(folder + "/" + name + ".lay",
                               "[Layout]\nName=" + name.toUtf8() + "\nVersion=1.0\n[SETUP]\nMainState=0\n"));
    if (picture) {
        ASSERT_TRUE(WriteFileBytes(folder + "/" + name + ".bmp", "p"));
    }
    if (thumbnail) {
        ASSERT_TRUE(WriteFileBytes(folder + "/" + name + "_tn.bmp", "t"));
    }
}

// The expected order puts "Alpha" before "beta" and "Upper.LAY" last, so names are compared
// without regard to letter case. The ".LAY" extension is matched in any case too.
TEST(LayoutList, OnlyLayoutsWithBothPicturesAreListedInFolderOrder)
{
    QTemporaryDir dir;
    MakeLayout(dir.path(), "beta");
    MakeLayout(dir.path(), "Alpha");
    // NoThumb and NoPicture each lack one of the two pictures, so neither is listed.
    MakeLayout(dir.path(), "NoThumb", true, false);
    MakeLayout(dir.path(), "NoPicture", false, true);
    MakeLayout(dir.path(), "gamma");
    // A name ending in "SBar" before the extension is a bar state, and here it has no pictures, so
    // it stays out.
    ASSERT_TRUE(WriteFileBytes(dir.filePath("betaSBar.lay"), "[Bars]\n")); // bar state: no pictures
    ASSERT_TRUE(WriteFileBytes(dir.filePath("Upper.LAY"), "x"));
    ASSERT_TRUE(WriteFileBytes(dir.filePath("Upper.bmp"), "x"));
    ASSERT_TRUE(WriteFileBytes(dir.filePath("Upper_tn.bmp"), "x"));
    EXPECT_EQ(ListLayoutFiles(dir.path()), QStringList({"Alpha.lay", "beta.lay", "gamma.lay", "Upper.LAY"}));
}

// A file whose content is no layout (binary bytes, plain text) is listed even without pictures. A
// real layout without pictures ("hidden") is not, and bar-state names without pictures are left
// out in either letter case.
TEST(LayoutList, FilesThatAreNoLayoutsAreListedWithOrWithoutPicturesButNeverBarStates)
{
    QTemporaryDir dir;
    MakeLayout(dir.path(), "good");
    MakeLayout(dir.path(), "hidden", false, false); // a layout without pictures stays out
    // The explicit length of 10 keeps the embedded zero byte and the bytes after it. Without it
    // the array would end at the \0.
    ASSERT_TRUE(WriteFileBytes(dir.filePath("broken.lay"), QByteArray("\x89\0\x13garbage", 10)));
    ASSERT_TRUE(WriteFileBytes(dir.filePath("plain.lay"), "just some text\n"));
    ASSERT_TRUE(WriteFileBytes(dir.filePath("goodSBar.lay"), "[Bars]\nShowTabs=1\n"));
    ASSERT_TRUE(WriteFileBytes(dir.filePath("strangeSBar.LAY"), "x"));
    EXPECT_EQ(ListLayoutFiles(dir.path()), QStringList({"broken.lay", "good.lay", "plain.lay"}));
}

// Names are zero-padded to three digits, so name order equals number order. Getting "L049" as the
// last entry shows the first LayoutListMax names are the ones kept.
TEST(LayoutList, AtMostFiftyAreListed)
{
    QTemporaryDir dir;
    for (int n = 0; n < LayoutListMax + 3; ++n)
        MakeLayout(dir.path(), QStringLiteral("L%1").arg(n, 3, 10, QLatin1Char('0')));
    const QStringList listed = ListLayoutFiles(dir.path());
    ASSERT_EQ(listed.size(), LayoutListMax);
    EXPECT_EQ(listed.back(), "L049.lay");
}

// LayoutPositionOf takes a 1-based index and gives {page, place}: 7 is page 1, place 1.
// LayoutLastPage is zero-based, so 50 layouts give (50 - 1) / 6 = 8. LayoutsOnPage gives 6 for a
// full page, the remainder on the last page, and 0 beyond it or for a negative page.
TEST(LayoutList, PagesOfSix)
{
    EXPECT_EQ(LayoutPositionOf(1), (LayoutPanelPosition{0, 1}));
    EXPECT_EQ(LayoutPositionOf(6), (LayoutPanelPosition{0, 6}));
    EXPECT_EQ(LayoutPositionOf(7), (LayoutPanelPosition{1, 1}));
    EXPECT_EQ(LayoutPositionOf(9), (LayoutPanelPosition{1, 3}));
    EXPECT_EQ(LayoutLastPage(0), 0);
    EXPECT_EQ(LayoutLastPage(6), 0);
    EXPECT_EQ(LayoutLastPage(7), 1);
    EXPECT_EQ(LayoutLastPage(50), 8);
    EXPECT_EQ(LayoutsOnPage(0, 7), 6);
    EXPECT_EQ(LayoutsOnPage(1, 7), 1);
    EXPECT_EQ(LayoutsOnPage(2, 7), 0);
    EXPECT_EQ(LayoutsOnPage(0, 0), 0);
    EXPECT_EQ(LayoutsOnPage(-1, 7), 0);
}

// "Race2" shares the prefix "Race", but all its files stay, so only the exact name and its bar
// state are removed.
TEST(LayoutList, DeletingRemovesTheLayoutItsPicturesAndItsBarStateOnly)
{
    QTemporaryDir dir;
    MakeLayout(dir.path(), "Race");
    MakeLayout(dir.path(), "Race2");
    ASSERT_TRUE(WriteFileBytes(dir.filePath("RaceSBar.lay"), "[Bars]\n"));
    ASSERT_TRUE(DeleteLayoutFiles(dir.path(), "Race"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files, QDir::Name),
              QStringList({"Race2.bmp", "Race2.lay", "Race2_tn.bmp"}));
    // Missing files are no failure; names that could leave the folder delete nothing.
    EXPECT_TRUE(DeleteLayoutFiles(dir.path(), "Race"));
    QTemporaryDir outside;
    MakeLayout(outside.path(), "victim");
    // Both temporary folders are made under the same parent, so "../<outside>/victim" taken from
    // dir would reach the other folder's layout.
    const QString escape = "../" + QFileInfo(outside.path()).fileName() + "/victim";
    QString error;
    EXPECT_FALSE(DeleteLayoutFiles(dir.path(), escape, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_TRUE(QFileInfo::exists(outside.filePath("victim.lay")));
}

// A name that reads as another layout's bar state, but has both pictures of its own, counts as a
// layout. It is kept by the delete and still listed.
TEST(LayoutList, DeletingALayoutLeavesALayoutWhoseNameIsItsBarStateFile)
{
    // "RaceSBar.lay" is the bar state of "Race" by name, but here it is a layout of its own with its pictures.
    QTemporaryDir dir;
    MakeLayout(dir.path(), "Race");
    MakeLayout(dir.path(), "RaceSBar");
    ASSERT_TRUE(DeleteLayoutFiles(dir.path(), "Race"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files, QDir::Name),
              QStringList({"RaceSBar.bmp", "RaceSBar.lay", "RaceSBar_tn.bmp"}));
    EXPECT_EQ(ListLayoutFiles(dir.path()), QStringList({"RaceSBar.lay"}));
}

TEST(LayoutSave, TheChosenScratchPairBecomesTheLayoutsPictures)
{
    QTemporaryDir dir;
    // Each scratch file holds its own name, so reading a stored picture tells which scratch file
    // it came from.
    for (const char* name : {"Screenshot.bmp", "Screenshot_tn.bmp", "Screenshot_scn.bmp", "Screenshot_scn_tn.bmp"})
        ASSERT_TRUE(WriteFileBytes(dir.filePath(name), name));
    ASSERT_TRUE(WriteFileBytes(dir.filePath("Race.bmp"), "old"));
    // true picks the "_scn" pair, which replaces the older Race.bmp.
    ASSERT_TRUE(LayoutSave::StorePictures(dir.path(), "Race", true));
    EXPECT_EQ(ReadFileBytes(dir.filePath("Race.bmp")), "Screenshot_scn.bmp");
    EXPECT_EQ(ReadFileBytes(dir.filePath("Race_tn.bmp")), "Screenshot_scn_tn.bmp");
    EXPECT_TRUE(QFileInfo::exists(dir.filePath("Screenshot.bmp"))); // the other pair stays
    // The screen's pair is used up: storing it again says why it cannot.
    QString error;
    // After the first store the "_scn" pair is gone from the folder, so this call fails and leaves
    // Race.bmp as it was.
    EXPECT_FALSE(LayoutSave::StorePictures(dir.path(), "Race", true, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(ReadFileBytes(dir.filePath("Race.bmp")), "Screenshot_scn.bmp");
    // false picks the plain "Screenshot" pair, overwriting the thumbnail stored before.
    ASSERT_TRUE(LayoutSave::StorePictures(dir.path(), "Race", false));
    EXPECT_EQ(ReadFileBytes(dir.filePath("Race_tn.bmp")), "Screenshot_tn.bmp");
    EXPECT_FALSE(LayoutSave::StorePictures(dir.path(), "../Race", false));
}

} // namespace
