// The track map's drawing into its chart, its dots, picks and read-outs, and its colour scale.
#include "library/track/TrackMapView.h"

#include "library/track/TrackColourRamp.h"
#include "library/track/TrackMapCursor.h"
#include "model/channels/ViewingLap.h"
#include "model/text/ShownNumber.h"
#include "platform/ColourScheme.h"
#include "platform/chart/ChartModel.h"
#include "session/Session.h"

#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// The track and the dots are all drawn on chart layer 1. The track's items use class 0, and each
// dot uses its own class.
constexpr int kTrackLayer = 1;
constexpr int kTrackClass = 0;
constexpr int kIconSize = 32; // pixels

// Colour of a part by its type: straight, left turn, right turn; another type keeps the colour in use.
std::optional<uint32_t> PartColour(const TrackMapSettings& s, const QString& scheme, int type)
{
    // Type 1 is a left turn and type 2 a right turn. Note that the settings field order, with
    // Right before Left, does not match these numbers.
    switch (type) {
    case 0: return s.Strait.For(scheme);
    case 1: return s.Left.For(scheme);
    case 2: return s.Right.For(scheme);
    default: return std::nullopt;
    }
}

} // namespace

TrackMapView::TrackMapView(ChartModel& chart, Session& session) : m_Chart(chart), m_Session(session)
{
    // The dots follow every cursor move: painted over the track, they leave the track as painted.
    for (int slot = 1; slot <= 3; ++slot)
        m_Chart.SetOverlayClass(kTrackDotClassBase + slot - 1, true);
}

const TViewingData* TrackMapView::Channel(int channel) const
{
    // Channels are always read from slot 1's viewed lap, whichever driver is selected.
    if (channel < 0 || channel >= int(kDisplayChannelCount) || !m_Session.SlotOpen(1))
        return nullptr;
    const TViewingLap* lap = m_Session.DriverViewingLap(1);
    return lap ? &lap->m_GraphData[size_t(channel)] : nullptr;
}

bool TrackMapView::ChannelHasData(int channel, double limit) const
{
    const TViewingData* data = Channel(channel);
    // Both the mean and the limit are taken as absolute values. A channel whose samples average
    // close to zero, or an empty channel, does not count as having data.
    return data && data->GetLength() > 0 && std::fabs(data->m_Mean) > limit;
}

uint32_t TrackMapView::DotColour(int slot) const
{
    // Slot 1, and any number other than 2 or 3, takes the reference driver's colour.
    switch (slot) {
    case 2: return Settings.Comp1Driver.For(Scheme);
    case 3: return Settings.Comp2Driver.For(Scheme);
    default: return Settings.RefDriver.For(Scheme);
    }
}

void TrackMapView::ShowCurve(bool suppress)
{
    // Without a shown track the chart is left as it is, and painting is not suppressed.
    if (!m_TrackShown)
        return;
    TReferenceTrack& track = m_Session.MapReferenceTrack();
    // Painting stays off while the chart is rebuilt, so a half-drawn track never shows.
    m_Chart.SuppressPaint(true);
    // The curve and its parts are rebuilt only when the generator holds samples. Otherwise the
    // track's existing curve is drawn as it stands.
    if (track.m_LapCurveGenerator.GetNumSamplePointsPlusOne() > 0) {
        track.RemapReferenceLap(CurveOptionsFor(Options));
        track.FindTurnsAndStraights(kTrackPartScanOffset, kTrackPartStraightAngle, kTrackPartMinTurn,
                                    kTrackPartMinStraight);
    }
    m_Chart.ClearGraf();
    m_Chart.SetActiveLayer(kTrackLayer);
    m_Chart.SetItemClass(kTrackClass);
    m_Chart.SetDataColour(FromWindowsColour(Settings.Track.For(Scheme)));
    m_Chart.SetPenWidth(Settings.TrackWidth);
    m_Points = TrackCurvePoints(track, Transform);
    const int n = int(m_Points.size());
    // With no points the labels are still applied and painting is resumed, but the chart range is
    // left untouched.
    if (n == 0) {
        Labels.ApplyToChart(m_Chart, false, false);
        if (!suppress)
            m_Chart.SuppressPaint(false);
        return;
    }
    // The indices are clamped so that part bounds lying outside the curve fall on its end points
    // instead of reading past them.
    const auto point = [&](int i) { return m_Points[size_t(std::clamp(i, 0, n - 1))]; };
    const auto moveTo = [&](int i) {
        // Each point's index becomes the data tag of its line item, and that tag is how a cursor
        // or pick refers back to a track point.
        m_Chart.SetDataTag(uint32_t(std::clamp(i, 0, n - 1)));
        m_Chart.MoveTo(point(i).x(), point(i).y());
    };
    const auto drawTo = [&](int i) {
        m_Chart.SetDataTag(uint32_t(std::clamp(i, 0, n - 1)));
        m_Chart.DrawTo(point(i).x(), point(i).y());
    };

    // A track without parts (too short to split) is drawn plain, so that it still shows.
    const int parts = track.GetNumPathParts();
    if (Settings.DivideTrack && parts > 0) {
        // The pen starts at the first part's start, so points before it are not drawn. Each later
        // drawTo(start) joins the previous part's last point in the new part's colour.
        moveTo(0);
        moveTo(track.GetPathPartStart(0));
        for (int part = 0; part < parts; ++part) {
            // A part of unknown type keeps the colour of the part before it.
            if (const auto colour = PartColour(Settings, Scheme, track.GetPathPartType(part)))
                m_Chart.SetDataColour(FromWindowsColour(*colour));
            const int start = std::max(0, track.GetPathPartStart(part));
            const int stop = std::min(n, track.GetPathPartStop(part));
            for (int i = start; i < stop; ++i)
                drawTo(i);
        }
    } else {
        moveTo(0);
        for (int i = 1; i < n; ++i)
            drawTo(i);
    }

    // The data colouring lies over the track, point for point: sample i of the channel at track point i.
    if (Settings.ShowData && ChannelHasData(GraphData, kTrackDataMeanLimit)) {
        const TViewingData& data = *Channel(GraphData);
        const TrackColourRamp ramp(DataFrom, DataTo, data.m_Min, data.m_Max);
        m_Chart.SetPenWidth(Settings.DataWidth);
        moveTo(0);
        // Sample i colours the segment from point i-1 to point i. With 500 points and 300 samples,
        // only the first 300 points get data colour, and the rest show the plain track beneath.
        const int samples = std::min<int>(n, int(std::min<uint32_t>(data.GetLength(), uint32_t(INT32_MAX))));
        for (int i = 1; i < samples; ++i) {
            m_Chart.SetDataColour(FromWindowsColour(ramp.TrackColour(data.GetValue(uint32_t(i)))));
            drawTo(i);
        }
    }
    // The tag is reset so that items drawn later do not carry the last point's index.
    m_Chart.SetDataTag(0);

    // Equal scales on both axes; a track without width or height keeps the range it has.
    const QRectF area = m_Chart.ChartRect();
    // SetRange takes its bounds in the order low x, low y, high x, high y.
    if (const auto range = FitEqualScale(TrackExtent::Of(m_Points), area.width(), area.height()))
        m_Chart.SetRange(kTrackLayer, range->XLo, range->YLo, range->XHi, range->YHi);
    Labels.ApplyToChart(m_Chart, false, false);
    if (!suppress)
        m_Chart.SuppressPaint(false);
}

