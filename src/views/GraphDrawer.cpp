// Drawing one lap of one slot into a graph window: lap colours, data tags, the special windows, zero and split lines.
#include "views/GraphDrawer.h"

#include "model/channels/ViewingLap.h"
#include "model/lapfile/Common.h"
#include "model/lapfile/LapFile.h"
#include "model/text/Tr.h"
#include "platform/ColourScheme.h"
#include "platform/chart/ChartModel.h"
#include "session/LapCurveCache.h"
#include "session/Session.h"
#include "views/ChannelSetup.h"
#include "views/GraphChannelTable.h"
#include "views/GraphTag.h"
#include "views/ViewHost.h"

#include <algorithm>
#include <cmath>

namespace {

// Samples of a channel that may be drawn: bounded by the data and by the tag's sample field.
int DrawLength(const TViewingData& ch)
{
    // Reading stops at the shorter of the declared length and the stored data, then at
    // GraphMaxSamples, so no index past the vector is produced here.
    const size_t n = std::min<size_t>(ch.m_Length, ch.m_Data.size());
    return int(std::min<size_t>(n, size_t(GraphMaxSamples)));
}

// The plain display channel of a window channel; -1 for the windows drawn otherwise or not at all.
int PlainChannel(int window)
{
    // Windows 7, 12, 13, 15 to 19 and 22 to 24 have no plain channel and return -1.
    switch (window) {
    case 1: return kChannelRpm;
    case 2: return kChannelSpeed;
    case 3: return kChannelTemp1;
    case 4: return kChannelTemp2;
    case 5: return kChannelTemp3;
    case 6: return kChannelTempEnv;
    case 8: return kChannelPowerValve;
    case 9: return kChannelSlip;
    case 10: return kChannelAccBrake;
    case 11: return kChannelAccLongitude;
    case 14: return kChannelAccLatitude;
    case 20: return kChannelGear;
    case 21: return kChannelLambda;
    default: return -1;
    }
}

bool EndsEarlyWhenEmpty(int window)
{
    // Only these four windows make DrawByChannel report an empty channel as not drawn.
    return window == 8 || window == 11 || window == 14 || window == 21;
}

QString TyreLegendText(const QString& caption)
{
    QString t = caption;
    // Abbreviations are replaced in this order and the result starts with a space, so "FR" becomes
    // " Front Right".
    t.replace(QLatin1String("FR"), QLatin1String("Front Right"));
    t.replace(QLatin1String("FL"), QLatin1String("Front Left"));
    t.replace(QLatin1String("RR"), QLatin1String("Rear Right"));
    t.replace(QLatin1String("RL"), QLatin1String("Rear Left"));
    return QStringLiteral(" ") + t;
}

// Text of a gearing box as an integer; `fallback` when it is no integer.
int GearingNumber(const QString& text, int fallback)
{
    bool ok = false;
    // Surrounding blanks are ignored: " 14 " gives 14, while an empty or non-numeric box gives the
    // fallback.
    const int v = text.trimmed().toInt(&ok);
    return ok ? v : fallback;
}

} // namespace

void SetupGraphChart(ChartModel& chart)
{
    // The layer joins for labels, splits, zero and highlight are set once here, before any
    // drawing.
    chart.JoinLayer(GraphLayerLabels, true, true);
    chart.JoinLayer(GraphLayerSplits, true, false);
    chart.JoinLayer(GraphLayerZero, false, true);
    chart.JoinLayer(GraphLayerHighlight, false, true);
    // The left margin is kept as the chart has it; the other three are fixed.
    chart.SetMargins(chart.MarginLeft(), 20, 20, 40);
    // Cross-hair 1 is a vertical black line parked at GraphCrossHairParkedX; cross-hairs 2 and 3
    // start switched off.
    chart.CrossHair(1) =
        ChartCrossHair{ChartCrossHairMode::Vertical, Qt::black, Qt::SolidLine, 1, GraphCrossHairParkedX, 0};
    chart.CrossHair(2) = ChartCrossHair{ChartCrossHairMode::Off, Qt::gray, Qt::DashLine, 1, 0, 0};
    chart.CrossHair(3) = ChartCrossHair{ChartCrossHairMode::Off, Qt::gray, Qt::DashLine, 1, 0, 0};
    // The scales of layers 2 to 4 and of the highlight layer are hidden, leaving layer 1's scales
    // untouched.
    for (int layer = 2; layer <= 4; ++layer) {
        chart.ScaleX(layer).Visible = false;
        chart.ScaleY(layer).Visible = false;
    }
    chart.ScaleX(GraphLayerHighlight).Visible = false;
    chart.ScaleY(GraphLayerHighlight).Visible = false;
}

