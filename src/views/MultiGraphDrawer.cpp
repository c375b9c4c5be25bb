// Drawing the multi-channel chart: a layer per checked channel row, pen styles by slot, split lines, ranges.
#include "views/MultiGraphDrawer.h"

#include "model/channels/ViewingLap.h"
#include "model/lapfile/Common.h"
#include "model/lapfile/LapFile.h"
#include "platform/ColourScheme.h"
#include "platform/chart/ChartModel.h"
#include "session/Session.h"
#include "views/GraphTag.h"
#include "views/MultiChannelTable.h"
#include "views/MultiGraphCursor.h"

#include <algorithm>
#include <cmath>

namespace {

// Samples of a channel that may be drawn: bounded by the data and by the tag's sample field.
int DrawLength(const TViewingData& ch)
{
    const size_t n = std::min<size_t>(ch.m_Length, ch.m_Data.size());
    return int(std::min<size_t>(n, size_t(GraphMaxSamples)));
}

// At most this many split points: more is a damaged file.
constexpr int MaxSplitPoints = 8;

} // namespace

void SetupMultiChart(ChartModel& chart)
{
    for (int layer = 2; layer <= ChartMaxLayers; ++layer) {
        chart.JoinLayer(layer, true, false);
        chart.ScaleX(layer).Visible = false;
        chart.ScaleY(layer).Visible = false;
    }
    // Layer 1's Y scale is hidden as well, so no Y scale shows until Finish shows the selected
    // row's.
    chart.ScaleY(1).Visible = false;
    // Layer 1's vertical cross-hair is the cursor that the panel moves to the cursor's X.
    chart.CrossHair(1) = ChartCrossHair{ChartCrossHairMode::Vertical, Qt::black, Qt::SolidLine, 1, -10000, 0};
}

Qt::PenStyle MultiPenStyle(int slot)
{
    switch (slot) {
    case 2: return Qt::DotLine;
    case 3: return Qt::DashLine;
    default: return Qt::SolidLine;
    }
}

MultiGraphDrawer::MultiGraphDrawer(ChartModel& chart, MultiChannelTable& rows, Session& session,
                                   const std::array<TGraphWindowRec, 25>& records, SmoothingSpline& curveFit)
    : m_Chart(chart), m_Rows(rows), m_Session(session), m_Records(records), m_CurveFit(curveFit)
{}

void MultiGraphDrawer::DrawMultiGraph(int slot, int lap, bool clear, bool finish)
{
    // A slot outside 1..3 does nothing. `clear` is checked before `finish`, so a call with both
    // set only clears.
    if (slot < 1 || slot > 3)
        return;
    if (clear) {
        Clear(slot);
        return;
    }
    if (finish) {
        Finish();
        return;
    }
    TViewingLap* view = m_Session.DriverViewingLap(slot);
    // Drawing needs both the viewed lap's data and the lap file, whose split points SplitLines
    // reads.
    if (!view || !m_Session.DriverLapFile(slot))
        return;
    m_Chart.SetPenStyle(MultiPenStyle(slot));
    m_Chart.SetFillColour(m_Chart.ChartColour());
    // Every item drawn in this pass is tagged with the slot's number as its class. This lets Clear
    // and the panel's slot removal take away one slot's curves and leave the other slots' curves.
    m_Chart.SetItemClass(slot);
    DrawCurves(slot, lap, *view);
    SplitLines(slot, lap);
    // The pen goes back to solid so that later drawing on the chart is not dotted or dashed.
    m_Chart.SetPenStyle(Qt::SolidLine);
}

void MultiGraphDrawer::Clear(int slot)
{
    // Painting stays suspended after this returns. DrawAllChecked turns it back on once the slot's
    // laps are drawn.
    m_Chart.SuppressPaint(true);
    m_Chart.RemoveItemsByClass(MultiCursorClass);
    m_Chart.RemoveItemsByClass(slot);
    for (int layer = 1; layer <= ChartMaxLayers; ++layer)
        m_Chart.ScaleY(layer).Visible = false;
    m_Chart.Changed();
}

void MultiGraphDrawer::DrawCurves(int slot, int lap, TViewingLap& view)
{
    // Each point's tag is this base with its sample index ORed in, which TagSample reads back.
    // DrawLength keeps the index below GraphMaxSamples so that it stays inside that field.
    const uint32_t base = GraphTag(slot, lap, 0);
    // Layers are handed out in row order to each row that draws, or that another slot holds, so
    // the used layers are 1..m_LastLayer without gaps. For example, with rows 1 and 3 checked and
    // row 2 unchecked, row 1 gets layer 1 and row 3 gets layer 2. At most 17 rows keep every curve
    // layer below MultiSplitLayer.
    int layer = 1;
    m_LastLayer = 0;
    for (int row = 1; row <= MultiChannelRowCount; ++row) {
        TMultiChannelRec& rec = m_Rows.Rec(row);
        // A hidden row keeps whatever layer it had; HideChannel sets it to 0 itself.
        if (rec.Hidden)
            continue;
        if (!m_Rows.Grid(row).Enabled) {
            // An unchecked row's layer is set to 0, so Finish skips the row and snapping finds no
            // curve for it.
            rec.Layer = 0;
            continue;
        }
        const int channel = std::clamp<int>(rec.Channel, 0, kDisplayChannelCount - 1);
        if (DrawLength(view.m_GraphData[size_t(channel)]) == 0) {
            // A channel another open slot logged keeps its layer here too, so that every slot's curves of a row
            // share one layer and one Y range, and no other row's curves land on it.
            if (AnySlotHolds(channel)) {
                rec.Layer = uint8_t(layer);
                m_LastLayer = layer;
                ++layer;
            }
            continue;
        }
        const TGraphWindowRec& smoothing = m_Records[size_t(MultiChannelRowInfo(row).SmoothWindow)];
        // The factor is clamped to 0..25000 and scaled to about 0..1, with a small floor: 12500
        // gives 0.50001. Smoothing is applied to the view before its data is read below.
        if (smoothing.SmoothEnable)
            view.Smoothing(uint8_t(channel), m_CurveFit,
                           std::clamp(smoothing.SmoothFactor, 0, 25000) / 25000.0 + 0.00001);
        const TViewingData& data = view.m_GraphData[size_t(channel)];
        const int n = DrawLength(data);
        const double step = MultiSampleStep(view);
        m_Chart.SetActiveLayer(layer);
        rec.Layer = uint8_t(layer);
        m_Chart.SetDataColour(FromWindowsColour(m_Rows.Grid(row).Colour));
        m_Chart.SetDataTag(base);
        // At least one sample exists here, because a length of 0 was handled above. Each point
        // lies at the sample index times the step, starting at x 0.
        m_Chart.MoveTo(0, data.m_Data[0]);
        for (int i = 1; i < n; ++i) {
            m_Chart.SetDataTag(base | uint32_t(i));
            m_Chart.DrawTo(i * step, data.m_Data[size_t(i)]);
        }
        // The row drawn last holds the highest layer, so this ends as the highest layer used.
        m_LastLayer = layer;
        ++layer;
    }
}

