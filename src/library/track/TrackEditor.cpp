// The track editor's operations on its lap file set, tracks, options, background and labels.
#include "library/track/TrackEditor.h"
#include "model/text/Tr.h"

#include "library/track/TrackLoad.h"
#include "model/companion/GfcFile.h"
#include "model/lapfile/LapFile.h"
#include "platform/PictureCodec.h"
#include "platform/chart/ChartTypes.h"

#include <QFileInfo>

// All four owned objects exist from the start, so LastLap, Step and BuildTrackCandidate can
// dereference them without checks. Clear replaces them with new objects rather than emptying them.
TrackEditor::TrackEditor()
    : m_lapFile(std::make_unique<TLapFile>()), m_gfcFile(std::make_unique<TGfcFile>()),
      m_ReferenceTrackCandidate(std::make_unique<TReferenceTrack>()),
      m_ReferenceTrack(std::make_unique<TReferenceTrack>())
{}

TrackEditor::~TrackEditor() = default;

TReferenceTrack* TrackEditor::Shown()
{
    switch (m_Shown) {
    case TrackEditorShown::Candidate: return m_ReferenceTrackCandidate.get();
    case TrackEditorShown::Reference: return m_ReferenceTrack.get();
    case TrackEditorShown::None: break;
    }
    // None gives null, which RemapShown checks for.
    return nullptr;
}

const TReferenceTrack* TrackEditor::Shown() const
{
    // The const overload reuses the switch of the non-const one.
    return const_cast<TrackEditor*>(this)->Shown();
}

int TrackEditor::LastLap() const
{
    return m_lapFile->m_LastLap;
}

TrackSourceOutcome TrackEditor::LoadSource(const QString& fileName, SourceStart start, QString* error)
{
    // Read into new objects: a file that cannot be used leaves the editor as it was.
    auto lapFile = std::make_unique<TLapFile>();
    auto gfcFile = std::make_unique<TGfcFile>();
    const TrackSourceOutcome outcome = LoadTrackSource(fileName, *lapFile, *gfcFile, m_FFT1, error);
    if (outcome != TrackSourceOutcome::Loaded)
        return outcome;
    // Afresh drops the labels and starts at lap 1; KeepLapAndLabels keeps both and moves to the
    // current lap of the new file.
    if (start == SourceStart::Afresh)
        Labels.Clear();
    m_lapFile = std::move(lapFile);
    m_gfcFile = std::move(gfcFile);
    // Only the name part is kept. When the g-force object reports no name, the companion file
    // found for fileName is used.
    GfcFileName =
        QFileInfo(m_gfcFile->FileName().isEmpty() ? TrackGfcFileOf(fileName) : m_gfcFile->FileName()).fileName();
    m_LapMax = std::max<int>(1, m_lapFile->m_LastLap);
    // SetLap clamps to the new lap count: lap 7 kept for a file of 5 laps becomes 5.
    SetLap(start == SourceStart::Afresh ? 1 : m_Lap);
    m_IsLoaded = true;
    return outcome;
}

TrackSourceOutcome TrackEditor::LoadGfcFile(const QString& fileName, QString* error)
{
    const TrackSourceOutcome outcome = LoadSource(fileName, SourceStart::Afresh, error);
    // The open dialog starts at the file next time; a damaged file is refused whole and changes not even that.
    if (!TrackSourceRefusedWhole(outcome))
        TrackGFCPath = fileName;
    // Outcomes that are not refused whole, such as LapMissing, still move the dialog's start, but
    // only a full load clears the driver slot.
    if (outcome == TrackSourceOutcome::Loaded)
        m_UseDriver = 0;
    return outcome;
}

bool TrackEditor::UseDriver(int slot, const QString& slotFileName, bool hasGForce, TrackSourceOutcome* outcome,
                            QString* error)
{
    // False only when this precondition fails; otherwise true whatever the load gave, with
    // `outcome` telling the result.
    if (!hasGForce || slot < 1 || slot > 3)
        return false;
    TrackSourceOutcome result = LoadSource(slotFileName, SourceStart::KeepLapAndLabels, error);
    if (result == TrackSourceOutcome::GfcMissing && error)
        *error = Tr("The G-force file needed is not found!");
    if (outcome)
        *outcome = result;
    // A damaged file changes nothing, not even the pressed button.
    if (!TrackSourceRefusedWhole(result))
        m_UseDriver = slot;
    return true;
}

void TrackEditor::SetLap(int lap)
{
    // Lap 0 becomes 1; lap 12 with m_LapMax 10 becomes 10.
    m_Lap = std::clamp(lap, 1, std::max(1, m_LapMax));
    // When nothing can be built, m_Lap has moved but the shown track and the reference keep their
    // state.
    if (!BuildTrackCandidate())
        return;
    m_Shown = TrackEditorShown::Candidate;
    // The reference follows the candidate, so the track shown and the one saved both match the
    // lap.
    m_ReferenceTrack->SetFrom(*m_ReferenceTrackCandidate);
}

bool TrackEditor::Step(TrackLapStep step)
{
    const TLapFile& lapFile = *m_lapFile;
    const auto next =
        StepLap(step, m_Lap, lapFile.m_LastLap, [&lapFile](int l) { return lapFile.GetEnabled(uint16_t(l)); });
    if (!next)
        return false;
    SetLap(*next);
    return true;
}

bool TrackEditor::BuildTrackCandidate()
{
    if (m_lapFile->m_LastLap == 0)
        return false;
    // The lap built is BuildLapFor's result, not m_Lap itself.
    const int lap = BuildLapFor(m_Lap, m_lapFile->m_LastLap);
    return BuildTrackFromLap(*m_ReferenceTrackCandidate, *m_lapFile, *m_gfcFile, lap, Options);
}

