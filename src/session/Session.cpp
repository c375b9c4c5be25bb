// The session's slots, selection, axis and reference track, and the loading of a slot's viewed lap.
#include "session/Session.h"

#include "model/lapfile/Common.h"
#include "session/SessionNotifier.h"

#include <utility>

Session::Session(SessionNotifier& notifier) : m_Notifier(notifier) {}

Session::~Session() = default;

DriverSlot* Session::Slot(int slot)
{
    return slot >= 1 && slot <= 3 ? &m_Slots[size_t(slot)] : nullptr;
}

const DriverSlot* Session::Slot(int slot) const
{
    return slot >= 1 && slot <= 3 ? &m_Slots[size_t(slot)] : nullptr;
}

TLapFile* Session::DriverLapFile(int slot)
{
    DriverSlot* s = Slot(slot);
    if (!s)
        return nullptr;
    m_CurrentLapList = slot;
    return s->LapFile.get();
}

const TLapFile* Session::DriverLapFile(int slot) const
{
    const DriverSlot* s = Slot(slot);
    return s ? s->LapFile.get() : nullptr;
}

TViewingLap* Session::DriverViewingLap(int slot)
{
    DriverSlot* s = Slot(slot);
    return s ? s->ViewingLap.get() : nullptr;
}

const TViewingLap* Session::DriverViewingLap(int slot) const
{
    const DriverSlot* s = Slot(slot);
    return s ? s->ViewingLap.get() : nullptr;
}

TGfcFile* Session::SlotGfcFile(int slot)
{
    DriverSlot* s = Slot(slot);
    return s ? s->GfcFile.get() : nullptr;
}

TPValveFile* Session::SlotPValveFile(int slot)
{
    DriverSlot* s = Slot(slot);
    return s ? s->PValveFile.get() : nullptr;
}

TLambdaFile* Session::SlotLambdaFile(int slot)
{
    DriverSlot* s = Slot(slot);
    return s ? s->LambdaFile.get() : nullptr;
}

TInfraredFile* Session::SlotInfraredFile(int slot)
{
    DriverSlot* s = Slot(slot);
    return s ? s->InfraredFile.get() : nullptr;
}

QString Session::SlotFileName(int slot) const
{
    const DriverSlot* s = Slot(slot);
    return s ? s->FileName : QString();
}

bool Session::SlotOpen(int slot) const
{
    const DriverSlot* s = Slot(slot);
    return s && s->Open;
}

bool Session::SlotModified(int slot) const
{
    const DriverSlot* s = Slot(slot);
    return s && s->Modified;
}

void Session::SetSlotModified(int slot, bool modified)
{
    if (DriverSlot* s = Slot(slot); s && (s->Open || !modified))
        s->Modified = modified;
}

QString Session::LapFilePath(int slot) const
{
    const DriverSlot* s = Slot(slot);
    return s ? s->LapFilePath : QString();
}

void Session::SetLapFilePath(int slot, const QString& path)
{
    if (DriverSlot* s = Slot(slot))
        s->LapFilePath = path;
}

QString Session::DriverName(int slot) const
{
    static const char* const roles[] = {"", "Reference Driver", "Compare Driver 1", "Compare Driver 2"};
    const DriverSlot* s = Slot(slot);
    if (!s)
        return QString();
    const QString& name = s->Setup.Combo(SetupFieldId::DriverNameCombo);
    return name.isEmpty() ? QString::fromLatin1(roles[slot]) : name;
}

const KartSetupData& Session::SlotSetup(int slot) const
{
    const DriverSlot* s = Slot(slot);
    return s ? s->Setup : m_Slots[0].Setup; // slot 0 is never used and keeps an empty sheet
}

void Session::SetSlotSetup(int slot, const KartSetupData& setup)
{
    DriverSlot* s = Slot(slot);
    if (!s)
        return;
    s->Setup = setup;
    emit m_Notifier.SetupChanged(slot);
}

void Session::RecomputeOpenDriverCount()
{
    m_OpenDriverCount = SlotOpen(3) ? 3 : SlotOpen(2) ? 2 : SlotOpen(1) ? 1 : 0;
}

void Session::SetSelectedDriver(int slot)
{
    const int s = slot >= 1 && slot <= 3 ? slot : 0;
    if (s == m_SelectedDriver)
        return;
    m_SelectedDriver = s;
    emit m_Notifier.SelectedDriverChanged(s);
}

