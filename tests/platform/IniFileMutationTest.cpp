// Seeded mutation test of the INI reader: damaged settings files read, write back and read again alike.
#include "platform/IniFile.h"

#include <QFile>
#include <gtest/gtest.h>
#include <random>

namespace {

// Every section, key and value as read, in file order.
QStringList Everything(const IniFile& ini)
{
    QStringList all;
    for (const QString& section : ini.ReadSections()) {
        all << QStringLiteral("[%1]").arg(section);
        for (const QString& key : ini.ReadSection(section))
            all << key << ini.ReadString(section, key, QStringLiteral("<missing>"));
    }
    return all;
}

// A file written back unchanged reads the same, and writing it again gives the same bytes.
void ExpectStableRoundTrip(const QByteArray& text, const char* what)
{
    SCOPED_TRACE(what);
    IniFile ini{QString()};
    ini.LoadFromBytes(text);
    const QByteArray written = ini.ToBytes();
    IniFile again{QString()};
    again.LoadFromBytes(written);
    EXPECT_EQ(Everything(again), Everything(ini)) << text.toStdString();
    EXPECT_EQ(again.ToBytes(), written) << text.toPercentEncoding().toStdString();
}

QByteArray Shipped(const char* name)
{
    QFile file(QStringLiteral(TRELVIK_SOURCE_DIR "/data/") + QString::fromUtf8(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

TEST(IniFileMutationTest, RoundTripsOfEdgeTexts)
{
    struct Case
    {
        const char* what;
        QByteArray text;
    };
    const Case cases[] = {
        {"empty", ""},
        {"lf", "[Setup]\nA=1\nB=2\n"},
        {"crlf", "[Setup]\r\nA=1\r\nB=2\r\n"},
        {"mixed line ends", "[Setup]\r\nA=1\nB=2\r\n"},
        {"no final line end", "[Setup]\nA=1"},
        {"carriage return in a line", "[Setup]\nA=x\ry\n"},
        // A last line ending in two carriage returns: one was taken as part of the line end, the
        // other was written before "\n" and turned the file into a CRLF file on the next save.
        {"last line ends in carriage returns", "[Setup]\nA=1\nB=O\r\x05\r\r"},
        {"carriage returns before line feed", "[Setup]\nA=1\r\r\nB=2\r\n"},
        {"byte order mark", "\xEF\xBB\xBF[Setup]\nA=1\n"},
        // The decoder skips one mark after the one taken off; a third stayed the first line's first
        // character, was written as the file's mark and dropped on the next read, so that the line
        // became a section header and its keys appeared.
        {"three byte order marks", "\xEF\xBB\xBF\xEF\xBB\xBF\xEF\xBB\xBF[Setup]\nA=1\n"},
        {"Windows-1252", "[Setup]\nName=K\xF8ge\n"},
        {"control characters", QByteArray("[S\x01]\n\x00=\x02\n", 9)},
    };
    for (const Case& c : cases)
        ExpectStableRoundTrip(c.text, c.what);
}

TEST(IniFileMutationTest, SeededDamageReadsAndWritesBackAlike)
{
    std::mt19937 rng(20240611);
    const QByteArray bases[] = {Shipped("Trelvik.ini"), Shipped("Channels.ini"), Shipped("Language/Trelvik.DE"),
                                "[Setup]\r\nQuoted=\"a b\"\r\nHex=$1F\r\n\r\n[Other]\r\nKey='x'\r\n"};
    const char pieces[][4] = {"\r", "\n", "\r\n", "[", "]", "=", ";", "\"", "'", "\xEF\xBB\xBF", "\xC3", "\xF8"};
    for (const QByteArray& base : bases) {
        ASSERT_FALSE(base.isEmpty());
        for (int round = 0; round < 300; ++round) {
            QByteArray text = base;
            const int edits = 1 + int(rng() % 4);
            for (int e = 0; e < edits; ++e) {
                const qsizetype at = qsizetype(rng() % uint32_t(text.size() + 1));
                switch (rng() % 4) {
                case 0: text.truncate(at); break;
                case 1:
                    if (at < text.size())
                        text[at] = char(rng());
                    break;
                case 2: text.insert(at, pieces[rng() % std::size(pieces)]); break;
                default: text.remove(at, qsizetype(rng() % 8)); break;
                }
            }
            ExpectStableRoundTrip(text, "mutated");
            if (HasFailure())
                return;
        }
    }
}
