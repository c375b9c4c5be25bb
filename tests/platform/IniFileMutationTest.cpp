// Seeded mutation test of the INI reader and writer: damaged settings files read, write back and read again alike,
// in Windows-1252, UTF-8 and UTF-16, with any line ends, and edits on them read as the file they write; damaged
// UTF-16 is refused whole.
#include "platform/IniFile.h"

#include <QFile>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <algorithm>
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

// Each section's values in one pass are those its keys read one at a time.
void ExpectSectionValuesAsRead(const IniFile& ini)
{
    for (const QString& section : ini.ReadSections()) {
        const QStringList keys = ini.ReadSection(section);
        const QHash<QString, QString> values = ini.SectionValues(section);
        EXPECT_EQ(values.size(), keys.size()) << section.toStdString();
        for (const QString& key : keys)
            EXPECT_EQ(values.value(key.toCaseFolded(), QStringLiteral("<none>")),
                      ini.ReadString(section, key, QStringLiteral("<missing>")))
                << section.toStdString() << "/" << key.toStdString();
    }
}

IniFile FromBytes(const QByteArray& bytes)
{
    IniFile ini{QString()};
    ini.LoadFromBytes(bytes);
    return ini;
}

bool IsUtf8(const QByteArray& bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    (void)utf8.decode(bytes);
    return !utf8.hasError();
}

// Whether `text` mixes lines beyond ASCII that are valid UTF-8 with lines that are not (its leading byte order marks
// aside): such a file keeps the bytes of each line the program does not change.
bool MixesEncodings(QByteArray text)
{
    while (text.startsWith("\xEF\xBB\xBF"))
        text.remove(0, 3);
    bool utf8 = false, other = false;
    for (const QByteArray& line : text.replace('\r', '\n').split('\n')) {
        const bool valid = IsUtf8(line);
        utf8 = utf8 || (valid && std::any_of(line.begin(), line.end(), [](char c) { return c & 0x80; }));
        other = other || !valid;
    }
    return utf8 && other;
}

// A file written back unchanged reads the same, and writing it again gives the same bytes. A file the program's
// own writer could have written (ASCII or Windows-1252, no byte order mark, a line end last) comes back byte for
// byte. Then the same with a text Windows-1252 cannot hold added, which makes the file be written as UTF-8; a file
// of mixed encodings keeps the bytes of every line that was there, and only the new lines are UTF-8.
void ExpectStableRoundTrip(const QByteArray& text, const char* what)
{
    SCOPED_TRACE(what);
    IniFile ini = FromBytes(text);
    ExpectSectionValuesAsRead(ini);
    const QByteArray written = ini.ToBytes();
    const IniFile again = FromBytes(written);
    EXPECT_EQ(Everything(again), Everything(ini)) << text.toStdString();
    EXPECT_EQ(again.ToBytes(), written) << text.toPercentEncoding().toStdString();
    const bool utf16 = ini.TextEncoding() != IniFile::Encoding::Windows;
    const bool windows = !IsUtf8(text) || std::none_of(text.begin(), text.end(), [](char c) { return c & 0x80; });
    const bool ended = text.isEmpty() || text.endsWith('\n') || text.endsWith('\r');
    if (!utf16 && !ini.Refused() && windows && !text.startsWith("\xEF\xBB\xBF") && ended) {
        EXPECT_EQ(written, text) << text.toPercentEncoding().toStdString();
    }
    if (utf16) { // written in the byte order it was read in, behind one mark
        EXPECT_EQ(written.left(2), text.left(2));
    }

    ini.WriteString(QStringLiteral("Wide"), QStringLiteral("Text"), QString::fromUtf8("\xC4\x80 \xE2\x9C\x93"));
    const QByteArray utf8 = ini.ToBytes();
    if (utf16)
        EXPECT_EQ(utf8.left(2), text.left(2));
    else if (MixesEncodings(text))
        EXPECT_TRUE(utf8.startsWith(written)) << text.toPercentEncoding().toStdString();
    else
        EXPECT_TRUE(IsUtf8(utf8)) << text.toPercentEncoding().toStdString();
    const IniFile wide = FromBytes(utf8);
    EXPECT_EQ(Everything(wide), Everything(ini)) << text.toPercentEncoding().toStdString();
    EXPECT_EQ(wide.ToBytes(), utf8);
}

