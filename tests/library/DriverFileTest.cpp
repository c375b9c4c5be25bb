// Tests of driver files: entries and their order, pictures kept byte for byte, the older container, safe names.
#include "library/driver/DriverFile.h"
#include "model/containers/SfdsReader.h"
#include "model/containers/SingleFileWrapper.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Path of a stored test file in the test data's sfds folder.
QString Fixture(const char* name)
{
    return QStringLiteral(TRELVIK_TEST_DATA_DIR "/sfds/") + QLatin1String(name);
}

// A record with every field set, a name with non-ASCII letters and a 3000-byte picture: bytes
// (i*31+5)&0xFF, so i=0 gives 5, i=1 gives 36 and i=9 gives 28.
DriverRecord Anna()
{
    DriverRecord d;
    d.Name = QString::fromUtf8("Anna Ørsted");
    d.Height = QStringLiteral("168 cm");
    d.Weight = QStringLiteral("58.5");
    d.ExtraWeight = QStringLiteral("12");
    d.Serial = QStringLiteral("4711");
    // Bytes no picture reader can decode: they must come back exactly as they were added.
    for (int i = 0; i < 3000; ++i)
        d.Picture.append(char((i * 31 + 5) & 0xFF));
    return d;
}

TEST(DriverFile, WritesTheEntriesInOrderAndReadsThemBack)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("Anna.vdr");
    const DriverRecord anna = Anna();
    ASSERT_TRUE(DriverFile::Write(path, anna));
    {
        // The block ends the archive's lifetime before the file is read through DriverFile.
        const auto archive = TSingleFileWrapper::Initialize(path, false);
        ASSERT_TRUE(archive);
        // The entries must be written in exactly this order.
        EXPECT_EQ(archive->EntryNames(), (QStringList{"Name", "Height", "Weight", "ExtraWeight", "Serial", "Picture"}));
        EXPECT_EQ(archive->ReadString("Weight"), QStringLiteral("58.5"));
        EXPECT_EQ(archive->ReadFile("Picture").value_or(QByteArray()), anna.Picture);
    }
    // true asks for the picture too; the whole record must match what was written.
    const auto withPicture = DriverFile::Read(path, true);
    ASSERT_TRUE(withPicture.has_value());
    EXPECT_EQ(*withPicture, anna);
    DriverRecord withoutPicture = anna;
    withoutPicture.Picture.clear();
    // With false every text field still matches, but the picture comes back empty.
    EXPECT_EQ(DriverFile::Read(path, false), withoutPicture);
    // Saved again as read, the picture's bytes are unchanged.
    ASSERT_TRUE(DriverFile::Write(path, *withPicture));
    EXPECT_EQ(DriverFile::Read(path, true)->Picture, anna.Picture);
}

TEST(DriverFile, DriverWithoutPictureHasAnEmptyPictureEntry)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("Bo.vdr");
    DriverRecord bo;
    bo.Name = QStringLiteral("Bo");
    ASSERT_TRUE(DriverFile::Write(path, bo));
    const auto archive = TSingleFileWrapper::Initialize(path, false);
    ASSERT_TRUE(archive);
    // The Picture entry exists with no bytes, which differs from a missing entry (nullopt).
    EXPECT_EQ(archive->ReadFile("Picture"), std::optional<QByteArray>(QByteArray()));
    const auto back = DriverFile::Read(path, true);
    ASSERT_TRUE(back.has_value());
    EXPECT_TRUE(back->Picture.isEmpty());
    EXPECT_EQ(back->Name, QStringLiteral("Bo"));
}