// The drawer holds references only, so chart, state, session, host and setup must outlive it.
GraphDrawer::GraphDrawer(ChartModel& chart, GraphState& state, Session& session, ViewHost& host,
                         const ChannelSetup& setup)
    : m_Chart(chart), m_State(state), m_Session(session), m_Host(host), m_Setup(setup)
{}

void GraphDrawer::DrawGraph(int driver, int lap, bool clear, bool scale)
{
    // Only slots 1 to 3 are drawn; other numbers are ignored.
    if (driver < 1 || driver > 3)
        return;
    // A clear call only resets the slot and prepares its gradient; it draws no lap.
    if (clear) {
        Clear(driver);
        return;
    }
    const TLapFile* lapFile = m_Session.DriverLapFile(driver);
    TViewingLap* view = m_Session.DriverViewingLap(driver);
    if (!lapFile || !view)
        return;

    // The colour comes from the current ColorIndex, which advances only after a lap is drawn, so a
    // lap that ends early uses no gradient step.
    m_Chart.SetDataColour(FromWindowsColour(LapColour(driver, lap)));
    // Every point's tag is this base with its sample number in the low 16 bits.
    const uint32_t tagBase = GraphTag(driver, lap, 0);
    m_Chart.SetDataTag(tagBase);
    m_Chart.SetActiveLayer(GraphLayerCurves);
    // The item class is the slot number, which lets Clear remove one slot's items by class.
    m_Chart.SetItemClass(driver);

    double offset = 0;
    // Only the slot's highlighted lap is shifted along X by the session's graph offset, a
    // non-finite offset counting as 0, and only that lap may go to the highlight layer.
    if (lap != 0 && lap == m_Session.Laps().HighlightedLap(driver)) {
        offset = m_Session.GraphOffset();
        if (!std::isfinite(offset))
            offset = 0;
        if (m_Host.MoveHighlighted())
            m_Chart.SetActiveLayer(GraphLayerHighlight);
    }

    // m_Kept must be set before DrawByChannel, whose branches read it, and is moved out afterwards
    // so the member holds no channel between calls while the zero line still sees it.
    const int keptChannel = KeptCurveChannel(driver);
    m_Kept = keptChannel >= 0 ? ChannelOf(driver, lap, *view, keptChannel) : nullptr;
    const bool drawn = DrawByChannel(driver, lap, *view, tagBase, offset);
    const std::shared_ptr<const KeptLapChannel> kept = std::move(m_Kept);
    if (!drawn)
        return; // ended early: no count, no zero or split line

    // Counting here, after a drawn lap, puts the next lap on the next gradient step.
    ++m_State.ColorIndex;
    ZeroLine(*view, kept.get());
    SplitLines(lap, driver);
    // The zero and split lines switch layers, and a highlighted lap may have switched to the
    // highlight layer, so the curve layer is restored for the next call.
    m_Chart.SetActiveLayer(GraphLayerCurves);
    // Ranges are not recomputed per lap; FinishDrawing applies them later, once, however many laps
    // set the flag.
    if (scale)
        m_State.RangePending = true;
}

void GraphDrawer::FinishDrawing()
{
    // Nothing happens unless a scaled DrawGraph came before; the flag is cleared first, so a
    // second call does nothing.
    if (!m_State.RangePending)
        return;
    m_State.RangePending = false;
    // X and Y auto-scaling are applied independently, each only when its flag is on, and only from
    // the curve layer.
    if (m_State.XAutoScale)
        m_Chart.AutoRangeXOnly(GraphLayerCurves, 0);
    if (m_State.YAutoScale)
        m_Chart.AutoRangeYOnly(GraphLayerCurves, 2);
}

