// Seeded mutation test: damaged revision notes decode into clean lines, one character per byte when not UTF-8.
#include "model/text/RevisionNotes.h"
#include "model/text/Win1252.h"

#include <QFile>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <algorithm>
#include <gtest/gtest.h>
#include <random>

namespace {

QByteArray ShippedNotes()
{
    QFile file(QStringLiteral(TRELVIK_SOURCE_DIR "/data/Help/version.txt"));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Truncations (anywhere, and next to the multi-byte characters), random bytes, line breaks and NULs put in,
// a byte-order mark in front, one at a time or stacked.
QByteArray Mutate(const QByteArray& base, std::mt19937& random)
{
    QByteArray bytes = base;
    const int kinds = 1 + int(random() % 3);
    for (int k = 0; k < kinds; ++k) {
        switch (random() % 5) {
        case 0: bytes.truncate(qsizetype(random() % uint32_t(bytes.size() + 1))); break;
        case 1: {
            std::vector<qsizetype> wide;
            for (qsizetype i = 0; i < bytes.size(); ++i)
                if (uchar(bytes[i]) >= 0x80)
                    wide.push_back(i);
            if (!wide.empty())
                bytes.truncate(wide[random() % wide.size()] + qsizetype(random() % 2));
            break;
        }
        case 2:
            for (int i = int(random() % 20); i >= 0 && !bytes.isEmpty(); --i)
                bytes[qsizetype(random() % uint32_t(bytes.size()))] = char(random());
            break;
        case 3: {
            static const char breaks[] = {'\r', '\n', '\0'};
            for (int i = int(random() % 8); i >= 0; --i)
                bytes.insert(qsizetype(random() % uint32_t(bytes.size() + 1)), breaks[random() % 3]);
            break;
        }
        default: bytes.prepend("\xEF\xBB\xBF"); break;
        }
    }
    return bytes;
}

// What the lines must add up to: the text without its byte-order mark, every CR LF one break, a final break
// ending the last line rather than starting another.
void ExpectLinesAccountForEveryByte(const QByteArray& bytes, const QStringList& lines)
{
    for (const QString& line : lines)
        ASSERT_FALSE(line.contains(u'\r') || line.contains(u'\n'));
    QByteArrayView body(bytes);
    if (body.startsWith("\xEF\xBB\xBF"))
        body = body.sliced(3);
    if (body.isEmpty()) {
        EXPECT_TRUE(lines.isEmpty());
        return;
    }
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(body);
    if (utf8.hasError()) {
        text = FromWin1252(body.data(), body.size());
        EXPECT_EQ(text.size(), body.size()); // one character per byte
    }
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
    if (text.endsWith(u'\n'))
        text.chop(1);
    EXPECT_EQ(lines.join(u'\n'), text);
}

} // namespace

TEST(RevisionNotesMutation, DamagedNotesDecodeIntoCleanLinesAndReadBackTheSame)
{
    const QByteArray shipped = ShippedNotes();
    ASSERT_FALSE(shipped.isEmpty());
    // The same notes as an older editor would have saved them: Windows-1252 with CR LF.
    QByteArray ansi = ToWin1252(QString::fromUtf8(shipped) + QStringLiteral("\nKører € “ny”"));
    ansi.replace("\n", "\r\n");
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("version.txt");

    for (const unsigned seed : {1u, 2u, 3u}) {
        std::mt19937 random(seed);
        for (int round = 0; round < 300; ++round) {
            SCOPED_TRACE(testing::Message() << "seed " << seed << " round " << round);
            const QByteArray bytes = Mutate(round % 2 ? ansi : shipped, random);
            const QStringList lines = DecodeRevisionNotes(bytes);
            ExpectLinesAccountForEveryByte(bytes, lines);
            if (round % 10 == 0) {
                QFile file(path);
                ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
                file.write(bytes);
                file.close();
                const RevisionNotes notes = ReadRevisionNotes(path);
                EXPECT_EQ(notes.Result, RevisionNotes::Status::Read);
                EXPECT_EQ(notes.Lines, lines);
            }
        }
    }
}
