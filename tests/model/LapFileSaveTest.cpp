// Tests of loading and saving lap files and of the free-area accessors.
#include "model/lapfile/LapFile.h"
#include "support/LapImageBuilder.h"
#include "support/TestFiles.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Builds an image of the given size with one lap and loads it; EXPECT_TRUE rather than
// ASSERT_TRUE, because a gtest ASSERT can only be used in a function that returns void.
TLapFile WithImage(uint32_t size)
{
    LapImageBuilder b(size);
    b.AddLap(LapImageBuilder::MakeLap(50, 200.0, 1000, 1));
    TLapFile f;
    EXPECT_TRUE(f.LoadImage(b.Build()));
    return f;
}

} // namespace

TEST(LapFileSaveTest, StringFieldRules)
{
    TLapFile f = WithImage(LapImageBuilder::kMediumImage);
    // The text is cut to the field width of 5, and a 0 byte is written right after it at offset
    // 105. A field therefore takes width + 1 bytes.
    ASSERT_TRUE(f.PutString("ABCDEFG", 100, 5));
    EXPECT_EQ(f.GetString(100, 5), QStringLiteral("ABCDE"));
    EXPECT_EQ(f.GetByte(105), 0);

    struct Case
    {
        QByteArray bytes;
        uint16_t size;
        const char* text;
    };
    // Each case is written byte by byte at offset 200 and then read with the given width. Later
    // cases overwrite only as many bytes as they hold, so the longer leftovers of earlier cases
    // may remain past their end.
    const Case cases[] = {
        {QByteArray(8, char(0xFF)), 5, ""}, // erased memory
        {QByteArray("AAAAAA"), 5, ""}, // five equal characters and the same one after
        {QByteArray("AAAAA\0", 6), 5, "AAAAA"},
        {QByteArray("\0BC", 3), 2, ""},
        {QByteArray("Kart\0zz", 7), 6, "Kart"},
        {QByteArray("ABCDEF"), 3, "ABC"},
        {QByteArray("\xE6\xF8\xE5\0", 4), 3, "\xC3\xA6\xC3\xB8\xC3\xA5"}, // one byte a character, codes 0..255
    };
    for (const auto& c : cases) {
        for (int i = 0; i < c.bytes.size(); ++i)
            ASSERT_TRUE(f.PutByte(uint32_t(200 + i), uint8_t(c.bytes[i])));
        bool ok = false;
        // The hex dump of the bytes names the failing case. ok must come back true even when the
        // text read is empty, because every read lies inside the free area.
        EXPECT_EQ(f.GetString(200, c.size, &ok), QString::fromUtf8(c.text)) << c.bytes.toHex().constData();
        EXPECT_TRUE(ok);
    }
    // Two characters outside ASCII are stored as one byte each. GetPChar returns the raw bytes up
    // to the 0, not a decoded QString.
    ASSERT_TRUE(f.PutString(QString::fromUtf8("\xC3\xA6\xC3\xB8"), 300, 10));
    EXPECT_EQ(f.GetByte(300), 0xE6);
    EXPECT_EQ(f.GetPChar(300), QByteArray("\xE6\xF8"));
}

TEST(LapFileSaveTest, StringFieldsUseTheWindowsCodePage)
{
    TLapFile f = WithImage(LapImageBuilder::kMediumImage);
    struct Case
    {
        const char* text; // UTF-8
        QByteArray bytes; // what the field holds, its 0 byte included
    };
    // Each expected byte string holds the single code-page byte for every character, followed by
    // the terminating 0. A field therefore grows by exactly one byte per character.
    const Case cases[] = {
        {"it\xE2\x80\x99s \xE2\x82\xAC" "5", QByteArray("it\x92s \x80" "5\0", 8)},
        {"\xE2\x80\x93", QByteArray("\x96\0", 2)},
        {"\xE2\x80\x9C" "a\xE2\x80\x9D", QByteArray("\x93" "a\x94\0", 4)},
        {"\xC2\xB0\xC3\x98", QByteArray("\xB0\xD8\0", 3)},
    };
    for (const Case& c : cases) {
        const QString text = QString::fromUtf8(c.text);
        ASSERT_TRUE(f.PutString(text, 400, 20)) << c.text;
        for (qsizetype i = 0; i < c.bytes.size(); ++i)
            EXPECT_EQ(f.GetByte(uint32_t(400 + i)), uint8_t(c.bytes[i])) << c.text << " byte " << i;
        // Reading the field back must give the original text, so the encoding is lossless for
        // these characters.
        EXPECT_EQ(f.GetString(400, 20), text);
    }

    // Texts the code page cannot hold are refused whole: the field keeps what it held.
    ASSERT_TRUE(f.PutString(QStringLiteral("kept"), 500, 10));
    // This is a snapshot of the whole image, so a refused write that touched any byte anywhere
    // would show up.
    const QByteArray before = f.Image();
    for (const char* text : {"x\xC4\x80yz", "\xE2\x84\x96", "a\xF0\x9F\x8F\x81"}) {
        EXPECT_FALSE(f.PutString(QString::fromUtf8(text), 500, 10)) << text;
        EXPECT_EQ(f.Image(), before) << text;
    }
    EXPECT_EQ(f.GetString(500, 10), QStringLiteral("kept"));
    // Only the characters the field takes count: what lies past its width is not stored.
    EXPECT_TRUE(f.PutString(QString::fromUtf8("abc\xC4\x80"), 500, 3));
    EXPECT_EQ(f.GetString(500, 3), QStringLiteral("abc"));

    // Bytes 0x80..0x9F written by other programs read as their Windows-1252 characters.
    const uint8_t written[] = {0x80, 0x92, 0x96, 0x00};
    // The bytes are written directly, as another program would have left them. The 0 at offset 603
    // ends the text before the width of 10.
    for (uint32_t i = 0; i < 4; ++i)
        ASSERT_TRUE(f.PutByte(600 + i, written[i]));
    EXPECT_EQ(f.GetString(600, 10), QString::fromUtf8("\xE2\x82\xAC\xE2\x80\x99\xE2\x80\x93"));
}

