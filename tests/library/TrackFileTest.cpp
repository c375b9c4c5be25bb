// Tests of the ".vtr" track file: the written entries as an independent ZIP reader sees them,
// round trips through both readers, spellings, number separators, colours and damaged files.
#include "library/track/TrackFile.h"
#include "TrackTestSupport.h"
#include "model/containers/SingleFileWrapper.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Builds a path into the test data folder that holds the older-format fixtures, such as
// "track-old.vtr".
QString OldFixture(const char* name)
{
    return QStringLiteral(TRELVIK_TEST_DATA_DIR "/sfds/") + QString::fromLatin1(name);
}

// Lists every entry as "name|size|hex content".
const char* kListZip = R"(
import sys, zipfile
with zipfile.ZipFile(sys.argv[1]) as z:
    assert z.testzip() is None
    for i in z.infolist():
        data = z.read(i)
        print('%s|%d|%s' % (i.filename, len(data), data.hex()))
)";

// Gives the bytes as lowercase hex, the same form the Python listing prints with data.hex(), so
// the two compare as plain strings.
QString Hex(const QByteArray& bytes)
{
    return QString::fromLatin1(bytes.toHex());
}

// Python's zipfile reads the written file as a second, independent ZIP reader; testzip() returning
// None means every entry's stored check matched its data.
TEST(TrackFile, SaveWritesExactlyTheEntriesInOrder)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("Ring.vtr");
    TTrackFileData values = SampleValues();
    // Empties slot 5, which has index 4, so its written record and font show the form a free slot
    // takes.
    values.Labels[4] = {}; // a label never placed
    ASSERT_TRUE(WriteTrackFile(path, values));

    QString listing;
    // The listing holds one "name|size|hex" line per entry, in the order the entries appear in the
    // archive.
    RUN_PYTHON(listing, kListZip, path);
    const QStringList lines = listing.trimmed().split('\n');
    QStringList names,
        expectedNames{"TrackColor",        "Version",     "Name",         "Author",       "Filename",   "LapNo",
                      "LapLength",         "Background",  "Rotation",     "Calibration",  "TrackWidth", "JoinEnds",
                      "AlignVectorsCheck", "SwapXYCheck", "MirrorXCheck", "MirrorYCheck", "TileCheck",  "StretchCheck",
                      "BackGround1",       "Thumbnail",   "Track"};
    // After "Track" come 30 label slots, each written as its record followed by its font, for 21 +
    // 60 = 81 names in all.
    for (int i = 1; i <= 30; ++i)
        expectedNames << QStringLiteral("LabelRec%1").arg(i) << QStringLiteral("Font%1").arg(i);
    QMap<QString, QStringList> entries;
    for (const QString& line : lines) {
        const QStringList f = line.split('|');
        ASSERT_EQ(f.size(), 3) << line.toStdString();
        names << f[0];
        entries[f[0]] = f;
    }
    EXPECT_EQ(names, expectedNames);
    // The names the library reports must match the order the writer uses.
    EXPECT_EQ(TrackFileEntryNames(), expectedNames);

    const auto content = [&](const char* name) { return entries.value(name).value(2); };
    EXPECT_EQ(content("TrackColor"), Hex("clRed"));
    EXPECT_EQ(content("Version"), Hex("1.00"));
    EXPECT_EQ(content("Name"), Hex("\xD8rby Ring")); // Windows-1252
    EXPECT_EQ(content("Author"), Hex("S\xF8ren"));
    EXPECT_EQ(content("Filename"), Hex("RUN7.GFC"));
    EXPECT_EQ(content("LapNo"), Hex("7"));
    EXPECT_EQ(content("LapLength"), Hex("1234.5"));
    EXPECT_EQ(content("Background"), Hex("background bytes"));
    EXPECT_EQ(content("Rotation"), Hex("-157"));
    EXPECT_EQ(content("Calibration"), Hex("180"));
    EXPECT_EQ(content("TrackWidth"), Hex("6"));
    const char* flags[] = {"JoinEnds",     "AlignVectorsCheck", "SwapXYCheck", "MirrorXCheck",
                           "MirrorYCheck", "TileCheck",         "StretchCheck"};
    const char* flagValues[] = {"1", "0", "1", "0", "1", "1", "0"};
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(content(flags[i]), Hex(flagValues[i])) << flags[i];
    EXPECT_EQ(content("BackGround1"), Hex("BM snapshot"));
    EXPECT_EQ(content("Thumbnail"), Hex(QByteArray("\xFF\xD8\xFF thumbnail", 13)));
    EXPECT_EQ(content("Track"), Hex("4\r\n"));
    // Every slot is written at full size, placed or not: 281 bytes per record and 96 per font.
    for (int i = 1; i <= 30; ++i) {
        EXPECT_EQ(entries.value(QStringLiteral("LabelRec%1").arg(i)).value(1), "281");
        EXPECT_EQ(entries.value(QStringLiteral("Font%1").arg(i)).value(1), "96");
    }
    // The label never placed is a free slot: mode off, hidden, no icon; its font all zeros.
    const QByteArray free = QByteArray::fromHex(content("LabelRec5").toLatin1());
    EXPECT_EQ(free[76], 0);
    EXPECT_EQ(free[277], 0);
    EXPECT_EQ(free.mid(60, 4), QByteArray("\xFF\xFF\xFF\xFF", 4));
    EXPECT_EQ(content("Font5"), Hex(QByteArray(96, '\0')));
}

