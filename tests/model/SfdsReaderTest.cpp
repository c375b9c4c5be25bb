// Tests of the older single-file container reader on fixtures made by tests/data/sfds/make_fixtures.py:
// entries of every compression, name forms, the error texts, and seeded damage.
#include "model/containers/SfdsReader.h"
#include "support/TestFiles.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <cstring>
#include <gtest/gtest.h>

namespace {

// The folder comes from a macro given at build time, so tests find their fixtures from any working
// folder.
QString Fixture(const char* name)
{
    return QStringLiteral(TRELVIK_TEST_DATA_DIR "/sfds/") + QLatin1String(name);
}

// The script's "BackGround" bytes.
QByteArray Bitmap()
{
    QByteArray b;
    // Each byte is k times 37 kept to its low 8 bits, so k = 7 gives 259 & 255 = 3. All 5000 bytes
    // must match the script's entry.
    for (int k = 0; k < 5000; ++k)
        b.append(char((k * 37) & 0xFF));
    return b;
}

// A failed open records the reader's error text and returns an empty array. The test then compares
// and goes on instead of throwing from value().
QByteArray Entry(const TSFDSFileReader& reader, const QString& name, int64_t* size = nullptr)
{
    QString error;
    const std::optional<QByteArray> data = reader.OpenStream(name, size, &error);
    EXPECT_TRUE(data.has_value()) << name.toStdString() << ": " << error.toStdString();
    return data.value_or(QByteArray());
}

// The three fixtures hold the same 11 entries under different table encodings, so every lookup
// below runs once per table form. Names are found letter case aside, as "laplength", "LAPNO" and
// "background" show.
TEST(SfdsReader, ReadsEntriesOfEveryCompressionAndTableForm)
{
    const QByteArray refText = ReadFileBytes(Fixture("track-ref.txt"));
    ASSERT_EQ(refText.size(), 10000);
    // Table zlib-compressed, bzip2-compressed, and plain with a lower-case marker.
    for (const char* file : {"basic.sfds", "bzip2-table.sfds", "lowercase.sfds"}) {
        SCOPED_TRACE(file);
        QString error;
        const auto reader = TSFDSFileReader::Create(Fixture(file), &error);
        ASSERT_TRUE(reader) << error.toStdString();
        ASSERT_EQ(reader->Entries().size(), 11u);
        EXPECT_EQ(reader->Entries()[3].CompressionFormat, 1);
        EXPECT_EQ(reader->Entries()[3].FileAttributes, 0x20u);

        int64_t size = -1;
        EXPECT_EQ(Entry(*reader, "Name", &size), QByteArray("Silverstone!"));
        EXPECT_EQ(size, 12);
        const QByteArray length = Entry(*reader, "laplength");
        ASSERT_EQ(length.size(), 8);
        double lapLength = 0;
        // The 8 entry bytes are copied into a double in the host's byte order.
        std::memcpy(&lapLength, length.constData(), 8);
        EXPECT_EQ(lapLength, 1234.5);
        EXPECT_EQ(Entry(*reader, "LAPNO"), QByteArray("\xFD\xFF\xFF\xFF", 4));
        // The size reported for the zlib entry equals entry 3's recorded FileSize, here the 10000
        // bytes of the reference text.
        EXPECT_EQ(Entry(*reader, "Track", &size), refText); // zlib
        EXPECT_EQ(size, reader->Entries()[3].FileSize);
        EXPECT_EQ(Entry(*reader, "background", &size), Bitmap()); // bzip2, size as a 64-bit value
        EXPECT_EQ(size, 5000);
        EXPECT_EQ(Entry(*reader, "dup"), QByteArray("first")); // the first of two in table order
        EXPECT_EQ(Entry(*reader, "AUTHOR"), QByteArray("S\xF8ren"));
        EXPECT_EQ(Entry(*reader, QString::fromUtf8("BANE Ø")), QByteArray("wide name")); // UTF-16LE name
        EXPECT_EQ(reader->FindEntry(QString::fromUtf8("FØRER")), -1); // only A..Z fold
        // "FØRER" fails because Ø lies outside A..Z, while "FøRER" matches.
        EXPECT_EQ(Entry(*reader, QString::fromUtf8("FøRER")), QByteArray("utf-8 name"));
        // An empty entry opens as an empty array with size 0, not as a failure.
        EXPECT_TRUE(Entry(*reader, "Empty", &size).isEmpty());
        EXPECT_EQ(size, 0);
        // Entries carry an MD5 of their content, and entry 0 holds "Silverstone!".
        EXPECT_EQ(reader->Entries()[0].MD5Digest, QCryptographicHash::hash("Silverstone!", QCryptographicHash::Md5));
    }
}

// A failed open leaves the size at 77 and sets the fixed error text. A prefix of a name, such as
// "Nam", finds nothing.
TEST(SfdsReader, MissingEntry)
{
    const auto reader = TSFDSFileReader::Create(Fixture("basic.sfds"));
    ASSERT_TRUE(reader);
    QString error;
    int64_t size = 77;
    EXPECT_FALSE(reader->OpenStream("NoSuchEntry", &size, &error).has_value());
    EXPECT_EQ(error.toStdString(), "Requested stream can't be opened because it does not exist.");
    EXPECT_EQ(size, 77);
    EXPECT_EQ(reader->FindEntry("Nam"), -1);
}

// Errors about the file itself end with CRLF and the quoted path. Errors naming a format ID or a
// property value come without the path.
TEST(SfdsReader, RefusedFilesSayWhy)
{
    struct Case
    {
        const char* file;
        const char* message;
        bool withName;
    };
    const Case cases[] = {
        {"incomplete.sfds", "This SFDS file is incomplete:", true},
        {"truncated.sfds", "This SFDS file is incomplete:", true},
        {"md5.sfds", "The entry table of this SFDS file is corrupted (MD5 Error):", true},
        {"not-sfds.sfds", "This file is not a SFDS file:", true},
        {"track-ref.txt", "This file is not a SFDS file:", true},
        {"bad-entry-signature.sfds", "The entry table of this SFDS file is invalid:", true},
        {"table-format5.sfds", "Read error: Unknown compression format (ID : 005)", false},
        {"bad-tag.sfds", "Invalid property value", false},
    };
    for (const Case& c : cases) {
        QString error;
        EXPECT_FALSE(TSFDSFileReader::Create(Fixture(c.file), &error)) << c.file;
        // For md5.sfds, for example, the text is the MD5 message, then "\r\n", then the fixture
        // path in double quotes.
        const QString expected = c.withName ? QString::fromLatin1(c.message) + "\r\n\"" + Fixture(c.file) + "\""
                                            : QString::fromLatin1(c.message);
        EXPECT_EQ(error.toStdString(), expected.toStdString()) << c.file;
    }
    QString error;
    EXPECT_FALSE(TSFDSFileReader::Create(Fixture("no-such-file.sfds"), &error));
    EXPECT_TRUE(error.startsWith("Cannot open file \"")) << error.toStdString();
    // FromBytes reads from memory. Empty input is no SFDS file, while the 9-byte start fails as
    // incomplete instead.
    EXPECT_FALSE(TSFDSFileReader::FromBytes(QByteArray(), "empty", &error));
    EXPECT_TRUE(error.startsWith("This file is not a SFDS file:"));
    EXPECT_FALSE(TSFDSFileReader::FromBytes(QByteArray(".SFDS\x03\x09\xB1\x06", 9), "short", &error));
    EXPECT_TRUE(error.startsWith("This SFDS file is incomplete:"));
}

// Damage inside one entry does not stop Create. An entry with compression format 3, or with
// damaged zlib data, only fails when it is opened, and the others stay readable.
TEST(SfdsReader, EntryFailuresShowWhenTheEntryIsOpened)
{
    const auto format3 = TSFDSFileReader::Create(Fixture("format3.sfds"));
    ASSERT_TRUE(format3);
    EXPECT_EQ(Entry(*format3, "name"), QByteArray("x"));
    QString error;
    EXPECT_FALSE(format3->OpenStream("Packed", nullptr, &error));
    EXPECT_EQ(error.toStdString(), "Read error: Unknown compression format (ID : 003)");

    const auto damaged = TSFDSFileReader::Create(Fixture("damaged-zlib.sfds"));
    ASSERT_TRUE(damaged);
    EXPECT_FALSE(damaged->OpenStream("Track", nullptr, &error));
    EXPECT_EQ(error.toStdString(), "ZLib decompression error");
    EXPECT_EQ(Entry(*damaged, "BackGround"), Bitmap()); // the other entries are still read
}

// Reruns the fixture script into a temporary folder and compares every file it makes with the
// stored copy of the same name. It waits up to 60 seconds and skips when python3 is absent.
TEST(SfdsReader, FixturesMatchTheirScript)
{
    const QString python = QStandardPaths::findExecutable("python3");
    if (python.isEmpty())
        GTEST_SKIP() << "python3 is not installed";
    QTemporaryDir dir;
    QProcess process;
    process.start(python, {Fixture("make_fixtures.py"), dir.path()});
    ASSERT_TRUE(process.waitForFinished(60000));
    ASSERT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    const QStringList made = QDir(dir.path()).entryList(QDir::Files);
    // The script must make at least 12 files.
    EXPECT_GE(made.size(), 12);
    for (const QString& name : made)
        EXPECT_EQ(ReadFileBytes(dir.filePath(name)), ReadFileBytes(Fixture(name.toLatin1().constData())))
            << name.toStdString();
}

// Sets the header's table digest to the MD5 of a plain table, so damage inside the table
// reaches the entry parser instead of stopping at the digest.
void FixTableDigest(QByteArray& bytes)
{
    // The header must reach byte 82 and byte 50 must be zero; otherwise the bytes are left as they
    // are.
    if (bytes.size() < 83 || bytes[50] != 0)
        return;
    // The table's start and end offsets are 64-bit values at 34 and 42, read in host byte order. A
    // negative or reversed range, or one past the end, leaves the bytes alone.
    int64_t start = 0, end = 0;
    std::memcpy(&start, bytes.constData() + 34, 8);
    std::memcpy(&end, bytes.constData() + 42, 8);
    if (start < 0 || end < start || end > bytes.size())
        return;
    const QByteArray digest = QCryptographicHash::hash(bytes.mid(start, end - start), QCryptographicHash::Md5);
    // The 16-byte digest goes at 51, so it fills 51..66 inside the 83-byte minimum.
    bytes.replace(51, 16, digest);
}

// A fixed seed makes every run damage the same bytes. The four kinds of damage take turns by
// round, 300 rounds per fixture.
TEST(SfdsReader, SeededDamageNeverCrashes)
{
    QRandomGenerator random(19991231);
    int opened = 0;
    int entriesRead = 0;
    for (const char* file : {"basic.sfds", "bzip2-table.sfds", "lowercase.sfds"}) {
        const QByteArray original = ReadFileBytes(Fixture(file));
        ASSERT_FALSE(original.isEmpty());
        for (int round = 0; round < 300; ++round) {
            QByteArray bytes = original;
            switch (round % 4) {
            // Truncation keeps 0 to size-1 bytes, so something is always cut.
            case 0: bytes.truncate(random.bounded(int(bytes.size()))); break;
            case 1:
                for (int k = 0, n = 1 + random.bounded(6); k < n; ++k)
                    bytes[random.bounded(int(bytes.size()))] = char(random.bounded(256));
                break;
            case 2: { // boundary values into a header field or anywhere
                // Half the time the 4-byte run lands at 26..82, inside the first 83 bytes that
                // FixTableDigest also needs. Otherwise it lands anywhere at least 8 bytes from the
                // end, so the run stays in range.
                const int at = random.bounded(2) ? 26 + random.bounded(57) : random.bounded(int(bytes.size()) - 8);
                const char fill = random.bounded(2) ? '\xFF' : '\x7F';
                for (int j = 0; j < 4; ++j)
                    bytes[at + j] = fill;
                break;
            }
            default:
                for (int k = 0, n = 1 + random.bounded(6); k < n; ++k)
                    bytes[random.bounded(int(bytes.size()))] = char(random.bounded(256));
                // Recomputing the digest after the random bytes lets damage inside a plain table
                // get past the MD5 check to the entry parser.
                FixTableDigest(bytes);
                break;
            }
            QString error;
            const auto reader = TSFDSFileReader::FromBytes(bytes, file, &error);
            if (!reader) {
                // A refused file must still say why.
                EXPECT_FALSE(error.isEmpty());
                continue;
            }
            ++opened;
            for (const SFDS_FileEntryRecord& entry : reader->Entries()) {
                int64_t size = -1;
                const std::optional<QByteArray> data = reader->OpenStream(entry.FileName, &size, &error);
                if (data) {
                    ++entriesRead;
                    // Every entry that opens must be as long as the size it reports, whatever
                    // damage it survived.
                    EXPECT_EQ(data->size(), size);
                }
            }
        }
    }
    // At least one damaged file must open and one entry be read, so the entry paths ran and not
    // only the header checks.
    EXPECT_GT(opened, 0);
    EXPECT_GT(entriesRead, 0);
}

} // namespace
