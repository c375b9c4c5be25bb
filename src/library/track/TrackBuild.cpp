// The track editor's build of a reference track from a lap, and the reading of the lap file set it comes from.
#include "library/track/TrackBuild.h"

#include "model/companion/GfcFile.h"
#include "model/files/FileNames.h"
#include "model/lapfile/Common.h"
#include "model/lapfile/LapFile.h"
#include "model/lapfile/LapImageCheck.h"
#include "model/numeric/Fft.h"
#include "model/text/Tr.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>

TrackCurveOptions CurveOptionsFor(const TrackBuildOptions& options)
{
    TrackCurveOptions o;
    o.GfcScale = options.Calibration / 1000.0;
    o.AlignBeginAndEnd = options.AlignVectors;
    o.ConnectBeginAndEnd = options.JoinEnds;
    o.AdjustCurveLength = options.AdjustCurveLength;
    o.UseBezierFit = false;
    o.CurveRotation = -RotationRadians(options) * 57.29577951308232;
    return o;
}

double RotationRadians(const TrackBuildOptions& options)
{
    return options.Rotation / 100.0;
}

double TrackLapLength(const TLapFile& lapFile, int lap)
{
    if (lap < 1 || lap > lapFile.m_LastLap)
        return 0;
    const TSplitData* entry = lapFile.Split(lap, 0);
    if (!entry)
        return 0;
    return TCommon::Count2Meter(entry->m_Wheel, lapFile.m_WheelSize, lapFile.m_WheelMagnets);
}

bool BuildTrackFromLap(TReferenceTrack& track, const TLapFile& lapFile, const TGfcFile& gfcFile, int lap,
                       const TrackBuildOptions& options)
{
    const TLapRecording* speedLap = lap >= 1 && lap <= lapFile.m_LastLap ? lapFile.Lap(lap) : nullptr;
    if (!speedLap)
        return false;
    TrackLapSource source;
    source.DriverName.clear();
    source.LapNumber = uint16_t(lap);
    source.GfcInterval = kTrackGfcInterval;
    source.GfcLap = lap < gfcFile.NumLaps() ? gfcFile.Lap(lap) : nullptr;
    source.SpeedInterval = kTrackSpeedInterval;
    source.SpeedLap = speedLap;
    source.ReferenceLength = TrackLapLength(lapFile, lap);
    source.UseDistanceCalibration = true;
    source.DistanceResolution = kTrackDistanceResolution;
    source.TimeResolution = kTrackTimeResolution;
    track.SetReferenceLap(source, CurveOptionsFor(options));
    return true;
}

QString TrackLapFileOf(const QString& fileName)
{
    return FindCompanionFile(fileName, QStringLiteral(".lap"));
}

QString TrackGfcFileOf(const QString& fileName)
{
    return FindCompanionFile(fileName, QStringLiteral(".gfc"));
}

TrackSourceOutcome LoadTrackSource(const QString& fileName, TLapFile& lapFile, TGfcFile& gfcFile, Fft& fft,
                                   QString* error)
{
    const auto fail = [error](TrackSourceOutcome outcome, const QString& why) {
        if (error)
            *error = why;
        return outcome;
    };
    const QString lapPath = TrackLapFileOf(fileName);
    if (lapPath.isEmpty())
        return fail(TrackSourceOutcome::LapMissing, Tr("The Lap file needed is not found!"));
    const QString gfcPath = TrackGfcFileOf(fileName);
    if (gfcPath.isEmpty())
        return fail(TrackSourceOutcome::GfcMissing, Tr("The G-Force file needed is not found!"));
    // The same check every reader of lap files makes before decoding: a file that is no timer's memory is refused
    // whole. (A file that cannot be opened at all is reported by the load below.)
    if (QFile file(lapPath); file.open(QIODevice::ReadOnly)) {
        if (const QString problem = LapFileProblem(file); !problem.isEmpty())
            return fail(TrackSourceOutcome::LapDamaged, problem);
    }
    QString why;
    if (!lapFile.LoadFile(lapPath, &why))
        return fail(TrackSourceOutcome::LapUnreadable, why);
    if (lapFile.m_LastLap == 0)
        return fail(TrackSourceOutcome::NoLaps, Tr("No lap in this file."));
    const uint16_t laps = uint16_t(std::min<int>(lapFile.m_LastLap + 1, 0xFFFF));
    // A g-force file that is not what it claims is refused whole rather than built from the speed alone: a track
    // built without its g-force data would be a different track, with nothing telling the user so. A lap beyond
    // the laps of a sound file is still built from the speed alone.
    if (!gfcFile.LoadFile(gfcPath, fft, laps, &why))
        return fail(TrackSourceOutcome::GfcDamaged, QFileInfo(gfcPath).size() == 0 ? Tr("The file is empty.") : why);
    if (gfcFile.Incomplete()) {
        gfcFile.Clean();
        return fail(TrackSourceOutcome::GfcDamaged, Tr("It is cut short: its laps run past the end of the file."));
    }
    return TrackSourceOutcome::Loaded;
}
