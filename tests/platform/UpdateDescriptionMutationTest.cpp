// Tests and seeded mutation test of the update description reader: names that would escape the hand-over folder or
// replace the program are refused, damaged files are read without fault and always removed.
#include "platform/UpdateDescription.h"
#include "support/TestFiles.h"

#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

namespace {

const UpdateTargets Targets{"/home/u/Documents/VELTRA/", "/opt/trelvik/bin/", "trelvik"};

const QByteArray Good = "[update]\r\nnewversion=2,1,4,0\r\n[files]\r\nFile1=Help/index.html\r\n"
                        "File2=Examples/Demo Run.lap\r\nFile3=../escape.txt\r\nFile4=Help/index.html\r\n";

// Writes `bytes` as the description, reads it and checks that it is gone afterwards.
std::optional<UpdateDescription> ReadBytes(const QTemporaryDir& dir, const QByteArray& bytes,
                                           const UpdateTargets& targets = Targets)
{
    const QString path = dir.filePath(QStringLiteral("update.inf"));
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    f.close();
    std::optional<UpdateDescription> d = ReadUpdateDescription(path, targets);
    EXPECT_FALSE(QFile::exists(path)) << "the description stays on disk";
    return d;
}

// What every read must give, whatever the file held.
void ExpectSound(const UpdateDescription& d, const UpdateTargets& targets = Targets)
{
    EXPECT_LE(d.files.size(), MaxUpdateFiles);
    for (const QString& name : d.files) {
        EXPECT_TRUE(IsAcceptableUpdateName(name, targets)) << name.toStdString();
        // The same, seen without the checker: no way out of the hand-over folder.
        EXPECT_FALSE(name.isEmpty() || name.startsWith('/') || name.contains('\\') || name.split('/').contains(".."))
            << name.toStdString();
    }
}

} // namespace

TEST(UpdateDescription, NamesThatEscapeOrReplaceTheProgramAreRefused)
{
    struct Case
    {
        QString name;
        bool acceptable;
    };
    const Case cases[] = {
        {"Help/index.html", true},
        {"Examples/Demo Run.lap", true},
        {"Layouts/..hidden", true}, // dots inside a name are a name
        {"a/b/c/d.txt", true},
        {"", false},
        {"/etc/passwd", false},
        {"../escape.txt", false},
        {"Help/../../escape.txt", false},
        {"Help/..", false},
        {"./Help/index.html", false},
        {"Help//index.html", false},
        {"Help/", false},
        {"..\\..\\escape.txt", false}, // backslash separators
        {"Help\\index.html", false},
        {"C:\\tmp_veltra\\x", false},
        {"C:x", false},
        {"Help/ /x", false}, // a blank folder name
        {QString("Help/in") + QChar(0) + "dex.html", false},
        {"Help/line\nbreak", false},
        {"trelvik", false}, // the program's own file
        {"Tools/TRELVIK", false}, // in any folder and letter case
        {QString(MaxUpdateNameLength + 1, 'a'), false},
        {QString(MaxUpdateNameLength, 'a'), true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsAcceptableUpdateName(c.name, Targets), c.acceptable) << c.name.toStdString();

    // A documents root that holds the program folder: nothing may land in the program folder.
    const UpdateTargets nested{"/opt/trelvik/", "/opt/trelvik/bin/", "trelvik"};
    EXPECT_FALSE(IsAcceptableUpdateName("bin/libother.so", nested));
    EXPECT_FALSE(IsAcceptableUpdateName("bin", nested));
    EXPECT_TRUE(IsAcceptableUpdateName("binaries/x", nested));
    EXPECT_TRUE(IsAcceptableUpdateName("Help/index.html", nested));
}

TEST(UpdateDescription, ReadsVersionAndFilesInOrderEachOnceAndRemovesTheFile)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::optional<UpdateDescription> d = ReadBytes(dir, Good);
    ASSERT_TRUE(d);
    EXPECT_EQ(d->newVersion, "2,1,4,0");
    EXPECT_EQ(d->files, QStringList({"Help/index.html", "Examples/Demo Run.lap"}));
    EXPECT_EQ(d->refused, QStringList({"../escape.txt"}));

    const std::optional<UpdateDescription> none = ReadBytes(dir, "[UPDATE]\nNewVersion=3.0.0.0\n");
    ASSERT_TRUE(none);
    EXPECT_EQ(none->newVersion, "3.0.0.0");
    EXPECT_TRUE(none->files.isEmpty());
    EXPECT_FALSE(ReadUpdateDescription(dir.filePath("missing.inf"), Targets)); // nothing arrived
}

