// Tests of the ".ref" track text: exact real form, golden bytes, older versions, refusals and damaged files.
#include "SyntheticLaps.h"
#include "model/track/RefNumberText.h"
#include "model/track/ReferenceTrack.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cmath>
#include <gtest/gtest.h>
#include <random>

namespace {

// TRELVIK_TEST_DATA_DIR is a compile-time string macro. The path is a base name, because Load and
// Save append ".ref" themselves.
QString GoldenBase()
{
    return QStringLiteral(TRELVIK_TEST_DATA_DIR "/ref/golden_v4");
}

// The track the golden file holds, set field by field.
TReferenceTrack GoldenTrack()
{
    TReferenceTrack t;
    t.m_Date = 45000.5;
    t.m_Driver = QString::fromUtf8("Test Dr\u00d8ver");
    t.m_LapNumber = 7;
    t.m_LapTime = 61.23;
    t.m_GfcScale = 0.85;
    t.m_GfcInterval = 0.025;
    t.m_LapFileCurveLen = 1000.3;
    t.m_CurveRotation = -90;
    t.m_NumPathParts = 2;
    t.m_PathPartStart = {0, 11};
    t.m_PathPartStop = {10, 20};
    t.m_PathPartType = {0, 2};
    t.m_TurnMeterScanOffset = 8;
    t.m_TurnMaxStraightAngle = 3.5;
    t.m_TurnMinMeterTurnPath = 20;
    t.m_TurnMinMeterStraightPath = 5;
    TLapCurveGenerator& g = t.m_LapCurveGenerator;
    // Two sample points give three entries in each array below, matching the one-more-than-points
    // size the mutation test requires.
    g.SetNumSamplePoints(2);
    g.aAccLongitude = {0.1, -0.03125, 1e-5};
    g.aAccLatitude = {-0.25, 0.5, 0};
    g.aSpeed = {12.5, 13.75, 14};
    g.aSpeedPredicted = {12.5, 13.75, 14};
    g.aPositionX = {0, 1.375, 2.75};
    g.aPositionY = {0, -2.5, -5};
    g.aTime = {0, 0.025, 0.05};
    g.aDistance = {0, 1.5, 3};
    t.m_IsDistanceCalibratedData = true;
    // The file keeps this value, and loading reads it back into m_AdjustedDistanceResolution.
    t.m_OriginalDistanceResolution = 0.5f;
    t.m_NumSamplesWithDistanceMapping = 2000;
    return t;
}

// -0.0 is written without its minus, and NaN and infinity are written as zero, so the text stays a
// readable 23-character number. 123456789.125 fits in 15 significant digits as 1.23456789125000.
TEST(RefNumberText, RealsHaveTheFixedTwentyThreeCharacterForm)
{
    struct Case
    {
        double value;
        const char* text;
    };
    const Case cases[] = {
        {25.0, " 2.50000000000000E+0001"},      {0.0, " 0.00000000000000E+0000"},
        {-0.0, " 0.00000000000000E+0000"},      {-90.0, "-9.00000000000000E+0001"},
        {1e-5, " 1.00000000000000E-0005"},      {123456789.125, " 1.23456789125000E+0008"},
        {1.0 / 3.0, " 3.33333333333333E-0001"}, {-2.0 / 3.0, "-6.66666666666667E-0001"},
        {1e300, " 1.00000000000000E+0300"},     {NAN, " 0.00000000000000E+0000"},
        {INFINITY, " 0.00000000000000E+0000"},
    };
    for (const Case& c : cases) {
        const QByteArray text = FormatRefReal(c.value);
        EXPECT_EQ(text, QByteArray(c.text)) << c.value;
        EXPECT_EQ(text.size(), 23);
    }
}

// Real text may have the reference form, be a plain integer, carry spaces, a trailing CR, a comma,
// a plus sign or a leading point. nan, inf, overflow, a second point, trailing letters, a bare
// exponent and a double sign are refused. Integers must be whole and within range.
TEST(RefNumberText, ReadsAnyRealTextWithEitherDecimalPoint)
{
    struct Case
    {
        const char* text;
        double value;
    };
    const Case good[] = {{" 2.50000000000000E+0001", 25.0},
                         {"-9.00000000000000E+0001", -90.0},
                         {"3", 3.0},
                         {"  4.75 ", 4.75},
                         {"1,5", 1.5},
                         {"+2e3", 2000.0},
                         {"-0.125\r", -0.125},
                         {".5", 0.5}};
    for (const Case& c : good) {
        const auto v = ParseRefReal(c.text);
        ASSERT_TRUE(v.has_value()) << c.text;
        EXPECT_DOUBLE_EQ(*v, c.value) << c.text;
    }
    for (const char* bad : {"", "   ", "nan", "inf", "-INF", "1e400", "1.2.3", "12a", "E5", "--1"})
        EXPECT_FALSE(ParseRefReal(bad).has_value()) << bad;
    EXPECT_EQ(ParseRefInteger(" 42 "), 42);
    EXPECT_EQ(ParseRefInteger("-7"), -7);
    for (const char* bad : {"", "4.0", "x", "99999999999999999999"})
        EXPECT_FALSE(ParseRefInteger(bad).has_value()) << bad;
}

// Besides matching byte for byte, the folder must hold only track.ref, so saving leaves no
// temporary or backup file.
TEST(ReferenceTrackFile, SaveWritesTheGoldenBytes)
{
    QTemporaryDir dir;
    const QString base = dir.filePath("track");
    QString error;
    ASSERT_TRUE(GoldenTrack().Save(base, &error)) << error.toStdString();
    const QByteArray written = ReadFileBytes(base + ".ref");
    const QByteArray golden = ReadFileBytes(GoldenBase() + ".ref");
    ASSERT_FALSE(golden.isEmpty());
    EXPECT_EQ(written, golden);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"track.ref"});
}

