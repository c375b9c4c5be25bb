// The channel set-up: defaults, key numbers, and the "Channels.ini" round trip per colour scheme.
#include "views/ChannelSetup.h"
#include "support/TestFiles.h"
#include "platform/IniFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

TEST(ChannelSetupTest, DefaultsAnswerByRowNumber)
{
    const ChannelSetup setup;
    EXPECT_EQ(setup.GetColor(31, true), 0x006000u);
    EXPECT_EQ(setup.GetColor(31, false), 0x00C000u);
    EXPECT_EQ(setup.GetShort(2), "Temp 1");
    EXPECT_EQ(setup.GetShort(38), "ICR");
    EXPECT_EQ(setup.GetColor(37, false), 0xC8C8C8u);
    // Numbers outside the table answer nothing rather than reading past it.
    EXPECT_EQ(setup.GetColor(39, true), 0u);
    EXPECT_EQ(setup.GetColor(-1, false), 0u);
    EXPECT_TRUE(setup.GetShort(200).isEmpty());
}

TEST(ChannelSetupTest, KeyNumbersCountOnlyVisibleRows)
{
    struct Case
    {
        int row, n;
    };
    for (const Case c : {Case{0, 1}, Case{14, 15}, Case{15, 0}, Case{20, 0}, Case{21, 16}, Case{23, 18}, Case{24, 0},
                         Case{30, 19}, Case{38, 27}})
        EXPECT_EQ(ChannelSetupKeyNumber(c.row), c.n) << c.row;
    EXPECT_EQ(ChannelSetup::FromKey("Blue", 30), "BlueFromCh19");
    EXPECT_EQ(ChannelSetup::ToKey("Silver", 0), "SilverToCh1");
}

TEST(ChannelSetupTest, AFreshFileHoldsTheDefaultsOfTheVisibleRows)
{
    QTemporaryDir dir;
    const QString file = dir.filePath("Channels.ini");
    ChannelSetup setup;
    setup.Read(file, "Blue"); // missing file: defaults
    ASSERT_TRUE(setup.Write(file, "Blue"));

    const IniFile ini(file);
    EXPECT_EQ(ini.ReadSections().size(), 27);
    EXPECT_EQ(ini.ReadString("Delta Time", "ShortName", ""), "Delta Time");
    EXPECT_EQ(ini.ReadString("Delta Time", "Enable", ""), "1");
    EXPECT_EQ(ini.ReadString("Delta Time", "Description", ""), "n.a.");
    EXPECT_EQ(ini.ReadInteger("Delta Time", "BlueToCh19", -1), 0x00A000);
    EXPECT_FALSE(ini.SectionExists("extra3"));
    EXPECT_FALSE(ini.ValueExists("Speed", "BlackFromCh2"));
}

TEST(ChannelSetupTest, EachSchemeKeepsItsOwnColoursInOneFile)
{
    QTemporaryDir dir;
    const QString file = dir.filePath("Channels.ini");
    ChannelSetup blue;
    blue.At(1).ShortName = "Velocity";
    blue.At(1).To = 0x123456;
    blue.At(38).Enable = false;
    blue.At(38).Description = "corner";
    ASSERT_TRUE(blue.Write(file, "Blue"));

    // Reading under "Black" finds no Black keys: the default colours, the stored names.
    ChannelSetup black;
    black.Read(file, "Black");
    EXPECT_EQ(black.GetShort(1), "Velocity");
    EXPECT_EQ(black.GetColor(1, false), 0x0000FFu);
    black.At(1).To = 0x654321;
    ASSERT_TRUE(black.Write(file, "Black"));

    ChannelSetup again;
    again.Read(file, "Blue");
    EXPECT_EQ(again.GetColor(1, false), 0x123456u);
    EXPECT_FALSE(again.At(38).Enable);
    EXPECT_EQ(again.At(38).Description, "corner");
    again.Read(file, "Black");
    EXPECT_EQ(again.GetColor(1, false), 0x654321u);

    // An unknown scheme name leaves the colours as they are.
    again.Read(file, "Purple");
    EXPECT_EQ(again.GetColor(1, false), 0x654321u);
}

TEST(ChannelSetupTest, MalformedValuesGiveTheDefaults)
{
    QTemporaryDir dir;
    const QString file = dir.filePath("Channels.ini");
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[Speed]\nBlueFromCh2=red\nBlueToCh2=$FF00FF\nEnable=yes\n");
    f.close();
    ChannelSetup setup;
    setup.Read(file, "Blue");
    EXPECT_EQ(setup.GetColor(1, true), 0x000080u);
    EXPECT_EQ(setup.GetColor(1, false), 0xFF00FFu);
    EXPECT_TRUE(setup.At(1).Enable);
}

