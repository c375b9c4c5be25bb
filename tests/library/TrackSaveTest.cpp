// Tests of saving a track from the editor: the files written, the thumbnail, and saves that fail without harm.
#include "library/track/TrackSave.h"
#include "TrackTestSupport.h"
#include "model/picture/JpegCodec.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// A white image with one red row across its middle, so the encoders have content to keep; its
// width and height set the thumbnail's width.
QImage Snapshot(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    for (int x = 0; x < width; ++x)
        image.setPixel(x, height / 2, qRgb(255, 0, 0));
    return image;
}

// True when every quantisation table of the JPEG holds only ones: the file was written at quality 100.
bool WrittenAtQuality100(const QByteArray& jpeg)
{
    int tables = 0;
    qsizetype i = 2;
    // Starts after the two-byte start-of-image marker and walks the marker segments until the
    // start-of-scan marker 0xDA, a byte that is not 0xFF, or the end of the data; each big-endian
    // segment length counts its own two bytes, so the next marker lies 2 + length further on.
    while (i + 4 <= jpeg.size() && uchar(jpeg[i]) == 0xFF && uchar(jpeg[i + 1]) != 0xDA) {
        const int length = uchar(jpeg[i + 2]) << 8 | uchar(jpeg[i + 3]);
        if (uchar(jpeg[i + 1]) == 0xDB) {
            // In a 0xDB segment each table takes 65 bytes, one precision and id byte followed by
            // 64 one-byte values, and any value other than 1 fails the check.
            for (qsizetype k = i + 4; k + 65 <= i + 2 + length; k += 65, ++tables) {
                for (int v = 1; v <= 64; ++v) {
                    if (uchar(jpeg[k + v]) != 1)
                        return false;
                }
            }
        }
        i += 2 + length;
    }
    // A file with no table at all does not count as quality 100.
    return tables > 0;
}

TEST(TrackSave, WritesTheTrackFileAndItsThumbnail)
{
    QTemporaryDir dir;
    const TReferenceTrack track = BuiltTrack();
    TTrackFileData values = SampleValues();
    // The name inside the values differs from the name argument, and the read-back name shows that
    // the argument wins.
    values.Name = "ignored: the name saved is the one asked for";
    const TTrackSaveResult result = SaveTrack(dir.path(), "Ring", values, track, Snapshot(640, 480));
    ASSERT_TRUE(result.saved) << result.error.toStdString();
    EXPECT_TRUE(result.error.isEmpty());
    EXPECT_EQ(result.trackFile, dir.filePath("Ring.vtr"));
    EXPECT_EQ(result.pictureFile, dir.filePath("Ring.jpg"));
    ASSERT_EQ(result.status.size(), 2u);
    EXPECT_EQ(result.status[0], TTrackStatusNote({"Saving reference track to disk. Please wait!", 73, 60}));
    EXPECT_EQ(result.status[1], TTrackStatusNote({"Reference track is saved", 63, 3}));
    // Only the track file and the picture are written, listed in sorted order.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), (QStringList{"Ring.jpg", "Ring.vtr"}));

    const auto read = ReadTrackFile(result.trackFile);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->Name, "Ring");
    EXPECT_EQ(read->Rotation, values.Rotation);
    EXPECT_EQ(read->Labels, values.Labels);
    // The stored track bytes equal the track's own serialisation, and loading them back gives the
    // same lap and the same generator size.
    EXPECT_EQ(read->Track, track.SaveToBytes());
    TReferenceTrack back;
    ASSERT_TRUE(back.LoadFromBytes(read->Track, "Track"));
    EXPECT_EQ(back.m_LapNumber, track.m_LapNumber);
    EXPECT_EQ(back.m_LapCurveGenerator.aPositionX.size(), track.m_LapCurveGenerator.aPositionX.size());

    // The snapshot is a bitmap file of the chart; the thumbnail and the picture beside the file
    // are one JPEG, 200 pixels high, width scaled alike.
    EXPECT_TRUE(read->Snapshot.startsWith("BM"));
    EXPECT_EQ(QImage::fromData(read->Snapshot).size(), QSize(640, 480));
    EXPECT_EQ(ReadFileBytes(result.pictureFile), read->Thumbnail);
    const auto thumbnail = DecodeJpeg(read->Thumbnail);
    ASSERT_TRUE(thumbnail);
    EXPECT_EQ(thumbnail->height, 200);
    EXPECT_EQ(thumbnail->width, 267); // 640 x 200 / 480 = 266.67
    EXPECT_TRUE(WrittenAtQuality100(read->Thumbnail));
}

