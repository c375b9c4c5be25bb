// Tests of setup templates: round trip, the INI text written, updating a file, defaults, the language key, refusals.
#include "library/setup/SetupTemplate.h"
#include "platform/IniFile.h"
#include "support/KartSetupPrinter.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// `text` in UTF-16 little-endian behind its byte order mark, as Notepad saves "Unicode".
QByteArray Utf16(const QByteArray& text)
{
    // Each byte becomes one two-byte unit with a zero high byte, which is correct UTF-16 only for
    // ASCII input; every caller here passes ASCII.
    QByteArray bytes("\xFF\xFE");
    for (const char c : text)
        bytes.append(c).append('\0');
    return bytes;
}


// Gives every combo field its own numbered value in SetupFields() order, so a key written or read
// under the wrong field shows up when sheets are compared.
KartSetupData Sheet()
{
    KartSetupData d;
    int i = 0;
    for (const SetupField& field : SetupFields()) {
        if (field.kind == SetupFieldKind::Combo)
            d.SetCombo(field.id, QStringLiteral("%1 value %2").arg(QLatin1String(field.name)).arg(i++));
    }
    // Overwritten after the loop so that the INI test can check a known value for this one key.
    d.SetCombo(SetupFieldId::TotalWeightCombo, QStringLiteral("162 kg"));
    // The blank middle line makes the notes three memo lines with an empty second one, and the
    // escaped bytes put a non-ASCII character through the file's encoding.
    d.notes = QString::fromUtf8("Dry track\n\nRain after 3 laps: \xC3\xB8");
    d.engineComment = QStringLiteral("Rebuilt");
    // Toe-in, date, time and both camber indexes are set away from their defaults so that a value
    // left unread or unwritten cannot pass as equal.
    d.toeIn = -4;
    d.date = QDate(2023, 7, 9);
    d.time = QTime(15, 30, 12);
    d.camberTop = 6;
    d.camberBottom = 2;
    return d;
}

TEST(SetupTemplate, RoundTripKeepsTheSheetsOwnDateAndTime)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("rain.set");
    const KartSetupData saved = Sheet();
    ASSERT_TRUE(SetupTemplate::Save(path, saved, {QStringList{SetupTemplate::DefaultCamberBottomKey()}}));
    KartSetupData loaded;
    loaded.date = QDate(2020, 2, 2);
    loaded.time = QTime(8, 0);
    ASSERT_TRUE(SetupTemplate::Load(path, loaded, {QStringList{SetupTemplate::DefaultCamberBottomKey()}}));
    // Load does not take the date and time from the file, so the expected sheet is the saved one
    // with the date and time `loaded` held before the load.
    KartSetupData expected = saved;
    expected.date = QDate(2020, 2, 2);
    expected.time = QTime(8, 0);
    EXPECT_EQ(loaded, expected);
}

