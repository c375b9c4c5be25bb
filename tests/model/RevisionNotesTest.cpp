// Tests of the revision notes reader: encodings, line ends and the bounded file read.
#include "model/text/RevisionNotes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The assertions in this void helper return only from the helper on failure, not from the calling
// test.
void Write(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    ASSERT_EQ(file.write(bytes), bytes.size());
}

} // namespace

TEST(RevisionNotes, DecodesUtf8OrWindows1252AndEndsLinesAtEveryBreak)
{
    struct Case
    {
        const char* name;
        QByteArray bytes;
        QStringList lines;
    };
    // Any byte sequence that is not valid UTF-8 falls back to Windows-1252 for every byte.
    // "\xC3\xB8\xC3" ends in a cut character, so its three bytes become Ã, ¸ and Ã. A byte-order
    // mark is dropped before the encoding is chosen, so the lone "\xE6" after it reads as æ.
    const Case cases[] = {
        {"empty", "", {}},
        {"only a byte-order mark", "\xEF\xBB\xBF", {}},
        {"one line without a break", "2.0.0", {"2.0.0"}},
        {"LF, the last break ends the last line", "a\nb\n", {"a", "b"}},
        {"CR LF", "a\r\nb\r\n", {"a", "b"}},
        {"CR alone", "a\rb", {"a", "b"}},
        {"empty lines kept", "a\n\n\nb", {"a", "", "", "b"}},
        {"a lone break is one empty line", "\n", {""}},
        {"UTF-8 with a byte-order mark",
         "\xEF\xBB\xBF"
         "K\xC3\xB8rer \xE2\x82\xAC",
         {QString::fromUtf8("Kører €")}},
        // Not UTF-8: every byte is a Windows-1252 character, also the ones UTF-8 would have taken.
        {"Windows-1252", "K\xF8rer \x80 \x93ny\x94", {QString::fromUtf8("Kører € “ny”")}},
        {"cut inside a UTF-8 character", "\xC3\xB8\xC3", {QString::fromUtf8("Ã¸Ã")}},
        {"a byte-order mark then Windows-1252", "\xEF\xBB\xBF\xE6", {QString::fromUtf8("æ")}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DecodeRevisionNotes(c.bytes), c.lines) << c.name;
}

TEST(RevisionNotes, TheFileIsReadUpToItsBoundAndRefusedAbove)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("version.txt");

    EXPECT_EQ(ReadRevisionNotes(path).Result, RevisionNotes::Status::Missing);
    QDir(dir.path()).mkdir("folder.txt");
    // A directory counts as missing, just like an absent file.
    EXPECT_EQ(ReadRevisionNotes(dir.filePath("folder.txt")).Result, RevisionNotes::Status::Missing);

    struct Size
    {
        qint64 bytes;
        RevisionNotes::Status result;
    };
    // The sizes straddle the bound: exactly RevisionNotesMaxBytes is still read, and one byte more
    // is refused.
    for (const Size s : {Size{0, RevisionNotes::Status::Read}, Size{1, RevisionNotes::Status::Read},
                         Size{RevisionNotesMaxBytes - 1, RevisionNotes::Status::Read},
                         Size{RevisionNotesMaxBytes, RevisionNotes::Status::Read},
                         Size{RevisionNotesMaxBytes + 1, RevisionNotes::Status::TooLarge},
                         Size{3 * RevisionNotesMaxBytes, RevisionNotes::Status::TooLarge}}) {
        QByteArray bytes(s.bytes, 'x');
        // A break every 80th byte gives the large files many lines, so the file read is compared
        // with decoding the same bytes in memory.
        for (qint64 i = 79; i < s.bytes; i += 80)
            bytes[i] = '\n';
        Write(path, bytes);
        const RevisionNotes notes = ReadRevisionNotes(path);
        EXPECT_EQ(notes.Result, s.result) << s.bytes;
        if (s.result == RevisionNotes::Status::Read)
            EXPECT_EQ(notes.Lines, DecodeRevisionNotes(bytes)) << s.bytes;
        else
            EXPECT_TRUE(notes.Lines.isEmpty()) << s.bytes;
    }
}

TEST(RevisionNotes, AFileThatFailsToReadBackIsUnreadableNotEmpty)
{
    // The process's own memory file is listed as an empty regular file, opens, and fails on reading at address 0.
    const QString path = QStringLiteral("/proc/self/mem");
    // The test is skipped on systems without this file, since the failing read depends on it.
    if (!QFileInfo(path).isFile())
        GTEST_SKIP() << "no process memory file on this system";
    const RevisionNotes notes = ReadRevisionNotes(path);
    EXPECT_EQ(notes.Result, RevisionNotes::Status::Unreadable);
    EXPECT_TRUE(notes.Lines.isEmpty());
}

// The shipped notes tell a user what the program does: none of its working features stands under a heading that
// says it is missing, and each of them is named.
TEST(RevisionNotes, TheShippedNotesListNoWorkingFeatureAsMissing)
{
    // Reads the notes from the source tree, not from an installed copy, through the same bounded
    // reader.
    const RevisionNotes notes = ReadRevisionNotes(QStringLiteral(TRELVIK_SOURCE_DIR "/data/Help/version.txt"));
    ASSERT_EQ(notes.Result, RevisionNotes::Status::Read);
    const QString text = notes.Lines.join(QLatin1Char('\n'));
    // The phrases are matched without regard to case, so a heading in capitals is also caught.
    for (const char* missing : {"Not in this version", "not yet", "stay disabled"})
        EXPECT_FALSE(text.contains(QLatin1String(missing), Qt::CaseInsensitive)) << missing;
    for (const char* feature : {"downloads the timer", "tables", "Charts", "Driver comparison", "track map", "driver manager",
                                "setup sheet", "setup comparison", "Screen layouts", "Reports", "exported",
                                "Check for Update", "language"})
        EXPECT_TRUE(text.contains(QLatin1String(feature), Qt::CaseInsensitive)) << feature;
}
