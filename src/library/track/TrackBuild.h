// Building a reference track from one lap of a lap file set: the lap files found and read, the build parameters.
#pragma once

#include "model/track/ReferenceTrack.h"

#include <QString>

class Fft;
class TGfcFile;
class TLapFile;

// The options a track is built and drawn with, as the editor's and the map's controls hold them.
struct TrackBuildOptions
{
    int Rotation = 0; // hundredths of a radian, -314..314
    int Calibration = 170; // g-force scale, thousandths
    bool JoinEnds = true;
    bool AlignVectors = true;
    bool AdjustCurveLength = true;
    bool operator==(const TrackBuildOptions&) const = default;
};

// The ranges of the track manager's sliders (the width also the map's). Values the manager reads from a
// track file are kept within them, so that it draws, and a save writes, what its sliders show.
struct TrackSliderRange
{
    int min, max;
    int Clamp(int value) const { return value < min ? min : value > max ? max : value; }
};
constexpr TrackSliderRange kTrackRotationRange{-314, 314}; // hundredths of a radian
constexpr TrackSliderRange kTrackCalibrationRange{120, 220}; // g-force scale, thousandths
constexpr TrackSliderRange kTrackWidthRange{1, 15}; // pixels

// Distance steps of a built track and the time steps of its lap.
constexpr double kTrackDistanceResolution = 0.5; // metres
constexpr double kTrackTimeResolution = 0.1; // seconds
constexpr double kTrackGfcInterval = 0.025; // seconds between g-force samples
constexpr double kTrackSpeedInterval = 0.1; // seconds between lap samples

// The curve options of the build and of every redraw: scale = calibration / 1000, rotation in degrees
// = -rotation / 100 × 180 / π, no Bezier fit.
TrackCurveOptions CurveOptionsFor(const TrackBuildOptions& options);
// The rotation in radians: the rotation value / 100.
double RotationRadians(const TrackBuildOptions& options);

// The lap's length in metres: the wheel pulses of its whole-lap split entry; 0 for a lap the file lacks.
double TrackLapLength(const TLapFile& lapFile, int lap);

// Builds `track` from lap `lap` (1..last lap) of the lap file and its g-force file (the g-force lap of the
// same number when the file holds it). False, with the track unchanged, for a lap the file lacks.
bool BuildTrackFromLap(TReferenceTrack& track, const TLapFile& lapFile, const TGfcFile& gfcFile, int lap,
                       const TrackBuildOptions& options);

// Reading the lap file set a track is built from.
enum class TrackSourceOutcome {
    Loaded,
    LapMissing, // no ".lap" file of that name
    GfcMissing, // no ".gfc" file of that name
    LapUnreadable, // the lap file cannot be read
    LapDamaged, // the lap file is no lap timer's memory (`LapFileProblem`): refused whole, before it is decoded
    NoLaps, // the lap file holds no lap: nothing can be built from it
    GfcDamaged, // the g-force file is empty, cannot be read or is cut short inside its laps: refused whole
};

// A set refused whole (a damaged lap or g-force file) changes nothing at all, not even where the open dialog starts.
inline bool TrackSourceRefusedWhole(TrackSourceOutcome outcome)
{
    return outcome == TrackSourceOutcome::LapDamaged || outcome == TrackSourceOutcome::GfcDamaged;
}

// The ".lap" and ".gfc" files of `fileName` (either of the two, or any file of that base name), found without
// regard to the letter case of their extensions; empty when missing.
QString TrackLapFileOf(const QString& fileName);
QString TrackGfcFileOf(const QString& fileName);

// Reads the lap file set of `fileName` into `lapFile` and `gfcFile` (new objects of the caller's, so a failed
// read leaves the caller's current ones alone). `error` says why when the outcome is not Loaded; for LapDamaged it
// is the check's reason, and the file refused is `TrackLapFileOf(fileName)`; for GfcDamaged the reason the g-force
// file `TrackGfcFileOf(fileName)` is refused.
TrackSourceOutcome LoadTrackSource(const QString& fileName, TLapFile& lapFile, TGfcFile& gfcFile, Fft& fft,
                                   QString* error = nullptr);