// A description that is no INI text (cut in the middle of a UTF-16 character, or holding NUL characters), or that has
// no [update] section (a captive portal's page), is refused whole: no version and no file is taken from it, the
// reason names the file, and the file is removed all the same.
TEST(UpdateDescription, ARefusedFileGivesNothingAndNamesTheFile)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("update.inf"));
    const QByteArray text = "[update]\r\nnewversion=9.0.0.0\r\n[files]\r\nF1=Help/a.txt\r\n";
    struct Case
    {
        QByteArray bytes;
        const char* reason;
    };
    const Case cases[] = {
        {Utf16CutInACharacter(text), "middle of a character"},
        {text + QByteArray(3, '\0'), "binary data"},
        {"[files]\r\nF1=Help/a.txt\r\n", "no [update] section"},
        {"<!DOCTYPE html>\n<html><body><form action=\"/login\">[files]</form></body></html>\n", "no [update] section"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        ASSERT_TRUE(WriteFileBytes(path, c.bytes));
        QString refusal;
        const std::optional<UpdateDescription> d = ReadUpdateDescription(path, Targets, &refusal);
        ASSERT_TRUE(d);
        EXPECT_TRUE(d->newVersion.isEmpty());
        EXPECT_TRUE(d->files.isEmpty());
        EXPECT_TRUE(d->refused.isEmpty());
        EXPECT_TRUE(refusal.contains(path) && refusal.contains(c.reason)) << refusal.toStdString();
        EXPECT_FALSE(QFile::exists(path));
    }
}

TEST(UpdateDescription, AListPastTheLimitIsCut)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QByteArray bytes = "[update]\nnewversion=2.0.0.0\n[files]\n";
    for (int i = 0; i < MaxUpdateFiles + 5; ++i)
        bytes += "F" + QByteArray::number(i) + "=Help/f" + QByteArray::number(i) + ".txt\n";
    const std::optional<UpdateDescription> d = ReadBytes(dir, bytes);
    ASSERT_TRUE(d);
    EXPECT_EQ(d->files.size(), MaxUpdateFiles);
    EXPECT_EQ(d->files.back(), "Help/f" + QString::number(MaxUpdateFiles - 1) + ".txt");
    EXPECT_EQ(d->refused.size(), 5);
}

TEST(UpdateDescriptionMutationTest, TruncationsRandomBytesAndBoundarySizes)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Every truncation of a good file: never a name that was not in it, never a refused name among the files.
    const QStringList goodNames = {"Help/index.html", "Examples/Demo Run.lap"};
    for (int n = 0; n <= Good.size(); ++n) {
        const std::optional<UpdateDescription> d = ReadBytes(dir, Good.left(n));
        ASSERT_TRUE(d);
        ExpectSound(*d);
        for (const QString& name : d->files)
            EXPECT_TRUE(
                std::any_of(goodNames.begin(), goodNames.end(), [&](const QString& g) { return g.startsWith(name); }))
                << n << ": " << name.toStdString();
    }
    std::mt19937 random(20261213);
    std::uniform_int_distribution<int> byte(0, 255);
    // Random bytes changed in a good file (dots, slashes and backslashes among them), and files of random bytes of
    // boundary sizes.
    const char tricky[] = {'.', '/', '\\', ':', '\0', '\n', '='};
    for (int round = 0; round < 400; ++round) {
        QByteArray bytes = Good;
        for (int k = 0; k < 1 + round % 6; ++k) {
            const int at = int(random() % unsigned(bytes.size()));
            bytes[at] = round % 2 ? char(byte(random)) : tricky[random() % sizeof(tricky)];
        }
        const std::optional<UpdateDescription> d = ReadBytes(dir, bytes);
        ASSERT_TRUE(d);
        ExpectSound(*d);
    }
    for (int size : {1, 2, 255, 256, 4095, 4096, 65537}) {
        QByteArray bytes = "[files]\n";
        bytes.resize(size);
        for (qsizetype i = qMin<qsizetype>(8, size); i < size; ++i)
            bytes[i] = char(byte(random));
        const std::optional<UpdateDescription> d = ReadBytes(dir, bytes);
        ASSERT_TRUE(d);
        ExpectSound(*d);
    }
}