// A "Channels.ini" cut in the middle of a UTF-16 character is no INI text: the rows take the defaults, the reason is
// returned, and a store does not write over the file. A file that was read or is missing returns no reason.
TEST(ChannelSetupTest, ARefusedFileGivesTheDefaultsAndItsReasonAndIsNotWrittenOver)
{
    QTemporaryDir dir;
    const QString file = dir.filePath("Channels.ini");
    const QByteArray cut = Utf16CutInACharacter("[Speed]\r\nShortName=Velocity\r\n");
    ASSERT_TRUE(WriteFileBytes(file, cut));
    ChannelSetup setup;
    setup.At(1).ShortName = "Before";
    const QString reason = setup.Read(file, "Blue");
    EXPECT_TRUE(reason.contains("middle of a character")) << reason.toStdString();
    EXPECT_EQ(setup.GetShort(1), "Speed");
    QString error;
    EXPECT_FALSE(setup.Write(file, "Blue", &error));
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), cut);

    EXPECT_TRUE(setup.Read(dir.filePath("missing.ini"), "Blue").isEmpty());
    ASSERT_TRUE(setup.Write(dir.filePath("good.ini"), "Blue"));
    EXPECT_TRUE(setup.Read(dir.filePath("good.ini"), "Blue").isEmpty());
}

// The first start stores the defaults only into a file that holds none of the user's channels: the installation's file
// (a comment) or none at all. A section of a row the dialog shows, with any keys (the multi-channel graph's too), is
// the user's set-up; a refused file is never written over.
TEST(ChannelSetupTest, OnlyAFileWithoutAChannelTakesTheFirstStartDefaults)
{
    struct Case
    {
        const char* what;
        QByteArray bytes; // empty: no file
        bool holdsNoChannel;
    };
    const Case cases[] = {
        {"no file", {}, true},
        {"the installation's comment", "; Channel names and colours.\r\n", true},
        {"a section of no row", "[Unknown]\r\nShortName=x\r\n", true},
        {"a section of a hidden row", "[extra3]\r\nShortName=x\r\n", true},
        {"one row's section in any letter case", "[SPEED]\r\nShortName=Velocity\r\n", false},
        {"the multi-channel graph's keys alone", "[Engine RPM]\r\nMultiEnable=1\r\n", false},
        {"the last row's section", "[Inverse corner radius]\r\n", false},
        {"refused", Utf16CutInACharacter("[Unknown]\r\n"), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir dir;
        const QString file = dir.filePath("Channels.ini");
        if (!c.bytes.isEmpty()) {
            ASSERT_TRUE(WriteFileBytes(file, c.bytes));
        }
        EXPECT_EQ(ChannelSetup::HoldsNoChannel(file), c.holdsNoChannel);
    }
}

// "Channels.ini" is read again while the program runs (a scheme change, the dialog's "Cancel"). Refused then, it
// changes nothing: the set-up last read stays in force, and edits made since are thrown away as any read does.
TEST(ChannelSetupTest, ARefusedFileReadAgainKeepsTheSetupLastRead)
{
    QTemporaryDir dir;
    const QString file = dir.filePath("Channels.ini");
    const auto put = [&](const QByteArray& bytes) {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    };
    put("[Speed]\r\nShortName=Velocity\r\n");
    ChannelSetup setup;
    ASSERT_TRUE(setup.Read(file, "Blue").isEmpty());
    ASSERT_EQ(setup.GetShort(1), "Velocity");
    const QByteArray cut = Utf16CutInACharacter("[Speed]\r\nShortName=Other\r\n");
    put(cut);
    setup.At(1).ShortName = "Edited"; // in the dialog, then "Cancel"
    EXPECT_FALSE(setup.Read(file, "Black").isEmpty());
    EXPECT_EQ(setup.GetShort(1), "Velocity");
}

TEST(ChannelSetupTest, AWriteThatFailsIsReportedAndDefaultsRestoreEveryVisibleRow)
{
    QTemporaryDir dir;
    ChannelSetup setup;
    QString error;
    EXPECT_FALSE(setup.Write(dir.filePath("missing/folder/Channels.ini"), "Blue", &error));
    EXPECT_FALSE(error.isEmpty());

    setup.At(0).ShortName = "Revs";
    setup.At(0).From = 1;
    setup.At(0).Enable = false;
    setup.SetDefaultColors("Blue");
    EXPECT_EQ(setup.GetShort(0), "Engine RPM");
    EXPECT_EQ(setup.GetColor(0, true), 0x004000u);
    EXPECT_TRUE(setup.At(0).Enable);
}

} // namespace