void Session::RenewSlotObjects(int slot)
{
    DriverSlot* s = Slot(slot);
    if (!s)
        return;
    if (slot == 1) {
        m_RefLapTrack = nullptr;
        ++m_ReferenceRevision;
    }
    m_SlotGeneration[size_t(slot)] = ++m_Generations;
    m_Viewed[size_t(slot)] = ViewedLap{};
    m_LapSteps.Forget(slot);
    m_LapCurves.Forget(slot);
    s->LapFile = std::make_unique<TLapFile>();
    s->GfcFile = std::make_unique<TGfcFile>();
    s->PValveFile = std::make_unique<TPValveFile>();
    s->LambdaFile = std::make_unique<TLambdaFile>();
    s->InfraredFile = std::make_unique<TInfraredFile>();
    s->ViewingLap = std::make_unique<TViewingLap>();
}

void Session::EmptySlot(int slot)
{
    DriverSlot* s = Slot(slot);
    if (!s)
        return;
    // A closed slot keeps no lap file and no companion data of the file it held.
    RenewSlotObjects(slot);
    s->LapFile.reset();
    s->Open = false;
}

void Session::SetTimeAxis(bool timeAxis)
{
    if (timeAxis == m_TimeAxis)
        return;
    m_TimeAxis = timeAxis;
    emit m_Notifier.AxisChanged(timeAxis);
}

void Session::SetTrackSelected(const QString& name)
{
    m_TrackSelected = name;
    ++m_ReferenceRevision;
    emit m_Notifier.ReferenceTrackChanged();
}

void Session::SetViewLap(int slot, int lap)
{
    DriverSlot* s = Slot(slot);
    if (!s || !s->LapFile || s->LapFile->GetSize() == 0 || lap <= 0)
        return;
    const TLapRecording* speedLap = s->LapFile->Lap(lap);
    if (!speedLap)
        return;
    const TGfcLapRecording* gfcLap = s->GfcFile->NumLaps() > 0 ? s->GfcFile->Lap(lap) : nullptr;
    const double referenceLength = m_RefLapLength > 0 ? m_RefLapLength : speedLap->m_LengthOfLap;
    s->ViewingLap->SetLap(uint16_t(lap), gfcLap ? 0.025 : 0.0, gfcLap, m_GForceScale, 0.1, *speedLap, 0.1, 0.5,
                          referenceLength);
    m_Viewed[size_t(slot)] = ViewedLap{lap, 0, false, {}};
}

namespace {

// A companion file that holds laps has no entry for the lap, or the lap runs past the end of the file.
template <class File>
bool CompanionLapUnreadable(const File& file, int lap)
{
    if (file.NumLaps() == 0)
        return false;
    const auto* recording = file.Lap(lap);
    return !recording || recording->m_PastFileEnd;
}

bool AnyCompanionLapUnreadable(const DriverSlot& s, int lap)
{
    return CompanionLapUnreadable(*s.GfcFile, lap) || CompanionLapUnreadable(*s.PValveFile, lap)
        || CompanionLapUnreadable(*s.LambdaFile, lap) || CompanionLapUnreadable(*s.InfraredFile, lap);
}

} // namespace

Session::LapSources Session::SourcesOf(DriverSlot& s, int lap) const
{
    LapSources sources;
    sources.Lap = s.LapFile ? s.LapFile->Lap(lap) : nullptr;
    sources.Gfc = s.GfcFile->NumLaps() > 0 ? s.GfcFile->Lap(lap) : nullptr;
    sources.PValve = s.PValveFile->NumLaps() > 0 ? s.PValveFile->Lap(lap) : nullptr;
    if (sources.PValve)
        sources.PValve->m_Percent = m_PValvePercent;
    sources.Lambda = s.LambdaFile->NumLaps() > 0 ? s.LambdaFile->Lap(lap) : nullptr;
    sources.Infrared = s.InfraredFile->NumLaps() > 0 ? s.InfraredFile->Lap(lap) : nullptr;
    return sources;
}

void Session::UpdateViewData(int slot, int lap)
{
    DriverSlot* s = Slot(slot);
    if (!s || !s->LapFile)
        return;
    const LapSources in = SourcesOf(*s, lap);
    if (!in.Lap)
        return;
    ViewedLap& viewed = m_Viewed[size_t(slot)];
    viewed.FilledLap = viewed.TrackLap == lap ? lap : 0;
    viewed.Loaded = false;
    s->ViewingLap->m_LapNumber = uint16_t(lap);
    const uint16_t word = s->LapFile->GetTimeWord(uint16_t(lap), 0);
    const double lapTime = word == 0xFFFF ? 0.0 : word / 100.0;
    if (m_TimeAxis)
        s->ViewingLap->SetViewDataWithTimeRef(*in.Lap, in.Gfc, in.PValve, in.Lambda, in.Infrared, lapTime);
    else
        s->ViewingLap->SetViewDataWithDistRef(*in.Lap, in.Gfc, in.PValve, in.Lambda, in.Infrared);
    if (AnyCompanionLapUnreadable(*s, lap))
        emit m_Notifier.ViewDataFailed(slot);
}