QByteArray Shipped(const char* name)
{
    QFile file(QStringLiteral(TRELVIK_SOURCE_DIR "/data/") + QString::fromUtf8(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// One random edit through the writer: names and values from the file or made up, some of them names no line can
// hold as they are.
void RandomEdit(IniFile& ini, std::mt19937& rng)
{
    static const char* const made[] = {"Fuzz", "fuzz", " Key ", "a=b", "[x]", ";c", "", "K\xC3\xB8ge", "x]y"};
    static const char* const values[] = {
        "1", "", " spaced ", "\"q\"", "two\nlines", "K\xC3\xB8ge \xE2\x82\xAC", "\xC3\x83\xC2\xB0", "\xC4\x80"};
    const QStringList sections = ini.ReadSections();
    const auto pick = [&](const QStringList& names) {
        return names.isEmpty() || rng() % 3 == 0 ? QString::fromUtf8(made[rng() % std::size(made)])
                                                 : names[rng() % names.size()];
    };
    const QString section = pick(sections);
    const QString key = pick(ini.ReadSection(section));
    const QString value = QString::fromUtf8(values[rng() % std::size(values)]);
    switch (rng() % 6) {
    case 0:
    case 1:
        ini.WriteString(section, key, value);
        if (ini.ValueExists(section, key)) { // a name no line holds as it is is found as the file will read it
            EXPECT_EQ(ini.ReadString(section, key, "<missing>"), FromBytes(ini.ToBytes()).ReadString(section, key, ""));
        }
        break;
    case 2:
        ini.WriteStrings(section, {{key, value}, {pick({}), value}, {key.toUpper(), QStringLiteral("again")}});
        break;
    case 3:
        ini.DeleteKey(section, key);
        EXPECT_FALSE(ini.ValueExists(section, key));
        break;
    case 4:
        ini.EraseSection(section);
        EXPECT_FALSE(ini.SectionExists(section));
        break;
    default: ini.WriteInteger(section, key, int(rng())); break;
    }
}

// `text` in UTF-16 of the byte order, behind its byte order mark.
QByteArray Utf16(const QString& text, bool bigEndian)
{
    QByteArray bytes = bigEndian ? QByteArray("\xFE\xFF") : QByteArray("\xFF\xFE");
    for (const QChar c : text) {
        const char high = char(c.unicode() >> 8), low = char(c.unicode() & 0xFF);
        bytes.append(bigEndian ? high : low).append(bigEndian ? low : high);
    }
    return bytes;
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
        {"Windows-1252 with Windows line ends", "[Setup]\r\nName=K\xF8ge \xB0 \x80\r\n"},
        {"UTF-8", "[Setup]\nName=K\xC3\xB8ge\n"},
        // Windows-1252 text whose bytes are valid UTF-8 ("\xC3\xB0" is also "ð"): written as
        // Windows-1252 it would read back as other text.
        {"Windows-1252 that looks like UTF-8", "[Setup]\nName=\xC3\x83\xC2\xB0\n"},
        {"bytes Windows-1252 leaves unassigned", "[S]\nA=\x81\x8D\x8F\x90\x9D\xFF\n"},
        {"UTF-8 with one stray Windows-1252 byte", "[Setup]\r\nName=K\xC3\xA4rtbahn\r\nNote=K\xE4rt\r\n"},
        {"control characters", QByteArray("[S\x01]\n\x00=\x02\n", 9)},
        {"old Macintosh line ends", "[Setup]\rA=1\r\r[Other]\rB=2\r"},
        {"carriage returns alone and before line feeds", "[Setup]\rA=1\r\r\nB=2\n\rC=3"},
        {"UTF-16 little-endian", QByteArray("\xFF\xFE[\0S\0]\0\r\0\n\0A\0=\0\x00\x01\r\0\n\0", 22)},
        {"UTF-16 big-endian, a surrogate pair", QByteArray("\xFE\xFF\0[\0S\0]\0\r\0A\0=\xD8\x3C\xDF\xC1", 18)},
        {"UTF-16 mark alone", "\xFF\xFE"},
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

TEST(IniFileMutationTest, EditsOnDamagedFilesReadAsTheFileTheyWrite)
{
    std::mt19937 rng(20261213);
    const QByteArray bases[] = {Shipped("Trelvik.ini"), Shipped("Channels.ini"), Shipped("Language/Trelvik.DE"),
                                "[Setup]\r\nA=1\r\n; note\r\nA=dup\r\n\r\n[Other]\r\nKey='x'\r\n[setup]\r\nB=2\r\n"};
    for (const QByteArray& base : bases) {
        ASSERT_FALSE(base.isEmpty());
        for (int round = 0; round < 50; ++round) {
            QByteArray text = base;
            for (int e = 0; e < 3; ++e) {
                const qsizetype at = qsizetype(rng() % uint32_t(text.size() + 1));
                text.insert(at, "\r\n[]=;\xF8"[rng() % 7]);
            }
            IniFile ini = FromBytes(text);
            for (int e = 1 + int(rng() % 6); e > 0; --e)
                RandomEdit(ini, rng);
            // What the edits left in memory is what the file they write says, and that file is stable.
            ExpectSectionValuesAsRead(ini);
            const QByteArray written = ini.ToBytes();
            const IniFile again = FromBytes(written);
            EXPECT_EQ(Everything(ini), Everything(again)) << text.toPercentEncoding().toStdString();
            EXPECT_EQ(again.ToBytes(), written);
            if (HasFailure())
                return;
        }
    }
}

// UTF-16 files and files of old Macintosh line ends, damaged at random: what reads writes back and reads again alike
// (in its own byte order); what is refused is refused whole with its reason, and a refused file on disk is never
// written over.
TEST(IniFileMutationTest, DamagedUtf16AndCarriageReturnFilesAreReadAlikeOrRefusedWhole)
{
    std::mt19937 rng(20261213);
    const QString settings = QString::fromLatin1(Shipped("Trelvik.ini"));
    const QString language = QString::fromUtf8(Shipped("Language/Trelvik.DE"));
    ASSERT_FALSE(settings.isEmpty());
    ASSERT_FALSE(language.isEmpty());
    const QByteArray bases[] = {Utf16(settings, false), Utf16(language, true),
                                Utf16(QString::fromUtf8("[S]\r\nFlag=\xF0\x9F\x8F\x81\r\n"), false),
                                Shipped("Trelvik.ini").replace("\r\n", "\r")};
    const char pieces[][3] = {"\r", "\n", "\xFF\xFE", "\xFE\xFF", "\x3D\xD8", "\x00\xDC", "[", "="};
    QTemporaryDir dir;
    const QString path = dir.filePath("mutated.ini");
    int refused = 0;
    for (const QByteArray& base : bases) {
        for (int round = 0; round < 150; ++round) {
            QByteArray text = base;
            for (int e = 1 + int(rng() % 3); e > 0; --e) {
                const qsizetype at = qsizetype(rng() % uint32_t(text.size() + 1));
                switch (rng() % 4) {
                case 0: text.truncate(std::max<qsizetype>(at, 2)); break;
                case 1:
                    if (at < text.size())
                        text[at] = char(rng());
                    break;
                case 2: text.insert(at, pieces[rng() % std::size(pieces)]); break;
                default: text.remove(at, qsizetype(rng() % 5)); break;
                }
            }
            IniFile ini{QString()};
            const bool read = ini.LoadFromBytes(text);
            EXPECT_EQ(read, !ini.Refused());
            if (read) {
                ExpectStableRoundTrip(text, "mutated");
            } else {
                ++refused;
                EXPECT_FALSE(ini.Refusal().isEmpty());
                EXPECT_TRUE(ini.ReadSections().isEmpty());
            }
            if (round % 10 == 0) { // through a file as the program reads its settings
                QFile file(path);
                ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
                file.write(text);
                file.close();
                IniFile onDisk(path);
                EXPECT_EQ(Everything(onDisk), Everything(ini));
                onDisk.WriteString(QStringLiteral("Setup"), QStringLiteral("Written"), QStringLiteral("1"));
                EXPECT_EQ(onDisk.UpdateFile(), read);
                if (!read) {
                    QFile after(path);
                    ASSERT_TRUE(after.open(QIODevice::ReadOnly));
                    EXPECT_EQ(after.readAll(), text);
                }
            }
            if (HasFailure())
                return;
        }
    }
    EXPECT_GT(refused, 0); // the damage reached the refusals too
}