TEST(LapFileSaveTest, FreeAreaRefusesOffsetsOutsideIt)
{
    struct Case
    {
        uint32_t size;
        uint32_t freeSize;
    };
    // The free-area size for each image size: the small image has none, so every offset in it is
    // refused.
    const Case cases[] = {{LapImageBuilder::kSmallImage, 0},
                          {LapImageBuilder::kMediumImage, 24576},
                          {LapImageBuilder::kLargeImage, 16384},
                          {LapImageBuilder::kHugeImage, 32768}};
    for (const auto& c : cases) {
        TLapFile f = WithImage(c.size);
        const QByteArray before = f.Image();
        ASSERT_EQ(f.FreeAreaSize(), c.freeSize);
        bool ok = true;
        // An offset equal to the area size is the first byte past it. GetByte returns 0 and sets
        // ok to false.
        EXPECT_EQ(f.GetByte(c.freeSize, &ok), 0);
        EXPECT_FALSE(ok);
        EXPECT_FALSE(f.PutByte(c.freeSize, 1));
        // The largest offset must also be refused, so no offset + length sum may wrap around and
        // pass the bounds check.
        EXPECT_FALSE(f.PutByte(0xFFFFFFFF, 1));
        EXPECT_FALSE(f.PutString("x", c.freeSize, 0));
        // Three characters at freeSize - 3 fill the area to its end, which leaves no room for the
        // 0 byte at freeSize. The whole write is refused. When freeSize is 0, the offset falls
        // back to 0, which is also outside.
        EXPECT_FALSE(f.PutString("abc", c.freeSize > 3 ? c.freeSize - 3 : 0, 3)); // its 0 byte would not fit
        // 0xFFFFFFF0 + 100 wraps past 2^32. The read must still be refused, with ok false.
        EXPECT_EQ(f.GetString(0xFFFFFFF0u, 100, &ok), QString());
        EXPECT_FALSE(ok);
        EXPECT_TRUE(f.GetPChar(c.freeSize, &ok).isEmpty());
        EXPECT_FALSE(ok);
        EXPECT_EQ(f.Image(), before) << "a refused write changed the image";
        if (c.freeSize > 0) {
            EXPECT_TRUE(f.PutByte(c.freeSize - 1, 0x41));
            // "abc" goes to freeSize - 4 .. freeSize - 2 and its 0 byte to freeSize - 1, the last
            // byte of the area.
            EXPECT_TRUE(f.PutString("abc", c.freeSize - 4, 3));
            // The text that ends the free area stops there, not in the EEPROM area after it.
            EXPECT_TRUE(f.PutByte(c.freeSize - 1, 'z'));
            // With the 0 byte overwritten, nothing ends the text inside the area. GetPChar returns
            // the four bytes and stops at the area's end.
            EXPECT_EQ(f.GetPChar(c.freeSize - 4), QByteArray("abcz"));
            // Free-area offsets are relative to m_FreeOffs, so this index reaches the same byte in
            // the raw image.
            EXPECT_EQ(uint8_t(f.Image()[qsizetype(f.m_FreeOffs + c.freeSize - 1)]), 'z');
        }
    }
}