// SaveToBytes and Save give the same bytes, and LoadFromBytes and Load give the same track. The
// second LoadFromBytes argument names the source in error messages.
TEST(ReferenceTrackFile, TheTextInMemoryIsTheFilesText)
{
    const QByteArray golden = ReadFileBytes(GoldenBase() + ".ref");
    ASSERT_FALSE(golden.isEmpty());
    EXPECT_EQ(GoldenTrack().SaveToBytes(), golden);
    TReferenceTrack fromBytes, fromFile;
    QString error;
    ASSERT_TRUE(fromBytes.LoadFromBytes(golden, "embedded", &error)) << error.toStdString();
    ASSERT_TRUE(fromFile.Load(GoldenBase()));
    EXPECT_EQ(fromBytes.SaveToBytes(), fromFile.SaveToBytes());
    EXPECT_EQ(fromBytes.m_LapCurveGenerator.aPositionX, fromFile.m_LapCurveGenerator.aPositionX);

    // Refusals say so and name the text; a refused text changes nothing.
    EXPECT_TRUE(TReferenceTrack().SaveToBytes(&error).isEmpty());
    EXPECT_FALSE(error.isEmpty());
    error.clear();
    // Version 5 is refused, and fromBytes still saves the golden bytes, which shows the failed
    // load left it as it was.
    EXPECT_FALSE(fromBytes.LoadFromBytes("5\r\n", "embedded", &error));
    EXPECT_TRUE(error.contains("embedded")) << error.toStdString();
    EXPECT_EQ(fromBytes.SaveToBytes(), golden);
}

TEST(ReferenceTrackFile, LoadReadsBackEveryStoredValue)
{
    TReferenceTrack t;
    QString error;
    ASSERT_TRUE(t.Load(GoldenBase(), &error)) << error.toStdString();
    const TReferenceTrack expected = GoldenTrack();
    EXPECT_EQ(t.m_Date, expected.m_Date);
    EXPECT_EQ(t.m_Driver, expected.m_Driver);
    EXPECT_EQ(t.m_LapNumber, 7);
    EXPECT_EQ(t.m_LapTime, 61.23);
    EXPECT_EQ(t.m_GfcScale, 0.85);
    EXPECT_EQ(t.m_LapFileCurveLen, 1000.3);
    EXPECT_EQ(t.m_CurveRotation, -90.0);
    EXPECT_EQ(t.m_PathPartStop, expected.m_PathPartStop);
    EXPECT_EQ(t.m_PathPartType, expected.m_PathPartType);
    EXPECT_EQ(t.m_TurnMinMeterTurnPath, 20.0f);
    const TLapCurveGenerator& g = t.m_LapCurveGenerator;
    EXPECT_EQ(g.m_numSamples, 2);
    EXPECT_EQ(g.aAccLongitude, expected.m_LapCurveGenerator.aAccLongitude);
    EXPECT_EQ(g.aPositionY, expected.m_LapCurveGenerator.aPositionY);
    EXPECT_EQ(g.aDistance, expected.m_LapCurveGenerator.aDistance);
    EXPECT_TRUE(t.m_IsDistanceCalibratedData);
    EXPECT_EQ(t.m_NumSamplesWithDistanceMapping, 2000);
    EXPECT_EQ(t.m_AdjustedDistanceResolution, 0.5f);
    // The lap length is the last distance entry, 3.0.
    EXPECT_EQ(g.m_LapLength, 3.0);
    EXPECT_EQ(t.GetNumCurveSamples(), 0); // resampled by the next fit
}

