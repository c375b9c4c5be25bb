// The track editor's document: the lap file set a track is built from, the built and the saved track, the
// options, background, colour and labels, with the editor's operations apart from its window.
#pragma once

#include "library/track/TrackBuild.h"
#include "library/track/TrackFile.h"
#include "library/track/TrackLabels.h"
#include "library/track/TrackLapNavigation.h"
#include "library/track/TrackMapGeometry.h"
#include "model/numeric/Fft.h"

#include <QByteArray>
#include <QImage>
#include <QString>

#include <cstdint>
#include <memory>

class TGfcFile;
class TLapFile;
struct TLoadedTrack;
enum class ChartBackgroundMode : uint8_t;

// Which track the editor draws.
enum class TrackEditorShown { None, Candidate, Reference };

class TrackEditor
{
public:
    TrackEditor();
    ~TrackEditor();
    TrackEditor(const TrackEditor&) = delete;
    TrackEditor& operator=(const TrackEditor&) = delete;

    const TLapFile& LapFile() const { return *m_lapFile; }
    const TGfcFile& GfcFile() const { return *m_gfcFile; }
    TReferenceTrack& Candidate() { return *m_ReferenceTrackCandidate; }
    const TReferenceTrack& Candidate() const { return *m_ReferenceTrackCandidate; }
    // The track that is saved: a copy of the candidate after each build, or the track loaded from a file.
    const TReferenceTrack& Reference() const { return *m_ReferenceTrack; }
    // The track drawn: none at start, the candidate after a build, the saved track after a load.
    TrackEditorShown ShownKind() const { return m_Shown; }
    TReferenceTrack* Shown();
    const TReferenceTrack* Shown() const;

    // A track is present (built from a lap or loaded from a file).
    bool IsLoaded() const { return m_IsLoaded; }
    // The lap of the lap spin and its maximum; the last lap of the lap file laps are built from.
    int Lap() const { return m_Lap; }
    int LapMax() const { return m_LapMax; }
    int LastLap() const;
    // The "Use Driver" button that is down (1..3), 0 for none.
    int UseDriverDown() const { return m_UseDriver; }

    // Loads the ".lap" and ".gfc" files of `fileName` and builds lap 1 from them. Anything but Loaded
    // changes nothing but the open dialog's start (`error` says why): a missing file, one that cannot be read, a
    // file without laps; a damaged lap or g-force file (`TrackSourceRefusedWhole`) does not change even that.
    TrackSourceOutcome LoadGfcFile(const QString& fileName, QString* error = nullptr);
    // "Use Driver" `slot`: the slot's lap file set, read from its files; unlike LoadGfcFile the labels stay and
    // the lap the editor is at is built (the set's last lap when it has fewer). The button is pressed either way,
    // except for a damaged lap or g-force file (`TrackSourceRefusedWhole`), which changes nothing.
    // A slot whose lap file has no g-force data changes nothing (false).
    bool UseDriver(int slot, const QString& slotFileName, bool hasGForce, TrackSourceOutcome* outcome,
                   QString* error = nullptr);

    // The lap spin set to `lap` and the candidate built from the lap it gives; the saved track becomes a
    // copy of it and is drawn from now on as the candidate.
    void SetLap(int lap);
    // One of the six lap steps; false when it changes nothing.
    bool Step(TrackLapStep step);
    // Builds the candidate from the spin's lap (at most the last lap, at least 1); false without laps.
    bool BuildTrackCandidate();
    // The shown track's curve made anew with the present options (a redraw does this first).
    void RemapShown();

    // Takes a track file read for editing: its stored name, values (rotation, calibration and width kept
    // within the sliders' ranges), track, background and labels; the saved and shown track is the file's.
    // Lap navigation has no laps to go through afterwards.
    void ApplyLoaded(const TLoadedTrack& loaded);
    // Everything back to the start: no files, no track, no labels, no background, lap 1.
    void Clear();

    // The values a save writes, the name and the ".ref" text aside (the save adds them).
    TTrackFileData SaveValues() const;

    // Options and appearance.
    TrackBuildOptions Options;
    TrackViewTransform Transform;
    int TrackWidth = 10; // pixels, 1..15
    uint32_t TrackColour = 0; // 0x00BBGGRR
    QString TrackName;
    QString Author;
    QString GfcFileName; // the g-force file the track was built from, without folder
    QString TrackGFCPath; // the g-force file last opened
    TrackLabels Labels;

    // The background picture: tile and stretch exclude each other; neither shows it once, unscaled.
    bool Tile() const { return m_Tile; }
    bool Stretch() const { return m_Stretch; }
    void SetTile(bool on);
    void SetStretch(bool on);
    ChartBackgroundMode BackgroundMode() const;
    // Takes a picture file's bytes: decoded by content; false (and the picture kept) when they hold none.
    bool SetBackgroundFile(const QByteArray& bytes);
    void ClearBackground();
    const QImage& Background() const { return m_Background; }
    // The picture as the bitmap a save writes (empty without picture).
    const QByteArray& BackgroundBitmap() const { return m_BackgroundBitmap; }

private:
    // A g-force file opened afresh starts at lap 1 without labels; a driver slot's set keeps the labels and builds
    // the lap the editor is at (the last lap when the set has fewer).
    enum class SourceStart { Afresh, KeepLapAndLabels };
    TrackSourceOutcome LoadSource(const QString& fileName, SourceStart start, QString* error);

    std::unique_ptr<TLapFile> m_lapFile;
    std::unique_ptr<TGfcFile> m_gfcFile;
    std::unique_ptr<TReferenceTrack> m_ReferenceTrackCandidate;
    std::unique_ptr<TReferenceTrack> m_ReferenceTrack;
    TrackEditorShown m_Shown = TrackEditorShown::None;
    bool m_IsLoaded = false;
    int m_Lap = 1;
    int m_LapMax = 1;
    int m_UseDriver = 0;
    bool m_Tile = true;
    bool m_Stretch = false;
    QImage m_Background;
    QByteArray m_BackgroundBitmap;
    Fft m_FFT1{256};
};
