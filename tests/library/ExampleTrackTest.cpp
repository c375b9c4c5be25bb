// Tests of the shipped example track: what the example generator writes from the example session, built from the
// best lap, and usable by the track map.
#include "ExampleTrack.h"

#include "library/track/TrackBuild.h"
#include "library/track/TrackFile.h"
#include "library/track/TrackLoad.h"
#include "model/lapfile/LapFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

const QString kShippedTracks = QStringLiteral(TRELVIK_SOURCE_DIR "/data/Tracks");
const QString kExamples = QStringLiteral(TRELVIK_SOURCE_DIR "/examples");

QByteArray ReadAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

// When the generator or the track builder changes on purpose, rebuild with the "update_examples" target and
// commit data/Tracks with the change. The ZIP entries carry the time they were written, so the files are
// compared by every value they hold; the picture beside the track byte for byte.
TEST(ExampleTrackTest, ShippedTrackIsWhatTheGeneratorWrites)
{
    QTemporaryDir dir;
    QString error;
    ASSERT_TRUE(WriteExampleTrack(kExamples, dir.path(), &error)) << error.toStdString();
    const QString name = ExampleTrackName;
    const auto written = ReadTrackFile(dir.path() + "/" + name + ".vtr", &error);
    ASSERT_TRUE(written) << error.toStdString();
    const auto shipped = ReadTrackFile(kShippedTracks + "/" + name + ".vtr", &error);
    ASSERT_TRUE(shipped) << error.toStdString();
    EXPECT_EQ(*written, *shipped);
    EXPECT_EQ(written->Track, shipped->Track);
    EXPECT_EQ(written->Snapshot, shipped->Snapshot);
    const QByteArray picture = ReadAll(dir.path() + "/" + name + ".jpg");
    EXPECT_FALSE(picture.isEmpty());
    EXPECT_EQ(picture, ReadAll(kShippedTracks + "/" + name + ".jpg"));
    // Nothing else is shipped in the Tracks folder.
    EXPECT_EQ(QDir(kShippedTracks).entryList(QDir::Files, QDir::Name), (QStringList{name + ".jpg", name + ".vtr"}));
}

TEST(ExampleTrackTest, TrackIsTheBestLapAndLoadsIntoTheMap)
{
    TLapFile lapFile;
    ASSERT_TRUE(lapFile.LoadFile(kExamples + "/DriverA.lap"));
    lapFile.CalcMinMax();
    const auto file = ReadTrackFile(kShippedTracks + "/" + ExampleTrackName + ".vtr");
    ASSERT_TRUE(file);
    EXPECT_EQ(file->LapNo, lapFile.m_BestLap);
    EXPECT_EQ(file->FileName, "DriverA.gfc");
    EXPECT_EQ(file->Calibration, 170);
    EXPECT_GT(file->LapLength, 1000);
    EXPECT_LT(file->LapLength, 1200);
    ASSERT_TRUE(file->Labels[15].Record); // the flag
    EXPECT_EQ(file->Labels[15].Record->IconIndex, 0);

    const TTrackLoadResult loaded = LoadTrack(kShippedTracks + "/", ExampleTrackName, std::nullopt);
    ASSERT_EQ(loaded.outcome, TTrackLoadOutcome::Loaded) << loaded.error.toStdString();
    ASSERT_TRUE(loaded.mapTrack);
    TReferenceTrack track = *loaded.mapTrack;
    // The map draws it with the options of its file.
    TrackBuildOptions options;
    options.Rotation = file->Rotation;
    options.Calibration = file->Calibration;
    options.JoinEnds = file->JoinEnds;
    options.AlignVectors = file->AlignVectors;
    track.RemapReferenceLap(CurveOptionsFor(options));
    // The circuit closes: the curve ends where it starts and is as long as the lap.
    const int n = track.GetNumCurveSamples();
    ASSERT_GT(n, 2000);
    EXPECT_NEAR(track.GetCurveLength(), file->LapLength, 1e-6);
    const double gap = std::hypot(track.GetCurveX(uint16_t(n - 2)) - track.GetCurveX(0),
                                  track.GetCurveY(uint16_t(n - 2)) - track.GetCurveY(0));
    EXPECT_LT(gap, 5.0);
}
