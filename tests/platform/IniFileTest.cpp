// Tests of the INI file: Windows profile reading rules, writing that keeps the file, encodings.
#include "platform/IniFile.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

IniFile FromText(const QByteArray& text)
{
    IniFile ini{QString()};
    ini.LoadFromBytes(text);
    return ini;
}

QByteArray ReadAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

struct StringCase
{
    const char* text;
    const char* section;
    const char* key;
    const char* expected; // nullptr: the default ("<default>") is expected
};

class IniReadString : public ::testing::TestWithParam<StringCase>
{};

TEST_P(IniReadString, FollowsProfileRules)
{
    const StringCase& c = GetParam();
    const IniFile ini = FromText(c.text);
    const QString value =
        ini.ReadString(QString::fromUtf8(c.section), QString::fromUtf8(c.key), QStringLiteral("<default>"));
    EXPECT_EQ(value, c.expected ? QString::fromUtf8(c.expected) : QStringLiteral("<default>")) << c.text;
}

INSTANTIATE_TEST_SUITE_P(
    Quirks, IniReadString,
    ::testing::Values(
        StringCase{"[Setup]\nName=abc\n", "Setup", "Name", "abc"},
        StringCase{"[SETUP]\nNAME=abc\n", "setup", "name", "abc"}, // case
        StringCase{"  [ Setup ]  \n   Name   =   a b c   \n", "Setup", "Name", "a b c"}, // spaces
        StringCase{"[Setup]\nName=\"quoted value\"\n", "Setup", "Name", "quoted value"},
        StringCase{"[Setup]\nName='single'\n", "Setup", "Name", "single"},
        StringCase{"[Setup]\nName=\"half\n", "Setup", "Name", "\"half"}, // unmatched quote kept
        StringCase{"[Setup]\nName=\"a\" and \"b\"\n", "Setup", "Name", "a\" and \"b"},
        StringCase{"[Setup]\nName=\n", "Setup", "Name", ""}, // present but empty
        StringCase{"[Setup]\nName=\"\"\n", "Setup", "Name", ""},
        StringCase{"[Setup]\nOther=1\n", "Setup", "Name", nullptr}, // missing key
        StringCase{"[Other]\nName=x\n", "Setup", "Name", nullptr}, // other section
        StringCase{"Name=before\n[Setup]\n", "Setup", "Name", nullptr}, // before any section
        StringCase{"[Setup]\nName=first\nName=second\n", "Setup", "Name", "first"}, // first duplicate wins
        StringCase{"[Setup]\nA=1\n[Setup]\nName=later\n", "Setup", "Name", "later"}, // repeated section
        StringCase{"[Setup]\nName=a ; not a comment\n", "Setup", "Name", "a ; not a comment"},
        StringCase{"[Setup]\n;Name=commented\nName=real\n", "Setup", "Name", "real"},
        StringCase{"[Setup]\n; Name=commented\n", "Setup", "Name", nullptr},
        StringCase{"[Setup]\nName # text\n", "Setup", "Name # text", nullptr}, // no "="
        StringCase{"[Setup]\nPath=C:\\a=b\n", "Setup", "Path", "C:\\a=b"}, // first "=" splits
        StringCase{"[Setup]\r\nName=crlf\r\n", "Setup", "Name", "crlf"},
        StringCase{"\xEF\xBB\xBF[Setup]\nName=bom\n", "Setup", "Name", "bom"},
        StringCase{"[Setup]\nName=K\xC3\xB8ge\n", "Setup", "Name", "K\xC3\xB8ge"}, // UTF-8
        StringCase{"[Setup]\nName=K\xF8ge \x80\n", "Setup", "Name", "K\xC3\xB8ge \xE2\x82\xAC"}, // Windows-1252
        StringCase{"[Setup] trailing\nName=x\n", "Setup", "Name", "x"},
        // A carriage return alone ends a line, as in old Macintosh files.
        StringCase{"[Setup]\rName=mac\rOther=1\r", "Setup", "Name", "mac"},
        StringCase{"[Setup]\rA=1\r\r[Next]\rName=after an empty line\r", "Next", "Name", "after an empty line"},
        StringCase{"[Setup]\nName=x\rOther=y\n", "Setup", "Other", "y"}, // inside a file of other line ends
        StringCase{"[Setup]\r\r\nName=doubled\r\r\n", "Setup", "Name", "doubled"}));

struct IntCase
{
    const char* value;
    int expected; // with default -7
};

class IniReadInteger : public ::testing::TestWithParam<IntCase>
{};

TEST_P(IniReadInteger, ReadsAsDelphiDoes)
{
    const IntCase& c = GetParam();
    const IniFile ini = FromText(QByteArray("[S]\nK=") + c.value + "\n");
    EXPECT_EQ(ini.ReadInteger(QStringLiteral("S"), QStringLiteral("K"), -7), c.expected) << c.value;
}