void GraphDrawer::Clear(int driver)
{
    m_Chart.SuppressPaint(true);
    // Cursor items are removed for every slot, not only this one.
    m_Chart.RemoveItemsByClass(GraphCursorClass);
    if (m_State.Channel == GraphChDelta) {
        // The delta curve belongs to no single slot: it is rebuilt from the checked laps of all
        // slots at once, so that redrawing a slot with no checked lap keeps the others' curve.
        m_Chart.ClearGraf();
        DeltaCurve();
    } else {
        // Outside the delta window only this slot's items go, and the other slots' curves stay.
        m_Chart.RemoveItemsByClass(driver);
    }
    // With one slot open the window's own from and to colours are used; with two or more, the
    // slot's driver row, e.g. slot 2 reads row SetupRowDriver1 + 1.
    uint32_t c1 = m_State.FromColor, c2 = m_State.ToColor;
    if (m_Session.OpenDriverCount() >= 2) {
        c1 = m_Setup.GetColor(SetupRowDriver1 + driver - 1, true);
        c2 = m_Setup.GetColor(SetupRowDriver1 + driver - 1, false);
    }
    // The gradient spans the slot's checked laps, and ColorIndex restarts so the first lap drawn
    // takes C1, unless exactly one lap is checked and it takes C2.
    m_State.Gradient.Prepare(c1, c2, m_Session.Laps().CheckedLapCount(driver));
    m_State.ColorIndex = 0;
}

uint32_t GraphDrawer::LapColour(int driver, int lap) const
{
    const LapGradient& g = m_State.Gradient;
    // The same rule as LapShadeColor but on the gradient Clear prepared: with exactly one checked
    // lap even the highlighted lap keeps its gradient colour.
    if (g.Count != 1 && lap != 0 && lap == m_Session.Laps().HighlightedLap(driver))
        return m_Setup.GetColor(SetupRowHighlight, false);
    return g.Colour(m_State.ColorIndex);
}

double GraphDrawer::Resolution(const TViewingLap& view, int channel) const
{
    // On the time axis the channel's own resolution is used, falling back to GraphTimeStep for an
    // out-of-range channel or a non-positive or non-finite value; on the distance axis the view's
    // distance resolution is used, falling back to 1.
    if (m_Session.TimeAxis()) {
        const double r = channel >= 0 && channel < kDisplayChannelCount ? view.m_GraphData[size_t(channel)].m_resolution
                                                                        : GraphTimeStep;
        return std::isfinite(r) && r > 0 ? r : GraphTimeStep;
    }
    const double r = view.GetDistanceResolution();
    return std::isfinite(r) && r > 0 ? r : 1.0;
}

int GraphDrawer::KeptCurveChannel(int driver) const
{
    const int window = m_State.Channel;
    const int plain = PlainChannel(window);
    // No kept channel for windows without a plain channel, nor while smoothing with a view channel
    // is on; those curves come from the viewing lap.
    if (plain < 0 || (m_State.SmoothEnable && m_State.ViewChannel >= 0))
        return -1;
    // A temperature window keeps its channel only when the lap file shows that sensor enabled;
    // without a lap file it counts as not enabled.
    if (window >= 3 && window <= 5) {
        const TLapFile* lapFile = m_Session.DriverLapFile(driver);
        const bool fitted = !lapFile ? false
            : window == 3            ? lapFile->m_Temp1Enabled
            : window == 4            ? lapFile->m_Temp2Enabled
                                     : lapFile->m_Temp3Enabled;
        if (!fitted)
            return -1;
    }
    return plain;
}

bool GraphDrawer::NeedsLoadedLap(int driver, int lap)
{
    // An invalid slot always asks for the loaded lap.
    if (driver < 1 || driver > 3)
        return true;
    const int channel = KeptCurveChannel(driver);
    // The viewing lap is needed unless the window has a kept channel and the session can fill that
    // lap's channel on its own.
    return channel < 0 || !m_Session.LapFillsChannel(driver, lap, channel);
}

KeptLapChannel GraphDrawer::FromData(const TViewingData& ch, float distanceResolution) const
{
    KeptLapChannel k;
    // The first DrawLength values are copied into shared curve values; Min, Max and Mean are taken
    // from the channel as given.
    k.Values = ChartCurveValues::Make(std::vector<float>(ch.m_Data.begin(), ch.m_Data.begin() + DrawLength(ch)));
    k.Min = ch.m_Min;
    k.Max = ch.m_Max;
    k.Mean = ch.m_Mean;
    // The time axis takes the channel's resolution and the distance axis the passed one; a
    // non-positive or non-finite value falls back as in Resolution.
    const double r = m_Session.TimeAxis() ? double(ch.m_resolution) : double(distanceResolution);
    k.Resolution = std::isfinite(r) && r > 0 ? r : (m_Session.TimeAxis() ? GraphTimeStep : 1.0);
    return k;
}