// The read value must equal the written one field by field, and the reader must report that it
// took the ZIP form.
TEST(TrackFile, RoundTripThroughTheZipReader)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("Ring.vtr");
    const TTrackFileData values = SampleValues();
    ASSERT_TRUE(WriteTrackFile(path, values));
    QString error;
    const auto read = ReadTrackFile(path, &error);
    ASSERT_TRUE(read) << error.toStdString();
    EXPECT_EQ(read->Format, TTrackFileFormat::Zip);
    EXPECT_EQ(*read, values);

    // No background and odd values come back as they went in.
    TTrackFileData other = values;
    // A reset background is written as an empty entry. It reads back as a present but empty array,
    // not as an absent value.
    other.Background.reset();
    other.TrackColor = 0x00123456;
    other.LapLength = 1.0 / 3.0;
    // A negative lap number must also come back unchanged.
    other.LapNo = -1;
    ASSERT_TRUE(WriteTrackFile(path, other));
    const auto again = ReadTrackFile(path);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->Background, QByteArray()); // written as an empty entry: no picture
    EXPECT_EQ(again->TrackColor, 0x00123456u);
    // The exact comparison holds because the reader parses the text the writer stored, not the
    // original third.
    EXPECT_EQ(again->LapLength, 0.333333333333333); // 15 significant digits
    EXPECT_EQ(again->LapNo, -1);
}

// A track file written entry by entry, in other spellings than the writer's.
void WriteRaw(const QString& path, const QList<QPair<QString, QByteArray>>& entries)
{
    // The entries are written in the order and under the names given, with no check of their
    // spelling or content.
    auto zip = TSingleFileWrapper::Initialize(path, true);
    ASSERT_TRUE(zip);
    for (const auto& [name, bytes] : entries)
        zip->WriteFile(name, bytes);
    ASSERT_TRUE(zip->Close());
}

