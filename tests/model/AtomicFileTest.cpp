// Tests of whole-file saves: replace, failure leaves the old file, no stray temporaries.
#include "model/files/AtomicFile.h"
#include "model/files/ByteView.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

TEST(AtomicFile, ReplacesContentAndLeavesNoTemporary)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("a.lap");
    ASSERT_TRUE(SaveFileAtomic(path, QByteArray("first version")));
    ASSERT_TRUE(SaveFileAtomic(path, QByteArray("second")));
    EXPECT_EQ(ReadFileBytes(path), QByteArray("second"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"a.lap"});
}

TEST(AtomicFile, FailureKeepsNothingHalfWrittenAndSaysWhy)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("missing-folder/a.lap");
    QString error;
    EXPECT_FALSE(SaveFileAtomic(path, QByteArray("data"), &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(QFile::exists(path));
}

TEST(ByteView, ReadsPastTheEndGiveZero)
{
    const uint8_t bytes[] = {0x34, 0x12, 0xAB};
    ByteView v(bytes, sizeof bytes);
    EXPECT_EQ(v.U16LE(0), 0x1234);
    EXPECT_EQ(v.U16BE(0), 0x3412);
    EXPECT_EQ(v.U16LE(2), 0x00AB); // high byte lies past the end
    EXPECT_EQ(v.U8(3), 0);
    EXPECT_EQ(v.U32LE(size_t(-2)), 0u); // offsets near SIZE_MAX never wrap into the buffer
    EXPECT_TRUE(v.Contains(1, 2));
    EXPECT_FALSE(v.Contains(2, 2));
    EXPECT_FALSE(v.Contains(size_t(-1), 2));
}

} // namespace