INSTANTIATE_TEST_SUITE_P(Quirks, IniReadInteger,
                         ::testing::Values(IntCase{"42", 42}, IntCase{"-42", -42}, IntCase{"+5", 5},
                                           IntCase{"  12  ", 12}, IntCase{"$FF", 255}, IntCase{"$ff", 255},
                                           IntCase{"0x10", 16}, IntCase{"0XfF", 255}, IntCase{"-$10", -16},
                                           IntCase{"$FFFFFFFF", -1}, IntCase{"$7FFFFFFF", 2147483647},
                                           IntCase{"$100000000", -7}, IntCase{"2147483647", 2147483647},
                                           IntCase{"-2147483648", -2147483647 - 1}, IntCase{"2147483648", -7},
                                           IntCase{"", -7}, IntCase{"abc", -7}, IntCase{"12abc", -7},
                                           IntCase{"1.5", -7}, IntCase{"$", -7}, IntCase{"-", -7}, IntCase{"0x", -7},
                                           IntCase{"$G1", -7}, IntCase{"\"17\"", 17}, IntCase{"1 2", -7},
                                           IntCase{"007", 7}));

TEST(IniFile, BooleansAreIntegers)
{
    const IniFile ini = FromText("[S]\nOne=1\nZero=0\nTwo=2\nNeg=-1\nWord=true\nEmpty=\n");
    EXPECT_TRUE(ini.ReadBool("S", "One", false));
    EXPECT_FALSE(ini.ReadBool("S", "Zero", true));
    EXPECT_TRUE(ini.ReadBool("S", "Two", false));
    EXPECT_TRUE(ini.ReadBool("S", "Neg", false));
    // Not a number: the default, whichever it is.
    EXPECT_TRUE(ini.ReadBool("S", "Word", true));
    EXPECT_FALSE(ini.ReadBool("S", "Word", false));
    EXPECT_TRUE(ini.ReadBool("S", "Empty", true));
    EXPECT_FALSE(ini.ReadBool("S", "Missing", false));
}

TEST(IniFile, WritingKeepsOtherLinesAndTheKeysCase)
{
    IniFile ini = FromText("; header comment\n[Setup]\nTipOfDay=1\n  MyKey = old  \nUnknown=keep me\n\n"
                           "[Other]\nX=1\n");
    ini.WriteString("setup", "MYKEY", "new");
    EXPECT_EQ(ini.ToBytes(),
              QByteArray("; header comment\n[Setup]\nTipOfDay=1\nMyKey=new\nUnknown=keep me\n\n"
                         "[Other]\nX=1\n"));
}

TEST(IniFile, NewKeyGoesAfterTheLastKeyOfItsSectionAndNewSectionAtTheEnd)
{
    IniFile ini = FromText("[Setup]\nA=1\n; note\nB=2\n\n[Other]\nX=1\n");
    ini.WriteInteger("Setup", "C", 3);
    ini.WriteBool("Fresh", "Flag", true);
    EXPECT_EQ(ini.ToBytes(), QByteArray("[Setup]\nA=1\n; note\nB=2\nC=3\n\n[Other]\nX=1\n[Fresh]\nFlag=1\n"));
    EXPECT_EQ(ini.ReadInteger("Setup", "C", 0), 3);
    EXPECT_TRUE(ini.ReadBool("fresh", "flag", false));
}

TEST(IniFile, WritingUpdatesTheFirstDuplicate)
{
    IniFile ini = FromText("[S]\nK=first\nK=second\n");
    ini.WriteString("S", "K", "changed");
    EXPECT_EQ(ini.ReadString("S", "K", ""), "changed");
    EXPECT_EQ(ini.ToBytes(), QByteArray("[S]\nK=changed\nK=second\n"));
}

TEST(IniFile, ManyKeysWrittenAndReadInOnePassActAsOneAtATime)
{
    // Files with the section missing, in one block, in two blocks (with a duplicate and keys of other case), and
    // key lists that update, add, repeat and break lines.
    const QByteArray files[] = {"", "[Other]\nX=1\n", "[S]\nA=1\n; note\nb=2\n\n[Other]\nX=1\n",
                                "[S]\nA=1\n[T]\nY=2\n[s]\nC=3\nA=dup\n 'Q' = \"quoted\" \n"};
    const QList<std::pair<QString, QString>> writes = {{"A", "new"},   {"B", "two"}, {"D", "4"},    {"E", "x\ny"},
                                                       {"d", "again"}, {"C", "3"},   {" F ", "six"}};
    for (const QByteArray& text : files) {
        IniFile one = FromText(text);
        for (const auto& [key, value] : writes)
            one.WriteString("S", key, value);
        IniFile many = FromText(text);
        many.WriteStrings("S", writes);
        EXPECT_EQ(many.ToBytes(), one.ToBytes()) << text.constData();
        EXPECT_EQ(many.Modified(), one.Modified());
        const QHash<QString, QString> values = many.SectionValues("S");
        for (const QString& key : many.ReadSection("S"))
            EXPECT_EQ(values.value(key.toCaseFolded(), "<none>"), many.ReadString("S", key, "<default>"))
                << key.toStdString();
        EXPECT_EQ(values.size(), many.ReadSection("S").size());
    }
    // Writing what is there already changes nothing.
    IniFile same = FromText("[S]\nA=1\n");
    same.WriteStrings("S", {{"A", "1"}});
    EXPECT_FALSE(same.Modified());
}

