// Tests of the named-value ZIP container: value forms, lookup, replacement, failures, an
// independent ZIP reader (Python's zipfile) and seeded damage.
#include "model/containers/SingleFileWrapper.h"
#include "support/TestFiles.h"

#include <QBuffer>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <cstdlib>
#include <gtest/gtest.h>

namespace {

// Runs a Python program with arguments; its standard output, or GTEST_SKIP when no python3.
#define RUN_PYTHON(out, program, ...)                                                                                  \
    do {                                                                                                               \
        const QString python = QStandardPaths::findExecutable("python3");                                              \
        if (python.isEmpty())                                                                                          \
            GTEST_SKIP() << "python3 is not installed";                                                                \
        QProcess process;                                                                                              \
        process.start(python, QStringList{"-c", program} + QStringList{__VA_ARGS__});                                  \
        ASSERT_TRUE(process.waitForFinished(60000));                                                                   \
        ASSERT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();                              \
        out = QString::fromUtf8(process.readAllStandardOutput());                                                      \
    } while (0)

// Lists every entry of a ZIP as "name|compress_type|external_attr|create_system|hex content",
// then one line with the entries' oldest and newest local modification times as ISO text.
const char* kListZip = R"(
import sys, zipfile, datetime
with zipfile.ZipFile(sys.argv[1]) as z:
    assert z.testzip() is None
    times = []
    for i in z.infolist():
        print('%s|%d|%d|%d|%s' % (i.filename, i.compress_type, i.external_attr, i.create_system, z.read(i).hex()))
        times.append(datetime.datetime(*i.date_time))
    print('%s|%s' % (min(times).isoformat(), max(times).isoformat()))
)";

// Writes a ZIP from pairs of arguments: name, content (stored or deflated by the third field).
const char* kMakeZip = R"(
import sys, zipfile
with zipfile.ZipFile(sys.argv[1], 'w') as z:
    args = sys.argv[2:]
    for k in range(0, len(args), 3):
        method = zipfile.ZIP_DEFLATED if args[k + 2] == 'd' else zipfile.ZIP_STORED
        z.writestr(zipfile.ZipInfo(args[k]), args[k + 1].encode('cp1252'), compress_type=method)
)";

// Writes one value of each kind and lists the archive with Python's zipfile, an independent
// reader, before reading it back here. Each entry is expected deflated (type 8), with external
// attributes 32 and create system 0. Texts are stored as Windows-1252 bytes, so "Søren € Bane"
// holds F8 for ø and 80 for €.
TEST(SingleFileWrapper, WritesValuesAnIndependentReaderSees)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("track.vtr");
    {
        auto w = TSingleFileWrapper::Initialize(path, true);
        ASSERT_TRUE(w);
        w->WriteString("Name", QString::fromUtf8("Søren € Bane"));
        w->WriteInteger("LapNo", -12);
        w->WriteBoolean("JoinEnds", true);
        w->WriteBoolean("TileCheck", false);
        w->WriteDouble("LapLength", 1234.5);
        w->WriteDouble("Third", 1.0 / 3.0);
        w->WriteFile("Track", QByteArray("\x00\x01\xFF", 3));
        // Close must succeed before Python opens the file.
        ASSERT_TRUE(w->Close());
    }
    // Taken right after writing. The 120-second margin allows for a slow machine as well as the
    // two-second ZIP resolution.
    const QDateTime writtenAt = QDateTime::currentDateTime();
    QString listing;
    RUN_PYTHON(listing, kListZip, path);
    QStringList lines = listing.trimmed().split('\n');
    // Seven entries plus the line of times.
    ASSERT_EQ(lines.size(), 8);
    const QStringList times = lines.takeLast().split('|');
    // Booleans are stored as "1" and "0" (hex 31 and 30), and integers and reals as decimal text.
    // 1/3 keeps 15 significant digits.
    const QStringList expected{
        "Name|8|32|0|" + QString::fromLatin1(QByteArray("S\xF8ren \x80 Bane").toHex()),
        "LapNo|8|32|0|" + QString::fromLatin1(QByteArray("-12").toHex()),
        "JoinEnds|8|32|0|31",
        "TileCheck|8|32|0|30",
        "LapLength|8|32|0|" + QString::fromLatin1(QByteArray("1234.5").toHex()),
        "Third|8|32|0|" + QString::fromLatin1(QByteArray("0.333333333333333").toHex()),
        "Track|8|32|0|0001ff",
    };
    EXPECT_EQ(lines, expected);
    // Local time of writing, to the two seconds a ZIP date holds.
    for (const QString& time : times) {
        const QDateTime stamp = QDateTime::fromString(time, Qt::ISODate);
        ASSERT_TRUE(stamp.isValid()) << time.toStdString();
        EXPECT_LE(std::abs(stamp.secsTo(writtenAt)), 120) << time.toStdString();
    }

    // Reading back with other letter cases, "name" and "LAPNO", finds the same entries, and the
    // real is parsed back from its text.
    auto r = TSingleFileWrapper::Initialize(path, false);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->ReadString("name"), QString::fromUtf8("Søren € Bane"));
    EXPECT_EQ(r->ReadInteger("LAPNO"), -12);
    EXPECT_TRUE(r->ReadBoolean("JoinEnds"));
    EXPECT_FALSE(r->ReadBoolean("TileCheck"));
    EXPECT_DOUBLE_EQ(r->ReadDouble("LapLength"), 1234.5);
    EXPECT_EQ(r->ReadFile("Track"), QByteArray("\x00\x01\xFF", 3));
    EXPECT_EQ(r->EntryNames().size(), 7);
}