LapStepInputs Session::StepInputs(int slot) const
{
    const DriverSlot* s = Slot(slot);
    LapStepInputs inputs;
    inputs.Generation = m_SlotGeneration[size_t(slot)];
    inputs.GfcLaps = s ? s->GfcFile->NumLaps() : 0;
    inputs.ReferenceLength = m_RefLapLength > 0 ? m_RefLapLength : 0.0;
    return inputs;
}

LapCurveInputs Session::CurveInputs(int slot) const
{
    const DriverSlot* s = Slot(slot);
    LapCurveInputs inputs;
    inputs.Steps = StepInputs(slot);
    inputs.PValveLaps = s ? s->PValveFile->NumLaps() : 0;
    inputs.LambdaLaps = s ? s->LambdaFile->NumLaps() : 0;
    inputs.InfraredLaps = s ? s->InfraredFile->NumLaps() : 0;
    inputs.TimeAxis = m_TimeAxis;
    inputs.PValvePercent = m_PValvePercent;
    inputs.GForceScale = m_GForceScale;
    inputs.ReferenceRevision = m_ReferenceRevision;
    return inputs;
}

bool Session::LapFillsChannel(int slot, int lap, int channel) const
{
    const DriverSlot* s = Slot(slot);
    // A lap whose companion data is damaged is loaded at every drawing, so that each drawing reports it.
    if (!s || !s->LapFile || !s->LapFile->Lap(lap) || AnyCompanionLapUnreadable(*s, lap))
        return false;
    switch (channel) {
    // A companion file without laps fills its channels for no lap of the slot: they stay as the slot's new viewing
    // lap has them. One with laps fills them only for the laps it has; the others keep the lap viewed before.
    case kChannelAccLongitude:
    case kChannelAccLatitude: return s->GfcFile->NumLaps() == 0 || s->GfcFile->Lap(lap);
    case kChannelPowerValve: return s->PValveFile->NumLaps() == 0 || s->PValveFile->Lap(lap);
    case kChannelLambda: return s->LambdaFile->NumLaps() == 0 || s->LambdaFile->Lap(lap);
    default: return channel >= 0 && channel < kDisplayChannelCount;
    }
}

bool Session::LapKeepsEarlierChannels(int slot, int lap) const
{
    const DriverSlot* s = Slot(slot);
    if (!s || !s->LapFile)
        return false;
    return (s->GfcFile->NumLaps() > 0 && !s->GfcFile->Lap(lap)) || (s->PValveFile->NumLaps() > 0 && !s->PValveFile->Lap(lap))
        || (s->LambdaFile->NumLaps() > 0 && !s->LambdaFile->Lap(lap));
}

std::shared_ptr<const KeptLapChannel> Session::KeptChannel(int slot, int lap, int channel)
{
    if (!LapFillsChannel(slot, lap, channel))
        return nullptr;
    return m_LapCurves.Find(slot, lap, channel, CurveInputs(slot));
}

std::shared_ptr<const KeptLapChannel> Session::KeepChannel(int slot, int lap, int channel, KeptLapChannel&& kept)
{
    if (!LapFillsChannel(slot, lap, channel))
        return std::make_shared<const KeptLapChannel>(std::move(kept));
    return m_LapCurves.Keep(slot, lap, channel, CurveInputs(slot), std::move(kept));
}

void Session::ComputeSteps(const TLapRecording& lapData, const TGfcLapRecording* gfc, TLapCurveGenerator& scratch,
                           LapDistanceSteps& out) const
{
    constexpr double distanceResolution = 0.5;
    const double referenceLength = m_RefLapLength > 0 ? m_RefLapLength : lapData.m_LengthOfLap;
    ComputeLapDistanceSteps(lapData, gfc, referenceLength, distanceResolution, scratch, out);
}