TEST(IniFile, ValuesWithLineBreaksStayOnOneLine)
{
    IniFile ini = FromText("[S]\n");
    ini.WriteString("S", "K", "two\nlines");
    ini.WriteString("S", "Next", "x");
    EXPECT_EQ(ini.ReadString("S", "K", ""), "two lines");
    EXPECT_EQ(ini.ReadString("S", "Next", ""), "x");
}

TEST(IniFile, SectionsKeysAndDeletion)
{
    IniFile ini = FromText("[A]\nk1=1\nK2=2\n[b]\nz=1\n[a]\nK1=dup\nk3=3\n");
    EXPECT_EQ(ini.ReadSections(), (QStringList{"A", "b"}));
    EXPECT_EQ(ini.ReadSection("a"), (QStringList{"k1", "K2", "k3"}));
    EXPECT_TRUE(ini.SectionExists("B"));
    EXPECT_FALSE(ini.SectionExists("C"));
    EXPECT_TRUE(ini.ValueExists("A", "K3"));
    ini.DeleteKey("A", "k1");
    EXPECT_FALSE(ini.ValueExists("A", "k1")); // the duplicate does not surface
    ini.EraseSection("A");
    EXPECT_EQ(ini.ReadSections(), (QStringList{"b"}));
    EXPECT_EQ(ini.ReadString("b", "z", ""), "1");
}

TEST(IniFile, FileRoundTripKeepsCrlfAndWritesWindows1252)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("t.ini");
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[Setup]\r\nName=K\xF8ge\r\n");
    }
    IniFile ini(path);
    EXPECT_EQ(ini.ReadString("Setup", "Name", ""), QString::fromUtf8("K\xC3\xB8ge"));
    ini.WriteString("Setup", "Other", QString::fromUtf8("\xC3\xA6"));
    QString error;
    ASSERT_TRUE(ini.UpdateFile(&error)) << error.toStdString();
    EXPECT_EQ(ReadAll(path), QByteArray("[Setup]\r\nName=K\xF8ge\r\nOther=\xE6\r\n"));
    EXPECT_FALSE(ini.Modified());
}

struct EncodingCase
{
    const char* what;
    const char* value; // UTF-8
    QByteArray bytes; // the file written with it
};

TEST(IniFile, WritesWindows1252UnlessTheTextNeedsUtf8)
{
    const EncodingCase cases[] = {
        {"ASCII", "plain", "[S]\r\nA=plain\r\n"},
        {"degree, O slash, euro, quotes, dash",
         "RR 68.0 \xC2\xB0"
         "C \xC3\x98 \xE2\x82\xAC \xE2\x80\x99\xE2\x80\x93",
         "[S]\r\nA=RR 68.0 \xB0"
         "C \xD8 \x80 \x92\x96\r\n"},
        // Windows-1252 has no such characters: the whole file is UTF-8.
        {"A macron", "x\xC4\x80yz \xC2\xB0", "[S]\r\nA=x\xC4\x80yz \xC2\xB0\r\n"},
        {"check mark", "\xE2\x9C\x93", "[S]\r\nA=\xE2\x9C\x93\r\n"},
        {"outside the basic plane", "\xF0\x9F\x8F\x81", "[S]\r\nA=\xF0\x9F\x8F\x81\r\n"},
        // Windows-1252 could hold these, but its bytes "\xC3\xB0" would read back as UTF-8 "\xC3\xB0".
        {"Windows-1252 bytes that are UTF-8", "\xC3\x83\xC2\xB0", "[S]\r\nA=\xC3\x83\xC2\xB0\r\n"},
    };
    for (const EncodingCase& c : cases) {
        IniFile ini = FromText("");
        ini.WriteString("S", "A", QString::fromUtf8(c.value));
        const QByteArray bytes = ini.ToBytes();
        EXPECT_EQ(bytes, c.bytes) << c.what;
        EXPECT_EQ(FromText(bytes).ReadString("S", "A", ""), QString::fromUtf8(c.value)) << c.what;
    }
}