KeptLapChannel GraphDrawer::FromView(const TViewingLap& view, int channel) const
{
    // The channel must be a valid index into m_GraphData.
    return FromData(view.m_GraphData[size_t(channel)], view.GetDistanceResolution());
}

void GraphDrawer::ComputeKeptChannels(int driver, std::span<const int> laps)
{
    // A few laps are computed as they are drawn; many in batches, so that at most a batch of channels waits in
    // both forms at once.
    constexpr size_t kFewest = 8, kBatch = 128;
    const int channel = driver >= 1 && driver <= 3 ? KeptCurveChannel(driver) : -1;
    // With no kept channel or fewer than 8 laps nothing is computed ahead; ChannelOf then fills
    // each lap as it is drawn.
    if (channel < 0 || laps.size() < kFewest)
        return;
    std::vector<int> missing;
    std::vector<bool> seen;
    for (const int lap : laps) {
        // Laps of 0 or less are ignored, and seen grows to the largest lap number met.
        if (lap <= 0)
            continue;
        if (size_t(lap) >= seen.size())
            seen.resize(size_t(lap) + 1);
        if (seen[size_t(lap)])
            continue; // the highlighted lap comes twice
        seen[size_t(lap)] = true;
        // Only laps the session can fill alone and has not kept yet are computed.
        if (m_Session.LapFillsChannel(driver, lap, channel) && !m_Session.KeptChannel(driver, lap, channel))
            missing.push_back(lap);
    }
    // The threshold is checked again after duplicates and already kept laps are dropped.
    if (missing.size() < kFewest)
        return;
    // For example, 300 missing laps run as batches of 128, 128 and 44.
    for (size_t from = 0; from < missing.size(); from += kBatch) {
        const std::span<const int> batch(missing.data() + from, std::min(kBatch, missing.size() - from));
        bool kept = true;
        for (Session::FilledLapChannel& filled : m_Session.FillLapChannels(driver, batch, channel)) {
            m_Session.KeepChannel(driver, filled.Lap, channel, FromData(filled.Values, filled.DistanceResolution));
            // kept stays true only while every lap of the batch was actually kept.
            kept = kept && m_Session.KeptChannel(driver, filled.Lap, channel) != nullptr;
        }
        // The session keeps no more (its budget is spent): what is computed ahead would be thrown away and
        // computed again as each lap is drawn.
        if (!kept)
            return;
    }
}

std::shared_ptr<const KeptLapChannel> GraphDrawer::ChannelOf(int driver, int lap, TViewingLap& view, int channel)
{
    // A lap that cannot be kept is drawn from the viewing lap, which the view manager loaded with it.
    if (!m_Session.LapFillsChannel(driver, lap, channel))
        return std::make_shared<const KeptLapChannel>(FromView(view, channel));
    // An already kept channel is shared as it is.
    if (auto kept = m_Session.KeptChannel(driver, lap, channel))
        return kept;
    // The channel alone, as the lap's load gives it, computed once and kept for every window and redraw.
    TViewingData values;
    float distanceResolution = 0;
    // If the session cannot fill the channel, the curve is taken from the viewing lap without
    // being kept.
    if (!m_Session.FillLapChannel(driver, lap, channel, values, distanceResolution))
        return std::make_shared<const KeptLapChannel>(FromView(view, channel));
    // Otherwise the filled channel is converted once and handed to the session, and what
    // KeepChannel returns is what the caller draws from.
    return m_Session.KeepChannel(driver, lap, channel, FromData(values, distanceResolution));
}