// The keys as another reader of the file sees them.
TEST(SetupTemplate, WritesTheProgramsSectionsAndKeys)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("t.set");
    ASSERT_TRUE(SetupTemplate::Save(path, Sheet(), {QStringLiteral("Unten")}));
    const IniFile ini(path);
    // The expected count of 63 keys has to change whenever a value written to [Setup] is added or
    // removed.
    EXPECT_EQ(ini.ReadSection("Setup").size(), 63);
    EXPECT_EQ(ini.ReadSection("Setup").first(), QStringLiteral("RaceNameCombo"));
    EXPECT_EQ(ini.ReadString("Setup", "TotalWeightCombo", "?"), QStringLiteral("162 kg"));
    // "Dry track\n\nRain…" splits into three lines, so MemoCount is 3 and Memo1 is written as an
    // empty value.
    EXPECT_EQ(ini.ReadString("Memo", "MemoCount", "?"), QStringLiteral("3"));
    EXPECT_EQ(ini.ReadString("Memo", "Memo0", "?"), QStringLiteral("Dry track"));
    EXPECT_EQ(ini.ReadString("Memo", "Memo1", "?"), QString());
    EXPECT_EQ(ini.ReadString("EngineComment", "MemoCount", "?"), QStringLiteral("1"));
    EXPECT_EQ(ini.ReadString("Date", "Year", "?"), QStringLiteral("2023"));
    EXPECT_EQ(ini.ReadString("Date", "Month", "?"), QStringLiteral("7"));
    EXPECT_EQ(ini.ReadString("Date", "Day", "?"), QStringLiteral("9"));
    EXPECT_EQ(ini.ReadString("Time", "Hour", "?"), QStringLiteral("15"));
    EXPECT_EQ(ini.ReadString("Time", "Min", "?"), QStringLiteral("30"));
    EXPECT_EQ(ini.ReadString("Time", "Sec", "?"), QStringLiteral("12"));
    EXPECT_EQ(ini.ReadString("Caster", "Top", "?"), QStringLiteral("6"));
    // The bottom index is written under the word passed to Save, here "Unten", and never also
    // under "Bottom".
    EXPECT_EQ(ini.ReadString("Camber", "Unten", "?"), QStringLiteral("2"));
    EXPECT_FALSE(ini.ValueExists("Camber", "Bottom"));
    EXPECT_EQ(ini.ReadString("Toe-in", "Position", "?"), QStringLiteral("-4"));
    // A reader that knows no language with the word does not find the index; the word matches in any case.
    KartSetupData other;
    ASSERT_TRUE(SetupTemplate::Load(path, other, {QStringLiteral("Bottom")}));
    // With no key it knows, Load gives the bottom index its default of 0.
    EXPECT_EQ(other.camberBottom, 0);
    ASSERT_TRUE(SetupTemplate::Load(path, other, {QStringLiteral("unten")}));
    EXPECT_EQ(other.camberBottom, 2);
}

// A memo's lines are counted as its text box counts them: a line break at the end closes the last line.
TEST(SetupTemplate, MemoLinesAreCountedAsTheTextBoxShowsThem)
{
    struct Case
    {
        const char* notes;
        int count;
        const char* readBack;
    };
    // Each row holds the notes saved, the MemoCount the file must hold, and the notes Load gives
    // back. A final line break is dropped, so "one\n" reads back as "one", and CRLF line breaks
    // come back as LF.
    const Case cases[] = {
        {"", 0, ""},          {"one", 1, "one"},          {"one\n", 1, "one"},     {"one\ntwo\n", 2, "one\ntwo"},
        {"one\n\n", 2, "one\n\n"}, {"\n", 1, ""},         {"one\r\ntwo\r\n", 2, "one\ntwo"},
    };
    QTemporaryDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.notes);
        // `&c - cases` is the case's index, which gives each case its own file.
        const QString path = dir.filePath(QStringLiteral("m%1.set").arg(&c - cases));
        KartSetupData sheet = Sheet();
        sheet.notes = QString::fromUtf8(c.notes);
        ASSERT_TRUE(SetupTemplate::Save(path, sheet, QStringList{SetupTemplate::DefaultCamberBottomKey()}));
        EXPECT_EQ(IniFile(path).ReadInteger("Memo", "MemoCount", -1), c.count);
        // Save writes no memo key beyond the count, so no Memo<count> key may be present.
        EXPECT_FALSE(IniFile(path).ValueExists("Memo", QStringLiteral("Memo%1").arg(c.count)));
        KartSetupData loaded;
        ASSERT_TRUE(SetupTemplate::Load(path, loaded, QStringList{SetupTemplate::DefaultCamberBottomKey()}));
        EXPECT_EQ(loaded.notes, QString::fromUtf8(c.readBack));
    }
}