// Every entry name is spelt in another letter case than the writer's. The lap length varies per
// case to cover both separators, a sign, and text that is no number.
TEST(TrackFile, ReaderIgnoresLetterCaseAndTakesEitherDecimalSeparator)
{
    QTemporaryDir dir;
    struct Case
    {
        QByteArray lapLength;
        double expected;
    };
    // A comma reads as a decimal point, so "1234,5" gives 1234.5. Text that is no number, and an
    // empty entry, both read as 0.0.
    const Case cases[] = {{"1234.5", 1234.5}, {"1234,5", 1234.5}, {"0,125", 0.125},
                          {"-2.5", -2.5},     {"x", 0.0},         {"", 0.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lapLength.toStdString());
        const QString path = dir.filePath("hand.vtr");
        TTrackLabelRec label;
        label.Mode = TTextLabelMode::tlBox;
        label.Caption = "Pit";
        // A font of only 10 bytes stands in for a short entry, and an empty record checks that
        // such an entry is skipped.
        WriteRaw(path,
                 {{"trackcolor", "CLBLUE"},
                  {"FILENAME", "A.GFC"},
                  {"laplength", c.lapLength},
                  {"BackGround", "pic"},
                  {"LAPNO", "12"},
                  {"joinends", "1x"},
                  {"MIRRORXCHECK", "yes"},
                  {"labelrec5", label.ToBytes()},
                  {"LABELREC6", label.ToBytes()},
                  {"font6", QByteArray(10, '\x01')},
                  {"LabelRec7", QByteArray()}});
        QString error;
        const auto d = ReadTrackFile(path, &error);
        ASSERT_TRUE(d) << error.toStdString();
        EXPECT_DOUBLE_EQ(d->LapLength, c.expected);
        // "CLBLUE" is matched with its case ignored and gives 0xFF0000. In the next test, "clRed"
        // gives 0x0000FF.
        EXPECT_EQ(d->TrackColor, 0xFF0000u);
        EXPECT_EQ(d->FileName, "A.GFC");
        EXPECT_EQ(d->Background, QByteArray("pic"));
        EXPECT_EQ(d->LapNo, 12);
        // By these expectations, "1x" reads as set and "yes" reads as unset.
        EXPECT_TRUE(d->JoinEnds);
        EXPECT_FALSE(d->MirrorX);
        // With no "Track" or "Name" entry, both read as empty.
        EXPECT_TRUE(d->Track.isEmpty());
        EXPECT_EQ(d->Name, "");
        ASSERT_TRUE(d->Labels[4].Record);
        EXPECT_EQ(d->Labels[4].Record->Caption, "Pit");
        EXPECT_FALSE(d->Labels[4].Font); // no font entry: the label keeps its font
        ASSERT_TRUE(d->Labels[5].Font);
        // The four 0x01 bytes at the start of the short font fill Height as 0x01010101. The
        // missing bytes read as zero, so Color is 0.
        EXPECT_EQ(d->Labels[5].Font->Height, 0x01010101);
        EXPECT_EQ(d->Labels[5].Font->Color, 0u); // zero-filled
        EXPECT_FALSE(d->Labels[6].Record); // an empty record entry is skipped
        EXPECT_FALSE(d->Labels[0].Record); // no entry at all
    }
}

TEST(TrackFile, ColourNamesAndNumbers)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("c.vtr");
    struct Case
    {
        QByteArray text;
        std::optional<uint32_t> colour;
    };
    // Names match in any case, and "$" introduces hex digits. A plain decimal works too: "255"
    // gives 0x0000FF. Unknown text and empty text give no colour.
    const Case cases[] = {{"clRed", 0x0000FFu},           {"clred", 0x0000FFu}, {"$00FF8000", 0x00FF8000u},
                          {"$0000ff", 0x0000FFu},         {"255", 0x0000FFu},   {"clBtnFace", 0xFF00000Fu},
                          {"not a colour", std::nullopt}, {"", std::nullopt}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        // Each case rewrites the file with only a "TrackColor" entry, so that is all the reader
        // finds.
        WriteRaw(path, {{"TrackColor", c.text}});
        const auto d = ReadTrackFile(path);
        ASSERT_TRUE(d);
        EXPECT_EQ(d->TrackColor, c.colour);
    }
    // Written: a named colour by name, any other as "$" and eight digits.
    QString listing;
    TTrackFileData values;
    values.TrackColor = 0x00A1B2C3;
    ASSERT_TRUE(WriteTrackFile(path, values));
    RUN_PYTHON(listing, kListZip, path);
    // "TrackColor" is the first entry written, and "$00A1B2C3" is 9 bytes long, so the listing
    // must start with that line.
    EXPECT_TRUE(listing.startsWith("TrackColor|9|" + Hex("$00A1B2C3"))) << listing.left(60).toStdString();
}

