// The session: the three driver slots with their lap selection, the X axis, the graph offset and the reference
// track, announcing every change through its notifier.
#pragma once

#include "model/track/LapCurveGenerator.h"
#include "model/track/ReferenceTrack.h"
#include "session/DriverSlot.h"
#include "session/LapSelection.h"
#include "session/LapCurveCache.h"
#include "session/LapStepCache.h"

#include <QString>

#include <array>
#include <cstdint>
#include <span>
#include <vector>

class SessionNotifier;

class Session
{
public:
    explicit Session(SessionNotifier& notifier);
    virtual ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    SessionNotifier& Notifier() const { return m_Notifier; }

    // Slots 1..3; none for any other number.
    DriverSlot* Slot(int slot);
    const DriverSlot* Slot(int slot) const;
    // The slot's lap file, none for an empty slot or any number but 1..3; the non-const form also makes
    // the slot's lap list the current one.
    TLapFile* DriverLapFile(int slot);
    const TLapFile* DriverLapFile(int slot) const;
    TViewingLap* DriverViewingLap(int slot);
    const TViewingLap* DriverViewingLap(int slot) const;
    TGfcFile* SlotGfcFile(int slot);
    TPValveFile* SlotPValveFile(int slot);
    TLambdaFile* SlotLambdaFile(int slot);
    TInfraredFile* SlotInfraredFile(int slot);
    QString SlotFileName(int slot) const;
    bool SlotOpen(int slot) const;
    bool SlotModified(int slot) const;
    // Only an open slot can be marked modified.
    void SetSlotModified(int slot, bool modified);
    QString LapFilePath(int slot) const;
    void SetLapFilePath(int slot, const QString& path);
    // The driver's name as the status bar shows it: the setup sheet's name, else the slot's role.
    QString DriverName(int slot) const;
    // The slot's kart setup sheet (an empty sheet for any number but 1..3). It outlives the slot's lap file: a
    // closed slot keeps it until the next open fills it again.
    const KartSetupData& SlotSetup(int slot) const;
    // Replaces the slot's sheet and announces it (SetupChanged); nothing for any number but 1..3.
    void SetSlotSetup(int slot, const KartSetupData& setup);

    // The highest open slot (0..3), as last worked out.
    int OpenDriverCount() const { return m_OpenDriverCount; }
    void RecomputeOpenDriverCount();
    // The slot the commands act on (0: none).
    int SelectedDriver() const { return m_SelectedDriver; }
    void SetSelectedDriver(int slot);
    // The slot whose lap list was last asked for through DriverLapFile.
    int CurrentLapList() const { return m_CurrentLapList; }

    // A slot's objects made new for an open (lap file included), or freed for a close (no lap file). Either
    // way slot 1's viewing lap is replaced, so the reference lap's track names nothing until it is set again.
    void RenewSlotObjects(int slot);
    void EmptySlot(int slot);

    LapSelection& Laps() { return m_Laps; }
    const LapSelection& Laps() const { return m_Laps; }

    // X axis of every view: time (true) or distance.
    bool TimeAxis() const { return m_TimeAxis; }
    void SetTimeAxis(bool timeAxis);
    // The highlighted lap's shift along the X axis, set by dragging it in "Move Highlighted" mode.
    double GraphOffset() const { return m_GraphOffset; }
    void SetGraphOffset(double offset) { m_GraphOffset = offset; }
    // Power valve shown as opening in percent (true) or as distance in mm: every lap's power-valve recording
    // takes this choice before its display channels are filled. Takes effect at the next UpdateViewData.
    bool PValvePercent() const { return m_PValvePercent; }
    void SetPValvePercent(bool percent) { m_PValvePercent = percent; }
    // The acceleration scale the viewing laps integrate their tracks with.
    double GForceScale() const { return m_GForceScale; }
    void SetGForceScale(double scale) { m_GForceScale = scale; }
    // The external box serial number the infrared decoding reads.
    uint16_t ExtBoxSerialNo = 0;

    // Length (m) and track of slot 1's reference lap: every viewing lap follows them on the distance axis.
    // RefLapTrack names nothing until a reference lap is set, and again after slot 1 is closed or re-opened.
    double RefLapLength() const { return m_RefLapLength; }
    void SetRefLapLength(double length) { m_RefLapLength = length; }
    const TReferenceTrack* RefLapTrack() const { return m_RefLapTrack; }
    // The library track chosen in the track selection, and its name (empty: none selected).
    TReferenceTrack& MapReferenceTrack() { return m_MapReferenceTrack; }
    const TReferenceTrack& MapReferenceTrack() const { return m_MapReferenceTrack; }
    const QString& TrackSelected() const { return m_TrackSelected; }
    void SetTrackSelected(const QString& name);