TEST(IniFile, AFileOfTheOlderUtf8FormIsRewrittenAsWindows1252)
{
    IniFile ini = FromText("[Setup]\nName=K\xC3\xB8ge \xC2\xB0\n");
    ini.WriteString("Setup", "Other", "1");
    EXPECT_EQ(ini.ToBytes(), QByteArray("[Setup]\nName=K\xF8ge \xB0\nOther=1\n"));
    // Once a text only UTF-8 holds is gone, the file is Windows-1252 again.
    ini.WriteString("Setup", "Wide", QString::fromUtf8("\xC4\x80"));
    EXPECT_EQ(ini.ToBytes(), QByteArray("[Setup]\nName=K\xC3\xB8ge \xC2\xB0\nOther=1\nWide=\xC4\x80\n"));
    ini.DeleteKey("Setup", "Wide");
    EXPECT_EQ(ini.ToBytes(), QByteArray("[Setup]\nName=K\xF8ge \xB0\nOther=1\n"));
}

// Each line is decoded on its own, so one stray Windows-1252 byte in a UTF-8 file (a hand edit in an editor set to
// Windows-1252) garbles no other line.
TEST(IniFile, EachLineIsDecodedOnItsOwn)
{
    const IniFile ini = FromText("[S]\r\nTrack=K\xC3\xA4rtbahn \xE2\x82\xAC\r\nStray=Kart \xE4\r\nPlain=x\r\n");
    EXPECT_EQ(ini.ReadString("S", "Track", ""), QString::fromUtf8("K\xC3\xA4rtbahn \xE2\x82\xAC"));
    EXPECT_EQ(ini.ReadString("S", "Stray", ""), QString::fromUtf8("Kart \xC3\xA4"));
    EXPECT_EQ(ini.ReadString("S", "Plain", ""), "x");
}