// The fixture is in the older, non-ZIP container. Every field is checked against the value it
// holds.
TEST(TrackFile, OlderFormatFixtureReadsEveryValue)
{
    QString error;
    const auto d = ReadTrackFile(OldFixture("track-old.vtr"), &error);
    ASSERT_TRUE(d) << error.toStdString();
    EXPECT_EQ(d->Format, TTrackFileFormat::Older);
    EXPECT_FALSE(d->TrackColor); // the older form has no colour: the colour shown stays
    EXPECT_EQ(d->Name, QString::fromUtf8("Ørby Ring"));
    EXPECT_EQ(d->FileName, "RUN7.GFC");
    EXPECT_EQ(d->Author, QString::fromUtf8("Søren"));
    EXPECT_EQ(d->LapNo, 7);
    EXPECT_EQ(d->LapLength, 1234.5);
    EXPECT_EQ(d->Rotation, -157);
    EXPECT_EQ(d->Calibration, 180);
    EXPECT_EQ(d->TrackWidth, 6);
    EXPECT_TRUE(d->JoinEnds);
    EXPECT_FALSE(d->AlignVectors);
    EXPECT_TRUE(d->SwapXY); // any non-zero byte
    EXPECT_FALSE(d->MirrorX);
    EXPECT_TRUE(d->MirrorY);
    EXPECT_TRUE(d->Tile);
    EXPECT_FALSE(d->Stretch);
    ASSERT_TRUE(d->Background);
    EXPECT_TRUE(d->Background->startsWith("BM"));
    // The background is taken as stored, a 78-byte bitmap, not converted.
    EXPECT_EQ(d->Background->size(), 78);
    EXPECT_TRUE(d->Track.startsWith("4\r\n"));

    const TTrackFileLabel& l1 = d->Labels[0];
    ASSERT_TRUE(l1.Record && l1.Font);
    EXPECT_EQ(l1.Record->Caption, "Hairpin");
    EXPECT_EQ(l1.Record->Mode, TTextLabelMode::tlBox);
    EXPECT_EQ(l1.Record->X, 10.5);
    EXPECT_EQ(l1.Record->AttachToData, TTextLabelAttach::tlamBoth);
    EXPECT_EQ(l1.Font->FaceName, "Tahoma");
    EXPECT_EQ(l1.Font->Color, 0x0000FFu);

    const TTrackFileLabel& l2 = d->Labels[1]; // 100 bytes: the rest reads as zeros
    ASSERT_TRUE(l2.Record);
    EXPECT_FALSE(l2.Font);
    EXPECT_EQ(l2.Record->Caption, "Short");
    EXPECT_EQ(l2.Record->Mode, TTextLabelMode::tlsimple);
    EXPECT_FALSE(l2.Record->Visible);
    EXPECT_EQ(l2.Record->AttachToData, TTextLabelAttach::tlamNone);

    EXPECT_FALSE(d->Labels[2].Record); // empty record: skipped, its font not read
    EXPECT_FALSE(d->Labels[2].Font);

    // The caption read holds 199 characters even though its length byte says 230.
    const TTrackFileLabel& l4 = d->Labels[3]; // length byte 230
    ASSERT_TRUE(l4.Record && l4.Font);
    EXPECT_EQ(l4.Record->Caption, QString(190, 'A') + QString(9, 'B'));
    EXPECT_TRUE(l4.Record->Visible);
    EXPECT_EQ(l4.Font->FaceName, "Verdan"); // 40 bytes hold six characters of the face
    EXPECT_EQ(l4.Font->Color, 0u);
    // Slots 5 to 30 have no record in the fixture.
    for (int i = 4; i < 30; ++i)
        EXPECT_FALSE(d->Labels[size_t(i)].Record) << i;
}

