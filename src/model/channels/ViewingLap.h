// The 24 display channels of the lap viewed in one driver slot, on a time or a distance axis.
#pragma once

#include "model/channels/DisplayChannelTable.h"
#include "model/channels/ViewingData.h"
#include "model/track/ReferenceTrack.h"

#include <array>
#include <bitset>
#include <cstdint>
#include <span>

class TLapRecording;
class TGfcLapRecording;
class TPValveLapRecording;
class TLambdaLapRecording;
class TInfraredLapRecording;
class SmoothingSpline;
struct LapDistanceSteps;

class TViewingLap
{
public:
    double m_SpeedInterval = 0.1; // seconds between two lap samples
    TReferenceTrack m_RefTrack; // the track the distance axis follows
    std::uint16_t m_LapNumber = 0;
    std::array<TViewingData, kDisplayChannelCount> m_GraphData;
    // The channels Smoothing changed since they were last filled: they no longer hold the lap's own values.
    std::bitset<kDisplayChannelCount> m_Smoothed;

    // Fills the channels on the time axis. A companion lap that is null keeps its channels
    // as they were; one that is given but holds no samples empties them. `lapTime` in seconds.
    void SetViewDataWithTimeRef(const TLapRecording& lapData, const TGfcLapRecording* gfcData,
                                const TPValveLapRecording* pValveData, const TLambdaLapRecording* lambdaData,
                                const TInfraredLapRecording* infraredData, double lapTime);
    // Fills the channels on the distance axis of the reference track.
    void SetViewDataWithDistRef(const TLapRecording& lapData, const TGfcLapRecording* gfcData,
                                const TPValveLapRecording* pValveData, const TLambdaLapRecording* lambdaData,
                                const TInfraredLapRecording* infraredData);
    // Fills the channels of lap `lapNumber` on the distance axis from the lap's distance steps alone (what SetLap
    // and SetViewDataWithDistRef give, without building the track). The track keeps its shape and takes the steps'
    // length only, so SetLap comes before the track itself is read again.
    void SetViewDataAtSteps(std::uint16_t lapNumber, double speedInterval, const LapDistanceSteps& steps,
                            const TLapRecording& lapData, const TGfcLapRecording* gfcData,
                            const TPValveLapRecording* pValveData, const TLambdaLapRecording* lambdaData,
                            const TInfraredLapRecording* infraredData);
    // The same for channel `channel` alone: the others stay as they are.
    void SetChannelAtSteps(int channel, std::uint16_t lapNumber, double speedInterval, const LapDistanceSteps& steps,
                           const TLapRecording& lapData, const TGfcLapRecording* gfcData,
                           const TPValveLapRecording* pValveData, const TLambdaLapRecording* lambdaData,
                           const TInfraredLapRecording* infraredData);
    // Makes the lap the viewed lap and builds its track (`gfcLap` may be null).
    void SetLap(std::uint16_t lapNumber, double gfcInterval, const TGfcLapRecording* gfcLap, double gfcScale,
                double speedInterval, const TLapRecording& speedLap, double timeResolution, double distanceResolution,
                double referenceLength);
    // Takes a reference track for the distance axis, rebuilt with this lap's g-force scale.
    // The passed track is not changed; it may be this lap's own track.
    void SetTrack(const TReferenceTrack& referenceTrack);
    // Smooths one channel in place (a channel centred on zero or flat is left alone).
    void Smoothing(std::uint8_t chNum, SmoothingSpline& curveFit, double smoothFactor);

    float GetDistanceResolution() const { return m_RefTrack.m_AdjustedDistanceResolution; } // metres per step
    float GetTimeResolution() const { return 0.1f; } // seconds per step
    TReferenceTrack& GetTrack() { return m_RefTrack; }
    const TReferenceTrack& GetTrack() const { return m_RefTrack; }

private:
    void FillAtSteps(std::span<const double> times, double gfcInterval, const TLapRecording& lapData,
                     const TGfcLapRecording* gfcData, const TPValveLapRecording* pValveData,
                     const TLambdaLapRecording* lambdaData, const TInfraredLapRecording* infraredData,
                     std::bitset<kDisplayChannelCount> which = std::bitset<kDisplayChannelCount>().set());
};