const LapDistanceSteps* Session::StepsOf(int slot, int lap, const TLapRecording& lapData, const TGfcLapRecording* gfc,
                                         LapDistanceSteps& computed)
{
    const LapStepInputs inputs = StepInputs(slot);
    if (const LapDistanceSteps* steps = m_LapSteps.Find(slot, lap, inputs))
        return steps;
    ComputeSteps(lapData, gfc, m_StepScratch, computed);
    const LapDistanceSteps* kept = m_LapSteps.Keep(slot, lap, inputs, std::move(computed));
    return kept ? kept : &computed;
}

bool Session::FillLapChannel(int slot, int lap, int channel, TViewingData& out, float& distanceResolution)
{
    DriverSlot* s = Slot(slot);
    const TLapRecording* lapData =
        s && s->LapFile && s->LapFile->GetSize() > 0 && lap > 0 ? s->LapFile->Lap(lap) : nullptr;
    if (!lapData || channel < 0 || channel >= kDisplayChannelCount)
        return false;
    constexpr double speedInterval = 0.1;
    const LapSources in = SourcesOf(*s, lap);
    TViewingLap& scratch = m_ChannelScratch;
    // A channel the lap does not fill (a companion file the slot lacks) stays empty, as in the slot's own viewing lap,
    // which such a channel never reaches: never what the scratch lap held for another lap or slot.
    scratch.m_GraphData[size_t(channel)] = TViewingData();
    if (m_TimeAxis) {
        const uint16_t word = s->LapFile->GetTimeWord(uint16_t(lap), 0);
        const double lapTime = word == 0xFFFF ? 0.0 : word / 100.0;
        scratch.SetViewDataWithTimeRef(*in.Lap, in.Gfc, in.PValve, in.Lambda, in.Infrared, lapTime);
        distanceResolution = s->ViewingLap->GetDistanceResolution();
    } else {
        LapDistanceSteps computed;
        const LapDistanceSteps* steps = StepsOf(slot, lap, *lapData, in.Gfc, computed);
        scratch.SetChannelAtSteps(channel, uint16_t(lap), speedInterval, *steps, *lapData, in.Gfc, in.PValve,
                                  in.Lambda, in.Infrared);
        distanceResolution = scratch.GetDistanceResolution();
    }
    out = std::move(scratch.m_GraphData[size_t(channel)]);
    scratch.m_GraphData[size_t(channel)] = TViewingData();
    return true;
}

void Session::LoadLapChannels(int slot, int lap)
{
    DriverSlot* s = Slot(slot);
    const TLapRecording* lapData =
        s && s->LapFile && s->LapFile->GetSize() > 0 && lap > 0 ? s->LapFile->Lap(lap) : nullptr;
    if (!lapData) {
        LoadLap(slot, lap); // nothing to view, or a lap that is only partly viewable: exactly as a full load
        return;
    }
    // The numbers SetViewLap gives the lap (its speed interval, its reference length) and UpdateViewData's channels.
    constexpr double speedInterval = 0.1;
    TViewingLap& view = *s->ViewingLap;
    m_Viewed[size_t(slot)] = ViewedLap{};
    if (m_TimeAxis) {
        view.m_LapNumber = uint16_t(lap);
        view.m_SpeedInterval = speedInterval;
        UpdateViewData(slot, lap);
        return;
    }
    const LapSources in = SourcesOf(*s, lap);
    LapDistanceSteps computed;
    const LapDistanceSteps* steps = StepsOf(slot, lap, *lapData, in.Gfc, computed);
    view.SetViewDataAtSteps(uint16_t(lap), speedInterval, *steps, *lapData, in.Gfc, in.PValve, in.Lambda, in.Infrared);
    if (AnyCompanionLapUnreadable(*s, lap))
        emit m_Notifier.ViewDataFailed(slot);
}

bool Session::ViewingLapHolds(int slot, int lap) const
{
    const DriverSlot* s = Slot(slot);
    if (!s || !s->ViewingLap || lap <= 0)
        return false;
    const ViewedLap& viewed = m_Viewed[size_t(slot)];
    return viewed.Loaded && viewed.FilledLap == lap && viewed.Inputs == CurveInputs(slot)
        && s->ViewingLap->m_LapNumber == lap && s->ViewingLap->m_Smoothed.none();
}

bool Session::CanKeepViewedLap(int slot, int lap) const
{
    if (!ViewingLapHolds(slot, lap))
        return false;
    // The reference track lends the lap only its turn settings before the lap's own track replaces the rest.
    if (m_RefLapTrack) {
        const TReferenceTrack& own = m_Slots[size_t(slot)].ViewingLap->GetTrack();
        if (own.m_TurnMeterScanOffset != m_RefLapTrack->m_TurnMeterScanOffset
            || own.m_TurnMaxStraightAngle != m_RefLapTrack->m_TurnMaxStraightAngle
            || own.m_TurnMinMeterTurnPath != m_RefLapTrack->m_TurnMinMeterTurnPath
            || own.m_TurnMinMeterStraightPath != m_RefLapTrack->m_TurnMinMeterStraightPath)
            return false;
    }
    return true;
}

