// Tests of the INI file: Windows profile reading rules, writing that keeps the file, encodings.
#include "platform/IniFile.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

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
        StringCase{"[Setup] trailing\nName=x\n", "Setup", "Name", "x"}));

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

TEST(IniFile, FileRoundTripKeepsCrlfAndWritesUtf8)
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
    EXPECT_EQ(ReadAll(path), QByteArray("[Setup]\r\nName=K\xC3\xB8ge\r\nOther=\xC3\xA6\r\n"));
    EXPECT_FALSE(ini.Modified());
}

TEST(IniFile, MissingFileReadsDefaultsAndIsCreatedOnUpdate)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("new.ini");
    IniFile ini(path);
    EXPECT_EQ(ini.ReadInteger("S", "K", 5), 5);
    ini.WriteInteger("S", "K", 6);
    ASSERT_TRUE(ini.UpdateFile());
    EXPECT_EQ(ReadAll(path), QByteArray("[S]\nK=6\n"));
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