// A missing file, an empty one, plain text, a folder and an empty path all fail to open for
// reading. The eocd-only file is a 4-byte end-record signature followed by 18 zero bytes. That is
// an archive with no entries, which opens and gives "" for any name.
TEST(SingleFileWrapper, InitializeForReading)
{
    QTemporaryDir dir;
    ASSERT_TRUE(WriteFileBytes(dir.filePath("empty.vtr"), QByteArray()));
    ASSERT_TRUE(WriteFileBytes(dir.filePath("text.vtr"), QByteArray("Name=Track\r\nLapNo=3\r\n")));
    ASSERT_TRUE(WriteFileBytes(dir.filePath("eocd-only.vtr"), QByteArray("PK\x05\x06", 4) + QByteArray(18, '\0')));
    EXPECT_FALSE(TSingleFileWrapper::Initialize(dir.filePath("missing.vtr"), false));
    EXPECT_FALSE(TSingleFileWrapper::Initialize(dir.filePath("empty.vtr"), false));
    EXPECT_FALSE(TSingleFileWrapper::Initialize(dir.filePath("text.vtr"), false));
    EXPECT_FALSE(TSingleFileWrapper::Initialize(dir.path(), false)); // a folder
    EXPECT_FALSE(TSingleFileWrapper::Initialize("", false));
    auto empty = TSingleFileWrapper::Initialize(dir.filePath("eocd-only.vtr"), false);
    ASSERT_TRUE(empty); // a valid archive without entries
    EXPECT_EQ(empty->ReadString("Name"), "");
}

TEST(SingleFileWrapper, ReadsTextFormsOfAnotherWriter)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("driver.vdr");
    QString ignored;
    // Arguments come in triples of name, content and method, "d" for deflated and "s" for stored,
    // and the script encodes contents as Windows-1252. LabelRec2 is written before LabelRec1.
    RUN_PYTHON(ignored, kMakeZip, path, "BoolTen", "10", "d", "BoolYes", "yes", "s", "Point", "3.75", "d", "Comma",
               "3,75", "s", "Half", "12.5", "s", "Hex", "$1F", "s", "MixedCase", "found", "d", "LabelRec2", "two", "s",
               "LabelRec1", "one", "s", "Latin", "\u00e6\u00f8\u00e5\u20ac", "d", "Empty", "", "s");
    auto r = TSingleFileWrapper::Initialize(path, false);
    ASSERT_TRUE(r);
    // A boolean reads true for "10" and false for "yes" or for a missing name.
    EXPECT_TRUE(r->ReadBoolean("BoolTen"));
    EXPECT_FALSE(r->ReadBoolean("BoolYes"));
    EXPECT_FALSE(r->ReadBoolean("Missing"));
    EXPECT_DOUBLE_EQ(r->ReadDouble("Point"), 3.75);
    // Reals accept "," as well as "." and give 0 for text that is no number. Integers take "$1F"
    // as hexadecimal 31 but give 0 for "12.5" rather than truncating it.
    EXPECT_DOUBLE_EQ(r->ReadDouble("Comma"), 3.75);
    EXPECT_DOUBLE_EQ(r->ReadDouble("BoolYes"), 0.0);
    EXPECT_EQ(r->ReadInteger("Half"), 0);
    EXPECT_EQ(r->ReadInteger("Hex"), 31);
    EXPECT_EQ(r->ReadString("Missing"), "");
    EXPECT_EQ(r->ReadString("mixedcase"), "found");
    EXPECT_EQ(r->ReadString("MIXEDCASE"), "found");
    EXPECT_EQ(r->ReadString("LabelRec*"), "two"); // the mask takes the first entry in archive order
    // A "?" mask matches one character and also ignores letter case, taking LabelRec2 again.
    EXPECT_EQ(r->ReadString("labelrec?"), "two");
    EXPECT_EQ(r->ReadString("Label"), ""); // no mask, no prefix match
    EXPECT_EQ(r->ReadString("Latin"), QString::fromUtf8("æøå€"));
    // An empty entry is present with empty content; has_value tells it apart from a missing one.
    ASSERT_TRUE(r->ReadFile("Empty").has_value());
    EXPECT_TRUE(r->ReadFile("Empty")->isEmpty());
    EXPECT_FALSE(r->ReadFile("Missing").has_value());

    // Reading a comma value changes nothing for later writes: reals are always written with ".".
    const QString written = dir.filePath("after.vtr");
    {
        // This writer is never closed explicitly, so its destructor writes the file at the closing
        // brace.
        auto w = TSingleFileWrapper::Initialize(written, true);
        w->WriteDouble("Half", 2.5);
    }
    auto back = TSingleFileWrapper::Initialize(written, false);
    ASSERT_TRUE(back);
    // The raw bytes show the decimal point.
    EXPECT_EQ(back->ReadFile("Half"), QByteArray("2.5"));
}

