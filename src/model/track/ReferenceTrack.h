// A reference track: the curve built from one lap, its building options, turns and straights, and its ".ref" text.
#pragma once

#include "model/track/LapCurveGenerator.h"

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

class TLapRecording;
class TGfcLapRecording;

// How the curve is made from the integrated lap: the acceleration scale, begin and end aligned and joined, the length
// fitted, the Bezier approximation and the rotation.
struct TrackCurveOptions
{
    double GfcScale = 1.0;
    bool AlignBeginAndEnd = true;
    bool ConnectBeginAndEnd = true;
    bool AdjustCurveLength = true;
    bool UseBezierFit = false;
    double CurveRotation = 0; // degrees
};

// The lap a track is built from, and the distance axis it is resampled to.
struct TrackLapSource
{
    QString DriverName;
    std::uint16_t LapNumber = 0;
    double GfcInterval = 0; // seconds between g-force samples
    const TGfcLapRecording* GfcLap = nullptr; // none: the curve comes from the speed alone
    double SpeedInterval = 0.1; // seconds between lap samples
    const TLapRecording* SpeedLap = nullptr; // none: an empty lap
    double ReferenceLength = 0; // metres the curve is fitted to
    bool UseDistanceCalibration = true; // resample at fixed distance steps
    double DistanceResolution = 0.5; // metres per step asked for
    double TimeResolution = 0.1; // seconds per time step
};

// Fills a curve generator's inputs from a lap and its g-force lap (none: the speed alone) for a curve of
// `referenceLength` metres. False when the curve comes from the speed alone, so its ends cannot be aligned or joined.
bool FeedLapCurveGenerator(TLapCurveGenerator& generator, const TLapRecording& lap, const TGfcLapRecording* gfcLap,
                           double referenceLength);
// Fixed distance steps of a curve of `referenceLength` metres at about `distanceResolution` metres a step (1 at least).
int DistanceStepCount(double referenceLength, double distanceResolution);

class TReferenceTrack
{
public:
    // The turn and straight parts: first and last resampled point; type 0 straight, 1 or 2 turn.
    // A part may stop before it starts (an empty first straight when point 0 lies in a turn).
    std::vector<int> m_PathPartStart, m_PathPartStop, m_PathPartType;
    int m_NumPathParts = 0;
    double m_Date = 0; // days since 30 December 1899, kept with the track
    QString m_Driver;
    std::uint16_t m_LapNumber = 0;
    double m_LapTime = 0; // seconds
    double m_GfcInterval = 0; // seconds between g-force samples
    std::shared_ptr<const TGfcLapRecording> m_GfcLap; // copy of the g-force lap; none without one
    double m_SpeedInterval = 0; // seconds between lap samples
    std::shared_ptr<const TLapRecording> m_SpeedLap; // copy of the lap; none before the first build
    double m_GfcScale = 0; // acceleration scale of the integration
    bool m_DoAlignBeginAndEnd = false;
    bool m_DoConnectBeginAndEnd = false;
    bool m_DoAdjustCurveLength = false;
    bool m_UseBeizerFit = false;
    double m_CurveRotation = 0; // degrees
    bool m_IsDistanceCalibratedData = false;
    float m_OriginalDistanceResolution = 0; // metres per step as asked
    float m_AdjustedDistanceResolution = 0; // metres per step as used (length / steps)
    float m_TimeResolution = 0; // seconds per time step
    int m_NumSamplesWithDistanceMapping = 0; // number of distance steps
    double m_LapFileCurveLen = 0; // metres the curve is fitted to
    float m_TurnMeterScanOffset = 0; // metres looked ahead and back for the turn angle
    double m_TurnMaxStraightAngle = 0; // degrees
    float m_TurnMinMeterTurnPath = 0; // metres
    float m_TurnMinMeterStraightPath = 0; // metres
    TLapCurveGenerator m_LapCurveGenerator;

    // Builds the track from a lap.
    void SetReferenceLap(const TrackLapSource& lap, const TrackCurveOptions& options);
    // Rebuilds the curve from the stored inputs with new options.
    void RemapReferenceLap(const TrackCurveOptions& options);
    // The options the curve was last made with.
    TrackCurveOptions CurveOptions() const;
    // Fits the curve to `newLength` with as many points as `refLapDef` (which may be this track);
    // nothing without a reference or when it has no curve points.
    void AdjustTrackLength(float newLength, const TReferenceTrack* refLapDef);
    // Copies the turn parameters and rebuilds from the source's laps and options (the source may be this track).
    void SetFrom(const TReferenceTrack& source);
    void FindTurnsAndStraights(float meterScanOffset, double maxStraightAngle, float minMeterTurnPath,
                               float minMeterStraightPath);

    double GetCurveX(std::uint16_t index) const; // metres; 0 outside the curve
    double GetCurveY(std::uint16_t index) const; // metres; 0 outside the curve
    std::uint16_t GetNumCurveSamples() const;
    double GetCurveLength() const;
    int GetNumPathParts() const;
    int GetPathPartStart(int part) const; // 0 outside 0..parts - 1
    int GetPathPartStop(int part) const;
    int GetPathPartType(int part) const;
    static double Atan2(double y, double x);

    // The ".ref" text: `filename` without extension. Save writes version 4 atomically and refuses
    // a track without curve points; Load reads versions 1 to 4 and changes nothing when the file
    // cannot be read, has another version or is damaged. Both say why in `error` on failure.
    bool Save(const QString& filename, QString* error = nullptr) const;
    bool Load(const QString& filename, QString* error = nullptr);
    // The same text in memory (a track file embeds it): the bytes Save writes, empty when it
    // refuses; LoadFromBytes reads them as Load reads a file, `name` naming them in messages.
    QByteArray SaveToBytes(QString* error = nullptr) const;
    bool LoadFromBytes(const QByteArray& data, const QString& name, QString* error = nullptr);
};
