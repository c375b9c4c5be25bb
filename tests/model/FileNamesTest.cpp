// Tests of the file-name helpers: extension change, companion lookup without case, user names.
#include "model/files/FileNames.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

TEST(FileNames, ChangeExtTouchesOnlyTheFileName)
{
    struct Case
    {
        const char* name;
        const char* ext;
        const char* expected;
    };
    // Only a point in the file-name part starts an extension. "/data/v1.2/run" therefore gets
    // ".gfc" appended, an empty extension strips it, ".hidden" counts as having no extension, and
    // an empty name becomes just the extension.
    const Case cases[] = {
        {"run.lap", ".gfc", "run.gfc"},
        {"/home/u/RUN.LAP", ".gfc", "/home/u/RUN.gfc"},
        {"/data/v1.2/run", ".gfc", "/data/v1.2/run.gfc"}, // the folder's point is kept
        {"/data/v1.2/run.lap", "", "/data/v1.2/run"},
        {"a.b.c", ".d", "a.b.d"},
        {"noext", ".set", "noext.set"},
        {"/x/.hidden", ".lay", "/x/.hidden.lay"},
        {"", ".lap", ".lap"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ChangeExt(c.name, c.ext).toStdString(), c.expected) << c.name;
    // FileExt keeps the point and the original case.
    EXPECT_EQ(FileExt("/a.b/RUN.LAP").toStdString(), ".LAP");
    EXPECT_EQ(FileExt("/a.b/run").toStdString(), "");
    // HasExt ignores case but must match the whole extension, so ".LAPX" fails.
    EXPECT_TRUE(HasExt("RUN.LAP", ".lap"));
    EXPECT_FALSE(HasExt("RUN.LAPX", ".lap"));
}

TEST(FileNames, CompanionFoundWithoutRegardToCase)
{
    QTemporaryDir dir;
    for (const char* name : {"RUN.LAP", "RUN.GFC", "run.pwv", "Other.lmd", "RUN.ifr"}) {
        QFile f(dir.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    QDir().mkpath(dir.filePath("RUN.lmd")); // a folder is no companion
    const QString lap = dir.filePath("RUN.LAP");
    EXPECT_EQ(FindCompanionFile(lap, ".gfc"), dir.filePath("RUN.GFC"));
    EXPECT_EQ(FindCompanionFile(lap, ".pwv"), dir.filePath("run.pwv"));
    // Case is ignored in the asked extension as well as on disk.
    EXPECT_EQ(FindCompanionFile(lap, ".IFR"), dir.filePath("RUN.ifr"));
    EXPECT_EQ(FindCompanionFile(lap, ".lmd"), QString());
    EXPECT_EQ(FindCompanionFile(dir.filePath("missing.lap"), ".gfc"), QString());
    EXPECT_EQ(FindCompanionFile("", ".gfc"), QString());
    // FindFileNoCase returns the path as spelled on disk.
    EXPECT_EQ(FindFileNoCase(dir.filePath("run.lap")), lap);
}

TEST(FileNames, ExactCompanionWinsOverOtherCases)
{
    QTemporaryDir dir;
    for (const char* name : {"a.GFC", "a.gfc"}) {
        QFile f(dir.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    // When both spellings exist, the one matching the asked extension exactly is returned.
    EXPECT_EQ(FindCompanionFile(dir.filePath("a.lap"), ".gfc"), dir.filePath("a.gfc"));
    EXPECT_EQ(FindCompanionFile(dir.filePath("a.lap"), ".GFC"), dir.filePath("a.GFC"));
}

TEST(FileNames, SafeUserNames)
{
    // Accepted names include non-ASCII letters and a single point. Rejected names are empty or
    // blank ones, either slash, ".." anywhere in the name, and tab or newline.
    const std::pair<const char*, bool> cases[] = {
        {"My layout", true}, {"Søren 2", true}, {"a.b", true},   {"", false},          {"   ", false},  {"a/b", false},
        {"a\\b", false},     {"..", false},     {"x..y", false}, {"tab\there", false}, {"nl\n", false},
    };
    for (const auto& [name, ok] : cases)
        EXPECT_EQ(IsSafeUserFileName(QString::fromUtf8(name)), ok) << name;
}

} // namespace
