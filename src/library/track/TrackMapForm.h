// The track map window: where on the circuit the cursor is, one dot per driver slot, the track coloured by a channel.
#pragma once

#include "library/track/TrackMapView.h"

#include <QImage>
#include <QWidget>

#include <memory>
#include <vector>

class Chart;
class CommandBar;
class QLabel;
class QStatusBar;
class Session;
class TrackColourBox;
class TrackSlider;
class TrackWindowsHost;
struct TTrackLoadResult;

// The channel buttons of the "Map Data" group: name, caption and the channel each selects (-1: plain track).
struct TrackMapChannelButton
{
    const char* name;
    const char* caption;
    int channel;
};
const std::vector<TrackMapChannelButton>& TrackMapChannelButtons();

class TTrackMapForm : public QWidget
{
    Q_OBJECT
public:
    TTrackMapForm(Session& session, TrackWindowsHost& host, QWidget* owner);
    ~TTrackMapForm() override;

    TrackMapView& View() { return *m_View; }
    const TrackMapView& View() const { return *m_View; }
    Chart* RChart() const { return m_RChart; }
    Chart* ScaleChart() const { return m_ScaleChart; }
    CommandBar* Ribbon() const { return m_Ribbon; }
    QString PositionText() const;
    QString DataText() const;

    // The settings kept in "Trelvik.ini".
    void ApplySettings(const TrackMapSettings& settings);
    TrackMapSettings Settings() const { return m_View->Settings; }

    // Redraws the map from the session's reference track (with `suppress` the chart stays suppressed).
    void ShowCurve(bool suppress = false);
    // The colour scale for a channel range.
    void DrawScale(double min, double max);
    // The messages the map takes while its command is down.
    void SetCursor(int samplePosition, uint32_t tag);
    void SetStyleColor();
    void ClearAll();
    // The dots of the slots other than the selected one go: when another slot is selected, and when a graph
    // window's mouse mode takes its cursor marks away.
    void RemoveDots();
    // A channel button: the track coloured by that channel (-1: plain).
    void ChooseChannel(int channel);
    // "Remove Track": the reference track emptied, the labels and the background gone.
    void RemoveTrack();
    // A track read by the track selection: its options, background, labels and colour, and the session's
    // reference track from now on.
    void ApplyLoadedTrack(const TTrackLoadResult& result);
    // The track colour of the present scheme (the track editor's "Track" box).
    void SetTrackColour(uint32_t colour);
    // A click or drag on the chart at a pixel: the nearest track point goes to every view.
    void PickAt(QPointF pixel, bool fromClick);
    // A screen layout placed the map: its first showing keeps that place.
    void KeepPlace() { m_Placed = true; }

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildRibbon();
    void ShowReadout(const TrackMapReadout& readout);
    void ApplyOpacity(bool mouseInside);
    void SyncControls();
    void ColourBoxChanged(TrackSchemeColour TrackMapSettings::*field, uint32_t colour);

    Session& m_Session;
    TrackWindowsHost& m_Host;
    CommandBar* m_Ribbon = nullptr;
    Chart* m_RChart = nullptr;
    Chart* m_ScaleChart = nullptr;
    QStatusBar* m_StatusBar = nullptr;
    QLabel* m_PositionText = nullptr;
    QLabel* m_DataText = nullptr;
    QLabel* m_StatusText = nullptr;
    TrackSlider* m_AlphaBar = nullptr;
    TrackSlider* m_TrackWidthBar = nullptr;
    TrackSlider* m_DataWidthBar = nullptr;
    struct ColourBox
    {
        TrackColourBox* box;
        TrackSchemeColour TrackMapSettings::*field;
    };
    std::vector<ColourBox> m_ColourBoxes;
    std::unique_ptr<TrackMapView> m_View;
    std::vector<QImage> m_Icons;
    bool m_Filling = false; // the controls are being set from the settings: their handlers stay idle
    bool m_Placed = false; // the window was placed beside the main window once
};