bool GraphDrawer::DrawByChannel(int driver, int lap, TViewingLap& view, uint32_t tagBase, double offset)
{
    // Returns false only for windows 8, 11, 14 and 21 with an empty channel; every other path
    // returns true, so the lap counts even when nothing was drawn.
    const int window = m_State.Channel;
    const TLapFile* lapFile = m_Session.DriverLapFile(driver);
    switch (window) {
    case 3:
    case 4:
    case 5: {
        // lapFile is dereferenced here; DrawGraph returns before this call when the slot has no
        // lap file.
        const bool fitted = window == 3 ? lapFile->m_Temp1Enabled
            : window == 4               ? lapFile->m_Temp2Enabled
                                        : lapFile->m_Temp3Enabled;
        // An unfitted sensor draws nothing, but the lap still counts.
        if (fitted)
            PlainCurve(m_Kept ? *m_Kept : FromView(view, PlainChannel(window)), PlainChannel(window), tagBase,
                       offset);
        return true;
    }
    case 9: {
        // Slip draws its curve and then a reference line from the same values.
        const KeptLapChannel slip = m_Kept ? *m_Kept : FromView(view, kChannelSlip);
        PlainCurve(slip, kChannelSlip, tagBase, offset);
        SlipLine(driver, slip);
        return true;
    }
    case GraphChExtBox: ExtBox(driver, lap, view, tagBase, offset); return true;
    case GraphChDelta:
        m_State.GraphData = kChannelPosition;
        // The delta curve is drawn here only into an empty chart; otherwise Clear already rebuilt
        // it and later laps only count.
        if (m_Chart.ItemCount() == 0)
            DeltaCurve();
        return true;
    // The last channel argument bounds the sample count: RPM for both RPM plots.
    case GraphChSpeedRpm: XYPlot(view, kChannelRpm, kChannelSpeed, kChannelRpm, tagBase); return true;
    case GraphChPValveRpm: XYPlot(view, kChannelRpm, kChannelPowerValve, kChannelRpm, tagBase); return true;
    case GraphChFriction:
        // The friction circle plots lateral on X against longitudinal on Y, counted on the
        // longitudinal channel.
        XYPlot(view, kChannelAccLatitude, kChannelAccLongitude, kChannelAccLongitude, tagBase);
        return true;
    case GraphChIcr: Icr(view, tagBase, offset); return true;
    default: break;
    }
    const int plain = PlainChannel(window);
    if (plain < 0)
        return true; // windows without a curve still count the lap
    const KeptLapChannel values = m_Kept ? *m_Kept : FromView(view, plain);
    // Only for the EndsEarlyWhenEmpty windows does an empty channel stop the lap.
    if (EndsEarlyWhenEmpty(window) && values.Values->Y.empty())
        return false;
    PlainCurve(values, plain, tagBase, offset);
    // The power-valve window's Y caption and read-out format follow the host's percent setting on
    // every drawn lap, and Changed is called after.
    if (window == 8) {
        const bool percent = m_Host.ShowPercent();
        m_Chart.ScaleY(1).Caption = percent ? Tr("Open [%]") : Tr("Distance [mm]");
        m_State.YStr = percent ? QStringLiteral("%0.1f %%") : QStringLiteral("%0.2f mm");
        m_Chart.Changed();
    }
    return true;
}

void GraphDrawer::PlainCurve(const KeptLapChannel& values, int channel, uint32_t tagBase, double offset)
{
    // GraphData is set even when there are no values, because ZeroLine reads it afterwards.
    m_State.GraphData = channel;
    // A KeptLapChannel without values counts as empty.
    const size_t n = values.Values ? values.Values->Y.size() : 0;
    if (n == 0)
        return;
    // The points of MoveTo(offset, value 0) and DrawTo(i * step + offset, value i), tagged with their sample, in
    // one curve of 4 bytes a point whose values every window and redraw of the lap shares.
    ChartCurve curve;
    curve.Values = values.Values;
    curve.X0 = offset;
    curve.DX = values.Resolution;
    curve.TagBase = tagBase;
    m_Chart.AddCurve(std::move(curve));
    // What follows (zero and split lines) carries the tag of the last point, as after drawing point by point.
    m_Chart.SetDataTag(tagBase | uint32_t(n - 1));
}

