// What the track map draws, apart from its window: the track plain, divided into parts or coloured by a channel,
// fitted at equal scale, its labels, the position dots of the cursor messages and the points a click picks.
#pragma once

#include "library/track/TrackBuild.h"
#include "library/track/TrackLabels.h"
#include "library/track/TrackMapGeometry.h"
#include "library/track/TrackMapSettings.h"

#include <QPointF>
#include <QString>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

class ChartModel;
class QImage;
class QPainter;
class Session;
class TViewingData;

// The parts a divided track is split into: look-ahead and back, largest straight angle, shortest turn and
// straight.
constexpr float kTrackPartScanOffset = 8; // metres
constexpr double kTrackPartStraightAngle = 3.5; // degrees
constexpr float kTrackPartMinTurn = 20; // metres
constexpr float kTrackPartMinStraight = 5; // metres
// A channel colours the track only when its mean is farther from zero than this; its button redraws the
// colour scale above the second bound.
constexpr double kTrackDataMeanLimit = 0.00001;
constexpr double kTrackScaleMeanLimit = 0.000001;

// The map's status bar after a cursor message or a pick.
struct TrackMapReadout
{
    QString position; // "%1.1f m" of the track point's distance
    QString data; // the channel's value at the point, empty without a channel
    std::optional<double> scaleValue; // where the colour scale's cross-hair goes
};

class TrackMapView
{
public:
    TrackMapView(ChartModel& chart, Session& session);

    TrackMapSettings Settings;
    QString Scheme = QStringLiteral("Blue"); // the colour scheme the colours are taken for
    // The loaded track's curve options and drawing transforms (from its track file).
    TrackBuildOptions Options;
    TrackViewTransform Transform;
    // The display channel that colours the track; -1 for none.
    int GraphData = -1;
    // The loaded track's labels and icons.
    TrackLabels Labels;
    // Colours of the data colouring: the channel set-up's "Track Data" row (from and to).
    uint32_t DataFrom = 0x0000FF;
    uint32_t DataTo = 0x00FF00;

    // Whether the map has a track to draw: set once a track was loaded or fitted, and kept.
    bool TrackShown() const { return m_TrackShown; }
    void SetTrackShown(bool shown) { m_TrackShown = shown; }

    // Redraws the map from the session's reference track: the curve made anew with the options, split
    // into parts, drawn plain or divided, the data colouring over it, the range fitted at equal scale and
    // the labels placed. Every way of drawing goes through the same swap and mirror. With `suppress`
    // the chart stays suppressed afterwards. Nothing happens while no track is shown.
    void ShowCurve(bool suppress = false);
    // The track's points as drawn (point i of the curve at index i, transformed).
    const std::vector<QPointF>& Points() const { return m_Points; }

    // A cursor message: the dot of the slot it names moves to the track point. None (nothing changed)
    // while the map is empty or slot 1 has no lap, or when the message names no point of the track.
    std::optional<TrackMapReadout> SetCursor(int samplePosition, uint32_t tag);
    // The track point nearest to a pixel of the chart, -1 when the map has no track.
    int PickPoint(QPointF pixel) const;
    // The read-out of a track point (the data value at the point when a channel is chosen and shown).
    TrackMapReadout Readout(int point) const;

    // Takes the dots of the slots other than the selected one away; none when no slot is selected.
    void RemoveDots(int selectedDriver);
    // Every item of the map away (a slot was closed).
    void ClearAll();
    // Labels and icons off and the chart emptied ("Remove Track").
    void RemoveTrack();

    // The chosen channel of slot 1's viewed lap, or none (no lap open, no such channel).
    const TViewingData* Channel(int channel) const;
    // The channel's mean is farther from zero than `limit`.
    bool ChannelHasData(int channel, double limit) const;

    // The icons over the data: each icon label's picture, 32 pixels square, centred on its position.
    // `icon` gives picture n (a null picture draws nothing).
    void DrawIcons(QPainter& painter, int top, int left, const std::function<QImage(int)>& icon) const;

    // Colour of a slot's dot (1..3) in the present scheme.
    uint32_t DotColour(int slot) const;

private:
    ChartModel& m_Chart;
    Session& m_Session;
    bool m_TrackShown = false;
    std::vector<QPointF> m_Points;
};

// Paints the colour scale of a channel from `min` to `max` into its chart: one line a pixel row, coloured
// from `from` at the bottom to `to` at the top. A range of zero width shows one colour around the value.
void DrawColourScale(ChartModel& scale, uint32_t from, uint32_t to, double min, double max);

// The icons of labels 16..30 of `labels` drawn over a chart's data.
void DrawTrackIcons(const ChartModel& chart, const TrackLabels& labels, QPainter& painter, int top, int left,
                    const std::function<QImage(int)>& icon);
