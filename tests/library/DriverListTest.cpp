// Tests of the driver list and its look-ups: the 50-driver limit, cut names, matching by name and by serial number.
#include "library/driver/DriverList.h"
#include "model/containers/SingleFileWrapper.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

void AddDriver(const QString& folder, const QString& fileName, const QString& name, const QString& serial,
               const QString& height = QString())
{
    DriverRecord d;
    d.Name = name;
    d.Serial = serial;
    d.Height = height;
    ASSERT_TRUE(DriverFile::Write(folder + "/" + fileName, d));
}

TEST(DriverList, ListsAtMostFiftyReadableDrivers)
{
    QTemporaryDir dir;
    // Sorted first: files that are skipped and do not count.
    ASSERT_TRUE(WriteFileBytes(dir.filePath("Aaa broken.vdr"), "not a driver"));
    ASSERT_TRUE(WriteFileBytes(dir.filePath("Aab notes.txt"), "not a driver file"));
    ASSERT_TRUE(QDir(dir.path()).mkdir("Aac folder.vdr"));
    for (int i = 0; i <= 50; ++i)
        AddDriver(dir.path(), QStringLiteral("driver %1.vdr").arg(i, 2, 10, QLatin1Char('0')),
                  QStringLiteral("Driver %1").arg(i), QString::number(1000 + i));
    const DriverList list = SearchDrivers(dir.path());
    ASSERT_EQ(list.size(), 50u);
    EXPECT_EQ(list.front(), (TDriverListEntry{"Driver 0", "driver 00.vdr", "1000"}));
    EXPECT_EQ(list.back(), (TDriverListEntry{"Driver 49", "driver 49.vdr", "1049"}));
    EXPECT_TRUE(SearchDrivers(dir.filePath("missing")).empty());
    EXPECT_TRUE(SearchDrivers(QString()).empty());
}

TEST(DriverList, NamesAndSerialsAreCutAndNamelessFilesSkipped)
{
    QTemporaryDir dir;
    const QString longName = QString(120, QLatin1Char('n'));
    const QString longSerial = QString(130, QLatin1Char('7'));
    AddDriver(dir.path(), "long.VDR", longName, longSerial);
    {
        // A driver file whose "Name" is empty is not listed.
        auto archive = TSingleFileWrapper::Initialize(dir.filePath("nameless.vdr"), true);
        archive->WriteString("Name", QString());
        archive->WriteString("Serial", "5");
        ASSERT_TRUE(archive->Close());
    }
    ASSERT_TRUE(QFile::copy(QStringLiteral(TRELVIK_TEST_DATA_DIR "/sfds/driver-old.vdr"), dir.filePath("old.vdr")));
    const DriverList list = SearchDrivers(dir.path());
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0], (TDriverListEntry{QString(100, QLatin1Char('n')), "long.VDR", QString(100, QLatin1Char('7'))}));
    EXPECT_EQ(list[1], (TDriverListEntry{QString::fromUtf8("S\xC3\xB8ren \xC3\x85s"), "old.vdr", "1234"}));
}

TEST(DriverList, SameNameTwiceSheetTakesTheLastSaveLapTheFirst)
{
    QTemporaryDir dir;
    AddDriver(dir.path(), "a.vdr", "Kim", "1", "170");
    AddDriver(dir.path(), "b.vdr", "Other", "2", "150");
    AddDriver(dir.path(), "c.vdr", "KIM", "3", "180");
    AddDriver(dir.path(), "d.vdr", "Kim", "4", "190");
    const DriverList list = SearchDrivers(dir.path());
    ASSERT_EQ(list.size(), 4u);
    // The sheet ignores letter case; the last match wins.
    EXPECT_EQ(FindDriverForSheet(list, dir.path(), "kim")->Height, QStringLiteral("190"));
    EXPECT_EQ(FindDriverForSheet(list, dir.path(), "Kim")->Height, QStringLiteral("190"));
    EXPECT_FALSE(FindDriverForSheet(list, dir.path(), "Kimmo").has_value());
    // The save-lap dialog counts letter case; the first match wins.
    EXPECT_EQ(FindDriverForSaveLap(list, dir.path(), "Kim")->Serial, QStringLiteral("1"));
    EXPECT_EQ(FindDriverForSaveLap(list, dir.path(), "KIM")->Serial, QStringLiteral("3"));
    EXPECT_FALSE(FindDriverForSaveLap(list, dir.path(), "kim").has_value());
    // A download's sheet counts letter case; the last match wins.
    EXPECT_EQ(FindDriverForDownload(list, dir.path(), "Kim")->Serial, QStringLiteral("4"));
    EXPECT_EQ(FindDriverForDownload(list, dir.path(), "KIM")->Serial, QStringLiteral("3"));
    EXPECT_FALSE(FindDriverForDownload(list, dir.path(), "kim").has_value());
    ASSERT_TRUE(QFile::remove(dir.filePath("d.vdr")));
    EXPECT_EQ(FindDriverForDownload(list, dir.path(), "Kim")->Serial, QStringLiteral("1")); // the last readable one
}

