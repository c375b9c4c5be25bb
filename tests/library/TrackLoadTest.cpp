// Tests of loading a track for the track map and the editor: which file a name means, what a load
// gives back, the length fit, the background picture, and loads that fail without applying anything.
#include "library/track/TrackLoad.h"
#include "TrackTestSupport.h"
#include "library/driver/DriverFile.h"
#include "library/track/TrackList.h"
#include "library/track/TrackSave.h"
#include "model/containers/SingleFileWrapper.h"
#include "platform/PictureCodec.h"
#include "support/TestFiles.h"

#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QString OldFixture(const char* name)
{
    return QStringLiteral(TRELVIK_TEST_DATA_DIR "/sfds/") + QString::fromLatin1(name);
}

QImage Picture(int width, int height, QRgb colour)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

QByteArray Png(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Writes a track file named `name` + ".vtr" in `folder` holding `track` and `values`.
void WriteTrack(const QString& folder, const QString& name, const TReferenceTrack* track, TTrackFileData values)
{
    values.Name = name;
    values.Track = track ? track->SaveToBytes() : QByteArray();
    ASSERT_TRUE(WriteTrackFile(folder + "/" + name + ".vtr", values));
}

TEST(TrackLoad, LoadsTheNamedTrackWithEverythingTheMapTakes)
{
    QTemporaryDir dir;
    const TReferenceTrack stored = BuiltTrack(800.0, 9);
    TTrackFileData values = SampleValues();
    values.Background = EncodeBitmapImage(Picture(30, 20, qRgb(0, 0, 255)));
    WriteTrack(dir.path(), "Ring", &stored, values);

    const TTrackLoadResult r = LoadTrack(dir.path(), "Ring", std::nullopt);
    ASSERT_EQ(r.outcome, TTrackLoadOutcome::Loaded) << r.error.toStdString();
    ASSERT_TRUE(r.loaded && r.mapTrack);
    EXPECT_EQ(r.loaded->path, dir.filePath("Ring.vtr"));
    EXPECT_EQ(r.loaded->trackName, "Ring");
    EXPECT_EQ(r.loaded->file.Rotation, -157);
    EXPECT_EQ(r.loaded->file.Calibration, 180);
    EXPECT_EQ(r.loaded->file.TrackWidth, 6);
    EXPECT_EQ(r.loaded->file.TrackColor, 0x0000FFu);
    EXPECT_EQ(r.loaded->file.Labels, values.Labels);
    EXPECT_TRUE(r.showTrack);
    EXPECT_EQ(r.mapTrack->m_LapNumber, 9);
    EXPECT_EQ(r.mapTrack->m_LapFileCurveLen, 800.0);
    const std::vector<double>& x = r.mapTrack->m_LapCurveGenerator.aPositionX;
    ASSERT_EQ(x.size(), stored.m_LapCurveGenerator.aPositionX.size());
    for (size_t i = 0; i < x.size(); i += 97)
        EXPECT_NEAR(x[i], stored.m_LapCurveGenerator.aPositionX[i], 1e-9) << i;
    ASSERT_EQ(r.status.size(), 2u);
    EXPECT_EQ(r.status[0], TrackLoadingNote());
    EXPECT_EQ(r.status[1], TTrackStatusNote({"Reference track is loaded", 63, 3}));
    EXPECT_EQ(r.loaded->background, TTrackBackgroundChange::Set);
    EXPECT_EQ(r.loaded->backgroundImage.size(), QSize(30, 20));
    EXPECT_EQ(r.loaded->backgroundImage.pixel(5, 5), qRgb(0, 0, 255));
}

TEST(TrackLoad, FitsTheTrackOnceALapFileIsOpen)
{
    QTemporaryDir dir;
    const TReferenceTrack stored = BuiltTrack(800.0);
    WriteTrack(dir.path(), "Ring", &stored, SampleValues());
    const TReferenceTrack lapTrack = BuiltTrack(650.0);

    // No lap file: the track as stored.
    const TTrackLoadResult asStored = LoadTrack(dir.path(), "Ring", std::nullopt);
    ASSERT_TRUE(asStored.mapTrack);
    EXPECT_EQ(asStored.mapTrack->m_LapFileCurveLen, 800.0);

    const TTrackLoadResult fitted = LoadTrack(dir.path(), "Ring", TTrackLengthFit{650.0f, &lapTrack});
    ASSERT_TRUE(fitted.mapTrack);
    EXPECT_TRUE(fitted.showTrack);
    EXPECT_FLOAT_EQ(float(fitted.mapTrack->m_LapFileCurveLen), 650.0f);
    EXPECT_EQ(fitted.mapTrack->GetNumCurveSamples(), lapTrack.GetNumCurveSamples());
    // The map's next remap (with its length adjustment on) draws the curve at the fitted length.
    TReferenceTrack drawn = *fitted.mapTrack;
    drawn.RemapReferenceLap(TrackCurveOptions{1.0, true, true, true, false, 0.0});
    EXPECT_NEAR(drawn.GetCurveLength(), 650.0, 1e-6);
}

// Every save writes the track, so a file without one is no track file: a driver file renamed ".vtr", another
// program's ZIP archive, a track saved without a curve. Loaded, it would keep the track shown before under its name.
TEST(TrackLoad, AFileWithoutATrackIsRefused)
{
    QTemporaryDir dir;
    WriteTrack(dir.path(), "Empty", nullptr, SampleValues()); // an empty "Track" entry
    DriverRecord driver;
    driver.Name = "Anna";
    driver.Weight = "58";
    ASSERT_TRUE(DriverFile::Write(dir.filePath("Anna.vtr"), driver)); // no "Track" entry at all
    const TReferenceTrack lapTrack = BuiltTrack(650.0);
    for (const char* name : {"Empty", "Anna"}) {
        SCOPED_TRACE(name);
        const QString expected =
            QStringLiteral("\"%1.vtr\" is no track file that can be loaded: it holds no track (its entry \"Track\" "
                           "is missing or empty).")
                .arg(name);
        for (const std::optional<TTrackLengthFit>& fit :
             {std::optional<TTrackLengthFit>(), std::optional<TTrackLengthFit>(TTrackLengthFit{650.0f, &lapTrack})}) {
            const TTrackLoadResult r = LoadTrack(dir.path(), name, fit);
            EXPECT_EQ(r.outcome, TTrackLoadOutcome::Failed);
            EXPECT_EQ(r.error, expected);
            EXPECT_FALSE(r.loaded);
            EXPECT_FALSE(r.mapTrack);
            EXPECT_FALSE(r.showTrack);
        }
        const TTrackLoadResult edited = LoadTrackForEditing(dir.filePath(QStringLiteral("%1.vtr").arg(name)));
        EXPECT_EQ(edited.outcome, TTrackLoadOutcome::Failed);
        EXPECT_EQ(edited.error, expected);
        EXPECT_FALSE(edited.loaded);
    }
}

TEST(TrackLoad, NamesAreLookedUpExactlyFirstThenWithoutRegardToCase)
{
    QTemporaryDir dir;
    const TReferenceTrack a = BuiltTrack(800.0, 1), b = BuiltTrack(800.0, 2), c = BuiltTrack(800.0, 3);
    WriteTrack(dir.path(), "Kart", &a, SampleValues());
    WriteTrack(dir.path(), "kart", &b, SampleValues());
    ASSERT_TRUE(QDir(dir.path()).rename("Kart.vtr", "Kart.VTR")); // an extension in capitals is still a track file
    WriteTrack(dir.path(), "Lake", &c, SampleValues());
    struct Case
    {
        const char* name;
        TTrackLoadOutcome outcome;
        int lap; // of the track loaded
        const char* file;
    };
    const Case cases[] = {
        {"kart", TTrackLoadOutcome::Loaded, 2, "kart.vtr"}, // exact match
        {"Kart", TTrackLoadOutcome::Loaded, 1, "Kart.VTR"}, // only the extension's case differs
        {"KART", TTrackLoadOutcome::Loaded, 1, "Kart.VTR"}, // no exact match: the first in sorted order
        {"lake", TTrackLoadOutcome::Loaded, 3, "Lake.vtr"}, // a name from the settings or the download dialog
        {"Lak", TTrackLoadOutcome::Missing, 0, ""},         {"", TTrackLoadOutcome::Missing, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TTrackLoadResult r = LoadTrack(dir.path(), c.name, std::nullopt);
        EXPECT_EQ(r.outcome, c.outcome);
        if (c.outcome == TTrackLoadOutcome::Loaded) {
            EXPECT_EQ(r.loaded->path, dir.filePath(c.file));
            EXPECT_EQ(r.mapTrack->m_LapNumber, c.lap);
        } else {
            EXPECT_FALSE(r.loaded);
            EXPECT_FALSE(r.mapTrack);
            EXPECT_TRUE(r.status.empty()); // a missing track says nothing
        }
    }
}

TEST(TrackLoad, TrackNamesCannotLeaveTheTracksFolder)
{
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkpath("Tracks/sub"));
    const TReferenceTrack t = BuiltTrack();
    WriteTrack(dir.path(), "Outside", &t, SampleValues());
    WriteTrack(dir.filePath("Tracks/sub"), "Inner", &t, SampleValues());
    const QString tracks = dir.filePath("Tracks");
    for (const QString& name : {QStringLiteral("../Outside"), QStringLiteral("sub/Inner"), dir.filePath("Outside"),
                                QStringLiteral("..\\Outside"), QStringLiteral("Inner\n")}) {
        SCOPED_TRACE(name.toStdString());
        const TTrackLoadResult r = LoadTrack(tracks, name, std::nullopt);
        EXPECT_EQ(r.outcome, TTrackLoadOutcome::Missing);
        EXPECT_FALSE(r.loaded);
    }
}

TEST(TrackLoad, AFailedLoadAppliesNothingAndSaysWhy)
{
    QTemporaryDir dir;
    const QString tracks = dir.path();
    // A track whose ".ref" text is damaged, one in neither container form, and an older file
    // whose track entry cannot be unpacked.
    TTrackFileData values = SampleValues();
    values.Name = "Bad";
    values.Track = "4\r\nnot a number\r\n";
    ASSERT_TRUE(WriteTrackFile(dir.filePath("Bad.vtr"), values));
    ASSERT_TRUE(WriteFileBytes(dir.filePath("Text.vtr"), "just some text"));
    ASSERT_TRUE(QFile::copy(OldFixture("track-old-damaged.vtr"), dir.filePath("Old.vtr")));
    for (const char* name : {"Bad", "Text", "Old"}) {
        SCOPED_TRACE(name);
        const TTrackLoadResult r = LoadTrack(tracks, name, std::nullopt);
        EXPECT_EQ(r.outcome, TTrackLoadOutcome::Failed);
        EXPECT_FALSE(r.error.isEmpty());
        EXPECT_FALSE(r.loaded);
        EXPECT_FALSE(r.mapTrack);
        EXPECT_FALSE(r.showTrack);
        ASSERT_EQ(r.status.size(), 2u);
        EXPECT_EQ(r.status[0], TrackLoadingNote());
        EXPECT_EQ(r.status[1].picture, StatusImageError);
        EXPECT_TRUE(r.status[1].text.contains(r.error));
    }
}

TEST(TrackLoad, BackgroundIsDecodedByContentAndSkippedWhenUnreadable)
{
    QTemporaryDir dir;
    const TReferenceTrack t = BuiltTrack();
    const QImage green = Picture(16, 8, qRgb(0, 255, 0));
    struct Case
    {
        const char* what;
        QByteArray bytes;
        TTrackBackgroundChange change;
    };
    const Case cases[] = {
        {"bitmap", EncodeBitmapImage(green), TTrackBackgroundChange::Set},
        {"JPEG", EncodeJpegImage(green, 100), TTrackBackgroundChange::Set},
        {"PNG", Png(green), TTrackBackgroundChange::Set},
        {"empty entry", QByteArray(), TTrackBackgroundChange::Clear},
        {"no picture", QByteArray("BM but no bitmap at all"), TTrackBackgroundChange::Clear},
        {"damaged JPEG", EncodeJpegImage(green, 100).left(4), TTrackBackgroundChange::Clear},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TTrackFileData values = SampleValues();
        values.Background = c.bytes;
        WriteTrack(dir.path(), "Ring", &t, values);
        const TTrackLoadResult r = LoadTrack(dir.path(), "Ring", std::nullopt);
        ASSERT_EQ(r.outcome, TTrackLoadOutcome::Loaded) << r.error.toStdString();
        EXPECT_EQ(r.loaded->background, c.change);
        EXPECT_TRUE(r.showTrack); // an unreadable picture never stops the track
        if (c.change == TTrackBackgroundChange::Set) {
            EXPECT_EQ(r.loaded->backgroundImage.size(), QSize(16, 8));
            EXPECT_EQ(qGreen(r.loaded->backgroundImage.pixel(3, 3)), 255);
            // Kept as a bitmap file, which a later save writes as the background.
            EXPECT_TRUE(r.loaded->backgroundBitmap.startsWith("BM"));
            EXPECT_EQ(QImage::fromData(r.loaded->backgroundBitmap, "BMP").size(), QSize(16, 8));
        } else {
            EXPECT_TRUE(r.loaded->backgroundImage.isNull());
            EXPECT_TRUE(r.loaded->backgroundBitmap.isEmpty());
        }
    }
    // A file without a background entry leaves the picture shown as it is.
    {
        auto zip = TSingleFileWrapper::Initialize(dir.filePath("Bare.vtr"), true);
        zip->WriteFile("Track", t.SaveToBytes());
        ASSERT_TRUE(zip->Close());
        const TTrackLoadResult bare = LoadTrack(dir.path(), "Bare", std::nullopt);
        ASSERT_EQ(bare.outcome, TTrackLoadOutcome::Loaded) << bare.error.toStdString();
        EXPECT_EQ(bare.loaded->background, TTrackBackgroundChange::Keep);
    }
    // The older form without a readable background entry, and with a good one.
    ASSERT_TRUE(QFile::copy(OldFixture("track-old-bad-background.vtr"), dir.filePath("OldBad.vtr")));
    ASSERT_TRUE(QFile::copy(OldFixture("track-old.vtr"), dir.filePath("Old.vtr")));
    const TTrackLoadResult bad = LoadTrack(dir.path(), "OldBad", std::nullopt);
    ASSERT_EQ(bad.outcome, TTrackLoadOutcome::Loaded) << bad.error.toStdString();
    EXPECT_EQ(bad.loaded->background, TTrackBackgroundChange::Clear);
    const TTrackLoadResult old = LoadTrack(dir.path(), "Old", std::nullopt);
    ASSERT_EQ(old.outcome, TTrackLoadOutcome::Loaded) << old.error.toStdString();
    EXPECT_EQ(old.loaded->background, TTrackBackgroundChange::Set);
    EXPECT_EQ(old.loaded->backgroundImage.size(), QSize(3, 2));
    EXPECT_EQ(old.loaded->backgroundImage.pixel(0, 0), qRgb(255, 0, 0)); // the top row is stored last
    EXPECT_EQ(old.loaded->backgroundImage.pixel(2, 1), qRgb(128, 128, 128));
    EXPECT_FALSE(old.loaded->file.TrackColor);
    ASSERT_TRUE(old.mapTrack);
    EXPECT_EQ(old.mapTrack->m_LapNumber, 7);
    EXPECT_EQ(old.mapTrack->m_Driver, "Old Driver");
    EXPECT_EQ(old.mapTrack->m_LapCurveGenerator.aPositionX.size(), 10u);
}

TEST(TrackLoad, EditorLoadsTheChosenFileWhereverItLies)
{
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkpath("Tracks"));
    ASSERT_TRUE(QDir(dir.path()).mkpath("Elsewhere"));
    const TReferenceTrack inTracks = BuiltTrack(800.0, 1), chosen = BuiltTrack(800.0, 8);
    TTrackFileData values = SampleValues();
    values.Author = "In the Tracks folder";
    WriteTrack(dir.filePath("Tracks"), "Ring", &inTracks, values);
    values.Author = "Chosen";
    WriteTrack(dir.filePath("Elsewhere"), "Ring", &chosen, values);

    const TTrackLoadResult r = LoadTrackForEditing(dir.filePath("Elsewhere/Ring.vtr"));
    ASSERT_EQ(r.outcome, TTrackLoadOutcome::Loaded) << r.error.toStdString();
    EXPECT_EQ(r.loaded->path, dir.filePath("Elsewhere/Ring.vtr"));
    EXPECT_EQ(r.loaded->trackName, "Ring");
    EXPECT_EQ(r.loaded->file.Author, "Chosen");
    ASSERT_TRUE(r.loaded->track);
    EXPECT_EQ(r.loaded->track->m_LapNumber, 8);
    EXPECT_FALSE(r.mapTrack); // the editor keeps its own track
    EXPECT_EQ(r.status.back(), TrackLoadedNote());

    const TTrackLoadResult missing = LoadTrackForEditing(dir.filePath("Elsewhere/None.vtr"));
    EXPECT_EQ(missing.outcome, TTrackLoadOutcome::Missing);
    EXPECT_FALSE(missing.loaded);
    EXPECT_EQ(missing.status.back().picture, StatusImageError);
}

} // namespace