TEST(TrackSave, ThumbnailWidthIsRoundedHalfToEven)
{
    struct Case
    {
        int width, height, expectedWidth;
    };
    // 300 x 200/400 = 150; 5 x 200/400 = 2.5 -> 2; 7 x 200/400 = 3.5 -> 4; 1 x 200/1000 = 0.2 -> at least 1.
    const Case cases[] = {{300, 400, 150}, {5, 400, 2}, {7, 400, 4}, {1, 1000, 1}, {1000, 100, 2000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        QString error;
        const auto jpeg = DecodeJpeg(MakeTrackThumbnail(Snapshot(c.width, c.height), &error));
        ASSERT_TRUE(jpeg) << error.toStdString();
        EXPECT_EQ(jpeg->width, c.expectedWidth);
        EXPECT_EQ(jpeg->height, 200);
    }
    QString error;
    // A null image gives empty bytes and sets the error text.
    EXPECT_TRUE(MakeTrackThumbnail(QImage(), &error).isEmpty());
    EXPECT_FALSE(error.isEmpty());
}

TEST(TrackSave, FailedSaveLeavesTheOldFilesWholeAndSaysSo)
{
    QTemporaryDir dir;
    // The old files are written first, so each failed save can be checked to leave them byte for
    // byte.
    ASSERT_TRUE(WriteFileBytes(dir.filePath("Ring.vtr"), "old track"));
    ASSERT_TRUE(WriteFileBytes(dir.filePath("Ring.jpg"), "old picture"));
    struct Case
    {
        const char* what;
        QString name;
        TReferenceTrack track;
    };
    const Case cases[] = {
        {"a track without a curve", "Ring", TReferenceTrack()},
        {"a name leaving the folder", "../Ring", BuiltTrack()},
        {"an empty name", "  ", BuiltTrack()},
        {"a name the file's code page cannot hold", QString::fromUtf8("Ring \u0141"), BuiltTrack()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case must fail with a reason: the last status note carries the error picture, and
        // its text contains the error.
        const TTrackSaveResult result = SaveTrack(dir.path(), c.name, SampleValues(), c.track, Snapshot(40, 30));
        EXPECT_FALSE(result.saved);
        EXPECT_FALSE(result.error.isEmpty());
        ASSERT_FALSE(result.status.empty());
        EXPECT_EQ(result.status.back().picture, StatusImageError);
        EXPECT_TRUE(result.status.back().text.contains(result.error));
        EXPECT_EQ(ReadFileBytes(dir.filePath("Ring.vtr")), QByteArray("old track"));
        EXPECT_EQ(ReadFileBytes(dir.filePath("Ring.jpg")), QByteArray("old picture"));
        // Hidden files are listed too, to show that no temporary file is left behind.
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), (QStringList{"Ring.jpg", "Ring.vtr"}));
    }
    // The disk refuses the file: the Tracks folder is gone.
    const TTrackSaveResult result =
        SaveTrack(dir.filePath("gone"), "Ring", SampleValues(), BuiltTrack(), Snapshot(40, 30));
    EXPECT_FALSE(result.saved);
    EXPECT_FALSE(result.error.isEmpty());
}

TEST(TrackSave, ANameInOtherLetterCaseReplacesThatTrack)
{
    QTemporaryDir dir;
    ASSERT_TRUE(WriteFileBytes(dir.filePath("ring.vtr"), "old track"));
    ASSERT_TRUE(WriteFileBytes(dir.filePath("ring.JPG"), "old picture"));
    // Existence is matched without regard to letter case and on the whole name, so the prefix Rin
    // matches nothing.
    EXPECT_TRUE(TrackExists(dir.path(), "RING"));
    EXPECT_FALSE(TrackExists(dir.path(), "Rin"));
    const TTrackSaveResult result = SaveTrack(dir.path(), "RING", SampleValues(), BuiltTrack(), Snapshot(40, 30));
    ASSERT_TRUE(result.saved) << result.error.toStdString();
    // The saved files keep the names and letter case already on disk, while the name stored inside
    // the file is the one asked for.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), (QStringList{"ring.JPG", "ring.vtr"}));
    EXPECT_EQ(ReadTrackFile(dir.filePath("ring.vtr"))->Name, "RING");
    EXPECT_TRUE(LooksLikeJpeg(ReadFileBytes(dir.filePath("ring.JPG"))));
}

TEST(TrackSave, OverwriteQuestionNamesTheFile)
{
    EXPECT_EQ(TrackOverwriteQuestion("Ring"),
              "The Reference Track file <b>(Ring.vtr)</b> already exists! Do you want to overwrite it?");
    // The name is HTML-escaped inside the question, so "<" becomes "&lt;".
    EXPECT_EQ(TrackOverwriteQuestion("A<B"),
              "The Reference Track file <b>(A&lt;B.vtr)</b> already exists! Do you want to overwrite it?");
}

} // namespace