// A driver that can no longer be read is no match: it never yields another driver's values.
TEST(DriverList, UnreadableMatchGivesNoDriver)
{
    QTemporaryDir dir;
    AddDriver(dir.path(), "a.vdr", "Anna", "1", "160");
    AddDriver(dir.path(), "b.vdr", "Bo", "2", "170");
    AddDriver(dir.path(), "c.vdr", "Bo", "3", "175");
    const DriverList list = SearchDrivers(dir.path());
    ASSERT_EQ(list.size(), 3u);
    ASSERT_TRUE(FindDriverForSheet(list, dir.path(), "Anna").has_value());
    ASSERT_TRUE(QFile::remove(dir.filePath("c.vdr")));
    // The last Bo is gone: the sheet takes the Bo before it.
    EXPECT_EQ(FindDriverForSheet(list, dir.path(), "Bo")->Height, QStringLiteral("170"));
    ASSERT_TRUE(WriteFileBytes(dir.filePath("b.vdr"), "damaged"));
    EXPECT_FALSE(FindDriverForSheet(list, dir.path(), "Bo").has_value());
    EXPECT_FALSE(FindDriverForSaveLap(list, dir.path(), "Bo").has_value());
    EXPECT_FALSE(GetDriver(dir.path(), list[1], false).has_value());
    // Entries that name a file outside the folder are not read.
    ASSERT_TRUE(QDir(dir.path()).mkdir("sub"));
    AddDriver(dir.filePath("sub"), "x.vdr", "X", "9");
    EXPECT_FALSE(GetDriver(dir.filePath("sub"), TDriverListEntry{"X", "../a.vdr", "9"}, false).has_value());
    EXPECT_FALSE(GetDriver(dir.path(), TDriverListEntry{"X", "sub/x.vdr", "9"}, false).has_value());
    EXPECT_FALSE(GetDriver(dir.path(), TDriverListEntry{"X", "..", "9"}, false).has_value());
    EXPECT_TRUE(GetDriver(dir.filePath("sub"), TDriverListEntry{"X", "x.vdr", "9"}, false).has_value());
}

// The scan skips a driver whose name cannot be read, silently; one whose other values are damaged is listed, and
// reading it is refused with the reason, so no look-up takes its values as empty.
TEST(DriverList, DamagedEntriesAreSkippedInTheListAndRefusedWhenRead)
{
    QTemporaryDir dir;
    AddDriver(dir.path(), "a.vdr", "Anna", "1", "160");
    AddDriver(dir.path(), "b.vdr", "Bo", "2", "170");
    const auto damage = [&](const char* file, const char* entry) {
        QByteArray bytes = ReadFileBytes(dir.filePath(file));
        const qsizetype data = ZipEntryDataOffset(bytes, entry);
        ASSERT_GT(data, 0);
        bytes[data] = char(bytes[data] ^ 0x5A);
        ASSERT_TRUE(WriteFileBytes(dir.filePath(file), bytes));
    };
    damage("a.vdr", "Name");
    damage("b.vdr", "Height");
    const DriverList list = SearchDrivers(dir.path());
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0], (TDriverListEntry{"Bo", "b.vdr", "2"}));
    QString error;
    EXPECT_FALSE(GetDriver(dir.path(), list[0], false, &error).has_value());
    EXPECT_TRUE(error.startsWith("The entry \"Height\" of \"b.vdr\" is damaged: ")) << error.toStdString();
    EXPECT_FALSE(FindDriverForSheet(list, dir.path(), "Bo").has_value());
    EXPECT_FALSE(FindDriverForSaveLap(list, dir.path(), "Bo").has_value());
    EXPECT_FALSE(FindDriverForDownload(list, dir.path(), "Bo").has_value());
}

TEST(DriverList, ProposalBySerialNumberTakesTheLastMatch)
{
    const DriverList list{{"Anna", "a.vdr", "1234"},
                          {"Bo", "b.vdr", "01234"},
                          {"Cai", "c.vdr", "1234"},
                          {"Dan", "d.vdr", "65535"},
                          {"Eva", "e.vdr", " 77"}};
    const std::pair<uint16_t, const char*> cases[] = {{1234, "Cai"}, {65535, "Dan"}, {77, nullptr}, {4321, nullptr}};
    for (const auto& [serial, name] : cases) {
        const auto proposed = ProposeDriverBySerial(list, serial);
        if (name) {
            EXPECT_EQ(proposed.value_or(TDriverListEntry{}).Name, QLatin1String(name)) << serial;
        } else {
            EXPECT_FALSE(proposed.has_value()) << serial;
        }
    }
    EXPECT_FALSE(ProposeDriverBySerial({}, 1234).has_value());
}

} // namespace