// A cleared sheet's empty toe-in box is saved as an empty position and loads as an empty box.
TEST(SetupTemplate, EmptyToeInStaysEmpty)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("cleared.set");
    KartSetupData sheet = Sheet();
    // Clear() must leave the toe-in box marked empty, which the assertion that follows checks
    // before anything is saved.
    sheet.Clear();
    ASSERT_TRUE(sheet.toeInEmpty);
    ASSERT_TRUE(SetupTemplate::Save(path, sheet, QStringList{SetupTemplate::DefaultCamberBottomKey()}));
    EXPECT_TRUE(IniFile(path).ValueExists("Toe-in", "Position"));
    EXPECT_EQ(IniFile(path).ReadString("Toe-in", "Position", "?"), QString());
    // Starting from Sheet(), whose toe-in is -4, shows that the empty position really replaces the
    // value instead of leaving it.
    KartSetupData loaded = Sheet();
    ASSERT_TRUE(SetupTemplate::Load(path, loaded, QStringList{SetupTemplate::DefaultCamberBottomKey()}));
    EXPECT_TRUE(loaded.toeInEmpty);
    EXPECT_EQ(loaded.toeIn, 0);
    // A missing position is "0", a number.
    ASSERT_TRUE(WriteFileBytes(path, "[Setup]\n"));
    ASSERT_TRUE(SetupTemplate::Load(path, loaded, QStringList{SetupTemplate::DefaultCamberBottomKey()}));
    EXPECT_FALSE(loaded.toeInEmpty);
}

// A template keeps its bottom camber index across interface languages, in both directions, and a save in one
// language leaves no stale value under another language's word.
TEST(SetupTemplate, CamberBottomIndexSurvivesALanguageChange)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("t.set");
    // Each list starts with the language's own word, which Save writes under, followed by the
    // other words Load also tries.
    const QStringList german = {QStringLiteral("Unten"), QStringLiteral("Nederst")};
    const QStringList english = {QStringLiteral("Bottom"), QStringLiteral("Unten"), QStringLiteral("Nederst")};
    const QStringList danish = {QStringLiteral("Nederst"), QStringLiteral("Unten")};
    KartSetupData sheet = Sheet();

    // Written in German, read in English and in Danish.
    ASSERT_TRUE(SetupTemplate::Save(path, sheet, german));
    KartSetupData loaded;
    ASSERT_TRUE(SetupTemplate::Load(path, loaded, english));
    EXPECT_EQ(loaded.camberBottom, 2);
    loaded = KartSetupData();
    ASSERT_TRUE(SetupTemplate::Load(path, loaded, danish));
    EXPECT_EQ(loaded.camberBottom, 2);

    // Saved again in English with another index: the English word replaces the German one, and German reads it.
    sheet.camberBottom = 5;
    ASSERT_TRUE(SetupTemplate::Save(path, sheet, english));
    const IniFile ini(path);
    // After the English save the value sits under "Bottom" alone, and the German key is no longer
    // in the file.
    EXPECT_EQ(ini.ReadString("Camber", "Bottom", "?"), QStringLiteral("5"));
    EXPECT_FALSE(ini.ValueExists("Camber", "Unten"));
    loaded = KartSetupData();
    ASSERT_TRUE(SetupTemplate::Load(path, loaded, german));
    EXPECT_EQ(loaded.camberBottom, 5);
}

// The order words are tried in, and words that cannot be INI keys.
TEST(SetupTemplate, CamberBottomKeysToRead)
{
    // The first usable word comes first and "Bottom" is always placed right after it, followed by
    // the remaining words in their given order.
    EXPECT_EQ(SetupTemplate::CamberBottomKeysToRead({"Unten", "Nederst", "Sotto"}),
              QStringList({"Unten", "Bottom", "Nederst", "Sotto"}));
    EXPECT_EQ(SetupTemplate::CamberBottomKeysToRead({}), QStringList({"Bottom"}));
    // Words are trimmed and duplicates are dropped regardless of case, so "nederst" repeats
    // "Nederst" and "BOTTOM" becomes the one "Bottom".
    EXPECT_EQ(SetupTemplate::CamberBottomKeysToRead({" Nederst ", "nederst", "BOTTOM"}),
              QStringList({"Nederst", "Bottom"}));
    // Empty words, words holding "=", brackets, a leading ";" or a line break are dropped. With
    // the first word gone, "Bottom" leads the list.
    EXPECT_EQ(SetupTemplate::CamberBottomKeysToRead({"", "a=b", "[x]", ";c", "d\ne", "Sotto"}),
              QStringList({"Bottom", "Sotto"}));
}