TEST(LapFileSaveTest, SaveRoundTripChangesOnlyTheFreeAreaWrites)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Two splits give four records per lap, so each lap carries three sector times of 400 and a
    // lap time of 120.
    LapImageBuilder b(LapImageBuilder::kLargeImage);
    b.SetSplitCount(2);
    for (int i = 0; i < 4; ++i) {
        LapSpec lap = LapImageBuilder::MakeLap(120, 400.0, 1000, 1, i);
        lap.sectorTimes = {400, 400, 400};
        b.AddLap(lap);
    }
    const QByteArray original = b.Build();
    const QString in = dir.filePath("in.lap"), out = dir.filePath("out.lap");
    ASSERT_TRUE(WriteFileBytes(in, original));

    TLapFile f;
    ASSERT_TRUE(f.LoadFile(in));
    ASSERT_EQ(f.m_LastLap, 4);
    // The enabled flag lives only in memory. The saved bytes must not change because of it, and
    // the reloaded lap 2 must be enabled again.
    f.SetEnabled(2, false); // not part of the image
    f.CalcMinMax();
    ASSERT_TRUE(f.PutString("Sprocket 82", 10, 20));
    ASSERT_TRUE(f.PutByte(9000, 0x5A));
    QString error;
    ASSERT_TRUE(f.SaveFile(out, &error)) << error.toStdString();

    const QByteArray saved = ReadFileBytes(out);
    ASSERT_EQ(saved.size(), original.size());
    // This equals the free-area offset that ImageSizeSelectsTheAreas expects for a 589,824-byte
    // image.
    const qsizetype freeOffs = 540672;
    QByteArray expected = original;
    // The 11 characters plus their 0 byte make 12 bytes. The rest of the 20-byte field keeps its
    // original contents.
    const QByteArray text("Sprocket 82\0", 12);
    expected.replace(freeOffs + 10, text.size(), text);
    expected[freeOffs + 9000] = char(0x5A);
    // The saved file must equal the loaded bytes except for the two free-area writes. No other
    // byte may be rewritten on save.
    EXPECT_EQ(saved, expected);

    TLapFile again;
    ASSERT_TRUE(again.LoadFile(out));
    EXPECT_EQ(again.GetString(10, 20), QStringLiteral("Sprocket 82"));
    EXPECT_EQ(again.m_LastLap, 4);
    EXPECT_TRUE(again.GetEnabled(2));
}

TEST(LapFileSaveTest, SaveRefusesAnEmptyObjectAndReportsFailure)
{
    QTemporaryDir dir;
    TLapFile empty;
    QString error;
    // An object that never loaded an image has nothing to save. The call fails with a message and
    // creates no file.
    EXPECT_FALSE(empty.SaveFile(dir.filePath("x.lap"), &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(QFile::exists(dir.filePath("x.lap")));

    TLapFile f = WithImage(LapImageBuilder::kSmallImage);
    error.clear();
    // The folder does not exist, so the file cannot be opened and the error text is filled.
    EXPECT_FALSE(f.SaveFile(dir.filePath("missing/folder/x.lap"), &error));
    EXPECT_FALSE(error.isEmpty());

    // A failed save leaves the existing file as it was.
    const QString target = dir.filePath("keep.lap");
    ASSERT_TRUE(WriteFileBytes(target, "old"));
    // This makes the directory read-only, so no file can be created in it. The next line restores
    // write access so that QTemporaryDir can remove the directory afterwards.
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner);
    const bool saved = f.SaveFile(target, &error);
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    if (!saved) { // root may write anyway; then there is nothing to check
        // The old contents must still be there after a refused save. The target is not truncated
        // before the write is known to succeed.
        EXPECT_EQ(ReadFileBytes(target), QByteArray("old"));
    }
}

TEST(LapFileSaveTest, LoadRefusesUnreadableAndOversizedFiles)
{
    QTemporaryDir dir;
    TLapFile f = WithImage(LapImageBuilder::kMediumImage);
    ASSERT_EQ(f.m_LastLap, 1);
    QString error;
    // A failed load also clears what the object held before: m_LastLap drops from 1 to 0.
    EXPECT_FALSE(f.LoadFile(dir.filePath("nothing.lap"), &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(f.m_LastLap, 0);

    const QString big = dir.filePath("big.lap");
    ASSERT_TRUE(WriteFileBytes(big, QByteArray(2228226, '\0')));
    f = WithImage(LapImageBuilder::kMediumImage);
    EXPECT_FALSE(f.LoadFile(big, &error));
    EXPECT_EQ(f.m_LastLap, 0);
    // An oversized file leaves the object empty, not holding its previous image, so the following
    // save has nothing to write.
    EXPECT_EQ(f.GetSize(), 0);
    EXPECT_FALSE(f.SaveFile(dir.filePath("copy.lap"))); // nothing was kept to save

    const QString largest = dir.filePath("largest.lap");
    // Exactly 2,228,225 bytes loads. ImageSizeSelectsTheAreas shows that a size this odd gets
    // neither an EEPROM nor a free area.
    ASSERT_TRUE(WriteFileBytes(largest, QByteArray(2228225, '\0')));
    EXPECT_TRUE(f.LoadFile(largest, &error));
    EXPECT_EQ(f.GetSize(), 2228225);
}