void GraphDrawer::SlipLine(int driver, const KeptLapChannel& slip)
{
    // One open slot draws the line in the zero-line row's to colour, several slots in the slot
    // gradient's C2.
    const QColor lineColour = FromWindowsColour(
        m_Session.OpenDriverCount() < 2 ? m_Setup.GetColor(SetupRowZeroline, false) : m_State.Gradient.C2);
    const QColor keepColour = m_Chart.DataColour();
    const QColor keepFill = m_Chart.FillColour();
    m_Chart.SetDataColour(lineColour);
    // The fill colour is set to the chart colour while the line is drawn, and colour, fill and pen
    // are all restored after it.
    m_Chart.SetFillColour(m_Chart.ChartColour());
    m_Chart.SetPenStyle(Qt::DashLine);
    const int length = slip.Values ? int(slip.Values->Y.size()) : 0;
    // The line ends at the last sample's X: 500 samples at a resolution of 2 reach 998.
    const double end = std::max(0, length - 1) * slip.Resolution;
    const KartSetupData& setup = m_Session.SlotSetup(driver);
    const QString front = setup.Combo(SetupFieldId::GearingFrontCombo).trimmed();
    const QString rear = setup.Combo(SetupFieldId::GearingRearCombo).trimmed();
    double level = 0;
    bool draw = false;
    // A front box that is no integer counts as 1 tooth and a rear one as 0, so front 10 and rear
    // 80 give a line at 8, while a non-numeric rear gives ratio 0 and no line.
    const int frontTeeth = GearingNumber(front, 1);
    if (!front.isEmpty() && !rear.isEmpty() && frontTeeth != 0) {
        const double ratio = double(GearingNumber(rear, 0)) / frontTeeth;
        // Ratios of 0.1 or below draw nothing.
        draw = ratio > 0.1;
        level = ratio;
    } else if (slip.Mean > 0.1f) {
        // No usable gearing (a box empty, or a front of 0 teeth): the line shows the mean instead.
        draw = true;
        level = slip.Mean;
    }
    if (draw)
        m_Chart.Line(0, level, end, level);
    m_Chart.SetPenStyle(Qt::SolidLine);
    m_Chart.SetDataColour(keepColour);
    m_Chart.SetFillColour(keepFill);
}

void GraphDrawer::ExtBox(int driver, int lap, TViewingLap& view, uint32_t tagBase, double offset)
{
    // With several slots open, every tyre curve takes this saved lap colour.
    const QColor lapColour = m_Chart.DataColour();
    for (int t = 0; t < 4; ++t) {
        TyreLegend& legend = m_State.Legend[size_t(t)];
        // A tyre whose button is up draws nothing and hides its legend.
        if (!m_Host.TyreButtonDown(t)) {
            legend.Shown = false;
            continue;
        }
        // With one slot open each tyre is shaded from its own set-up row, 5 to 8, and its legend
        // shows that colour and the spelled-out caption.
        if (m_Session.OpenDriverCount() == 1) {
            const uint32_t c = LapShadeColor(m_Setup, 5 + t, m_Session.Laps().CheckedLapCount(driver),
                                             m_Session.Laps().HighlightedLap(driver), lap, m_State.ColorIndex);
            m_Chart.SetDataColour(FromWindowsColour(c));
            legend.Shown = true;
            legend.Colour = c;
            legend.Text = TyreLegendText(m_Host.TyreCaption(t));
        } else {
            legend.Shown = false;
            m_Chart.SetDataColour(lapColour);
        }
        // Tyre t draws channel kChannelTemp4 + t from the viewing lap; kept channels are not used
        // here.
        PlainCurve(FromView(view, kChannelTemp4 + t), kChannelTemp4 + t, tagBase, offset);
    }
}

void GraphDrawer::XYPlot(const TViewingLap& view, int xCh, int yCh, int countCh, uint32_t tagBase)
{
    // GraphData becomes the Y channel, which is the one the zero line checks.
    m_State.GraphData = yCh;
    const TViewingData& xs = view.m_GraphData[size_t(xCh)];
    const TViewingData& ys = view.m_GraphData[size_t(yCh)];
    const TViewingData& acc = view.m_GraphData[kChannelAccBrake];
    const bool onlyAccelerating = m_State.Accelerating;
    // Read every channel only as far as the shortest one used reaches.
    int n = std::min({DrawLength(view.m_GraphData[size_t(countCh)]), DrawLength(xs), DrawLength(ys)});
    // The acceleration filter also reads the brake channel, so its length shortens n further.
    if (onlyAccelerating)
        n = std::min(n, DrawLength(acc));
    if (n <= 0)
        return;
    // A sample is taken when filtering is off or its acceleration value is above 0.
    const auto take = [&](int i) { return !onlyAccelerating || acc.m_Data[size_t(i)] > 0; };
    if (m_Host.UseLines()) {
        m_Chart.SetDataTag(tagBase);
        // The first sample starts the line whether or not it passes the filter; a skipped sample
        // adds no point, so the next taken one joins the last drawn.
        m_Chart.MoveTo(xs.m_Data[0], ys.m_Data[0]);
        for (int i = 1; i < n; ++i) {
            m_Chart.SetDataTag(tagBase | uint32_t(i));
            if (take(i))
                m_Chart.DrawTo(xs.m_Data[size_t(i)], ys.m_Data[size_t(i)]);
        }
    } else {
        // Mark styles outside 0..47 fall back to 0.
        int style = m_Host.MarkSel();
        if (style < 0 || style >= 48)
            style = 0;
        for (int i = 0; i < n; ++i) {
            m_Chart.SetDataTag(tagBase | uint32_t(i));
            if (take(i))
                m_Chart.MarkAt(xs.m_Data[size_t(i)], ys.m_Data[size_t(i)], style);
        }
    }
}

