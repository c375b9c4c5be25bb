// Tests of the command-line table: which lap files go into which driver slot.
#include "app/CommandLine.h"

#include <QDir>
#include <gtest/gtest.h>

namespace {

// One expected result of the table: the driver slot a file lands in and the full path it resolves
// to.
struct Expect
{
    int slot;
    QString file;
};

} // namespace

TEST(CommandLine, LapFilesFillSlotsUpwardOptionsTakeNoSlot)
{
    // The root ends in a slash, so a bare name joins straight onto it, as "run.lap" gives root +
    // "run.lap".
    const QString root = QStringLiteral("/home/kart/Documents/VELTRA/");
    // A relative path that names a folder resolves against this folder, so "sub/a.lap" gives cwd +
    // "/sub/a.lap".
    const QString cwd = QDir::currentPath();
    struct Case
    {
        const char* name;
        QStringList args;
        std::vector<Expect> expected;
    };
    // The rows pin down these rules. Options take no slot wherever they stand. The ".lap" ending
    // matches in any case, as "b.LAP" shows. A file that is not a lap file is skipped without
    // using a slot. Four lap files yield an empty list rather than three.
    const Case cases[] = {
        {"no arguments", {}, {}},
        {"one bare name from the documents root", {"run.lap"}, {{1, root + "run.lap"}}},
        {"option first still gives slot 1", {"/NoStartCheck", "run.lap"}, {{1, root + "run.lap"}}},
        {"option in any case", {"/nostartcheck", "a.lap"}, {{1, root + "a.lap"}}},
        {"absolute paths kept", {"/data/a.lap", "/data/b.LAP"}, {{1, "/data/a.lap"}, {2, "/data/b.LAP"}}},
        {"relative path with folder from current folder", {"sub/a.lap"}, {{1, cwd + "/sub/a.lap"}}},
        {"three files", {"a.lap", "b.lap", "c.lap"}, {{1, root + "a.lap"}, {2, root + "b.lap"}, {3, root + "c.lap"}}},
        {"three files and an option",
         {"a.lap", "-x", "b.lap", "c.lap"},
         {{1, root + "a.lap"}, {2, root + "b.lap"}, {3, root + "c.lap"}}},
        {"four files open nothing", {"a.lap", "b.lap", "c.lap", "d.lap"}, {}},
        {"not a lap file takes no slot", {"notes.txt", "b.lap"}, {{1, root + "b.lap"}}},
        {"gfc companion is not a lap file", {"run.gfc"}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto files = CommandLineLapFiles(c.args, root);
        // An ASSERT, so a case with the wrong count stops before the loop below indexes past the
        // shorter vector.
        ASSERT_EQ(files.size(), c.expected.size());
        for (size_t i = 0; i < files.size(); ++i) {
            EXPECT_EQ(files[i].Slot, c.expected[i].slot);
            EXPECT_EQ(files[i].FileName, c.expected[i].file);
        }
    }
}

TEST(CommandLine, OptionRecognition)
{
    // A leading slash alone does not decide: "/NoStartCheck" counts as an option, while the
    // absolute path below does not.
    EXPECT_TRUE(IsCommandLineOption("/NoStartCheck"));
    EXPECT_TRUE(IsCommandLineOption("-platform"));
    EXPECT_FALSE(IsCommandLineOption("/home/kart/run.lap"));
    EXPECT_FALSE(IsCommandLineOption("run.lap"));
}