// In a file of mixed encodings a line's encoding is a guess: a Windows-1252 line "Ã©" has the bytes of UTF-8 "é".
// A save writes each line it did not change as the bytes it was read from, so the guess changes no line for
// Windows' reader or for the next read here, whatever the save writes beside it.
TEST(IniFile, ASaveKeepsTheBytesOfTheLinesOfAMixedFileItDidNotChange)
{
    const QByteArray file("[Setup]\r\nMojibake=\xC3\xA9\r\nName=Gr\xFC\xDF" "e\r\nNote=old\r\n");
    const IniFile before = FromText(file);
    EXPECT_EQ(before.ReadString("Setup", "Mojibake", ""), QString::fromUtf8("\xC3\xA9")); // valid UTF-8: read so
    EXPECT_EQ(before.ReadString("Setup", "Name", ""), QString::fromUtf8("Gr\xC3\xBC\xC3\x9F" "e"));
    EXPECT_EQ(before.ToBytes(), file);
    struct Case
    {
        const char* what;
        const char* note; // UTF-8
        QByteArray line; // the bytes of the changed line
    };
    const Case cases[] = {
        {"Windows-1252 holds it", "\xC3\xB8l", "Note=\xF8l"},
        {"only UTF-8 holds it", "\xC5\x81\xC3\xB3\x64\xC5\xBA", "Note=\xC5\x81\xC3\xB3\x64\xC5\xBA"},
        {"its Windows-1252 bytes would read as other text", "\xC3\x83\xC2\xA9", "Note=\xC3\x83\xC2\xA9"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        IniFile ini = FromText(file);
        ini.WriteString("Setup", "Note", QString::fromUtf8(c.note));
        const QByteArray written = ini.ToBytes();
        EXPECT_EQ(written, QByteArray("[Setup]\r\nMojibake=\xC3\xA9\r\nName=Gr\xFC\xDF" "e\r\n") + c.line + "\r\n");
        const IniFile after = FromText(written);
        for (const char* key : {"Mojibake", "Name"})
            EXPECT_EQ(after.ReadString("Setup", key, ""), before.ReadString("Setup", key, "")) << key;
        EXPECT_EQ(after.ReadString("Setup", "Note", ""), QString::fromUtf8(c.note));
    }
    // A line the program writes anew is written from its text, in the file of mixed encodings too.
    IniFile rewritten = FromText(file);
    rewritten.WriteString("Setup", "Name", "Kart");
    EXPECT_EQ(rewritten.ToBytes(), QByteArray("[Setup]\r\nMojibake=\xC3\xA9\r\nName=Kart\r\nNote=old\r\n"));
}

// A file whose first line, after a UTF-8 byte order mark, begins with the bytes of a UTF-16 mark ("\xFE\xFF" or
// "\xFF\xFE", Windows-1252 "þÿ" and "ÿþ") is read as Windows-1252 text. Written back without a mark before them, it
// was taken for UTF-16 at the next read and refused, every key with it.
TEST(IniFile, AFirstLineThatBeginsAsAUtf16MarkReadsBackAfterASave)
{
    const QByteArray cases[] = {
        "\xEF\xBB\xBF\xFE\xFF[Setup]\r\nTipOfDay=1\r\n[Layout]\r\nSelectedText=Race\r\n",
        "\xEF\xBB\xBF\xFF\xFE\r\n[Layout]\r\nSelectedText=Race\r\n",
        // A file of mixed encodings, whose lines are written back as the bytes they were read from.
        "\xEF\xBB\xBF\xFE\xFF[Setup]\r\nName=K\xC3\xB8ge\r\nOther=\xE4\r\n[Layout]\r\nSelectedText=Race\r\n",
    };
    for (const QByteArray& bytes : cases) {
        SCOPED_TRACE(bytes.toHex().toStdString());
        IniFile ini = FromText(bytes);
        ASSERT_FALSE(ini.Refused());
        const QString firstLine = ini.ToText().section(u'\r', 0, 0);
        ini.WriteString("Setup", "Other", QString::fromUtf8("\xC3\xA4"));
        ini.WriteString("Layout", "SelectedText", "Race 2");
        const IniFile again = FromText(ini.ToBytes());
        ASSERT_FALSE(again.Refused()) << again.Refusal().toStdString();
        EXPECT_EQ(again.ToText().section(u'\r', 0, 0), firstLine);
        EXPECT_EQ(again.ReadString("Setup", "Other", ""), QString::fromUtf8("\xC3\xA4"));
        EXPECT_EQ(again.ReadString("Layout", "SelectedText", ""), "Race 2");
        // From the first save on, a save writes the same bytes.
        EXPECT_EQ(FromText(again.ToBytes()).ToBytes(), again.ToBytes());
    }
}

// The program's own lines are written in Windows-1252 only where each reads back as itself, line by line: a line whose
// Windows-1252 bytes are valid UTF-8 would come back as other text, so the file is written as UTF-8.
TEST(IniFile, ALineWhoseWindows1252BytesAreUtf8MakesTheFileUtf8)
{
    IniFile ini = FromText("");
    ini.WriteString("S", "A", QString::fromUtf8("\xC3\x83\xC2\xB0"));
    ini.WriteString("S", "B", QString::fromUtf8("\xC3\xB8"));
    const QByteArray bytes = ini.ToBytes();
    EXPECT_EQ(bytes, QByteArray("[S]\r\nA=\xC3\x83\xC2\xB0\r\nB=\xC3\xB8\r\n"));
    const IniFile again = FromText(bytes);
    EXPECT_EQ(again.ReadString("S", "A", ""), QString::fromUtf8("\xC3\x83\xC2\xB0"));
    EXPECT_EQ(again.ReadString("S", "B", ""), QString::fromUtf8("\xC3\xB8"));
}

// A text value that starts or ends with a blank or a quote is written inside one more pair of double quotes, which
// the reader strips again: it reads back as written. A plain value is written as it is.
TEST(IniFile, ValuesWithEdgeBlanksOrQuotesReadBackAsWritten)
{
    struct Case
    {
        const char* value;
        const char* line; // as written
    };
    const Case cases[] = {
        {"\"Rotax\"", "K=\"\"Rotax\"\""},
        {"   indented memo line", "K=\"   indented memo line\""},
        {"trailing blanks  ", "K=\"trailing blanks  \""},
        {"'single'", "K=\"'single'\""},
        {"\"", "K=\"\"\""},
        {"\"open", "K=\"\"open\""},
        {"\t", "K=\"\t\""},
        {"a \"quoted\" word", "K=a \"quoted\" word"},
        {"plain", "K=plain"},
        {"", "K="},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        IniFile ini = FromText("[S]\r\n");
        ini.WriteString("S", "K", c.value);
        EXPECT_EQ(ini.ToBytes(), QByteArray("[S]\r\n") + c.line + "\r\n");
        EXPECT_EQ(FromText(ini.ToBytes()).ReadString("S", "K", "<default>"), c.value);
        // Written again with what it holds, the line stays; a key already there is written the same way.
        ini.WriteString("S", "K", c.value);
        EXPECT_EQ(ini.ToBytes(), QByteArray("[S]\r\n") + c.line + "\r\n");
        IniFile existing = FromText("[S]\r\nK=other\r\n");
        existing.WriteString("S", "K", c.value);
        EXPECT_EQ(existing.ToBytes(), QByteArray("[S]\r\n") + c.line + "\r\n");
    }
}

TEST(IniFile, LinesKeepTheirEndsAndNewLinesTakeTheFiles)
{
    struct Case
    {
        const char* what;
        QByteArray text;
        QByteArray written; // after writing S/New=1
    };
    const Case cases[] = {
        {"new file", "", "[S]\r\nNew=1\r\n"},
        {"Windows", "[S]\r\nA=1\r\n", "[S]\r\nA=1\r\nNew=1\r\n"},
        {"Unix", "[S]\nA=1\n", "[S]\nA=1\nNew=1\n"},
        {"mixed: the first line end is the file's", "[S]\nA=1\r\n\r\n[T]\nB=2\r\n",
         "[S]\nA=1\r\nNew=1\n\r\n[T]\nB=2\r\n"},
        {"no line end last", "[S]\r\nA=1", "[S]\r\nA=1\r\nNew=1\r\n"},
        {"one line without an end", "[S]", "[S]\r\nNew=1\r\n"},
        {"carriage returns kept", "[S]\r\r\nA=1\r\r\n", "[S]\r\r\nA=1\r\r\nNew=1\r\n"},
        {"old Macintosh", "[S]\rA=1\r", "[S]\rA=1\rNew=1\r"},
        {"old Macintosh, no line end last", "[S]\rA=1", "[S]\rA=1\rNew=1\r"},
        {"carriage returns alone at the end", "[S]\r\nA=1\r\r", "[S]\r\nA=1\rNew=1\r\n\r"},
        {"a carriage return alone among CR LF", "[S]\r\nA=1\rB=2\r\n", "[S]\r\nA=1\rB=2\r\nNew=1\r\n"},
    };
    for (const Case& c : cases) {
        IniFile ini = FromText(c.text);
        ini.WriteInteger("S", "New", 1);
        EXPECT_EQ(ini.ToBytes(), c.written) << c.what;
    }
    // A writer that writes a file anew keeps its line ends.
    IniFile unix = FromText("[Old]\nX=1\n");
    unix.Clear();
    unix.WriteInteger("S", "New", 1);
    EXPECT_EQ(unix.ToBytes(), QByteArray("[S]\nNew=1\n"));
    EXPECT_TRUE(unix.Modified());
}

TEST(IniFile, AValueWrittenAsItReadsLeavesItsLineAlone)
{
    IniFile ini = FromText("[S]\r\n  Name = K\xF8ge  \r\nQuoted=\"a\"\r\n");
    ini.WriteString("s", "NAME", QString::fromUtf8("K\xC3\xB8ge"));
    EXPECT_FALSE(ini.Modified());
    EXPECT_EQ(ini.ToBytes(), QByteArray("[S]\r\n  Name = K\xF8ge  \r\nQuoted=\"a\"\r\n"));
    ini.WriteString("S", "Quoted", "a");
    EXPECT_EQ(ini.ToBytes(), QByteArray("[S]\r\n  Name = K\xF8ge  \r\nQuoted=a\r\n"));
}

TEST(IniFile, NamesNoLineCanHoldReadAsTheFileWill)
{
    // A key with "=" is read back by the part before it; one that makes a section header starts a section; a
    // comment is no key. Whatever the name, reading after the write says what reading the written file says.
    const char* const keys[] = {"a=b", "[X]", ";c", "", "a\nb"};
    const char* const sections[] = {"S", "x]y", "a\r\nb", ""};
    for (const char* section : sections) {
        for (const char* key : keys) {
            IniFile ini = FromText("[S]\r\nA=1\r\n");
            ini.WriteString(section, key, "v");
            ini.WriteString("S", "After", "w");
            const IniFile file = FromText(ini.ToBytes());
            EXPECT_EQ(ini.ReadSections(), file.ReadSections()) << section << " " << key;
            for (const QString& s : file.ReadSections()) {
                EXPECT_EQ(ini.ReadSection(s), file.ReadSection(s)) << section << " " << key;
                for (const QString& k : file.ReadSection(s))
                    EXPECT_EQ(ini.ReadString(s, k, "<none>"), file.ReadString(s, k, "")) << section << " " << key;
            }
            EXPECT_EQ(file.ReadString("S", "After", ""), "w") << section << " " << key;
        }
    }
}

// The text in UTF-16 of the byte order, after its byte order mark.
QByteArray Utf16(const QString& text, bool bigEndian)
{
    QByteArray bytes = bigEndian ? QByteArray("\xFE\xFF") : QByteArray("\xFF\xFE");
    for (const QChar c : text) {
        const char high = char(c.unicode() >> 8), low = char(c.unicode() & 0xFF);
        bytes.append(bigEndian ? high : low).append(bigEndian ? low : high);
    }
    return bytes;
}

// A UTF-16 file (Notepad's "Unicode") reads as its text and is written back in its own byte order with its mark,
// whatever its text holds: each key's value, the new line in the file's line ends.
TEST(IniFile, Utf16FilesAreReadAndWrittenBackInTheirForm)
{
    struct Case
    {
        const char* what;
        const char* text; // UTF-8
        const char* value; // of S/Name
    };
    const Case cases[] = {
        {"Windows line ends", "[S]\r\nName=K\xC3\xB8ge \xE2\x82\xAC\r\n", "K\xC3\xB8ge \xE2\x82\xAC"},
        {"Unix line ends, letters Windows-1252 lacks", "[S]\nName=\xC4\x80\xE2\x9C\x93\n", "\xC4\x80\xE2\x9C\x93"},
        {"a surrogate pair", "[S]\r\nName=flag \xF0\x9F\x8F\x81\r\n", "flag \xF0\x9F\x8F\x81"},
        {"case-insensitive names", "[s]\r\nNAME=x\r\n", "x"},
        {"a second mark after the first", "\xEF\xBB\xBF[S]\r\nName=y\r\n", "y"},
    };
    for (const bool big : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (big ? " (big-endian)" : " (little-endian)"));
            IniFile ini = FromText(Utf16(QString::fromUtf8(c.text), big));
            EXPECT_FALSE(ini.Refused());
            EXPECT_EQ(ini.TextEncoding(), big ? IniFile::Encoding::Utf16BE : IniFile::Encoding::Utf16LE);
            EXPECT_EQ(ini.ReadString("S", "Name", "<default>"), QString::fromUtf8(c.value));
            ini.WriteString("S", "New", QString::fromUtf8("\xC3\xA6"));
            QString expected = QString::fromUtf8(c.text);
            expected.remove(QChar(0xFEFF)); // the writer writes one mark
            expected += QString::fromUtf8(expected.contains(u'\r') ? "New=\xC3\xA6\r\n" : "New=\xC3\xA6\n");
            EXPECT_EQ(ini.ToBytes(), Utf16(expected, big));
            EXPECT_EQ(FromText(ini.ToBytes()).ReadString("S", "New", ""), QString::fromUtf8("\xC3\xA6"));
        }
    }
}

