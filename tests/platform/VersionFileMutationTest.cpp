// Tests and seeded mutation test of the version file reader: damaged files are read without fault and always removed.
#include "model/text/VersionNumber.h"
#include "support/TestFiles.h"
#include "platform/VersionFile.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <random>

namespace {

const QByteArray Good = "[update]\r\nnewversion=2,1,4,0\r\ninfo=Trelvik 2.1.4\r\n";

// Writes `bytes` as the version file, reads it and checks that it is gone afterwards.
std::optional<QString> ReadBytes(const QTemporaryDir& dir, const QByteArray& bytes, QString* refusal = nullptr)
{
    const QString path = dir.filePath(VersionFileName);
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    f.close();
    std::optional<QString> version = ReadVersionFile(path, refusal);
    EXPECT_FALSE(QFile::exists(path)) << "the version file stays on disk";
    return version;
}

} // namespace

TEST(VersionFile, ReadsTheKeyInAnyLetterCaseAndRemovesTheFile)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    struct Case
    {
        QByteArray bytes;
        QString version;
        const char* refusal; // a part of the reason the file is refused for; nullptr: read
    };
    const Case cases[] = {
        {Good, "2,1,4,0", nullptr},
        {"[UPDATE]\nNewVersion=2.2.0.1\n", "2.2.0.1", nullptr},
        {"[update]\ninfo=x\n", "", nullptr}, // missing key: a version file whose version reads as 0
        // No version file: what they say about versions is nothing, never "no new version".
        {"[other]\nnewversion=9.9.9.9\n", "", "no [update] section"}, // the key in another section
        {"", "", "no [update] section"},
        {"<html><head><title>Hotel Wi-Fi login</title></head>\n<body>Accept the terms</body></html>\n", "",
         "no [update] section"},
        {QByteArray("[update]\r\nnewversion=9.9.9.9\r\n") + QByteArray(2, '\0') + "\x01", "", "binary data"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes.toStdString());
        QString refusal = "stale";
        const std::optional<QString> v = ReadBytes(dir, c.bytes, &refusal);
        ASSERT_TRUE(v);
        EXPECT_EQ(*v, c.version);
        if (c.refusal)
            EXPECT_TRUE(refusal.contains(dir.filePath(VersionFileName)) && refusal.contains(c.refusal))
                << refusal.toStdString();
        else
            EXPECT_TRUE(refusal.isEmpty()) << refusal.toStdString();
    }
    EXPECT_FALSE(ReadVersionFile(dir.filePath(VersionFileName))); // no file: nothing arrived
}

// A version file cut in the middle of a UTF-16 character is refused whole: no version, the reason names the file,
// and the file is removed all the same (it is the fetch's scratch copy).
TEST(VersionFile, ARefusedFileGivesNoVersionAndNamesTheFile)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(VersionFileName);
    const QByteArray cut = Utf16CutInACharacter("[update]\r\nnewversion=9.9.9.9\r\n");
    QString refusal = "stale";
    const std::optional<QString> refused = [&] {
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(cut);
        f.close();
        return ReadVersionFile(path, &refusal);
    }();
    ASSERT_TRUE(refused);
    EXPECT_TRUE(refused->isEmpty());
    EXPECT_TRUE(refusal.contains(path) && refusal.contains("middle of a character")) << refusal.toStdString();
    EXPECT_FALSE(QFile::exists(path));

    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(Good);
    f.close();
    EXPECT_EQ(ReadVersionFile(path, &refusal), "2,1,4,0");
    EXPECT_TRUE(refusal.isEmpty());
}

TEST(VersionFileMutationTest, TruncationsRandomBytesAndBoundarySizes)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Every truncation of a good file: a prefix that still holds the whole value reads it, no prefix reads more.
    for (int n = 0; n <= Good.size(); ++n) {
        const std::optional<QString> v = ReadBytes(dir, Good.left(n));
        ASSERT_TRUE(v);
        EXPECT_TRUE(QStringLiteral("2,1,4,0").startsWith(*v)) << n << ": " << v->toStdString();
        (void)VersionValue(*v);
    }
    std::mt19937 random(20261212);
    std::uniform_int_distribution<int> byte(0, 255);
    // Random bytes changed in a good file, and files of random bytes of boundary sizes.
    for (int round = 0; round < 300; ++round) {
        QByteArray bytes = Good;
        for (int k = 0; k < 1 + round % 6; ++k)
            bytes[int(random() % unsigned(bytes.size()))] = char(byte(random));
        const std::optional<QString> v = ReadBytes(dir, bytes);
        ASSERT_TRUE(v);
        (void)IsNewerVersion(*v, QStringLiteral("2.1.3.9"));
    }
    for (int size : {1, 2, 255, 256, 4095, 4096, 65537}) {
        QByteArray bytes(size, '\0');
        for (char& b : bytes)
            b = char(byte(random));
        ASSERT_TRUE(ReadBytes(dir, bytes));
    }
}