// A language word that cannot be a key is not written: the template falls back to "Bottom".
TEST(SetupTemplate, UnusableLanguageWordWritesBottom)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("t.set");
    ASSERT_TRUE(SetupTemplate::Save(path, Sheet(), {QStringLiteral("a=b")}));
    const IniFile ini(path);
    // The [Camber] section holds the single key "Bottom" and no key spelled like the unusable
    // word.
    EXPECT_EQ(ini.ReadSection("Camber"), QStringList({"Bottom"}));
    EXPECT_EQ(ini.ReadString("Camber", "Bottom", "?"), QStringLiteral("2"));
}

TEST(SetupTemplate, SavingUpdatesAnExistingFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("old.set");
    // This file holds a comment, CRLF line breaks, a key no sheet has, a lower-case key of a known
    // field, a memo of five lines and a foreign section, so the test can see what an update keeps.
    ASSERT_TRUE(WriteFileBytes(path,
                               "; kept comment\r\n[Setup]\r\nLegacyCombo=1\r\nchassiscombo=Old\r\n"
                               "[Memo]\r\nMemoCount=5\r\nMemo4=left over\r\n[Extra]\r\nKey=v\r\n"));
    KartSetupData sheet = Sheet();
    sheet.notes = QStringLiteral("one");
    ASSERT_TRUE(SetupTemplate::Save(path, sheet, {QStringList{SetupTemplate::DefaultCamberBottomKey()}}));
    const QByteArray text = ReadFileBytes(path);
    // The update keeps the leading comment, the CRLF line breaks, the unknown key and the foreign
    // section.
    EXPECT_TRUE(text.startsWith("; kept comment\r\n"));
    EXPECT_TRUE(text.contains("LegacyCombo=1\r\n"));
    // The known key is matched regardless of case and keeps its own spelling, while its value is
    // replaced.
    EXPECT_TRUE(text.contains("chassiscombo=ChassisCombo value"));
    // Memo4 stays in the file, but with MemoCount now 1 Load reads only Memo0, so the stale line
    // never returns as notes.
    EXPECT_TRUE(text.contains("Memo4=left over\r\n"));
    EXPECT_TRUE(text.contains("[Extra]\r\nKey=v\r\n"));
    KartSetupData loaded;
    ASSERT_TRUE(SetupTemplate::Load(path, loaded, {QStringList{SetupTemplate::DefaultCamberBottomKey()}}));
    EXPECT_EQ(loaded.notes, QStringLiteral("one"));
}

// A template saved by Notepad as "Unicode" loads, and a save over it keeps it UTF-16 for the machines that share it.
TEST(SetupTemplate, AUtf16TemplateLoadsAndIsSavedBackAsUtf16)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("unicode.set");
    ASSERT_TRUE(WriteFileBytes(path, Utf16("[Setup]\r\nRaceNameCombo=Kart Cup\r\n[Memo]\r\nMemoCount=1\r\nMemo0=wet\r\n")));
    KartSetupData loaded;
    ASSERT_TRUE(SetupTemplate::Load(path, loaded, QStringList{SetupTemplate::DefaultCamberBottomKey()}));
    EXPECT_EQ(loaded.notes, QStringLiteral("wet"));
    loaded.notes = QStringLiteral("dry");
    ASSERT_TRUE(SetupTemplate::Save(path, loaded, QStringList{SetupTemplate::DefaultCamberBottomKey()}));
    // The saved file still starts with the byte order mark, followed by the section heading in
    // two-byte units.
    EXPECT_TRUE(ReadFileBytes(path).startsWith("\xFF\xFE[\0S\0"));
    KartSetupData again;
    ASSERT_TRUE(SetupTemplate::Load(path, again, QStringList{SetupTemplate::DefaultCamberBottomKey()}));
    EXPECT_EQ(again.notes, QStringLiteral("dry"));
}