// A second writer on the same path builds the file anew, so "Old" from the first write is gone.
// Names compare regardless of case: "NAME" replaces "Name", keeps its first place in the list and
// takes the new spelling.
TEST(SingleFileWrapper, WritingReplacesTheWholeFileOnce)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("t.vtr");
    {
        auto w = TSingleFileWrapper::Initialize(path, true);
        w->WriteString("Old", "old value");
        w->WriteString("Name", "first");
    } // the destructor writes
    {
        auto w = TSingleFileWrapper::Initialize(path, true);
        w->WriteString("Name", "second");
        w->WriteString("NAME", "third"); // replaces, letter case aside
        // Null streams of either kind add no entry. WriteFile of a missing file returns false and
        // adds none, as the final name list shows.
        w->WriteStream("Nothing", static_cast<const QByteArray*>(nullptr));
        w->WriteStream("Nothing2", static_cast<QIODevice*>(nullptr));
        EXPECT_FALSE(w->WriteFile("Missing", dir.filePath("no-such-file.bmp")));
        QFile picture(dir.filePath("picture.bmp"));
        ASSERT_TRUE(picture.open(QIODevice::WriteOnly));
        picture.write(QByteArray("BM\x00\x01picture", 11));
        picture.close();
        EXPECT_TRUE(w->WriteFile("BackGround", picture.fileName()));
        QByteArray bytes("stream bytes");
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        buffer.seek(7); // rewound before storing
        w->WriteStream("Stream", &buffer);
        // Nothing reaches the disk before Close, not even a temporary file.
        EXPECT_FALSE(QFile::exists(path + ".tmp"));
        ASSERT_TRUE(w->Close());
        EXPECT_TRUE(w->Close()); // a second close changes nothing
    }
    auto r = TSingleFileWrapper::Initialize(path, false);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->EntryNames(), (QStringList{"NAME", "BackGround", "Stream"}));
    EXPECT_EQ(r->ReadFile("background"), QByteArray("BM\x00\x01picture", 11));
    EXPECT_EQ(r->ReadString("Name"), "third");
    EXPECT_EQ(r->ReadString("Old"), "");
    EXPECT_EQ(r->ReadFile("stream"), QByteArray("stream bytes"));
    // After Close, only the picture and the archive are left in the folder.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), (QStringList{"picture.bmp", "t.vtr"}));
}