TEST(TrackFile, DamagedFilesAreRefusedWhole)
{
    QString error;
    EXPECT_FALSE(ReadTrackFile(OldFixture("track-old-damaged.vtr"), &error));
    // The error names the entry that failed, here "Track".
    EXPECT_TRUE(error.contains("\"Track\"")) << error.toStdString();

    // A background that cannot be unpacked is no picture; the rest still reads.
    const auto bad = ReadTrackFile(OldFixture("track-old-bad-background.vtr"), &error);
    ASSERT_TRUE(bad) << error.toStdString();
    // The background reads as empty, while the labels after it still come through.
    EXPECT_EQ(bad->Background, QByteArray());
    EXPECT_EQ(bad->Labels[0].Record->Caption, "Hairpin");

    QTemporaryDir dir;
    error.clear();
    EXPECT_FALSE(ReadTrackFile(dir.filePath("missing.vtr"), &error));
    EXPECT_TRUE(error.contains("does not exist"));
    ASSERT_TRUE(WriteFileBytes(dir.filePath("text.vtr"), "Name=Ring\r\n"));
    error.clear();
    EXPECT_FALSE(ReadTrackFile(dir.filePath("text.vtr"), &error));
    EXPECT_FALSE(error.isEmpty());
    // A folder in place of a file is refused as well.
    EXPECT_FALSE(ReadTrackFile(dir.path(), &error)); // a folder

    // A ZIP whose label entry fails its check: the whole file is refused, not read in part.
    const QString path = dir.filePath("zip.vtr");
    ASSERT_TRUE(WriteTrackFile(path, SampleValues()));
    QByteArray bytes = ReadFileBytes(path);
    const qsizetype name = bytes.indexOf("LabelRec3");
    ASSERT_GT(name, 30);
    // A ZIP local header has 30 fixed bytes before the entry name, with the extra-field length
    // stored little-endian in bytes 28 and 29. The data starts after the 9 characters of
    // "LabelRec3" and the extra field. For example, a name at offset 1000 with no extra field puts
    // the header at 970 and the data at 1009.
    const qsizetype header = name - 30; // the local header's name starts 30 bytes in
    const int extra = uchar(bytes[header + 28]) | uchar(bytes[header + 29]) << 8;
    const qsizetype data = name + 9 + extra;
    // XOR-ing six data bytes changes the content, so the entry's stored check no longer matches.
    for (int k = 0; k < 6; ++k)
        bytes[data + k] = char(bytes[data + k] ^ 0x5A);
    ASSERT_TRUE(WriteFileBytes(path, bytes));
    error.clear();
    EXPECT_FALSE(ReadTrackFile(path, &error));
    EXPECT_TRUE(error.contains("\"LabelRec3\"")) << error.toStdString();
}

TEST(TrackFile, AnyDamagedEntryTheLoadersUseRefusesTheWholeFile)
{
    QTemporaryDir dir;
    const QString good = dir.filePath("good.vtr");
    ASSERT_TRUE(WriteTrackFile(good, SampleValues()));
    const QByteArray bytes = ReadFileBytes(good);
    // Every value a loader takes, not only the track and the labels: a damaged one must not read as 0 or "".
    for (const char* name :
         {"TrackColor", "Name", "Author", "Filename", "LapNo", "LapLength", "Rotation", "Calibration", "TrackWidth",
          "JoinEnds", "AlignVectorsCheck", "SwapXYCheck", "MirrorXCheck", "MirrorYCheck", "TileCheck", "StretchCheck",
          "Track", "LabelRec30", "Font30"}) {
        SCOPED_TRACE(name);
        const qsizetype data = ZipEntryDataOffset(bytes, name);
        ASSERT_GT(data, 0);
        QByteArray damaged = bytes;
        damaged[data] = char(damaged[data] ^ 0x5A); // the entry's check no longer holds
        // The file sits inside "Folder Name" so the test can check that the error gives only
        // "Ring.vtr", without its folder.
        const QString path = dir.filePath("Folder Name/Ring.vtr");
        ASSERT_TRUE(QDir().mkpath(dir.filePath("Folder Name")));
        ASSERT_TRUE(WriteFileBytes(path, damaged));
        QString error;
        const auto read = ReadTrackFile(path, &error);
        // Google Test evaluates the streamed message only when the expectation fails, so read is
        // dereferenced only when it unexpectedly holds a value.
        EXPECT_FALSE(read) << "read with Rotation " << read->Rotation << ", Name " << read->Name.toStdString();
        // Says which entry of which file, naming the file once and without its folder.
        EXPECT_EQ(error, QStringLiteral("The entry \"%1\" of \"Ring.vtr\" is damaged.").arg(name));
    }
    // The entries no loader reads ("Version", the snapshot, the thumbnail) only read as empty.
    for (const char* name : {"Version", "BackGround1", "Thumbnail"}) {
        SCOPED_TRACE(name);
        QByteArray damaged = bytes;
        const qsizetype data = ZipEntryDataOffset(bytes, name);
        ASSERT_GT(data, 0);
        damaged[data] = char(damaged[data] ^ 0x5A);
        const QString path = dir.filePath("odd.vtr");
        ASSERT_TRUE(WriteFileBytes(path, damaged));
        const auto read = ReadTrackFile(path);
        ASSERT_TRUE(read);
        // Damage to an unused entry must leave the values the loaders take as they were written.
        EXPECT_EQ(read->Rotation, SampleValues().Rotation);
        EXPECT_EQ(read->Labels, SampleValues().Labels);
    }
}