TEST(SetupTemplate, SavingOverAFileThatHoldsBinaryDataReplacesItWithATemplateThatLoads)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("damaged.set");
    // Junk bytes, zero bytes and an embedded byte order mark make a file that Load refuses. A save
    // over it must write a template that loads instead of merging into it.
    QByteArray noise = "garbage\x01\x02";
    noise += QByteArray(3, '\0');
    noise += "\xFF\xFE[Memo]\nMemo0=stale\n";
    ASSERT_TRUE(WriteFileBytes(path, noise));
    const KartSetupData sheet = Sheet();
    ASSERT_TRUE(SetupTemplate::Save(path, sheet, QStringList{SetupTemplate::DefaultCamberBottomKey()}));
    EXPECT_FALSE(ReadFileBytes(path).contains('\0'));
    KartSetupData loaded;
    // Load leaves the date and time untouched, so they are copied in for the whole-sheet
    // comparison.
    loaded.date = sheet.date;
    loaded.time = sheet.time;
    QString error;
    ASSERT_TRUE(SetupTemplate::Load(path, loaded, QStringList{SetupTemplate::DefaultCamberBottomKey()}, &error))
        << error.toStdString();
    EXPECT_EQ(loaded, sheet);
}

TEST(SetupTemplate, MissingKeysGiveTheirDefaults)
{
    struct Case
    {
        const char* text;
        int camberTop, camberBottom, toeIn;
        const char* notes;
    };
    // In the second row Top=12, Bottom=-1 and Position=abc each fall back to 0. The third row
    // shows that "$8" reads as 8, that toe-in 35 is clamped to 20, and that a lower-case [setup]
    // heading placed last still counts.
    const Case cases[] = {
        {"[Setup]\n", 0, 0, 0, ""},
        {"[Setup]\n[Caster]\nTop=12\n[Camber]\nBottom=-1\n[Toe-in]\nPosition=abc\n", 0, 0, 0, ""},
        {"[Caster]\nTop=$8\n[Camber]\nBottom=7\n[Toe-in]\nPosition=35\n[setup]\n", 8, 7, 20, ""},
        {"[Setup]\n[Toe-in]\nPosition=-21\n[Memo]\nMemo0=only\n", 0, 0, -20, "only"},
        {"[Setup]\n[Memo]\nMemoCount=3\nMemo2=third\n", 0, 0, 0, "\n\nthird"},
        {"[Setup]\n[Memo]\nMemoCount=3\nMemo0=first\n", 0, 0, 0, "first\n\n\n"}, // two empty lines after it
        {"[Setup]\n[Memo]\nMemoCount=0\nMemo0=ignored\n", 0, 0, 0, ""},
        {"[Setup]\n[Memo]\nMemoCount=-5\n", 0, 0, 0, ""},
        {"[Setup]\n[Memo]\nMemoCount=2147483647\nMemo0=a\n", 0, 0, 0, nullptr},
    };
    QTemporaryDir dir;
    const QString path = dir.filePath("partial.set");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        ASSERT_TRUE(WriteFileBytes(path, c.text));
        KartSetupData sheet = Sheet();
        ASSERT_TRUE(SetupTemplate::Load(path, sheet, {QStringList{SetupTemplate::DefaultCamberBottomKey()}}));
        // Combos missing from the file are cleared, not kept from the sheet that was passed in.
        for (const QString& combo : sheet.combos)
            EXPECT_EQ(combo, QString());
        EXPECT_EQ(sheet.camberTop, c.camberTop);
        EXPECT_EQ(sheet.camberBottom, c.camberBottom);
        EXPECT_EQ(sheet.toeIn, c.toeIn);
        if (c.notes) {
            EXPECT_EQ(sheet.notes, QString::fromUtf8(c.notes));
        } else {
            EXPECT_EQ(SetupTemplate::MemoLines(sheet.notes).size(), SetupTemplate::kMaxMemoLines);
        }
        EXPECT_EQ(sheet.engineComment, QString()); // one missing line
        // Although Save writes [Date] and [Time], Load keeps the sheet's own date and time.
        EXPECT_EQ(sheet.date, QDate(2023, 7, 9));
        EXPECT_EQ(sheet.time, QTime(15, 30, 12));
    }
}