// Closing a writer that was given nothing is refused with an error text, and the earlier file
// stays byte for byte.
TEST(SingleFileWrapper, FailedOrEmptySaveKeepsTheOldFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("t.vtr");
    {
        auto w = TSingleFileWrapper::Initialize(path, true);
        w->WriteString("Name", "kept");
        ASSERT_TRUE(w->Close());
    }
    const QByteArray before = ReadFileBytes(path);
    {
        auto w = TSingleFileWrapper::Initialize(path, true);
        QString error;
        EXPECT_FALSE(w->Close(&error)); // nothing written: refused
        EXPECT_FALSE(error.isEmpty());
    }
    EXPECT_EQ(ReadFileBytes(path), before);

    // Opening for writing succeeds even when the folder is missing. The failure comes only at
    // Close, which does not create the folder.
    auto w = TSingleFileWrapper::Initialize(dir.filePath("no-folder/t.vtr"), true);
    ASSERT_TRUE(w);
    w->WriteString("Name", "x");
    QString error;
    EXPECT_FALSE(w->Close(&error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(QFile::exists(dir.filePath("no-folder")));
}

// The script writes "Big" as (kMaxEntrySize >> 20) + 1 MiB of zero bytes. That is always larger
// than kMaxEntrySize, since the shift drops less than one MiB, while deflate keeps the file itself
// small.
TEST(SingleFileWrapper, OversizedEntryIsNotRead)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("bomb.vtr");
    const char* makeBomb = R"(
import sys, zipfile
with zipfile.ZipFile(sys.argv[1], 'w', zipfile.ZIP_DEFLATED) as z:
    z.writestr('Small', b'ok')
    with z.open('Big', 'w') as f:
        chunk = bytes(1 << 20)
        for _ in range(int(sys.argv[2]) + 1):
            f.write(chunk)
)";
    QString ignored;
    RUN_PYTHON(ignored, makeBomb, path, QString::number(TSingleFileWrapper::kMaxEntrySize >> 20));
    auto r = TSingleFileWrapper::Initialize(path, false);
    ASSERT_TRUE(r);
    // The small entry beside it still reads normally.
    EXPECT_EQ(r->ReadString("Small"), "ok");
    EXPECT_FALSE(r->ReadFile("Big").has_value());
    EXPECT_EQ(r->ReadString("Big"), "");
    // Present, though not readable: callers tell a damaged entry from a missing one.
    EXPECT_TRUE(r->HasEntry("big"));
    EXPECT_FALSE(r->HasEntry("Bigger"));
}

// Six strings of growing length, for example Value2 as 120 'c' characters, plus a 3000-byte blob
// give an archive with several entries to damage. The seed fixes the damage, whose four kinds take
// turns by round.
TEST(SingleFileWrapper, SeededDamageNeverCrashes)
{
    QTemporaryDir dir;
    const QString good = dir.filePath("good.vtr");
    {
        auto w = TSingleFileWrapper::Initialize(good, true);
        for (int i = 0; i < 6; ++i)
            w->WriteString(QStringLiteral("Value%1").arg(i), QString(40 * (i + 1), QChar('a' + i)));
        w->WriteFile("Blob", QByteArray(3000, '\x5A'));
        ASSERT_TRUE(w->Close());
    }
    const QByteArray original = ReadFileBytes(good);
    ASSERT_GT(original.size(), 100);
    QRandomGenerator random(20240611);
    const QString damaged = dir.filePath("damaged.vtr");
    int opened = 0;
    for (int round = 0; round < 400; ++round) {
        QByteArray bytes = original;
        switch (round % 4) {
        case 0: // truncation
            bytes.truncate(random.bounded(int(bytes.size())));
            break;
        case 1: // random bytes
            for (int k = 0, n = 1 + random.bounded(8); k < n; ++k)
                bytes[random.bounded(int(bytes.size()))] = char(random.bounded(256));
            break;
        case 2: // boundary values into the directory's counts, sizes and offsets
            for (int k = 0, n = 1 + random.bounded(4); k < n; ++k) {
                // at lies in size-120..size-1, the tail of the file where a ZIP keeps its end
                // record. j stops at the last byte, so no write goes past the end.
                const int at = int(bytes.size()) - 1 - random.bounded(qMin<int>(120, int(bytes.size())));
                const char fill = random.bounded(2) ? '\xFF' : '\x00';
                for (int j = 0; j < 4 && at + j < bytes.size(); ++j)
                    bytes[at + j] = fill;
            }
            break;
        default: // a run of garbage in the middle
            bytes.replace(random.bounded(int(bytes.size())), 16, QByteArray(16, char(random.bounded(256))));
            break;
        }
        ASSERT_TRUE(WriteFileBytes(damaged, bytes));
        // The archive must either fail to open or give a reader whose entries, mask lookup and
        // real can all be read without crashing. The values read are not checked.
        auto r = TSingleFileWrapper::Initialize(damaged, false);
        if (!r)
            continue;
        ++opened;
        for (const QString& name : r->EntryNames())
            (void)r->ReadFile(name);
        (void)r->ReadString("Value*");
        (void)r->ReadDouble("Value3");
    }
    EXPECT_GT(opened, 0); // some damage leaves the archive readable; those paths ran too
}

} // namespace