std::optional<TrackMapReadout> TrackMapView::SetCursor(int samplePosition, uint32_t tag)
{
    // An empty chart means that no track has been drawn yet. The message is then ignored, and no
    // readout is returned.
    if (m_Chart.ItemCount() == 0 || !m_Session.SlotOpen(1))
        return std::nullopt;
    const auto dot = TrackMapDotFor(samplePosition, tag, m_Session.SelectedDriver(), int(m_Points.size()));
    // When no dot is given, nothing in the chart changes.
    if (!dot)
        return std::nullopt;
    m_Chart.SuppressPaint(true);
    // The current item class is saved here and restored after the mark, so later drawing keeps its
    // class.
    const int savedClass = m_Chart.ItemClass();
    // The slot's previous dot is removed first, which keeps at most one dot per class.
    m_Chart.RemoveItemsByClass(dot->itemClass);
    m_Chart.SetActiveLayer(kTrackLayer);
    m_Chart.SetItemClass(dot->itemClass);
    m_Chart.SetDataColour(FromWindowsColour(DotColour(dot->slot)));
    m_Chart.SetFillColour(FromWindowsColour(DotColour(dot->slot)));
    // The dot takes the larger of the two line widths, so it is never thinner than the track or
    // the data line.
    m_Chart.SetPenWidth(std::max(Settings.TrackWidth, Settings.DataWidth));
    m_Chart.SetDataTag(uint32_t(dot->point));
    const QPointF at = m_Points[size_t(dot->point)];
    m_Chart.MarkAt(at.x(), at.y(), dot->markStyle);
    m_Chart.SetItemClass(savedClass);
    m_Chart.SetDataTag(0);
    const TrackMapReadout readout = Readout(dot->point);
    m_Chart.SuppressPaint(false);
    m_Chart.OverlayChanged(); // the dots only: the track stays as painted
    return readout;
}

TrackMapReadout TrackMapView::Readout(int point) const
{
    TrackMapReadout r;
    // Without an open lap the resolution is 0, and the position text is built from that.
    const TViewingLap* lap = m_Session.SlotOpen(1) ? m_Session.DriverViewingLap(1) : nullptr;
    const double resolution = lap ? lap->GetDistanceResolution() : 0.0;
    r.position = TrackPositionText(resolution, point);
    // The data value is filled in only when a channel is chosen and the status bar is shown. A
    // negative point reads sample 0.
    if (GraphData >= 0 && Settings.ShowStatusbar) {
        if (const TViewingData* data = Channel(GraphData)) {
            const double value = data->GetValue(uint32_t(std::max(point, 0)));
            r.data = ShownFormat(QStringLiteral("%0.1n"), {value});
            r.scaleValue = value;
        }
    }
    return r;
}