void TrackEditor::RemapShown()
{
    // A track with no sample points is not remapped.
    if (TReferenceTrack* track = Shown(); track && track->m_LapCurveGenerator.GetNumSamplePointsPlusOne() > 0)
        track->RemapReferenceLap(CurveOptionsFor(Options));
}

void TrackEditor::ApplyLoaded(const TLoadedTrack& loaded)
{
    const TTrackFileData& f = loaded.file;
    Labels.FromFile(f.Labels);
    // The name stored in the file names the track, as it was saved; a file that stores none (written
    // elsewhere) takes its own file name, so that it can still be saved.
    TrackName = f.Name.trimmed().isEmpty() ? loaded.trackName : f.Name;
    Author = f.Author;
    GfcFileName = f.FileName;
    // Lap navigation needs at least 1, but the candidate keeps the stored number. A file storing
    // LapNo 0 gives m_Lap 1 here and saves 0 again through SaveValues.
    m_LapMax = std::clamp<int>(f.LapNo, 1, 0xFFFF);
    m_Lap = m_LapMax;
    m_ReferenceTrackCandidate->m_LapNumber = uint16_t(std::clamp<int>(f.LapNo, 0, 0xFFFF));
    m_ReferenceTrackCandidate->m_LapFileCurveLen = f.LapLength;
    // Values are held to the sliders' ranges: a stored rotation of 400 becomes 314, and a
    // calibration of 50 becomes 120.
    Options.Rotation = kTrackRotationRange.Clamp(f.Rotation);
    Options.Calibration = kTrackCalibrationRange.Clamp(f.Calibration);
    Options.JoinEnds = f.JoinEnds;
    Options.AlignVectors = f.AlignVectors;
    TrackWidth = kTrackWidthRange.Clamp(f.TrackWidth);
    Transform = {f.SwapXY, f.MirrorX, f.MirrorY};
    // Set as the two check boxes take them in turn: "Tile" first, then "Stretch", each unchecking the other.
    m_Tile = f.Tile && !f.Stretch;
    m_Stretch = f.Stretch;
    switch (loaded.background) {
    case TTrackBackgroundChange::Keep: break;
    case TTrackBackgroundChange::Clear: ClearBackground(); break;
    case TTrackBackgroundChange::Set:
        m_Background = loaded.backgroundImage;
        m_BackgroundBitmap = loaded.backgroundBitmap;
        break;
    }
    // A load without a track leaves the shown track and the reference as they were.
    if (loaded.track) {
        *m_ReferenceTrack = *loaded.track;
        m_Shown = TrackEditorShown::Reference;
    }
    // A file without a colour keeps the current one.
    if (f.TrackColor)
        TrackColour = *f.TrackColor;
    m_IsLoaded = true;
}

void TrackEditor::Clear()
{
    Labels.Clear();
    m_Lap = 1;
    m_LapMax = 1;
    m_lapFile = std::make_unique<TLapFile>();
    m_gfcFile = std::make_unique<TGfcFile>();
    m_ReferenceTrackCandidate = std::make_unique<TReferenceTrack>();
    m_ReferenceTrack = std::make_unique<TReferenceTrack>();
    // Options, TrackWidth, Transform, Author, TrackColour, the background mode and TrackGFCPath
    // are kept by a clear.
    m_Shown = TrackEditorShown::None;
    m_IsLoaded = false;
    m_UseDriver = 0;
    GfcFileName.clear();
    TrackName.clear();
    ClearBackground();
}

TTrackFileData TrackEditor::SaveValues() const
{
    TTrackFileData d;
    d.TrackColor = TrackColour;
    d.Name = TrackName;
    d.Author = Author;
    d.FileName = GfcFileName;
    // The lap number and length come from the candidate, which a build or ApplyLoaded sets, and
    // not from m_Lap.
    d.LapNo = m_ReferenceTrackCandidate->m_LapNumber;
    d.LapLength = m_ReferenceTrackCandidate->m_LapFileCurveLen;
    d.Background = m_BackgroundBitmap;
    d.Rotation = Options.Rotation;
    d.Calibration = Options.Calibration;
    d.TrackWidth = TrackWidth;
    d.JoinEnds = Options.JoinEnds;
    d.AlignVectors = Options.AlignVectors;
    d.SwapXY = Transform.SwapXY;
    d.MirrorX = Transform.MirrorX;
    d.MirrorY = Transform.MirrorY;
    d.Tile = m_Tile;
    d.Stretch = m_Stretch;
    d.Labels = Labels.ToFile();
    return d;
}

void TrackEditor::SetTile(bool on)
{
    // Turning one mode on turns the other off; turning it off leaves the other mode as it was.
    m_Tile = on;
    if (on)
        m_Stretch = false;
}

void TrackEditor::SetStretch(bool on)
{
    m_Stretch = on;
    if (on)
        m_Tile = false;
}

ChartBackgroundMode TrackEditor::BackgroundMode() const
{
    // Tile is checked first; with neither mode set, the background is centred.
    if (m_Tile)
        return ChartBackgroundMode::Tile;
    if (m_Stretch)
        return ChartBackgroundMode::Stretch;
    return ChartBackgroundMode::Centre;
}

bool TrackEditor::SetBackgroundFile(const QByteArray& bytes)
{
    const QImage image = DecodePicture(bytes);
    // A picture that cannot be decoded leaves the current background in place.
    if (image.isNull())
        return false;
    m_Background = image;
    // The stored bytes are the picture re-encoded as a bitmap, and these are what SaveValues
    // writes.
    m_BackgroundBitmap = EncodeBitmapImage(image);
    return true;
}

void TrackEditor::ClearBackground()
{
    // Both the image and its bytes are cleared, so a save writes no background.
    m_Background = QImage();
    m_BackgroundBitmap.clear();
}