TEST(DriverFile, OlderContainerFiles)
{
    const auto old = DriverFile::Read(Fixture("driver-old.vdr"), true);
    ASSERT_TRUE(old.has_value());
    EXPECT_EQ(old->Name, QString::fromUtf8("S\xC3\xB8ren \xC3\x85s"));
    EXPECT_EQ(old->Height, QStringLiteral("182 cm"));
    // The comma is kept as stored, since values are texts and are not parsed as numbers.
    EXPECT_EQ(old->Weight, QStringLiteral("71,5"));
    EXPECT_EQ(old->ExtraWeight, QStringLiteral("4"));
    EXPECT_EQ(old->Serial, QStringLiteral("1234"));
    EXPECT_EQ(old->Picture, ReadFileBytes(Fixture("driver-picture.bin")));
    EXPECT_EQ(DriverFile::Read(Fixture("driver-old.vdr"), false)->Picture, QByteArray());
    // No picture entry: a driver without a picture.
    const auto noPicture = DriverFile::Read(Fixture("driver-old-no-picture.vdr"), true);
    ASSERT_TRUE(noPicture.has_value());
    EXPECT_TRUE(noPicture->Picture.isEmpty());
    EXPECT_EQ(noPicture->Serial, QStringLiteral("1234"));
    // A text entry missing: the file cannot be read as a driver, though it can be listed.
    QString error;
    // A missing Height entry refuses the driver, and the error quotes the path and names the
    // entry.
    EXPECT_FALSE(DriverFile::Read(Fixture("driver-old-no-height.vdr"), false, &error).has_value());
    EXPECT_EQ(error,
              QStringLiteral("\"%1\" is no driver file that can be read: it has no entry \"Height\".")
                  .arg(Fixture("driver-old-no-height.vdr")));
    // The list's name-and-serial read still succeeds on the same file.
    const auto listed = DriverFile::ReadNameAndSerial(Fixture("driver-old-no-height.vdr"));
    ASSERT_TRUE(listed.has_value());
    EXPECT_EQ(listed->Serial, QStringLiteral("1234"));
}

TEST(DriverFile, UnreadableFilesGiveNoDriver)
{
    QTemporaryDir dir;
    ASSERT_TRUE(WriteFileBytes(dir.filePath("text.vdr"), "Name=Anna\r\n"));
    ASSERT_TRUE(WriteFileBytes(dir.filePath("empty.vdr"), QByteArray()));
    // A plain text file, an empty file, a missing file, two other container fixtures and a
    // directory all give the same error quoting the path.
    for (const QString& path : {dir.filePath("text.vdr"), dir.filePath("empty.vdr"), dir.filePath("missing.vdr"),
                                Fixture("md5.sfds"), Fixture("truncated.sfds"), dir.path()}) {
        QString error;
        EXPECT_FALSE(DriverFile::Read(path, true, &error).has_value()) << path.toStdString();
        EXPECT_EQ(error, QStringLiteral("\"%1\" is no driver file that can be read.").arg(path));
    }
}

// A value that is there but cannot be read (its check fails) refuses the whole driver, naming the entry and the
// reason: read as empty, it would be saved back empty by the driver manager. The list's scan reads only the name and
// the serial, and a damaged one counts as empty there.
TEST(DriverFile, AnEntryThatCannotBeReadRefusesTheDriverNamingIt)
{
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkdir("Folder Name"));
    // The folder name has a space; the expected error names only "Anna.vdr", not the folder.
    const QString path = dir.filePath("Folder Name/Anna.vdr");
    ASSERT_TRUE(DriverFile::Write(path, Anna()));
    const QByteArray bytes = ReadFileBytes(path);
    struct Case
    {
        const char* entry;
        QString listedName; // what the list's scan takes as the name
    };
    // Damaging Name makes the list's scan see an empty name; damage elsewhere leaves the name
    // readable.
    const Case cases[] = {{"Name", ""},
                          {"Height", Anna().Name},
                          {"Weight", Anna().Name},
                          {"ExtraWeight", Anna().Name},
                          {"Serial", Anna().Name},
                          {"Picture", Anna().Name}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        // Offset of the entry's stored data in the file; it must be found before it is damaged.
        const qsizetype data = ZipEntryDataOffset(bytes, c.entry);
        ASSERT_GT(data, 0);
        QByteArray damaged = bytes;
        // XOR with 0x5A changes the first data byte so the entry's check fails.
        damaged[data] = char(damaged[data] ^ 0x5A);
        ASSERT_TRUE(WriteFileBytes(path, damaged));
        QString error;
        EXPECT_FALSE(DriverFile::Read(path, true, &error).has_value());
        EXPECT_TRUE(error.startsWith(QStringLiteral("The entry \"%1\" of \"Anna.vdr\" is damaged: ").arg(c.entry)))
            << error.toStdString();
        // The reason is appended with exactly one closing period, not none and not two.
        EXPECT_TRUE(error.endsWith('.')) << error.toStdString();
        EXPECT_FALSE(error.endsWith("..")) << error.toStdString();
        // Refused alike without the picture (the setup sheet and the download read so).
        EXPECT_FALSE(DriverFile::Read(path, false).has_value());
        const auto listed = DriverFile::ReadNameAndSerial(path);
        ASSERT_TRUE(listed.has_value());
        EXPECT_EQ(listed->Name, c.listedName);
        EXPECT_EQ(ReadFileBytes(path), damaged); // reading never writes
    }
}