TEST(TrackLoad, EveryListedTrackLoads)
{
    // Points inside a name are no folder step: such a track is listed, loads and saves like any other.
    QTemporaryDir dir;
    const TReferenceTrack t = BuiltTrack();
    for (const char* name : {"Ring..2019", "Ring.", "v1.2"})
        WriteTrack(dir.path(), name, &t, SampleValues());
    // A name no track can have is not listed: it could never be selected.
    ASSERT_TRUE(WriteFileBytes(dir.filePath("back\\slash.vtr"), "x"));
    TTrackList list;
    ScanTrackFolder(dir.path(), list);
    QStringList listed;
    for (int i = 0; i < list.Count(); ++i)
        listed << list.Item(i)->fNavn;
    listed.sort();
    EXPECT_EQ(listed, (QStringList{"Ring.", "Ring..2019", "v1.2"}));
    for (const QString& name : listed) {
        SCOPED_TRACE(name.toStdString());
        const TTrackLoadResult r = LoadTrack(dir.path(), name, std::nullopt);
        EXPECT_EQ(r.outcome, TTrackLoadOutcome::Loaded) << r.error.toStdString();
        ASSERT_TRUE(r.loaded);
        EXPECT_EQ(r.loaded->trackName, name);
        const TTrackSaveResult saved = SaveTrack(dir.path(), name, SampleValues(), t, QImage());
        EXPECT_TRUE(saved.saved) << saved.error.toStdString();
        EXPECT_EQ(saved.trackFile, dir.filePath(name + ".vtr"));
    }
}