bool MultiGraphDrawer::AnySlotHolds(int channel) const
{
    for (int slot = 1; slot <= 3; ++slot) {
        const TViewingLap* view = m_Session.DriverViewingLap(slot);
        // A slot counts only if it is open and has a lap file and a viewed lap. The slot being
        // drawn cannot count, because its channel is empty here.
        if (m_Session.SlotOpen(slot) && m_Session.DriverLapFile(slot) && view
            && DrawLength(view->m_GraphData[size_t(channel)]) > 0)
            return true;
    }
    return false;
}

void MultiGraphDrawer::SplitLines(int slot, int lap)
{
    const TLapFile* lapFile = m_Session.DriverLapFile(slot);
    if (!lapFile || lapFile->m_SplitCount == 0)
        return;
    m_Chart.SetActiveLayer(MultiSplitLayer);
    m_Chart.SetPenStyle(Qt::SolidLine);
    m_Chart.SetDataColour(FromWindowsColour(MultiSplitLineColour));
    // The count is the smallest of the stated count, MaxSplitPoints and the stored split
    // distances, so no index passes the stored metres.
    const int count = std::min<int>({lapFile->m_SplitCount, MaxSplitPoints, int(lapFile->m_SplitMeter.size())});
    for (int k = 0; k < count; ++k) {
        double x = lapFile->m_SplitMeter[size_t(k)];
        if (lapFile->m_MagnetSplit) {
            // With magnet splits, each line stands where the lap's own split wheel count puts it,
            // converted to metres. A split that the lap lacks draws no line.
            const TSplitData* split = lapFile->Split(lap, k + 1);
            if (!split)
                continue;
            x = TCommon::Count2Meter(split->m_Wheel, lapFile->m_WheelSize, lapFile->m_WheelMagnets);
        }
        // The line spans a Y range far beyond any channel's values, so it crosses the whole plot.
        m_Chart.Line(x, -100000, x, 100000);
    }
    m_Chart.AutoRangeYOnly(MultiSplitLayer, 0);
}

void MultiGraphDrawer::Finish()
{
    for (int row = 1; row <= MultiChannelRowCount; ++row) {
        const TMultiChannelRec& rec = m_Rows.Rec(row);
        // Only rows with a layer this drawing handed out, 1..m_LastLayer, get ranges; rows with
        // layer 0 or a layer left from an earlier drawing are skipped.
        if (rec.Hidden || rec.Layer < 1 || rec.Layer > m_LastLayer)
            continue;
        m_Chart.AutoRangeXOnly(rec.Layer, 0);
        if (rec.AutoScale)
            m_Chart.AutoRangeYOnly(rec.Layer, 2);
        else
            m_Chart.SetRangeY(rec.Layer, rec.MinValue, rec.MaxValue);
    }
    const int selected = m_Rows.MultiRow;
    const TMultiChannelRec& rec = m_Rows.Rec(selected);
    // The Y scale is shown only for the selected row, and only if it has a curve layer this
    // drawing used. The scale takes the row's colour and short name, and layer 1's label type and
    // tick count, so it looks like the first scale.
    if (MultiChannelTable::IsChannelRow(selected) && !rec.Hidden && rec.Layer >= 1 && rec.Layer <= m_LastLayer) {
        ChartScale& scale = m_Chart.ScaleY(rec.Layer);
        const ChartScale& first = m_Chart.ScaleY(1);
        const QColor colour = FromWindowsColour(m_Rows.Grid(selected).Colour);
        scale.Visible = true;
        scale.Colour = colour;
        scale.FontColour = colour;
        scale.Caption = m_Rows.ShownName(selected);
        scale.LabelType = first.LabelType;
        scale.MinTicks = first.MinTicks;
        // The selected row's layer becomes the active layer for the chart's mouse conversions.
        m_Chart.SetActiveLayer(rec.Layer);
    }
    // X grid lines lie at the Y ticks, so X alone gives horizontal dots. The panel's SetGrid maps
    // the flags in the same way, and both must stay in step.
    m_Chart.SetGridStyle(m_GridX && m_GridY ? ChartGridStyle::BothDotted
                             : m_GridX      ? ChartGridStyle::HorizontalDotted
                             : m_GridY      ? ChartGridStyle::VerticalDotted
                                            : ChartGridStyle::None);
    m_Chart.Changed();
}