TEST(SetupTemplate, RefusedTemplatesLeaveTheSheetAsItWas)
{
    QTemporaryDir dir;
    // One byte over kMaxFileSize is enough for the file to be refused.
    ASSERT_TRUE(WriteFileBytes(dir.filePath("huge.set"), QByteArray(SetupTemplate::kMaxFileSize + 1, 'x')));
    // A missing file, a folder, an oversized file and an empty path are each refused with a
    // message and leave the sheet equal to Sheet().
    for (const QString& path : {dir.filePath("missing.set"), dir.path(), dir.filePath("huge.set"), QString()}) {
        KartSetupData sheet = Sheet();
        QString error;
        EXPECT_FALSE(SetupTemplate::Load(path, sheet, {QStringList{SetupTemplate::DefaultCamberBottomKey()}}, &error));
        EXPECT_FALSE(error.isEmpty());
        EXPECT_EQ(sheet, Sheet());
    }
    // Files that are no template: each is refused with its name and the reason.
    struct NotATemplate
    {
        QByteArray bytes;
        const char* reason;
    };
    // An empty [Setup] section loads, but a section of that name, matched regardless of case, that
    // holds only keys no sheet has is refused. So are a heading without brackets, a zero byte, and
    // UTF-16 that ends inside a character or with the two extra bytes the reason names.
    const NotATemplate others[] = {
        {"", "no [Setup] section"},
        {"[Layout]\nName=race\nVersion=1.0\n", "no [Setup] section"},
        {"Setup\nRaceNameCombo=x\n", "no [Setup] section"},
        {"[Layout]\nName=race\n[SETUP]\nMainLeft=10\n", "none of a setup sheet's values"},
        {QByteArray("[Setup]\nRaceNameCombo=x\n") + QByteArray(1, '\0') + "\x01\x02", "binary data"},
        {Utf16("[Setup]\r\nRaceNameCombo=x\r\n").chopped(1), "middle of a character"},
        {Utf16("[Setup]\r\nRaceNameCombo=x\r\n") + QByteArray("\x3D\xD8", 2), "half a surrogate pair"},
    };
    for (const NotATemplate& other : others) {
        SCOPED_TRACE(other.bytes.toStdString());
        // The non-ASCII letter and the quotes in the name check that the error carries the path
        // exactly as given.
        const QString path = dir.filePath("Sessi\u00f3n \"wet\".set");
        ASSERT_TRUE(WriteFileBytes(path, other.bytes));
        KartSetupData sheet = Sheet();
        QString error;
        EXPECT_FALSE(SetupTemplate::Load(path, sheet, QStringList{SetupTemplate::DefaultCamberBottomKey()}, &error));
        EXPECT_TRUE(error.contains(path)) << error.toStdString();
        EXPECT_TRUE(error.contains(QLatin1String(other.reason))) << error.toStdString();
        EXPECT_EQ(sheet, Sheet());
    }
    // Saving into a folder that does not exist, or over a folder, writes nothing and says why.
    QString error;
    EXPECT_FALSE(SetupTemplate::Save(dir.filePath("no-such-folder/t.set"), Sheet(), {"Bottom"}, &error));
    EXPECT_FALSE(error.isEmpty());
    ASSERT_TRUE(QDir(dir.path()).mkdir("folder.set"));
    error.clear();
    EXPECT_FALSE(SetupTemplate::Save(dir.filePath("folder.set"), Sheet(), {"Bottom"}, &error));
    EXPECT_FALSE(error.isEmpty());
    // The failed save leaves the folder in place.
    EXPECT_TRUE(QFileInfo(dir.filePath("folder.set")).isDir());
}