int TrackMapView::PickPoint(QPointF pixel) const
{
    if (m_Points.empty() || m_Chart.ItemCount() == 0)
        return -1;
    // Distances are measured in screen pixels through layer 1's transform, not in metres. Because
    // the comparison is strict, a tie keeps the lower index.
    const ChartTransform t = m_Chart.Transform(kTrackLayer);
    int best = -1;
    double bestDistance = std::numeric_limits<double>::infinity();
    for (size_t i = 0; i < m_Points.size(); ++i) {
        const QPointF p = t.Map(m_Points[i].x(), m_Points[i].y());
        const double d = std::hypot(p.x() - pixel.x(), p.y() - pixel.y());
        if (d < bestDistance) {
            bestDistance = d;
            best = int(i);
        }
    }
    return best;
}

void TrackMapView::RemoveDots(int selectedDriver)
{
    const std::vector<int> classes = TrackDotClassesToRemove(selectedDriver);
    // An empty class list means no repaint is needed.
    if (classes.empty())
        return;
    m_Chart.SuppressPaint(true);
    for (int c : classes)
        m_Chart.RemoveItemsByClass(c);
    m_Chart.SuppressPaint(false);
    m_Chart.OverlayChanged();
}

void TrackMapView::ClearAll()
{
    m_Chart.ClearGraf();
    m_Chart.ShowGraf();
}

void TrackMapView::RemoveTrack()
{
    // The labels are cleared and then applied, so the chart drops them before it is emptied.
    // TrackShown is left as it was, so a later ShowCurve still draws.
    Labels.Clear();
    m_Chart.SuppressPaint(true);
    Labels.ApplyToChart(m_Chart, false, false);
    m_Chart.ClearGraf();
    m_Points.clear();
    m_Chart.SuppressPaint(false);
    m_Chart.ShowGraf();
}

void TrackMapView::DrawIcons(QPainter& painter, int top, int left, const std::function<QImage(int)>& icon) const
{
    DrawTrackIcons(m_Chart, Labels, painter, top, left, icon);
}

void DrawTrackIcons(const ChartModel& chart, const TrackLabels& labels, QPainter& painter, int top, int left,
                    const std::function<QImage(int)>& icon)
{
    // Without a picture source, no icon is drawn.
    if (!icon)
        return;
    // Only labels whose index is above kPerKind and up to kCount, inclusive, carry icons.
    for (int i = TrackLabels::kPerKind + 1; i <= TrackLabels::kCount; ++i) {
        const TTrackLabelRec& r = labels.Label(i).Rec;
        if (r.Mode == TTextLabelMode::tlOff)
            continue;
        // A position is used as pixels, rounded, unless the label is attached to the data on both
        // axes. It is then mapped from chart units on layer 1.
        QPointF at(std::round(r.PosX), std::round(r.PosY));
        if (r.AttachToData == TTextLabelAttach::tlamBoth)
            at = chart.R2M(1, r.PosX, r.PosY);
        if (!std::isfinite(at.x()) || !std::isfinite(at.y()))
            continue;
        const QImage picture = icon(r.IconIndex);
        if (picture.isNull())
            continue;
        // The offset by left and top makes the position relative to the painter. The picture is
        // centred on it, 16 pixels each way.
        painter.drawImage(QRectF(at.x() - left - kIconSize / 2, at.y() - top - kIconSize / 2, kIconSize, kIconSize),
                          picture);
    }
}

void DrawColourScale(ChartModel& scale, uint32_t from, uint32_t to, double min, double max)
{
    scale.SuppressPaint(true);
    scale.ClearGraf();
    const TrackColourRamp ramp(from, to, min, max);
    double lo = min, hi = max;
    // Example: min = max = 20 gives the range 19.5 to 20.5. Without a finite min, the range is
    // -0.5 to 0.5.
    if (ramp.Flat() || !std::isfinite(lo) || !std::isfinite(hi)) {
        // One colour for a channel without spread, around its value.
        lo = std::isfinite(min) ? min - 0.5 : -0.5;
        hi = lo + 1.0;
    }
    scale.SetRange(1, 0, lo, 1, hi);
    const QRectF area = scale.ChartRect();
    // A chart with no height still gets one row.
    const int rows = std::max(1, int(area.height()));
    // One line per pixel row, two pixels wide: a row's value rarely falls on a pixel's centre, and a line one
    // pixel wide then leaves rows between its neighbours unpainted (light stripes across the scale). Each line
    // overlaps the next, which is drawn over it, so every row shows the colour of its own value or the next.
    scale.SetPenWidth(2);
    for (int k = 1; k <= rows; ++k) {
        // On a flat ramp the values step evenly up to hi at k = rows. With 100 rows starting at
        // 19.5, row 1 is at 19.51.
        const double v = ramp.Flat() ? lo + (hi - lo) * k / rows : ramp.ScaleValue(k, rows);
        scale.SetDataColour(FromWindowsColour(ramp.ScaleColour(k, rows)));
        // Each line spans the chart's whole x range, 0 to 1, at the row's value.
        scale.Line(0, v, 1, v);
    }
    scale.SuppressPaint(false);
    scale.ShowGraf();
}