// The fifth and sixth values of each point act as positions (0,0), (3,4) and (3,10), so the
// rebuilt distances are 0, 5 and 5+6 = 11, and the last gives the lap length. "30,5" is read as
// 30.5.
TEST(ReferenceTrackFile, OlderVersionsRebuildDistancesAndAcceptLineFeeds)
{
    // Version 3: seven values a point, no distances, LF line ends, plain decimals and a comma.
    const QByteArray v3 = "3\n0\nOld\n2\n30,5\n1\n0.1\n11\n0\n0\n8\n3.5\n20\n5\n-- Lap curve generator --\n3\n"
                          "0\n0\n1\n1\n0\n0\n0\n"
                          "0\n0\n1\n1\n3\n4\n0.1\n"
                          "0\n0\n1\n1\n3\n10\n0.2\n"
                          "1\n0.25\n44\n";
    QTemporaryDir dir;
    ASSERT_TRUE(WriteFileBytes(dir.filePath("v3.ref"), v3));
    TReferenceTrack t;
    ASSERT_TRUE(t.Load(dir.filePath("v3")));
    const TLapCurveGenerator& g = t.m_LapCurveGenerator;
    EXPECT_EQ(t.m_Driver, QString("Old"));
    EXPECT_EQ(t.m_LapTime, 30.5);
    EXPECT_EQ(g.aDistance, (std::vector<double>{0, 5, 11}));
    EXPECT_EQ(g.m_LapLength, 11.0);
    EXPECT_EQ(t.m_NumSamplesWithDistanceMapping, 44);
    EXPECT_EQ(t.m_AdjustedDistanceResolution, 0.25f);

    // Version 1: no turn parameters and no distance steps; those keep their values.
    const QByteArray v1 = "1\r\n0\r\nFirst\r\n1\r\n10\r\n1\r\n0.1\r\n5\r\n0\r\n0\r\n-- Lap curve generator --\r\n2\r\n"
                          "0\r\n0\r\n1\r\n1\r\n0\r\n0\r\n0\r\n0\r\n0\r\n1\r\n1\r\n0\r\n5\r\n1\r\n";
    ASSERT_TRUE(WriteFileBytes(dir.filePath("v1.ref"), v1));
    // The same object is loaded again, so the 20 and 44 seen next carry over from the version 3
    // file, because version 1 stores neither. The positions (0,0) and (0,5) rebuild the distances
    // 0 and 5.
    ASSERT_TRUE(t.Load(dir.filePath("v1")));
    EXPECT_EQ(t.m_Driver, QString("First"));
    EXPECT_EQ(t.m_TurnMinMeterTurnPath, 20.0f);
    EXPECT_EQ(t.m_NumSamplesWithDistanceMapping, 44);
    EXPECT_EQ(t.m_LapCurveGenerator.aDistance, (std::vector<double>{0, 5}));
}

TEST(ReferenceTrackFile, OtherVersionsAndDamageChangeNothing)
{
    QTemporaryDir dir;
    const QByteArray golden = ReadFileBytes(GoldenBase() + ".ref");
    QByteArray v5 = golden;
    v5[0] = '5';
    QByteArray badPoints = golden;
    // The count becomes 300, so the point lines run out before that many points are read.
    badPoints.replace("\r\n3\r\n", "\r\n300\r\n"); // more points than lines
    struct Case
    {
        const char* name;
        QByteArray data;
    };
    const Case cases[] = {
        {"v5", v5},
        {"v0", QByteArray("0") + golden.mid(1)},
        {"truncated", golden.left(golden.size() - 30)},
        {"noheading", QByteArray(golden).replace("-- Lap curve generator --", "-- something else --")},
        {"badpoints", badPoints},
        {"nan", QByteArray(golden).replace(" 6.12300000000000E+0001", "nan")},
        {"empty", QByteArray()},
    };
    // One track is reused across all cases, so each refusal must leave it as the earlier ones left
    // it.
    TReferenceTrack track = GoldenTrack();
    track.m_Driver = "Kept";
    for (const Case& c : cases) {
        const QString base = dir.filePath(c.name);
        ASSERT_TRUE(WriteFileBytes(base + ".ref", c.data));
        QString error;
        EXPECT_FALSE(track.Load(base, &error)) << c.name;
        EXPECT_FALSE(error.isEmpty()) << c.name;
        EXPECT_EQ(track.m_Driver, QString("Kept")) << c.name;
        EXPECT_EQ(track.m_LapCurveGenerator.aPositionY, GoldenTrack().m_LapCurveGenerator.aPositionY) << c.name;
    }
    EXPECT_FALSE(track.Load(dir.filePath("missing")));
}