// The older container alike: an entry whose packed data cannot be unpacked refuses the driver, naming it. A damaged
// picture read as no picture would be saved back without it by "Save Driver".
TEST(DriverFile, AnEntryOfAnOlderContainerThatCannotBeReadRefusesTheDriver)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("Old.vdr");
    const QByteArray bytes = ReadFileBytes(Fixture("driver-old.vdr"));
    // The reader is used only to find where each entry's data lies in the bytes.
    const auto reader = TSFDSFileReader::FromBytes(bytes, path);
    ASSERT_TRUE(reader);
    for (const char* entry : {"Height", "ExtraWeight", "Picture"}) { // packed with zlib, bzip2 and zlib
        SCOPED_TRACE(entry);
        const int index = reader->FindEntry(QLatin1String(entry));
        ASSERT_GE(index, 0);
        const SFDS_FileEntryRecord& record = reader->Entries()[size_t(index)];
        QByteArray damaged = bytes;
        // Every byte of the entry's range except the first two is flipped.
        for (qsizetype at = record.StartPosition + 2; at < record.EndPosition; ++at)
            damaged[at] = char(damaged[at] ^ 0x5A);
        ASSERT_TRUE(WriteFileBytes(path, damaged));
        // Both with and without the picture, the read is refused and names the entry.
        for (const bool picture : {true, false}) {
            QString error;
            EXPECT_FALSE(DriverFile::Read(path, picture, &error).has_value());
            EXPECT_TRUE(error.startsWith(QStringLiteral("The entry \"%1\" of \"Old.vdr\" is damaged: ").arg(entry)))
                << error.toStdString();
        }
        // A refused read leaves the file's bytes as they were.
        EXPECT_EQ(ReadFileBytes(path), damaged);
    }
}

// An entry that is missing is no damage: it gives its empty value.
TEST(DriverFile, MissingEntriesGiveTheirEmptyValues)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("Cy.vdr");
    {
        // true creates a new archive; only Name and Weight are written.
        const auto archive = TSingleFileWrapper::Initialize(path, true);
        ASSERT_TRUE(archive);
        archive->WriteString("Name", "Cy");
        archive->WriteString("Weight", "64");
        ASSERT_TRUE(archive->Close());
    }
    QString error;
    const auto read = DriverFile::Read(path, true, &error);
    ASSERT_TRUE(read.has_value()) << error.toStdString();
    // The missing entries come back as empty texts and an empty picture.
    EXPECT_EQ(*read, (DriverRecord{"Cy", "", "64", "", "", {}}));
    // A successful read leaves the error text untouched.
    EXPECT_TRUE(error.isEmpty());
}