// A save (the sheet's "Save Template" after the user confirmed the replace, or the backup) over a file that Load
// refuses writes the template whole: merged into the file's own lines it would still be refused when loaded (a web
// page saved as ".set" kept its lines and grew at every save), and a template that loads is updated as before.
TEST(SetupTemplate, SavingOverAFileThatIsNoTemplateWritesTheTemplateWhole)
{
    QTemporaryDir dir;
    const KartSetupData sheet = Sheet();
    const QStringList keys{SetupTemplate::DefaultCamberBottomKey()};
    const QString fresh = dir.filePath("fresh.set");
    ASSERT_TRUE(SetupTemplate::Save(fresh, sheet, keys));
    const QByteArray whole = ReadFileBytes(fresh);
    const QByteArray page = "<!DOCTYPE html>\r\n<html><head><title>Setup</title></head>\r\n<body>\r\n"
                            "<p>chassis=OTK; tyres=[MG Red]</p>\r\n[Memo]\r\nMemoCount=40\r\nMemo39=stale\r\n"
                            "</body></html>\r\n";
    // Each of these is a file that Load refuses: a web page, a screen layout, cut UTF-16, an
    // oversized file and an empty file. Each is replaced by the exact bytes of a fresh save.
    const QByteArray cases[] = {
        page,
        "[Layout]\nName=race\n[SETUP]\nMainLeft=10\n", // a screen layout: its "SETUP" holds no sheet value
        Utf16("[Setup]\r\nRaceNameCombo=x\r\n").chopped(1), // UTF-16 cut in a character
        QByteArray(SetupTemplate::kMaxFileSize + 1, 'x'),
        QByteArray(),
    };
    for (const QByteArray& bytes : cases) {
        SCOPED_TRACE(bytes.left(40).toStdString());
        const QString path = dir.filePath("damaged.set");
        ASSERT_TRUE(WriteFileBytes(path, bytes));
        QString error;
        ASSERT_TRUE(SetupTemplate::Save(path, sheet, keys, &error)) << error.toStdString();
        // The result must equal a save into a new file, byte for byte, with none of the old lines
        // merged in.
        EXPECT_EQ(ReadFileBytes(path), whole);
        KartSetupData loaded;
        loaded.date = sheet.date;
        loaded.time = sheet.time;
        ASSERT_TRUE(SetupTemplate::Load(path, loaded, keys, &error)) << error.toStdString();
        EXPECT_EQ(loaded, sheet);
    }
}

TEST(SetupTemplate, NamesAndTheBackup)
{
    // A folder given with a trailing slash gets no second slash before "backup.set".
    EXPECT_EQ(SetupTemplate::BackupPath("/home/k/.local/share/VELTRA/"), "/home/k/.local/share/VELTRA/backup.set");
    EXPECT_EQ(SetupTemplate::BackupPath("/s"), "/s/backup.set");
    // Only the last name of the previous path is kept, with ".set" added, and it is placed under
    // the given folder. An empty name or ".." gives the folder itself, ending with "/".
    const std::pair<const char*, const char*> starts[] = {
        {"", "/d/Setup/"},
        {"/elsewhere/rain.set", "/d/Setup/rain.set"},
        {"../../etc/passwd", "/d/Setup/passwd.set"},
        {"defaultsetup", "/d/Setup/defaultsetup.set"},
        {"..", "/d/Setup/"},
    };
    for (const auto& [last, start] : starts)
        EXPECT_EQ(SetupTemplate::DialogStartName("/d/Setup", QLatin1String(last)), QLatin1String(start)) << last;
    // Only the file name's extension is replaced or added, so the dot in the folder name "v1.2" is
    // left alone.
    EXPECT_EQ(SetupTemplate::WithTemplateExtension("/d/v1.2/rain.txt"), "/d/v1.2/rain.set");
    EXPECT_EQ(SetupTemplate::WithTemplateExtension("/d/v1.2/rain"), "/d/v1.2/rain.set");
}

} // namespace