TEST(TrackFile, TextsOutsideTheWindowsCodePageAreRefusedNamingThem)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("Ring.vtr");
    ASSERT_TRUE(WriteTrackFile(path, SampleValues()));
    const QByteArray written = ReadFileBytes(path);
    // The text holds a character that the Windows code page cannot store.
    const QString unstorable = QString::fromUtf8("x\xC4\x80yz");
    struct Case
    {
        std::function<void(TTrackFileData&)> change;
        const char* named;
    };
    // Each case puts that text into one field. The error must name that field, quote the text, and
    // end with the fixed reason.
    const Case cases[] = {
        {[&](TTrackFileData& d) { d.Author = unstorable; }, "author"},
        {[&](TTrackFileData& d) { d.Version = unstorable; }, "version"},
        {[&](TTrackFileData& d) { d.Labels[2].Record->Caption = unstorable; }, "label 3"},
        {[&](TTrackFileData& d) { d.Name = unstorable; }, "name"},
        {[&](TTrackFileData& d) { d.FileName = unstorable; }, "lap file name"},
    };
    for (const Case& c : cases) {
        TTrackFileData d = SampleValues();
        ASSERT_TRUE(d.Labels[2].Record);
        c.change(d);
        QString error;
        EXPECT_FALSE(WriteTrackFile(path, d, &error)) << c.named;
        EXPECT_TRUE(error.contains(QLatin1String(c.named))) << error.toStdString();
        EXPECT_TRUE(error.contains(unstorable)) << error.toStdString();
        EXPECT_TRUE(error.endsWith(QLatin1String("holds characters a track file cannot store."))) << error.toStdString();
        // A refused write leaves the file written before it unchanged, byte for byte.
        EXPECT_EQ(ReadFileBytes(path), written) << c.named;
    }
}

TEST(TrackFile, FailedWriteLeavesTheOldFileAndSaysWhy)
{
    QTemporaryDir dir;
    QString error;
    // The target's folder does not exist, so the write fails with a reason.
    EXPECT_FALSE(WriteTrackFile(dir.filePath("no-folder/Ring.vtr"), SampleValues(), &error));
    EXPECT_FALSE(error.isEmpty());

    // The target is taken by a folder: the write fails and the folder is untouched.
    ASSERT_TRUE(QDir(dir.path()).mkpath("Ring.vtr/inside"));
    error.clear();
    EXPECT_FALSE(WriteTrackFile(dir.filePath("Ring.vtr"), SampleValues(), &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_TRUE(QDir(dir.filePath("Ring.vtr/inside")).exists());
    // No file, hidden or not, is left behind in the temporary folder after the failed write.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{});
}

} // namespace