TEST(DriverFile, WritingRefusesWhatCannotBeSaved)
{
    QTemporaryDir dir;
    QString error;
    DriverRecord nameless = Anna();
    nameless.Name.clear();
    // An empty name is refused before any file is created.
    EXPECT_FALSE(DriverFile::Write(dir.filePath("x.vdr"), nameless, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("x.vdr")));
    error.clear();
    // A missing target folder also fails with a message.
    EXPECT_FALSE(DriverFile::Write(dir.filePath("no-such-folder/x.vdr"), Anna(), &error));
    EXPECT_FALSE(error.isEmpty());
    // A failed save leaves no temporary file behind.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 0);
}

TEST(DriverFile, TextsOutsideTheWindowsCodePageAreRefusedNamingTheField)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("Anna.vdr");
    DriverRecord typographic = Anna();
    typographic.Name = QString::fromUtf8("Anna \xE2\x80\x9C" "Ace\xE2\x80\x9D");
    typographic.ExtraWeight = QString::fromUtf8("5 \xE2\x80\x93 6");
    // The typographic quotes and dash are accepted and read back unchanged.
    ASSERT_TRUE(DriverFile::Write(path, typographic));
    EXPECT_EQ(DriverFile::Read(path, true), typographic);
    const QByteArray written = ReadFileBytes(path);

    struct Case
    {
        // Pointer to member: each case replaces one field of the record.
        QString DriverRecord::*field;
        const char* named;
    };
    const Case cases[] = {{&DriverRecord::Name, "name"}, {&DriverRecord::Height, "height"},
                          {&DriverRecord::Serial, "serial"}};
    for (const Case& c : cases) {
        DriverRecord bad = typographic;
        // A text that Write is expected to refuse for this field.
        bad.*c.field = QString::fromUtf8("x\xC4\x80yz");
        QString error;
        EXPECT_FALSE(DriverFile::Write(path, bad, &error)) << c.named;
        // The error must name the field that was refused.
        EXPECT_TRUE(error.contains(QLatin1String(c.named))) << error.toStdString();
        // A refused write leaves the earlier file byte for byte.
        EXPECT_EQ(ReadFileBytes(path), written) << c.named;
    }
}

TEST(DriverFile, DriverNamesStayInTheDriversFolder)
{
    // The folder is only text here; nothing on disk is touched.
    const QString folder = QStringLiteral("/home/k/VELTRA/Drivers");
    // A name maps to folder + name + ".vdr"; empty, blank, "..", a name with a slash, a backslash
    // or a tab gives an empty path.
    const std::pair<const char*, const char*> cases[] = {
        {"Anna", "/home/k/VELTRA/Drivers/Anna.vdr"},
        {"Jo Berg", "/home/k/VELTRA/Drivers/Jo Berg.vdr"},
        {"", ""},
        {"   ", ""},
        {"../Anna", ""},
        {"..", ""},
        {"a/b", ""},
        {"a\\b", ""},
        {"tab\there", ""},
    };
    for (const auto& [name, path] : cases)
        EXPECT_EQ(DriverFile::PathForName(folder, QString::fromUtf8(name)), QString::fromUtf8(path)) << name;
    // A trailing slash on the folder gives no doubled slash.
    EXPECT_EQ(DriverFile::PathForName(folder + "/", QStringLiteral("Anna")),
              QStringLiteral("/home/k/VELTRA/Drivers/Anna.vdr"));
    // Only the base name of the given path is kept: "Bo" becomes "Bo.vdr" in the drivers folder.
    EXPECT_EQ(DriverFile::DialogStartName(folder, QStringLiteral("/tmp/other/../x/Bo.dat")),
              QStringLiteral("/home/k/VELTRA/Drivers/Bo.vdr"));
    // Without a usable name, the start name is the folder with a trailing slash.
    EXPECT_EQ(DriverFile::DialogStartName(folder, QString()), QStringLiteral("/home/k/VELTRA/Drivers/"));
    EXPECT_EQ(DriverFile::DialogStartName(folder, QStringLiteral("../..")), QStringLiteral("/home/k/VELTRA/Drivers/"));
}

} // namespace