// Bytes that are not what they claim are refused whole: nothing of them is read and the reason says why.
TEST(IniFile, TextThatIsNoIniTextIsRefusedWithItsReason)
{
    struct Case
    {
        const char* what;
        QByteArray bytes;
        const char* reason; // part of the refusal
    };
    const QByteArray good = Utf16(QStringLiteral("[S]\r\nName=v\r\n"), false);
    const Case cases[] = {
        {"UTF-16 cut in a character", good.left(good.size() - 1), "middle of a character"},
        {"UTF-16 big-endian cut in a character", Utf16(QStringLiteral("[S]\r\nName=v"), true) + 'x',
         "middle of a character"},
        {"a high surrogate last", good + QByteArray("\x3D\xD8", 2), "half a surrogate pair at character 14"},
        {"a low surrogate alone", Utf16(QStringLiteral("[S]\r\nName="), false) + QByteArray("\x01\xDC", 2) + good.mid(2),
         "half a surrogate pair at character 11"},
        {"two high surrogates", Utf16(QStringLiteral("[S]"), true) + QByteArray("\xD8\x3D\xD8\x3D", 4),
         "half a surrogate pair"},
        {"larger than any settings file", QByteArray(IniFile::kMaxFileSize + 1, 'x'), "larger than 16 MB"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        IniFile ini = FromText("[Old]\r\nA=1\r\n");
        EXPECT_FALSE(ini.LoadFromBytes(c.bytes));
        EXPECT_TRUE(ini.Refused());
        EXPECT_TRUE(ini.Refusal().contains(QString::fromUtf8(c.reason))) << ini.Refusal().toStdString();
        EXPECT_TRUE(ini.ReadSections().isEmpty());
        EXPECT_TRUE(ini.ToText().isEmpty());
        EXPECT_FALSE(ini.Modified());
    }
    // The largest size is read.
    QByteArray largest = "[S]\nName=v\n";
    largest.append(QByteArray(IniFile::kMaxFileSize - largest.size(), ' '));
    IniFile ini{QString()};
    EXPECT_TRUE(ini.LoadFromBytes(largest));
    EXPECT_EQ(ini.ReadString("S", "Name", ""), "v");
    // Loading good bytes again clears the refusal.
    ASSERT_FALSE(ini.LoadFromBytes(good.left(3)));
    EXPECT_TRUE(ini.LoadFromBytes(good));
    EXPECT_FALSE(ini.Refused());
    EXPECT_EQ(ini.ReadString("S", "Name", ""), "v");
}

// A refused file on disk reads as empty, names itself and its reason, and is never written over: neither by an
// update nor by the destructor.
TEST(IniFile, ARefusedFileIsNeverWrittenOver)
{
    QTemporaryDir dir;
    const QString cut = dir.filePath("cut.ini");
    const QByteArray cutBytes = Utf16(QStringLiteral("[S]\r\nK=keep\r\n"), false).chopped(1);
    {
        QFile f(cut);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(cutBytes);
    }
    const QString large = dir.filePath("large.ini");
    {
        QFile f(large);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[S]\r\nK=keep\r\n");
        ASSERT_TRUE(f.resize(IniFile::kMaxFileSize + 1)); // sparse: no 16 MB written
    }
    for (const QString& path : {cut, large}) {
        SCOPED_TRACE(path.toStdString());
        const QByteArray before = ReadAll(path);
        {
            IniFile ini(path);
            EXPECT_TRUE(ini.Refused());
            EXPECT_TRUE(ini.RefusalText().contains(path)) << ini.RefusalText().toStdString();
            EXPECT_TRUE(ini.RefusalText().contains(ini.Refusal()));
            EXPECT_EQ(ini.ReadString("S", "K", "default"), "default");
            ini.WriteString("S", "K", "v");
            QString error;
            EXPECT_FALSE(ini.UpdateFile(&error));
            EXPECT_TRUE(error.contains(path) && error.contains(ini.Refusal())) << error.toStdString();
        }
        EXPECT_EQ(ReadAll(path), before);
    }
    // A file that is read has no refusal to tell.
    EXPECT_TRUE(IniFile(dir.filePath("new.ini")).RefusalText().isEmpty());
}

TEST(IniFile, MissingFileReadsDefaultsAndIsCreatedOnUpdate)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("new.ini");
    IniFile ini(path);
    EXPECT_EQ(ini.ReadInteger("S", "K", 5), 5);
    ini.WriteInteger("S", "K", 6);
    ASSERT_TRUE(ini.UpdateFile());
    EXPECT_EQ(ReadAll(path), QByteArray("[S]\r\nK=6\r\n"));
}

