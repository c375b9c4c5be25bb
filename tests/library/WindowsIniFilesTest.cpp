// Setup templates and screen layouts written on Windows (Windows-1252, CR LF, degree signs, O slashes, euros) read
// and saved again by this program byte for byte, and what it writes itself reads as Windows-1252.
#include "library/layout/LayoutFile.h"
#include "library/layout/LayoutSave.h"
#include "library/setup/SetupTemplate.h"
#include "model/text/Win1252.h"
#include "support/KartSetupPrinter.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Path of a file in the test data folder of files written on Windows.
QString Fixture(const char* name)
{
    return QStringLiteral(TRELVIK_TEST_DATA_DIR "/windows/") + QString::fromUtf8(name);
}

// The expected texts are spelled as UTF-8 byte escapes, so they do not depend on how the source
// file itself is encoded.
QString Utf8(const char* text)
{
    return QString::fromUtf8(text);
}

TEST(WindowsIniFiles, ATemplateWrittenOnWindowsSavesBackByteForByte)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("copy.set");
    // An empty read means the fixture is missing; stop here, because the byte comparison below
    // would say nothing useful.
    const QByteArray windows = ReadFileBytes(Fixture("Windows template.set"));
    ASSERT_FALSE(windows.isEmpty());
    // The save below overwrites this copy and never the fixture.
    ASSERT_TRUE(WriteFileBytes(path, windows));

    KartSetupData sheet;
    sheet.date = QDate(2024, 6, 11); // the sheet keeps its own date and time; these are the file's
    sheet.time = QTime(14, 5, 30);
    QString error;
    // Load and Save take the same key list, so the round trip reads and writes the same set of
    // keys.
    ASSERT_TRUE(SetupTemplate::Load(path, sheet, QStringList{SetupTemplate::DefaultCamberBottomKey()}, &error))
        << error.toStdString();
    EXPECT_EQ(sheet.Combo(SetupFieldId::TrackNameCombo), Utf8("K\xC3\xB8ge \xC3\x98st"));
    EXPECT_EQ(sheet.Combo(SetupFieldId::FLTempCombo),
              Utf8("RR 68.0 \xC2\xB0"
                   "C outer"));
    EXPECT_EQ(sheet.Combo(SetupFieldId::ExtraWeightCombo),
              Utf8("4 kg \xE2\x80\x93 \xE2\x82\xAC"
                   "12"));
    EXPECT_EQ(sheet.notes,
              Utf8("D\xC3\xA6k: 0,8 bar \xE2\x80\x9Cwarm\xE2\x80\x9D\n\xC3\x98 30 mm \xE2\x80\x99til 2 \xC2\xB0"
                   "C\n\n")); // three memo lines, the last one empty, as the text box shows them

    ASSERT_TRUE(SetupTemplate::Save(path, sheet, QStringList{SetupTemplate::DefaultCamberBottomKey()}, &error))
        << error.toStdString();
    // Byte equality covers encoding, line ends and key order all at once.
    EXPECT_EQ(ReadFileBytes(path), windows);
    // The fresh sheet gets the first one's date and time, since those are not read from the file
    // and would otherwise make the two differ.
    KartSetupData again;
    again.date = sheet.date;
    again.time = sheet.time;
    ASSERT_TRUE(SetupTemplate::Load(path, again, QStringList{SetupTemplate::DefaultCamberBottomKey()}, &error));
    EXPECT_EQ(again, sheet);
}

TEST(WindowsIniFiles, ALayoutWrittenOnWindowsSavesBackByteForByte)
{
    QTemporaryDir dir;
    const QByteArray windows = ReadFileBytes(Fixture("Windows layout.lay"));
    ASSERT_FALSE(windows.isEmpty());
    // The name must match the Training passed to WriteLayout below, because the comparison reads
    // this path back.
    const QString path = dir.filePath("Training.lay");
    ASSERT_TRUE(WriteFileBytes(path, windows));

    QString error;
    std::optional<IniFile> ini = LayoutFile::Open(path, &error);
    ASSERT_TRUE(ini) << error.toStdString();
    const LayoutInfo info = LayoutFile::ReadInfo(*ini);
    const ScreenLayout setup = LayoutFile::ReadSetup(*ini);
    EXPECT_EQ(info.Name,
              Utf8("Tr\xC3\xA6ning 25 \xC2\xB0"
                   "C"));
    EXPECT_EQ(info.Description,
              (QStringList{Utf8("\xC3\x98-banen \xE2\x80\x93 3 vinduer"), Utf8("Pris \xE2\x82\xAC 0")}));
    EXPECT_EQ(setup.ColorScheme, "Silver");

    // The info and setup read from the file are written back unchanged, so any change in the bytes
    // comes from the writer.
    ASSERT_TRUE(LayoutSave::WriteLayout(dir.path(), QStringLiteral("Training"), &info, setup, &error))
        << error.toStdString();
    EXPECT_EQ(ReadFileBytes(path), windows);
}

TEST(WindowsIniFiles, ATemplateTheProgramWritesReadsAsWindows1252)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("new.set");
    KartSetupData sheet;
    sheet.SetCombo(SetupFieldId::FLTempCombo,
                   Utf8("RR 68.0 \xC2\xB0"
                        "C outer"));
    sheet.SetCombo(SetupFieldId::TrackNameCombo, Utf8("\xC3\x98st"));
    sheet.notes = Utf8("\xE2\x82\xAC 12\n\xE2\x80\x9C"
                       "dry\xE2\x80\x9D");
    QString error;
    ASSERT_TRUE(SetupTemplate::Save(path, sheet, QStringList{SetupTemplate::DefaultCamberBottomKey()}, &error))
        << error.toStdString();

    // A team mate's program on Windows reads the bytes as Windows-1252, with Windows line ends.
    const QByteArray bytes = ReadFileBytes(path);
    const QString asWindowsReadsIt = FromWin1252(bytes);
    // Searching with CR LF on both sides proves the key and value form a whole line with Windows
    // line ends.
    EXPECT_TRUE(asWindowsReadsIt.contains(Utf8("\r\nFLTempCombo=RR 68.0 \xC2\xB0"
                                               "C outer\r\n")))
        << asWindowsReadsIt.toStdString();
    EXPECT_TRUE(asWindowsReadsIt.contains(Utf8("\r\nTrackNameCombo=\xC3\x98st\r\n")));
    // The notes' line break becomes two memo keys, one per line.
    EXPECT_TRUE(asWindowsReadsIt.contains(Utf8("\r\nMemo0=\xE2\x82\xAC 12\r\nMemo1=\xE2\x80\x9C"
                                               "dry\xE2\x80\x9D\r\n")));
    // Every LF is part of a CR LF; a bare LF would make the counts differ.
    EXPECT_EQ(bytes.count("\r\n"), bytes.count('\n'));
    EXPECT_EQ(ToWin1252(asWindowsReadsIt), bytes); // nothing in it is anything but Windows-1252
}

} // namespace
