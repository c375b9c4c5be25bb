// Shared pieces of the track library tests: a built track, a full set of track file values, a Python runner.
#pragma once

#include "library/track/TrackFile.h"
#include "model/SyntheticLaps.h"
#include "model/track/ReferenceTrack.h"

#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <gtest/gtest.h>

// Runs a Python program with arguments into `out` (its standard output); skips the test without python3.
#define RUN_PYTHON(out, program, ...)                                                                                  \
    do {                                                                                                               \
        const QString python = QStandardPaths::findExecutable("python3");                                              \
        if (python.isEmpty())                                                                                          \
            GTEST_SKIP() << "python3 is not installed";                                                                \
        QProcess process;                                                                                              \
        process.start(python, QStringList{"-c", program} + QStringList{__VA_ARGS__});                                  \
        ASSERT_TRUE(process.waitForFinished(60000));                                                                   \
        ASSERT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();                              \
        out = QString::fromUtf8(process.readAllStandardOutput());                                                      \
    } while (0)

// A track built from a lap of 600 samples at 50 km/h with a steady sideways pull, fitted to `length` metres.
inline TReferenceTrack BuiltTrack(double length = 800.0, std::uint16_t lapNumber = 4)
{
    // The arguments follow the function comment: 600 samples, with 500 standing for its 50 km/h.
    const TLapRecording lap = ConstantSpeedLap(600, 500);
    // 2400 g-force samples against the lap's 600 gives four g-force samples per lap sample; 0.35
    // and 0.0 set the steady sideways pull the function comment names.
    const TGfcLapRecording gfc = ConstantGfcLap(2400, 0.35, 0.0);
    TReferenceTrack track;
    // Only the driver's lap number and the fitted length come from the caller; every other source
    // and curve option is fixed, so two calls with the same arguments describe the same track.
    track.SetReferenceLap(TrackLapSource{"Driver", lapNumber, 0.025, &gfc, 0.1, &lap, length, true, 0.5, 0.1},
                          TrackCurveOptions{1.0, true, true, true, false, 0.0});
    return track;
}

// Track file values with a distinct value in every field and all 30 labels placed.
inline TTrackFileData SampleValues()
{
    TTrackFileData d;
    // As the existing name says, red sits in the low byte of this colour value.
    d.TrackColor = 0x0000FF; // clRed
    // Non-ASCII name and author test that text outside ASCII survives the file.
    d.Name = QString::fromUtf8("Ørby Ring");
    d.Author = QString::fromUtf8("Søren");
    d.FileName = "RUN7.GFC";
    d.LapNo = 7;
    d.LapLength = 1234.5;
    d.Background = QByteArray("background bytes");
    // A negative rotation catches a writer or reader that drops the sign.
    d.Rotation = -157;
    d.Calibration = 180;
    d.TrackWidth = 6;
    d.JoinEnds = true;
    d.AlignVectors = false;
    d.SwapXY = true;
    d.MirrorX = false;
    d.MirrorY = true;
    d.Tile = true;
    d.Stretch = false;
    d.Snapshot = QByteArray("BM snapshot");
    d.Thumbnail = QByteArray("\xFF\xD8\xFF thumbnail", 13);
    // The track text ends in CR LF, so the line ends must be kept as stored.
    d.Track = QByteArray("4\r\n");
    // Every label slot is filled, so a slot dropped or swapped on the way through the file shows
    // as a mismatch.
    for (int i = 0; i < TTrackFileData::kLabelCount; ++i) {
        TTrackLabelRec r;
        // Coordinates grow with the index so each label differs, e.g. label 2 has X 3.0, Y -4.5,
        // Radius 5.0, PosX 12.0, PosY 18.0.
        r.X = 1.5 * i;
        r.Y = -2.25 * i;
        r.Radius = 3.0 + i;
        r.Angle = 0.125 * i;
        r.PosX = 10.0 + i;
        r.PosY = 20.0 - i;
        r.ShadowDx = 3;
        r.ShadowDy = 4;
        r.Layer = 2;
        // Labels 0 to 14 carry no icon (-1) and labels 15 to 29 use their own index as the icon.
        r.IconIndex = i < 15 ? -1 : i;
        r.ColorBkg = 0xFFFFFF;
        r.ColorBorder = 0x0000FF;
        r.ColorShadow = 0x808080 + uint32_t(i);
        // Mode, alignment and attachment cycle with lengths 5, 3 and 4, so neighbouring labels
        // rarely share the same mix.
        r.Mode = TTextLabelMode(i % 5);
        r.Caption = QStringLiteral("Label %1").arg(i + 1);
        // Label 0 is both visible and transparent; label 1 is neither.
        r.Visible = i % 2 == 0;
        r.Transparent = i % 3 == 0;
        r.Alignment = TTextLabelAlignment(i % 3);
        r.AttachToData = TTextLabelAttach(i % 4);
        TTrackLabelFont f;
        // Heights run from -13 for label 0 down to -42 for label 29.
        f.Height = -13 - i;
        // Odd labels are bold italic Tahoma and even ones normal upright Arial, so weight, slant
        // and face change together.
        f.Weight = i % 2 ? 700 : 400;
        f.Italic = uint8_t(i % 2);
        f.CharSet = 1;
        f.FaceName = i % 2 ? "Tahoma" : "Arial";
        f.Color = 0x00102030u + uint32_t(i);
        d.Labels[size_t(i)].Record = r;
        d.Labels[size_t(i)].Font = f;
    }
    return d;
}