void Session::LoadLap(int slot, int lap)
{
    TViewingLap* view = DriverViewingLap(slot);
    if (!view)
        return;
    // Building a lap's track is the costly part of a load (about 3 ms with a g-force lap, twice that on a reference
    // lap's track): the lap the slot already holds as loaded for the same inputs is left as it is.
    if (CanKeepViewedLap(slot, lap))
        return;
    m_Viewed[size_t(slot)] = ViewedLap{};
    if (m_RefLapTrack)
        view->SetTrack(*m_RefLapTrack);
    SetViewLap(slot, lap);
    UpdateViewData(slot, lap);
    // A lap whose companion data is damaged is loaded every time, which reports it each time; one that lacks a
    // companion lap keeps channels from the lap before it, so it is loaded again as well.
    const DriverSlot& s = m_Slots[size_t(slot)];
    ViewedLap& viewed = m_Viewed[size_t(slot)];
    if (viewed.FilledLap == lap && !AnyCompanionLapUnreadable(s, lap) && !LapKeepsEarlierChannels(slot, lap)) {
        viewed.Loaded = true;
        viewed.Inputs = CurveInputs(slot);
    }
}

void Session::ViewReferenceLap(int lap)
{
    const TLapFile* lapFile = DriverLapFile(1);
    if (!lapFile || lap <= 0)
        return;
    // The length the selected track is fitted to: the lap's wheel pulses, else the selected track's own length.
    const TSplitData* entry = lapFile->Split(lap, 0);
    if (entry && entry->m_Wheel != 0)
        m_RefLapLength = TCommon::Count2Meter(entry->m_Wheel, lapFile->m_WheelSize, lapFile->m_WheelMagnets);
    else
        m_RefLapLength = m_MapReferenceTrack.GetCurveLength();
    SetViewLap(1, lap);
    m_RefLapTrack = &m_Slots[1].ViewingLap->GetTrack();
    ++m_ReferenceRevision;
    m_MapReferenceTrack.AdjustTrackLength(float(m_RefLapLength), m_RefLapTrack);
    // With exactly two drivers both view the reference lap on its track: each lap is viewed first (which gives
    // it its own track), then takes the reference lap's track, then its channels are filled on that track.
    if (m_OpenDriverCount == 2) {
        for (int s = 1; s <= 2; ++s) {
            SetViewLap(s, lap);
            m_Slots[size_t(s)].ViewingLap->SetTrack(*m_RefLapTrack);
            UpdateViewData(s, lap);
        }
    }
    emit m_Notifier.ViewedLapChanged(1);
    emit m_Notifier.ReferenceTrackChanged();
}

void Session::RefitReferenceTrack()
{
    if (m_TrackSelected.isEmpty())
        return;
    ++m_ReferenceRevision;
    // A reference lap's track that went with its slot fits nothing: the selected track stays as it is.
    if (m_RefLapTrack)
        m_MapReferenceTrack.AdjustTrackLength(float(m_RefLapLength), m_RefLapTrack);
    emit m_Notifier.ReferenceTrackChanged();
}

void Session::DropStaleHighlight()
{
    const int slot = m_Laps.HighLightDriver();
    if (slot == 0)
        return;
    const int lap = m_Laps.HighlightedLap(slot);
    if (m_Laps.CheckedLapCount(slot) >= 2 && m_Laps.LapChecked(slot, lap))
        return;
    m_Laps.SetHighlightedLap(slot, 0);
    m_Laps.SetHighLightDriver(0);
    emit m_Notifier.HighlightChanged(0);
}

void Session::NotifySlotOpened(int slot)
{
    emit m_Notifier.SlotOpened(slot);
}

void Session::NotifySlotClosed(int slot)
{
    emit m_Notifier.SlotClosed(slot);
}

void Session::NotifyLapsChecked(int slot)
{
    emit m_Notifier.LapsChecked(slot);
}

void Session::NotifyHighlightChanged(int slot)
{
    emit m_Notifier.HighlightChanged(slot);
}

void Session::NotifySetupChanged(int slot)
{
    emit m_Notifier.SetupChanged(slot);
}
