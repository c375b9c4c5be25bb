// Tests of whole-file saves: replace, failure leaves the old file, no stray temporaries.
#include "model/files/AtomicFile.h"
#include "model/files/ByteView.h"
#include "support/TestFiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTranslator>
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

// A language that marks every message it is asked for.
class MarkingTranslator : public QTranslator
{
public:
    QString translate(const char* context, const char* sourceText, const char*, int) const override
    {
        return QLatin1String(context) == QLatin1String("Messages") ? QStringLiteral("[DE] ") + QString::fromUtf8(sourceText)
                                                                   : QString();
    }
    bool isEmpty() const override { return false; }
};

// The reason a save failed reaches the user's messages (a layout or settings file that could not be saved), so it
// speaks the interface language around the system's own words.
TEST(AtomicFile, TheReasonASaveFailedIsInTheInterfaceLanguage)
{
    QTemporaryDir dir;
    MarkingTranslator language;
    QCoreApplication::installTranslator(&language);
    QString error;
    const bool saved = SaveFileAtomic(dir.filePath("missing-folder/a.lay"), QByteArray("data"), &error);
    QCoreApplication::removeTranslator(&language);
    EXPECT_FALSE(saved);
    EXPECT_TRUE(error.startsWith("[DE] Cannot write \"") && error.contains("missing-folder/a.lay"))
        << error.toStdString();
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
