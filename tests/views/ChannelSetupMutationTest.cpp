// Seeded mutation test of the channel set-up in "Channels.ini": every damaged form of a valid file is refused whole,
// leaving the set-up last read and the file as they were, or read as 24-bit colours that save and load alike.
#include "platform/IniFile.h"
#include "support/DamagedFiles.h"
#include "support/TestFiles.h"
#include "views/ChannelSetup.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

bool SameRows(const ChannelSetup& a, const ChannelSetup& b)
{
    for (int row = 0; row < ChannelSetupRowCount; ++row)
        if (!(a.At(row) == b.At(row)))
            return false;
    return true;
}

TEST(ChannelSetupMutation, EveryDamagedChannelSetUpIsRefusedWholeOrReadSoundly)
{
    QTemporaryDir dir;
    const QString path = QDir(dir.path()).filePath("Channels.ini");
    ChannelSetup edited;
    edited.At(0).ShortName = QStringLiteral("Fart");
    edited.At(2).Enable = false;
    edited.At(5).From = 0x123456;
    edited.At(5).To = 0xABCDEF;
    ASSERT_TRUE(edited.Write(path, "Blue"));
    const QByteArray valid = ReadFileBytes(path);
    ChannelSetup good;
    ASSERT_TRUE(good.Read(path, "Blue").isEmpty());
    for (const DamagedFile& file : DamagedVariants(valid, 3107, IniFile::kMaxFileSize)) {
        SCOPED_TRACE(file.what.toStdString());
        ASSERT_TRUE(WriteFileBytes(path, file.bytes));
        // The set-up in force was read from the valid file and edited since.
        ChannelSetup setup;
        ASSERT_TRUE(WriteFileBytes(path + ".good", valid));
        ASSERT_TRUE(setup.Read(path + ".good", "Blue").isEmpty());
        setup.At(3).ShortName = QStringLiteral("unsaved");
        const QString refusal = setup.Read(path, "Blue");
        if (!refusal.isEmpty()) {
            EXPECT_TRUE(SameRows(setup, good));
            // The set-up dialog's "OK" writes the set-up: never over a refused file.
            EXPECT_FALSE(setup.Write(path, "Blue"));
            EXPECT_EQ(ReadFileBytes(path), file.bytes);
            continue;
        }
        for (int row = 0; row < ChannelSetupRowCount; ++row) {
            EXPECT_LE(setup.GetColor(row, true), 0xFFFFFFu);
            EXPECT_LE(setup.GetColor(row, false), 0xFFFFFFu);
        }
        if (file.what.startsWith("UTF-16") && file.what.contains("with BOM"))
            EXPECT_TRUE(SameRows(setup, good));
        ASSERT_TRUE(setup.Write(path, "Blue"));
        ChannelSetup once;
        ASSERT_TRUE(once.Read(path, "Blue").isEmpty());
        ASSERT_TRUE(once.Write(path, "Blue"));
        ChannelSetup twice;
        ASSERT_TRUE(twice.Read(path, "Blue").isEmpty());
        EXPECT_TRUE(SameRows(twice, once));
    }
}

} // namespace