void GraphDrawer::Icr(const TViewingLap& view, uint32_t tagBase, double offset)
{
    m_State.GraphData = kChannelSpeed;
    const TViewingData& speed = view.m_GraphData[kChannelSpeed];
    const TViewingData& lat = view.m_GraphData[kChannelAccLatitude];
    // Only where both channels have a sample, and never at standstill (no radius there).
    const int n = std::min(DrawLength(speed), DrawLength(lat));
    const double res = Resolution(view, kChannelSpeed);
    // penDown tracks whether the previous sample drew a point.
    bool penDown = false;
    for (int i = 0; i < n; ++i) {
        const double v = speed.m_Data[size_t(i)];
        // A zero or non-finite speed lifts the pen, so the curve breaks there and resumes with a
        // MoveTo.
        if (v == 0 || !std::isfinite(v)) {
            penDown = false;
            continue;
        }
        // For example, a lateral value of 1.2 at speed 20 gives 1200 / 400 = 3.
        const double icr = lat.m_Data[size_t(i)] * 1000.0 / (v * v);
        m_Chart.SetDataTag(tagBase | uint32_t(i));
        if (penDown)
            m_Chart.DrawTo(i * res + offset, icr);
        else
            m_Chart.MoveTo(i * res + offset, icr);
        penDown = true;
    }
}

std::vector<float> GraphDrawer::Channel20Of(int slot, int lap, double& resolution)
{
    TViewingLap* view = m_Session.DriverViewingLap(slot);
    if (!view)
        return {};
    // held remembers which lap the viewing lap holds, so it can be reloaded afterwards.
    const int held = view->m_LapNumber;
    if (held != lap)
        m_Session.LoadLap(slot, lap);
    const TViewingData& ch = view->m_GraphData[kChannelPosition];
    std::vector<float> values(ch.m_Data.begin(), ch.m_Data.begin() + DrawLength(ch));
    resolution = Resolution(*view, kChannelPosition);
    // Leave the slot's viewing lap holding the lap its caller loaded.
    if (held != lap && held != 0)
        m_Session.LoadLap(slot, held);
    return values;
}

void GraphDrawer::DeltaCurve()
{
    m_State.GraphData = kChannelPosition;
    // The open slot count is kept within 0..3.
    const int open = std::clamp(m_Session.OpenDriverCount(), 0, 3);
    int sum = 0;
    for (int s = 1; s <= open; ++s)
        sum += m_Session.Laps().CheckedLapCount(s);
    // The curve exists only when exactly two laps are checked over all open slots, e.g. one in
    // each of two slots or two in one slot.
    if (sum != 2)
        return;
    int found = 0;
    // Laps are collected in slot order, then lap order, into DeltaLap[1] and DeltaLap[2]; a slot
    // without a lap file is skipped.
    for (int s = 1; s <= open && found < 2; ++s) {
        const TLapFile* lapFile = m_Session.DriverLapFile(s);
        if (!lapFile)
            continue;
        for (int l = 1; l <= lapFile->m_LastLap && found < 2; ++l) {
            if (!m_Session.Laps().LapChecked(s, l))
                continue;
            ++found;
            m_State.DeltaLap[size_t(found)] = DeltaLapRec{l, s, m_Session.DriverName(s)};
        }
    }
    // If the two checked laps are not both found, nothing is drawn.
    if (found < 2)
        return;
    const DeltaLapRec& first = m_State.DeltaLap[1];
    const DeltaLapRec& second = m_State.DeltaLap[2];
    double resFirst = 1, resSecond = 1;
    // Each point is the second lap's value minus the first's at the same sample: 101.5 and 100.0
    // give 1.5.
    const std::vector<float> t = Channel20Of(second.Driver, second.LapNo, resSecond);
    const std::vector<float> f = Channel20Of(first.Driver, first.LapNo, resFirst);
    // Only the samples both laps have are defined.
    const size_t n = std::min(f.size(), t.size());
    if (n == 0)
        return;
    double offset = 0;
    // The offset applies only when the first lap is its slot's highlighted lap.
    if (first.LapNo == m_Session.Laps().HighlightedLap(first.Driver)) {
        offset = m_Session.GraphOffset();
        if (!std::isfinite(offset))
            offset = 0;
    }
    // The curve is tagged and classed as the first lap's slot and lap, and its X uses the first
    // lap's resolution.
    const uint32_t tagBase = GraphTag(first.Driver, first.LapNo, 0);
    m_Chart.SetActiveLayer(GraphLayerCurves);
    m_Chart.SetItemClass(first.Driver);
    m_Chart.SetDataColour(FromWindowsColour(m_Setup.GetColor(SetupRowDeltaTime, false)));
    m_Chart.SetDataTag(tagBase);
    m_Chart.MoveTo(offset, double(t[0]) - f[0]);
    for (size_t i = 1; i < n; ++i) {
        m_Chart.SetDataTag(tagBase | uint32_t(i));
        m_Chart.DrawTo(double(i) * resFirst + offset, double(t[i]) - f[i]);
    }
}

