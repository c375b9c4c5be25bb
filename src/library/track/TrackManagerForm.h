// The track manager: the editor of reference tracks, built from a lap or opened from a track file, saved to the library.
#pragma once

#include "library/track/TrackEditor.h"
#include "library/track/TrackStatus.h"

#include <QDialog>
#include <QImage>

#include <memory>
#include <vector>

class Chart;
class CommandBar;
class QComboBox;
class QFontComboBox;
class QLineEdit;
class QSpinBox;
class Session;
class TTrackMapForm;
class TrackColourBox;
class TrackSlider;
class TrackWindowsHost;

// The text a new track label starts with, as "Trelvik.ini" stores it.
inline QString DefaultTrackLabelText()
{
    return QStringLiteral("label");
}

// The label text as the window shows it: the default in the interface language, any other text as the user wrote it.
QString ShownTrackLabelText(const QString& stored);
// The label text as it is stored from what the window shows: the default's word in the interface language stores the
// default, so that the settings file reads alike whatever language wrote it.
QString StoredTrackLabelText(const QString& shown);

// The settings of the window kept in "Trelvik.ini".
struct TrackManagerSettings
{
    QString TrackAuthor;
    QString TrackFontSize = QStringLiteral("10");
    QString TrackFontName = QStringLiteral("Arial");
    QString TrackLabel = DefaultTrackLabelText(); // as stored: the default in English whatever the language
    int TrackLabelMode = 0; // index of the mode list
    bool TrackLabelTransparent = false;
    bool TrackLabelFixed = false;
    QString TrackGFCPath; // the g-force file last opened
    QString TrackFilePath; // the track file last opened
    QString TrackBMPPath; // the background picture last loaded
    bool operator==(const TrackManagerSettings&) const = default;
};

class TTrackManagerForm : public QDialog
{
    Q_OBJECT
public:
    TTrackManagerForm(Session& session, TrackWindowsHost& host, QWidget* owner);
    ~TTrackManagerForm() override;

    // The track map whose track colour the "Track" box sets (made after this window).
    void SetTrackMap(TTrackMapForm* map) { m_Map = map; }

    TrackEditor& Editor() { return m_Editor; }
    Chart* RChart() const { return m_RChart; }
    CommandBar* Ribbon() const { return m_Ribbon; }

    void ApplySettings(const TrackManagerSettings& settings);
    TrackManagerSettings Settings() const;

    // Loads the lap file set of a ".gfc" (or ".lap") file and builds its first lap ("Open G-Force", a
    // dropped file). A missing file, one that cannot be read or one without laps is reported and changes
    // nothing. True when the track was built.
    bool LoadGFCFile(const QString& fileName);
    // "Use Driver" 1..3: the track built from that slot's lap file set.
    void UseDriver(int slot);
    // Enables "Use Driver" n for an open slot with g-force data (the slot commands and the show handler).
    void SetUseDriverEnabled(int slot, bool enabled);
    // The lap steps and the lap spin.
    void StepLap(TrackLapStep step);
    void SetLap(int lap);
    // Redraws the shown track.
    void ShowCurve();
    // "Open Track": a track file chosen in the open dialog. "Save Track": the track saved under the name.
    void OpenTrack();
    bool SaveTrack();
    // Opens the track file `fileName` (the open dialog's choice).
    bool OpenTrackFile(const QString& fileName);
    // "Clear All" after the question.
    void ClearAll();
    // Controls enabled with and without a track and laps.
    void DisableAll();
    void EnableLapControls();
    void DisableLapControls();
    // The colour scheme of the main window.
    void SetStyleColor();
    // The track name and author boxes.
    void SetTrackName(const QString& name);
    void SetAuthor(const QString& author);
    // Labels and icons: add, and a click at a pixel of the chart (pick, delete or start dragging),
    // a drag to a pixel, the end of a drag.
    int AddLabel(TrackLabelKind kind);
    void ChartMouseDown(QPointF pixel);
    void ChartMouseMove(QPointF pixel);
    void ChartMouseUp();
    // The background picture of a file, and none.
    bool LoadBackgroundFile(const QString& fileName);
    void ClearBackground();
    void SetTile(bool on);
    void SetStretch(bool on);
    // The "Track" colour box.
    void SetTrackColour(uint32_t colour);

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildRibbon();
    void BuildLabelControls();
    void BuildMapTab();
    void FillControls();
    void FillLabelControls();
    void SetMarkers(bool textMarked, bool iconMarked);
    void ShowStatusNotes(const std::vector<TTrackStatusNote>& notes);
    void Missing(const QString& caption, const QString& text);
    // The notice of a set refused whole (`TrackSourceRefusedWhole`): a damaged lap file as every reader of lap files
    // reports it, a damaged g-force file in the same style; the damaged file of `fileName`'s set named, and `problem`.
    void SourceRefused(const QString& fileName, TrackSourceOutcome outcome, const QString& problem);
    void SetEnabledAll(const QStringList& names, bool enabled);
    TrackNewLabel NewLabelDefaults() const;
    TTrackLabelFont LabelFont() const;
    TrackLabelPixels Pixels() const;
    void LabelChanged();
    void Flip(TrackLabelFlip flip, bool on);

    Session& m_Session;
    TrackWindowsHost& m_Host;
    TTrackMapForm* m_Map = nullptr;
    TrackEditor m_Editor;
    CommandBar* m_Ribbon = nullptr;
    Chart* m_RChart = nullptr;
    QSpinBox* m_LapNoSpin = nullptr;
    QSpinBox* m_SetupLapNoSpin = nullptr; // the same lap, on the setup tab
    QLineEdit* m_TrackNameEdit = nullptr;
    QLineEdit* m_AuthorEdit = nullptr;
    TrackSlider* m_RotationBar = nullptr;
    TrackSlider* m_AccScaleBar = nullptr;
    TrackSlider* m_TrackWidthBar = nullptr;
    TrackColourBox* m_TrackColorCombo = nullptr;
    QLineEdit* m_LabelTextEdit = nullptr;
    QComboBox* m_ModeCombo = nullptr;
    QFontComboBox* m_FontCombo = nullptr;
    QComboBox* m_FontSizeCombo = nullptr;
    QComboBox* m_LargeIconsCombo = nullptr;
    std::vector<QImage> m_Icons;
    TrackManagerSettings m_Paths; // the three paths of the settings
    bool m_Filling = false; // the window fills its own controls: their handlers stay idle
    int m_Dragged = 0; // the label being dragged, 0 none
};