    // Points the slot's viewing lap at lap `lap` (its track built); nothing for an empty slot or lap 0.
    virtual void SetViewLap(int slot, int lap);
    // Fills the slot's 24 display channels of lap `lap` for the current X axis.
    virtual void UpdateViewData(int slot, int lap);
    // The views' way of loading a lap: the reference lap's track first (when it names one), then both of the above.
    // Loading again the lap the slot's viewing lap holds as this loaded it, for the same inputs (those of
    // KeptChannel), with no channel smoothed since and nothing else loaded into it, leaves it as it is: the result
    // would be the same.
    void LoadLap(int slot, int lap);
    // Whether the slot's viewing lap holds lap `lap` as LoadLap left it and the inputs are still the same, so that
    // loading it again would change nothing.
    bool ViewingLapHolds(int slot, int lap) const;
    // The display channels LoadLap gives lap `lap`, value for value, without building the lap's track: the lap's
    // distance steps are computed once and kept until the slot's file set or the reference length changes. For
    // drawing many laps in turn; the slot's track is left as it was (and its distance step is the lap's) until the
    // next LoadLap, which every drawing ends with.
    virtual void LoadLapChannels(int slot, int lap);
    // The kept distance steps (for tests and the memory figures).
    const LapStepCache& LapSteps() const { return m_LapSteps; }
    // A lap's display channel as the graph windows draw it, kept until the slot's file set, a companion file, the
    // axis, the power-valve unit, the g-force scale, the reference length or the reference track changes; none when
    // not kept. A channel of a companion file whose lap the file lacks is never kept: such a channel keeps whatever
    // the slot viewed before.
    std::shared_ptr<const KeptLapChannel> KeptChannel(int slot, int lap, int channel);
    // Keeps a channel of the lap the slot's viewing lap holds as loaded (see KeptChannel); gives it back shared.
    std::shared_ptr<const KeptLapChannel> KeepChannel(int slot, int lap, int channel, KeptLapChannel&& kept);
    const LapCurveCache& LapCurves() const { return m_LapCurves; }
    // Whether the lap itself fills the channel, so that it may be kept (a companion channel needs the companion
    // file's lap; a lap whose companion data is damaged is loaded at every drawing, which reports it each time).
    bool LapFillsChannel(int slot, int lap, int channel) const;
    // Whether loading the lap leaves channels as the lap loaded before it had them (a companion file with laps
    // lacks this one).
    bool LapKeepsEarlierChannels(int slot, int lap) const;
    // Display channel `channel` of lap `lap` as LoadLapChannels gives it, computed alone into `out` without touching
    // the slot's viewing lap; `distanceResolution` is the lap's distance step. False when the lap has nothing to view.
    virtual bool FillLapChannel(int slot, int lap, int channel, TViewingData& out, float& distanceResolution);
    // Display channel `channel` of each of `laps`, value for value as FillLapChannel gives it, computed side by side
    // on every core (on the time axis one by one); the distance steps computed on the way are kept as FillLapChannel
    // keeps them. Laps with nothing to view are left out; the others come in the order given.
    struct FilledLapChannel
    {
        int Lap = 0;
        TViewingData Values;
        float DistanceResolution = 0;
    };
    std::vector<FilledLapChannel> FillLapChannels(int slot, std::span<const int> laps, int channel);
    // Slot 1's reference lap became `lap`: its length, its track, the selected track fitted to it and, with
    // exactly two slots open, both slots viewing that lap on its track.
    void ViewReferenceLap(int lap);
    // The selected reference track fitted to the reference lap again (the end of every open).
    void RefitReferenceTrack();
    // Drops the highlight when its slot has fewer than two checked laps or its lap is no longer checked.
    void DropStaleHighlight();

    // Announcements, each one signal of the notifier.
    void NotifySlotOpened(int slot);
    void NotifySlotClosed(int slot);
    void NotifyLapsChecked(int slot);
    void NotifyHighlightChanged(int slot);
    void NotifySetupChanged(int slot);

private:
    struct LapSources
    {
        const TLapRecording* Lap = nullptr;
        const TGfcLapRecording* Gfc = nullptr;
        TPValveLapRecording* PValve = nullptr;
        const TLambdaLapRecording* Lambda = nullptr;
        const TInfraredLapRecording* Infrared = nullptr;
    };
    // The lap and its companion laps as UpdateViewData reads them (the power valve set to the session's unit).
    LapSources SourcesOf(DriverSlot& s, int lap) const;
    LapStepInputs StepInputs(int slot) const;
    LapCurveInputs CurveInputs(int slot) const;
    // Whether LoadLap may leave the slot's viewing lap as it is (see ViewingLapHolds).
    bool CanKeepViewedLap(int slot, int lap) const;
    // A lap's distance steps computed afresh into `out`; `scratch` is working memory only.
    void ComputeSteps(const TLapRecording& lapData, const TGfcLapRecording* gfc, TLapCurveGenerator& scratch,
                      LapDistanceSteps& out) const;
    // The distance steps of a slot's lap, kept or computed into `computed`.
    const LapDistanceSteps* StepsOf(int slot, int lap, const TLapRecording& lapData, const TGfcLapRecording* gfc,
                                    LapDistanceSteps& computed);

    SessionNotifier& m_Notifier;
    std::array<DriverSlot, 4> m_Slots; // index 1..3
    LapSelection m_Laps;
    int m_OpenDriverCount = 0;
    int m_SelectedDriver = 0;
    int m_CurrentLapList = 0;
    bool m_TimeAxis = false;
    double m_GraphOffset = 0.0;
    double m_GForceScale = 1.0;
    bool m_PValvePercent = true;
    double m_RefLapLength = 0.0;
    const TReferenceTrack* m_RefLapTrack = nullptr;
    TReferenceTrack m_MapReferenceTrack;
    QString m_TrackSelected;
    std::array<std::uint64_t, 4> m_SlotGeneration{}; // a new file set in the slot: its kept steps are stale
    std::uint64_t m_Generations = 0;
    LapStepCache m_LapSteps;
    LapCurveCache m_LapCurves;
    std::uint64_t m_ReferenceRevision = 0; // a new reference track (set, refitted, selected or gone)
    TLapCurveGenerator m_StepScratch;
    TViewingLap m_ChannelScratch; // where FillLapChannel computes one channel
    // What each slot's viewing lap holds: the lap whose track SetViewLap built last and the lap UpdateViewData filled
    // on it (0: none, or something else came between), and whether LoadLap loaded it whole for `Inputs`.
    struct ViewedLap
    {
        int TrackLap = 0;
        int FilledLap = 0;
        bool Loaded = false;
        LapCurveInputs Inputs;
    };
    std::array<ViewedLap, 4> m_Viewed{}; // index 1..3
};