TEST(IniFile, FailedUpdateIsReportedAndTheChangesStayPending)
{
    QTemporaryDir dir;
    // The folder of the file is a plain file, so no temporary file can be made beside it.
    const QString notAFolder = dir.filePath("plain");
    {
        QFile f(notAFolder);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("x");
    }
    IniFile ini(notAFolder + "/t.ini");
    ini.WriteInteger("S", "K", 2);
    QString error;
    EXPECT_FALSE(ini.UpdateFile(&error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_TRUE(ini.Modified());
    EXPECT_EQ(ReadAll(notAFolder), QByteArray("x"));
}

// A save that would make the file larger than the reader takes is refused with its reason: written, the file would be
// refused whole at its next read, and every key in it lost. The file on disk stays as it was and still reads.
TEST(IniFile, ASaveTheReaderWouldRefuseLeavesTheFileAsItWas)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("big.ini");
    // One comment line fills the file to just under the bound; the keys stand before it.
    const QByteArray head = "[S]\r\nKeep=1\r\n;";
    const QByteArray file = head + QByteArray(IniFile::kMaxFileSize - head.size() - 2 - 4, 'x') + "\r\n";
    ASSERT_TRUE(WriteFileBytes(path, file));
    {
        IniFile ini(path);
        ASSERT_FALSE(ini.Refused());
        ini.WriteString("S", "New", "grown");
        QString error;
        EXPECT_FALSE(ini.UpdateFile(&error));
        EXPECT_TRUE(error.contains(path) && error.contains("larger than 16 MB")) << error.toStdString();
    } // the destructor's last try fails alike
    EXPECT_EQ(ReadAll(path), file);
    const IniFile again(path);
    EXPECT_FALSE(again.Refused());
    EXPECT_EQ(again.ReadString("S", "Keep", ""), "1");
    // A new file that would be too large is not made.
    const QString fresh = dir.filePath("fresh.ini");
    {
        IniFile ini(fresh);
        ini.WriteString("S", "K", QString(IniFile::kMaxFileSize, u'v'));
        EXPECT_FALSE(ini.UpdateFile());
    }
    EXPECT_FALSE(QFile::exists(fresh));
}

// What stands at the path but cannot be read as a file (a pipe, which would also block a read; a folder) reads as
// empty and is never replaced by the keys written since, neither by an update nor by the destructor.
TEST(IniFile, SomethingAtThePathThatCannotBeReadIsNeverWrittenOver)
{
    QTemporaryDir dir;
    const QString pipe = dir.filePath("pipe.ini");
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    const QString folder = dir.filePath("folder.ini");
    ASSERT_TRUE(QDir().mkdir(folder));
    for (const QString& path : {pipe, folder}) {
        SCOPED_TRACE(path.toStdString());
        {
            IniFile ini(path);
            EXPECT_EQ(ini.ReadString("S", "K", "default"), "default");
            ini.WriteString("S", "K", "v");
            QString error;
            EXPECT_FALSE(ini.UpdateFile(&error));
            EXPECT_TRUE(error.contains(path)) << error.toStdString();
        }
        const QFileInfo after(path);
        EXPECT_TRUE(after.exists());
        EXPECT_FALSE(after.isFile());
    }
}

TEST(IniFile, DestructorWritesPendingChanges)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("d.ini");
    {
        IniFile ini(path);
        ini.WriteString("S", "K", "v");
    }
    EXPECT_EQ(IniFile(path).ReadString("S", "K", ""), "v");
}

} // namespace
