// Tests of how much of a ".ref" file the reader takes: a file beyond the size limit is refused untouched.
#include "model/track/ReferenceTrack.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

TEST(ReferenceTrackFileSize, AFileBeyondTheLimitIsRefusedAndChangesNothing)
{
    QTemporaryDir dir;
    const QString base = dir.filePath("huge");
    {
        // A sparse file one byte over 64 MiB whose text starts like a track file.
        QFile file(base + ".ref");
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write("4\r\n45000.5\r\nName\r\n"), 18);
        ASSERT_TRUE(file.resize(64LL * 1024 * 1024 + 1));
    }
    TReferenceTrack track;
    track.m_Driver = "Kept";
    track.m_LapNumber = 3;
    QString error;
    EXPECT_FALSE(track.Load(base, &error));
    EXPECT_TRUE(error.contains("too large")) << error.toStdString();
    EXPECT_EQ(track.m_Driver, QString("Kept"));
    EXPECT_EQ(track.m_LapNumber, 3);
}

TEST(ReferenceTrackFileSize, ShortFilesAreReadWhole)
{
    // The reader asks for what the file holds; a file ending without a line break still
    // gives its last line.
    QTemporaryDir dir;
    struct Case
    {
        const char* text;
        bool version;
    } cases[] = {{"4", true}, {"4\r\n", true}, {"7", false}, {"", false}};
    for (const Case& c : cases) {
        const QString base = dir.filePath("short");
        QFile file(base + ".ref");
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(c.text);
        file.close();
        TReferenceTrack track;
        QString error;
        EXPECT_FALSE(track.Load(base, &error)) << c.text;
        // A readable version 4 fails on the missing header, another on its version or its absence.
        EXPECT_EQ(error.contains("header"), c.version) << c.text << ": " << error.toStdString();
    }
}

} // namespace
