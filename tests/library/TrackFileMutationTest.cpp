// Seeded mutation test of the track file readers: truncated, damaged and odd-sized files of both container forms read cleanly.
#include "TrackTestSupport.h"
#include "library/track/TrackFile.h"
#include "library/track/TrackList.h"
#include "library/track/TrackLoad.h"
#include "platform/PictureCodec.h"
#include "support/TestFiles.h"

#include <QImage>
#include <QTemporaryDir>
#include <cmath>
#include <gtest/gtest.h>
#include <random>

namespace {

// Reads the bytes as a track file every way the program does; the checks hold for any input.
void Exercise(const QTemporaryDir& dir, const QByteArray& bytes, const std::string& what)
{
    SCOPED_TRACE(what);
    const QString path = dir.filePath("mutant.vtr");
    ASSERT_TRUE(WriteFileBytes(path, bytes));
    QString error;
    const auto d = ReadTrackFile(path, &error);
    if (!d) {
        EXPECT_FALSE(error.isEmpty());
    } else {
        for (const TTrackFileLabel& label : d->Labels) {
            if (label.Record) {
                EXPECT_LE(label.Record->Caption.size(), TTrackLabelRec::kMaxCaption);
                EXPECT_LE(uint8_t(label.Record->Mode), uint8_t(TTextLabelMode::tlShadow));
                EXPECT_TRUE(std::isfinite(label.Record->Radius));
            }
            if (label.Font) {
                EXPECT_LE(label.Font->FaceName.size(), TTrackLabelFont::kFaceNameChars);
            }
        }
        EXPECT_TRUE(std::isfinite(d->LapLength));
    }
    const auto loaded = ReadLoadedTrack(path, &error);
    if (loaded && loaded->track) {
        TReferenceTrack t = *loaded->track;
        t.RemapReferenceLap(TrackCurveOptions{1.0, true, true, true, false, 0.0});
        (void)t.GetNumCurveSamples();
    }
    (void)ReadTrackListInfo(path);
}

TEST(TrackFileMutation, DamagedFilesReadCleanly)
{
    QTemporaryDir dir;
    std::mt19937 rng(20240922);
    TTrackFileData values = SampleValues();
    const TReferenceTrack track = BuiltTrack(400.0);
    values.Track = track.SaveToBytes();
    QImage picture(12, 9, QImage::Format_RGB32);
    picture.fill(Qt::darkGreen);
    values.Background = EncodeJpegImage(picture, 90);
    const QString written = dir.filePath("base.vtr");
    ASSERT_TRUE(WriteTrackFile(written, values));
    const std::vector<QByteArray> bases = {
        ReadFileBytes(written),
        ReadFileBytes(QStringLiteral(TRELVIK_TEST_DATA_DIR "/sfds/track-old.vtr")),
    };
    for (const QByteArray& base : bases) {
        ASSERT_FALSE(base.isEmpty());
        Exercise(dir, base, "intact");
        // Truncations: the start, every part of the file, and the last bytes of the central
        // directory or entry table.
        std::vector<qsizetype> cuts = {0, 1, 4, 22, 30, 83, base.size() - 22, base.size() - 1};
        for (qsizetype cut = 0; cut < base.size(); cut += std::max<qsizetype>(1, base.size() / 61))
            cuts.push_back(cut);
        for (qsizetype cut : cuts) {
            if (cut >= 0 && cut <= base.size())
                Exercise(dir, base.left(cut), "cut at " + std::to_string(cut));
        }
        // Random bytes over the whole file, and bursts over one region.
        for (int round = 0; round < 120; ++round) {
            QByteArray bytes = base;
            const int flips = 1 + int(rng() % 12);
            for (int k = 0; k < flips; ++k)
                bytes[qsizetype(rng() % uint32_t(bytes.size()))] = char(rng());
            Exercise(dir, bytes, "flips, round " + std::to_string(round));
        }
        for (int round = 0; round < 40; ++round) {
            QByteArray bytes = base;
            const qsizetype start = qsizetype(rng() % uint32_t(bytes.size()));
            for (qsizetype k = start; k < std::min(bytes.size(), start + 64); ++k)
                bytes[k] = char(rng());
            Exercise(dir, bytes, "burst at " + std::to_string(start));
        }
        // Boundary sizes: extra bytes before and after, and the all-0xFF and all-zero file of the same size.
        Exercise(dir, QByteArray(7, '\0') + base, "prefixed");
        Exercise(dir, base + QByteArray(4096, '\xFF'), "suffixed");
        Exercise(dir, QByteArray(base.size(), '\xFF'), "all 0xFF");
        Exercise(dir, QByteArray(base.size(), '\0'), "all zero");
    }
}

} // namespace