// A default track has no curve, so Save refuses it, and the file already there keeps its content.
TEST(ReferenceTrackFile, SaveRefusesATrackWithoutCurveAndKeepsTheOldFile)
{
    QTemporaryDir dir;
    const QString base = dir.filePath("keep");
    ASSERT_TRUE(WriteFileBytes(base + ".ref", "old content"));
    QString error;
    EXPECT_FALSE(TReferenceTrack().Save(base, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(ReadFileBytes(base + ".ref"), QByteArray("old content"));
}

// A driver name with a character outside the code page is refused; the error quotes the name, and
// the old file stays.
TEST(ReferenceTrackFile, ADriverNameTheCodePageCannotHoldIsRefusedNotChanged)
{
    QTemporaryDir dir;
    const QString base = dir.filePath("keep");
    ASSERT_TRUE(WriteFileBytes(base + ".ref", "old content"));
    TReferenceTrack track = GoldenTrack();
    track.m_Driver = QString::fromUtf8("x\xC4\x80yz");
    QString error;
    EXPECT_FALSE(track.Save(base, &error));
    EXPECT_TRUE(error.contains(track.m_Driver)) << error.toStdString();
    EXPECT_EQ(ReadFileBytes(base + ".ref"), QByteArray("old content"));
    // Windows-1252's own characters beyond Latin-1 are stored and read back.
    track.m_Driver = QString::fromUtf8("\xE2\x80\x9C" "Ace\xE2\x80\x9D \xE2\x80\x93 \xE2\x82\xAC");
    ASSERT_TRUE(track.Save(base, &error)) << error.toStdString();
    TReferenceTrack loaded;
    ASSERT_TRUE(loaded.Load(base));
    EXPECT_EQ(loaded.m_Driver, track.m_Driver);
}

TEST(ReferenceTrackFile, SavedTrackFromALapReloadsToTheSameCurve)
{
    const TLapRecording lap = ConstantSpeedLap(600, 360);
    const TGfcLapRecording gfc = ConstantGfcLap(1200, 0.3, 0.0);
    TReferenceTrack built;
    built.SetReferenceLap(TrackLapSource{"Line\r\nbreak", 4, 0.025, &gfc, 0.1, &lap, 1000.0, true, 0.5, 0.1},
                          TrackCurveOptions{1.0, true, true, true, false, 0.0});
    QTemporaryDir dir;
    ASSERT_TRUE(built.Save(dir.filePath("lap")));
    TReferenceTrack loaded;
    ASSERT_TRUE(loaded.Load(dir.filePath("lap")));
    // CR and LF in the name are each replaced by a space, as "Line\r\nbreak" reading back as "Line
    // break" shows.
    EXPECT_EQ(loaded.m_Driver, QString("Line  break")); // a line break cannot split the file
    const auto& d = loaded.m_LapCurveGenerator.aDistance;
    ASSERT_EQ(d.size(), built.m_LapCurveGenerator.aDistance.size());
    // Distances below 1000 at 15 significant digits are exact to about 1e-12, within the 1e-11
    // allowed.
    for (size_t i = 0; i < d.size(); ++i) // 15 significant digits
        EXPECT_NEAR(d[i], built.m_LapCurveGenerator.aDistance[i], 1e-11) << i;
    // Options are not stored; fitted with the same ones and length, the curve comes back.
    loaded.RemapReferenceLap(TrackCurveOptions{1.0, true, true, true, false, 0.0});
    loaded.AdjustTrackLength(1000.0f, &built);
    ASSERT_EQ(loaded.GetNumCurveSamples(), built.GetNumCurveSamples());
    // Every 97th curve sample is compared, spreading the checks over the whole curve.
    for (std::uint16_t j = 0; j < built.GetNumCurveSamples(); j += 97) {
        EXPECT_NEAR(loaded.GetCurveX(j), built.GetCurveX(j), 1e-9) << j;
        EXPECT_NEAR(loaded.GetCurveY(j), built.GetCurveY(j), 1e-9) << j;
    }
}

TEST(ReferenceTrackFile, SeededMutationsNeverCrashAndChangeNothingWhenRefused)
{
    const QByteArray golden = ReadFileBytes(GoldenBase() + ".ref");
    ASSERT_FALSE(golden.isEmpty());
    const QByteArray odd[] = {"",      "-1",    "99999999999", "nan",        "1e400", "abc",
                              "65535", "65534", "2147483648",  " 1.0E+0300", "0"};
    QTemporaryDir dir;
    const QString base = dir.filePath("m");
    const QString before = dir.filePath("before");
    const QString after = dir.filePath("after");

    TReferenceTrack reference;
    const TLapRecording constantLap = ConstantSpeedLap(100, 360);
    reference.SetReferenceLap(TrackLapSource{"-", 0, 0.025, nullptr, 0.1, &constantLap, 100.0, true, 0.5, 0.1},
                              TrackCurveOptions{0.0, false, false, true, false, 0});
    // The fixed seed makes every run apply the same mutations, so a failing round number can be
    // reproduced.
    std::mt19937 rng(20240611);
    int accepted = 0;
    // Each of the 1500 rounds applies one to three edits: a truncation, an overwritten byte, a
    // removed line, a duplicated line, or a line replaced by an odd value.
    for (int round = 0; round < 1500; ++round) {
        QByteArray data = golden;
        const int edits = 1 + int(rng() % 3);
        for (int e = 0; e < edits; ++e) {
            // Splitting on LF leaves each line's CR in place, so the replacement values add "\r"
            // to stay in the same form.
            QList<QByteArray> lines = data.split('\n');
            switch (rng() % 5) {
            // The new length ranges from 0 to the full size inclusive, so both an empty file and
            // an unchanged one can occur.
            case 0: data.truncate(qsizetype(rng() % (data.size() + 1))); break;
            case 1:
                if (!data.isEmpty())
                    data[qsizetype(rng() % data.size())] = char(rng() % 256);
                break;
            case 2:
                if (lines.size() > 1)
                    lines.removeAt(qsizetype(rng() % lines.size()));
                data = lines.join('\n');
                break;
            case 3:
                if (!lines.isEmpty()) {
                    const qsizetype at = qsizetype(rng() % lines.size());
                    lines.insert(at, lines[at]);
                }
                data = lines.join('\n');
                break;
            default:
                if (!lines.isEmpty())
                    lines[qsizetype(rng() % lines.size())] = odd[rng() % std::size(odd)] + "\r";
                data = lines.join('\n');
                break;
            }
        }
        ASSERT_TRUE(WriteFileBytes(base + ".ref", data));
        TReferenceTrack track = GoldenTrack();
        // A fresh golden track is saved before each load; after a refusal it is saved again, and
        // equal bytes show the load changed nothing.
        ASSERT_TRUE(track.Save(before));
        if (!track.Load(base)) {
            ASSERT_TRUE(track.Save(after));
            ASSERT_EQ(ReadFileBytes(before + ".ref"), ReadFileBytes(after + ".ref")) << "round " << round;
            continue;
        }
        ++accepted;
        const TLapCurveGenerator& g = track.m_LapCurveGenerator;
        ASSERT_LE(g.GetNumSamplePointsPlusOne(), TLapCurveGenerator::MaxCurvePoints);
        for (const auto* a : {&g.aAccLongitude, &g.aSpeed, &g.aPositionX, &g.aPositionY, &g.aTime, &g.aDistance}) {
            // Every array must have one entry more than m_numSamples.
            ASSERT_EQ(a->size(), size_t(g.m_numSamples + 1));
            for (double v : *a)
                ASSERT_TRUE(std::isfinite(v));
        }
        ASSERT_EQ(size_t(track.m_NumPathParts), track.m_PathPartStart.size());
        // Whatever was accepted can be fitted, split and saved again.
        track.AdjustTrackLength(250.0f, &reference);
        track.FindTurnsAndStraights(8.0f, 3.5, 20.0f, 5.0f);
        for (std::uint16_t j = 0; j < track.GetNumCurveSamples(); ++j) {
            ASSERT_TRUE(std::isfinite(track.GetCurveX(j))) << "round " << round;
            ASSERT_TRUE(std::isfinite(track.GetCurveY(j))) << "round " << round;
        }
        // Save refuses a track without curve points, so only tracks that have points are saved
        // again.
        if (g.GetNumSamplePointsPlusOne() > 0) {
            ASSERT_TRUE(track.Save(after));
        }
    }
    // At least one mutated file must be accepted, so the checks on accepted tracks actually run.
    EXPECT_GT(accepted, 0); // some mutations (a changed digit) leave a readable file
}

} // namespace