void GraphDrawer::ZeroLine(const TViewingLap& view, const KeptLapChannel* kept)
{
    // No zero line while the option is off or when GraphData is not a display channel.
    if (!m_State.Zeroline || m_State.GraphData < 0 || m_State.GraphData >= kDisplayChannelCount)
        return;
    // A line is drawn only when the values strictly straddle zero: Min -3 and Max 5 draw one, Min
    // 0 and Max 5 do not.
    if (kept) {
        // The window's kept channel is the one it drew last.
        if (!kept->Values || kept->Values->Y.empty() || !(kept->Min < 0 && kept->Max > 0))
            return;
    } else {
        const TViewingData& ch = view.m_GraphData[size_t(m_State.GraphData)];
        if (DrawLength(ch) == 0 || !(ch.m_Min < 0 && ch.m_Max > 0))
            return;
    }
    // The data colour is restored afterwards, but the active layer is left on the zero layer for
    // DrawGraph to reset.
    const QColor keep = m_Chart.DataColour();
    m_Chart.SetActiveLayer(GraphLayerZero);
    m_Chart.SetDataColour(FromWindowsColour(m_Setup.GetColor(SetupRowZeroline, false)));
    m_Chart.MoveTo(0, 0);
    m_Chart.DrawTo(1, 0);
    // The layer holds only zero lines from 0 to 1: this is its auto-range, without reading every item.
    m_Chart.SetRangeX(GraphLayerZero, 0, 1);
    m_Chart.SetDataColour(keep);
}

void GraphDrawer::SplitLines(int lap, int driver)
{
    const TLapFile* lapFile = m_Session.DriverLapFile(driver);
    // Without a lap file or without splits no line is drawn.
    if (!lapFile || lapFile->m_SplitCount == 0)
        return;
    // Both the curve and the split layers are set to respond to the mouse.
    m_Chart.SetMouseAffectsLayer(GraphLayerCurves, true, true);
    m_Chart.SetMouseAffectsLayer(GraphLayerSplits, true, true);
    m_Chart.SetActiveLayer(GraphLayerSplits);
    const QColor keep = m_Chart.DataColour();
    m_Chart.SetDataColour(FromWindowsColour(GraphSplitLineColour));
    // At most as many lines as the file has split distances.
    const int count = std::min<int>(lapFile->m_SplitCount, int(lapFile->m_SplitMeter.size()));
    for (int j = 0; j < count; ++j) {
        double x = lapFile->m_SplitMeter[size_t(j)];
        // For magnet splits X is this lap's split pulse count converted to metres, and a split the
        // lap lacks is skipped rather than drawn at the fixed distance.
        if (lapFile->m_MagnetSplit) {
            const TSplitData* split = lapFile->Split(lap, j + 1);
            if (!split)
                continue;
            x = PulsesToMeters(split->m_Wheel, lapFile->m_WheelSize, lapFile->m_WheelMagnets);
        }
        // Each split is a vertical line at x reaching far past any plotted Y value.
        m_Chart.Line(x, -100000, x, 100000);
    }
    m_Chart.SetDataColour(keep);
}
