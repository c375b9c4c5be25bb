// Seeded mutation test of the track editor's reading of a lap file set: truncated, grown and damaged lap files are
// refused whole by the lap file check, or read and built from cleanly; a refused file leaves the editor as it was.
#include "library/track/TrackBuild.h"
#include "library/track/TrackEditor.h"
#include "library/track/TrackEditorChart.h"
#include "model/lapfile/LapFile.h"
#include "model/lapfile/LapImageCheck.h"
#include "model/lapfile/LapImageLayout.h"
#include "support/BitWriter.h"
#include "support/TestFiles.h"

#include <QFile>
#include <QTemporaryDir>
#include <cmath>
#include <gtest/gtest.h>
#include <random>

namespace {

const QString kExamples = QStringLiteral(TRELVIK_SOURCE_DIR "/examples");

std::vector<QPointF> Curve(const TReferenceTrack& track)
{
    return TrackCurvePoints(track, TrackViewTransform());
}

// The editor holding the example's lap 2, as a user left it before opening the mutant.
void LoadBase(TrackEditor& editor)
{
    ASSERT_EQ(editor.LoadGfcFile(kExamples + "/DriverA.gfc"), TrackSourceOutcome::Loaded);
    ASSERT_TRUE(editor.Step(TrackLapStep::Next));
}

// Opens the mutant set through the editor; the checks hold for any lap file.
void Exercise(TrackEditor& editor, const QTemporaryDir& dir, const QByteArray& lapBytes, const std::string& what)
{
    SCOPED_TRACE(what);
    const QString base = dir.filePath("mutant");
    ASSERT_TRUE(WriteFileBytes(base + ".lap", lapBytes));
    const QString problem = LapImageProblem(lapBytes);
    const std::vector<QPointF> before = Curve(editor.Reference());
    const int lastLap = editor.LastLap();
    const QString path = editor.TrackGFCPath;
    QString error;
    const TrackSourceOutcome outcome = editor.LoadGfcFile(base + ".gfc", &error);
    if (!problem.isEmpty()) {
        // Refused whole before decoding, with the check's reason; the editor is as it was.
        EXPECT_EQ(outcome, TrackSourceOutcome::LapDamaged);
        EXPECT_EQ(error, problem);
        EXPECT_EQ(editor.Lap(), 2);
        EXPECT_EQ(editor.LastLap(), lastLap);
        EXPECT_EQ(editor.TrackGFCPath, path);
        EXPECT_EQ(Curve(editor.Reference()), before);
        return;
    }
    // A file the check accepts is a timer's memory: decoded, its laps (if any) lie in its record area and build.
    ASSERT_TRUE(outcome == TrackSourceOutcome::Loaded || outcome == TrackSourceOutcome::NoLaps)
        << int(outcome) << " " << error.toStdString();
    if (outcome == TrackSourceOutcome::Loaded) {
        const TLapFile& lapFile = editor.LapFile();
        EXPECT_LE(lapFile.m_SplitCount, LapImageLayout::kMaxSplitCount);
        EXPECT_LE(lapFile.m_LastLap, LapImageLayout::MaxLapsInRecordArea(lapFile.m_SplitCount));
        editor.Step(TrackLapStep::Last);
        for (const QPointF& p : Curve(editor.Candidate()))
            ASSERT_TRUE(std::isfinite(p.x()) && std::isfinite(p.y()));
    }
    LoadBase(editor);
}

} // namespace

TEST(TrackSourceMutation, DamagedLapFilesAreRefusedOrBuildCleanly)
{
    QTemporaryDir dir;
    ASSERT_TRUE(QFile::copy(kExamples + "/DriverA.gfc", dir.filePath("mutant.gfc")));
    const QByteArray base = ReadFileBytes(kExamples + "/DriverA.lap");
    ASSERT_EQ(base.size(), 327680);
    const uint32_t eeprom = uint32_t(base.size()) - 32768;
    std::mt19937 rng(20261213);
    TrackEditor editor;
    LoadBase(editor);

    // Truncations at the boundaries that matter (a smaller timer's size, inside the settings block) and at random;
    // files grown by a byte or to the next memory size.
    std::vector<qsizetype> cuts = {
        0, 1, 98303, 98304, 98305, qsizetype(eeprom), qsizetype(eeprom + 0x7F9B), base.size() - 1};
    for (int i = 0; i < 6; ++i)
        cuts.push_back(qsizetype(rng() % uint32_t(base.size())));
    for (qsizetype cut : cuts)
        Exercise(editor, dir, base.left(cut), "cut at " + std::to_string(cut));
    Exercise(editor, dir, base + QByteArray(1, '\xFF'), "one byte longer");
    Exercise(editor, dir, base + QByteArray(589824 - base.size(), '\xFF'), "grown to the next memory size");

    // Random bytes aimed at the settings the check reads (model, split count, magnets) and at the records.
    std::uniform_int_distribution<int> byte(0, 255);
    for (int round = 0; round < 24; ++round) {
        QByteArray image = base;
        BitWriter w(image);
        switch (round % 4) {
        case 0: w.PutU16BE(eeprom + 0x7FA8, uint16_t(rng())); break; // the timer model
        case 1: w.PutU8(eeprom + 0x7F04, uint8_t(rng())); break; // the split count, or its magnet flag
        case 2: // split at the magnets, with a magnet count of any size
            w.PutU8(eeprom + 0x7F04, 0x80);
            w.PutU8(eeprom + 0x7F05, uint8_t(rng()));
            break;
        default: // the first records and the lap count
            for (int h = 0; h < 1 + int(rng() % 32); ++h)
                image[qsizetype(rng() % 3000)] = char(byte(rng));
            w.PutU16BE(eeprom + 0x7F9A, uint16_t(rng()));
            break;
        }
        Exercise(editor, dir, image, "round " + std::to_string(round));
    }
}
