// The statistics charts' contents: series set-up, scheme colours, and the timing, min/max and distribution builders.
#include "views/charts/StatisticsCharts.h"
#include "model/text/Tr.h"

#include "model/channels/ViewingLap.h"
#include "model/lapfile/LapFile.h"
#include "model/text/ShownNumber.h"
#include "platform/ColourScheme.h"
#include "platform/statchart/StatChartModel.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int TimingSeries = 10; // nine sector series and the lap-time line
// Index of the lap-time line, placed right after the sector series 0..8 that SetupStatChart adds.
// BuildTimingChart and SetStatChartScheme reach that line by this index.
constexpr int TimingLapTimeSeries = 9;
// BuildTimingChart takes the sector count as the split count plus 1 and caps it here. For example,
// 3 splits give 4 sectors, filling series 0..3.
constexpr int MaxSectorSeries = 9; // at most 8 split points: 9 sectors
// Caps the size that ComputeDistribution lets its bin vectors grow to. With 250 RPM bins, a value
// of 2,500,000 RPM or more is dropped.
constexpr size_t MaxBins = 10000; // a bin beyond is not counted (no channel of a lap reaches it)

// Every fixed colour below is written as a Windows-order number and converted through
// FromWindowsColour.
QColor Win(uint32_t bbggrr)
{
    return FromWindowsColour(bbggrr);
}

// Times are stored in hundredths of a second, so 6543 becomes 65.43 s. 0xFFFF becomes StatNoValue.
double Seconds(uint16_t hundredths)
{
    // A missing time leaves its point out.
    return hundredths == 0xFFFF ? StatNoValue : hundredths / 100.0;
}

// Every series of the min/max chart is shown or not by the options.
void ConfigureMinMax(StatChartModel& chart, const StatChartOptions& o)
{
    const bool band = o.ChartType == ChartTypeBand;
    // Speed shows one decimal and RPM none. The format goes to every series, which SetupStatChart
    // adds in this order: band 0, average 1, candle 2, top 3, bottom 4.
    const QString format = o.DataType == DataTypeSpeed ? QStringLiteral("%1.1n") : QStringLiteral("%1.0n");
    for (int s = 0; s < chart.SeriesCount(); ++s)
        chart.Series(s).ValueFormat = format;
    // Band and candle modes share the ShowValues switch. In band mode the average line carries the
    // value labels, in candle mode the candles do, and the top and bottom markers carry them in
    // both modes.
    StatSeries& avg = chart.Series(1);
    avg.Drawn = o.ShowLines;
    avg.ShowValues = band && o.ShowValues;
    StatSeries& candle = chart.Series(2);
    // ShowLines also switches the average line and the top and bottom marker lines on or off.
    candle.Kind = o.ShowLines ? StatSeriesKind::LineCandlestick : StatSeriesKind::Candlestick;
    candle.ShowValues = !band && o.ShowValues;
    StatSeries& top = chart.Series(3);
    StatSeries& bottom = chart.Series(4);
    top.Drawn = bottom.Drawn = o.ShowLines;
    top.ShowValues = bottom.ShowValues = o.ShowValues;
    // Markers appear only together with value labels: diamonds on the top series, triangles on the
    // bottom one.
    top.Marker = o.ShowValues ? StatMarker::Diamond : StatMarker::None;
    bottom.Marker = o.ShowValues ? StatMarker::Triangle : StatMarker::None;
    // With AutoScale the Y axis follows the data; otherwise it starts at zero.
    chart.SetYScaling(o.AutoScale ? StatYScaling::Data : StatYScaling::ZeroBased);
    // Message keys ignore letter case, as every key of an INI file does: "SPEED" and "LAMBDA" show the language
    // file's "Speed" and "Lambda".
    chart.SetYAxisText(o.DataType == DataTypeSpeed ? Tr("SPEED") : Tr("RPM"));
}

void ConfigureDistribution(StatChartModel& chart, const StatChartOptions& o)
{
    // The distribution chart has only series 0. Any chart type other than line or area, pie (20)
    // included, draws bars here.
    StatSeries& s = chart.Series(0);
    switch (o.ChartType) {
    case ChartTypeLine:
        s.Kind = StatSeriesKind::Line;
        s.LineWidth = 5; // the line chart's line is 5 px wide; the other kinds draw 1 px lines
        break;
    case ChartTypeArea:
        s.Kind = StatSeriesKind::Area;
        s.LineWidth = 1;
        break;
    default:
        // With ShowLines the bars become line-bars.
        s.Kind = o.ShowLines ? StatSeriesKind::LineBar : StatSeriesKind::Bar;
        s.LineWidth = 1;
        break;
    }
    s.ShowValues = o.ShowValues;
    s.Marker = o.ShowMarkers ? StatMarker::Circle : StatMarker::None;
    // Speed is binned on X with percentages on Y. Power valve and lambda are averaged per RPM bin,
    // so Y shows their name. RPM and any other type show percentages per RPM bin.
    switch (o.DataType) {
    case DataTypeSpeed:
        chart.SetXAxisText(Tr("SPEED"));
        chart.SetYAxisText(Tr("Percent"));
        break;
    case DataTypePowerValve:
        chart.SetXAxisText(Tr("RPM"));
        chart.SetYAxisText(Tr("Power Valve"));
        break;
    case DataTypeLambda:
        chart.SetXAxisText(Tr("RPM"));
        chart.SetYAxisText(Tr("LAMBDA"));
        break;
    default:
        chart.SetXAxisText(Tr("RPM"));
        chart.SetYAxisText(Tr("Percent"));
        break;
    }
}

} // namespace

// Copies the nine option fields one to one. StoreChartOptions is the inverse, so a round trip
// through the record keeps every field.
StatChartOptions ChartOptionsOf(const TChartWindowRec& record)
{
    StatChartOptions o;
    o.Bars = record.Bars;
    o.DataType = record.DataType;
    o.ChartType = record.ChartType;
    o.ShowValues = record.ShowValues;
    o.ShowLines = record.ShowLines;
    o.ShowAverage = record.ShowAverage;
    o.ShowMarkers = record.ShowMarkers;
    o.Accelerating = record.Accelerating;
    o.AutoScale = record.AutoScale;
    return o;
}

void StoreChartOptions(TChartWindowRec& record, const StatChartOptions& o)
{
    record.Bars = o.Bars;
    record.DataType = o.DataType;
    record.ChartType = o.ChartType;
    record.ShowValues = o.ShowValues;
    record.ShowLines = o.ShowLines;
    record.ShowAverage = o.ShowAverage;
    record.ShowMarkers = o.ShowMarkers;
    record.Accelerating = o.Accelerating;
    record.AutoScale = o.AutoScale;
}

// The timing chart's chart type is left as it is; only the min/max and distribution types are
// forced into their sets. For example, a distribution with pie (20) becomes bar (3).
StatChartOptions NormalizedChartOptions(int channel, StatChartOptions o, bool lambdaOffered, bool powerValveOffered)
{
    if (channel == ChartMinMax) {
        if (o.ChartType != ChartTypeBand && o.ChartType != ChartTypeCandlestick)
            o.ChartType = ChartTypeBand;
    } else if (channel == ChartDistribution) {
        if (o.ChartType != ChartTypeLine && o.ChartType != ChartTypeBar && o.ChartType != ChartTypeArea)
            o.ChartType = ChartTypeBar;
    }
    // A sensor channel that the open lap files do not offer falls back to RPM before the
    // known-channel check runs.
    if ((o.DataType == DataTypeLambda && !lambdaOffered) || (o.DataType == DataTypePowerValve && !powerValveOffered))
        o.DataType = DataTypeRpm;
    // The min/max chart accepts only RPM and speed. Min/max with lambda (23) becomes RPM here even
    // when lambda is offered.
    const bool known = o.DataType == DataTypeRpm || o.DataType == DataTypeSpeed
        || (channel != ChartMinMax && (o.DataType == DataTypeLambda || o.DataType == DataTypePowerValve));
    if (!known)
        o.DataType = DataTypeRpm;
    // Any other bin width, such as 300 or 0, becomes 500.
    if (o.Bars != 250 && o.Bars != 500 && o.Bars != 1000)
        o.Bars = 500;
    return o;
}

// Checks the sensor flags of one lap file, whereas NormalizedChartOptions uses flags given for all
// the open lap files.
uint8_t DataTypeFor(const TLapFile& lapFile, uint8_t dataType)
{
    if ((dataType == DataTypeLambda && !lapFile.m_LambdaEnabled)
        || (dataType == DataTypePowerValve && !lapFile.m_PValveEnabled))
        return DataTypeRpm;
    return dataType;
}

// Speed bins are Bars/100 km/h wide, so 500 gives 5 km/h bins. RPM bins are Bars wide, so 250
// gives 250 RPM.
double BinResolution(const StatChartOptions& o)
{
    if (o.Bars != 250 && o.Bars != 500 && o.Bars != 1000)
        return 0;
    return o.DataType == DataTypeSpeed ? o.Bars / 100.0 : double(o.Bars);
}

// The builders, ConfigureMinMax and SetStatChartScheme address series by the index at which they
// are added here. The set-up is bracketed by BeginUpdate/EndUpdate and ends with an empty chart.
void SetupStatChart(StatChartModel& chart, int channel)
{
    chart.BeginUpdate();
    const QColor orange = Win(0x0055FF), orangeDark = Win(0x003BB3);
    if (channel == ChartTiming) {
        // Nine stacked bars, one per sector. Even and odd indexes get different fills, so
        // neighbouring sectors differ.
        for (int s = 0; s < MaxSectorSeries; ++s) {
            StatSeries bar;
            bar.Name = s < 8 ? QStringLiteral("Split %1").arg(s + 1) : QStringLiteral("Split L : Serie 9");
            bar.Kind = StatSeriesKind::StackedBar;
            const bool odd = s % 2 == 1;
            bar.FillFrom = odd ? orange : Win(0x008000);
            bar.FillTo = odd ? orangeDark : Win(0x00CC99);
            // The outline is the end colour of the fill darkened by QColor::darker(150), which
            // divides its value by 1.5.
            bar.LineColour = bar.FillTo.darker(150);
            chart.AddSeries(bar);
        }
        // The lap-time line lands at index 9 (TimingLapTimeSeries). Its line colour is set later
        // by SetStatChartScheme.
        StatSeries diff;
        diff.Name = QStringLiteral("Diff");
        diff.Kind = StatSeriesKind::Line;
        diff.LineWidth = 3;
        diff.Marker = StatMarker::Square;
        diff.ShowValues = true;
        diff.ValueFormat = QStringLiteral("%1.2f");
        chart.AddSeries(diff);
        chart.SetXAxisText(Tr("Lap Number"));
        chart.SetYAxisText(Tr("Time"));
        chart.SetYScaling(StatYScaling::ZeroBased);
    } else if (channel == ChartMinMax) {
        StatSeries band;
        band.Name = QStringLiteral("Min/Max RPM");
        band.Kind = StatSeriesKind::Band;
        band.FillFrom = Win(0x99CCFF);
        band.FillTo = orange;
        band.LineColour = orangeDark;
        chart.AddSeries(band);
        StatSeries avg;
        avg.Name = QStringLiteral("Avg RPM");
        avg.Kind = StatSeriesKind::Line;
        avg.LineColour = Win(0x8B0000);
        avg.LineWidth = 2;
        chart.AddSeries(avg);
        StatSeries candle;
        candle.Name = QStringLiteral("Candlestick");
        candle.Kind = StatSeriesKind::Candlestick;
        candle.LineColour = orangeDark;
        candle.LineWidth = 2;
        candle.FillFrom = orange;
        candle.FillTo = orangeDark;
        chart.AddSeries(candle);
        StatSeries top;
        top.Name = QStringLiteral("Top Marker");
        top.Kind = StatSeriesKind::Line;
        top.LineColour = Win(0x0000CC);
        chart.AddSeries(top);
        // The bottom marker copies the top marker's settings; only the name and colour differ.
        StatSeries bottom = top;
        bottom.Name = QStringLiteral("Bottom Marker");
        bottom.LineColour = Win(0x008000);
        chart.AddSeries(bottom);
        chart.SetXAxisText(Tr("Lap Number"));
        chart.SetYAxisText(Tr("RPM"));
    } else if (channel == ChartDistribution) {
        StatSeries bars;
        bars.Name = QStringLiteral("Bargraph");
        bars.Kind = StatSeriesKind::Bar;
        bars.FillFrom = Win(0x99CCFF);
        bars.FillTo = orange;
        bars.LineColour = orangeDark;
        bars.ValueFormat = QStringLiteral("%1.2n");
        chart.AddSeries(bars);
        chart.SetXAxisText(Tr("RPM"));
        chart.SetYAxisText(Tr("Percent"));
        chart.SetXLabelAngle(45);
    }
    // Leaves the chart empty with an X range of 0..1 until a builder runs.
    ClearStatChart(chart);
    chart.EndUpdate();
}

// Only the background, axis area, axis text and, for the timing chart, the lap-time line change;
// the sector and series fills stay. Any name other than SchemeBlack gives the light set.
void SetStatChartScheme(StatChartModel& chart, int channel, const QString& scheme)
{
    const bool black = scheme == SchemeBlack;
    StatChartColours c;
    c.Background = c.BackgroundTo = black ? Win(0x000000) : Win(0xFFFFFF);
    c.AxisArea = black ? Win(0x000000) : Win(0xEEEAE9);
    c.AxisText = black ? Win(0xFFFFFF) : Win(0x000000);
    chart.BeginUpdate();
    chart.SetColours(c);
    if (channel == ChartTiming)
        chart.Series(TimingLapTimeSeries).LineColour = black ? Win(0x99FFFF) : Win(0x0099FF);
    chart.Changed();
    chart.EndUpdate();
}

void ClearStatChart(StatChartModel& chart)
{
    chart.BeginUpdate();
    chart.ClearPoints();
    chart.SetXLabels({});
    chart.SetXRange(0, 1);
    chart.EndUpdate();
}

// Laps run from 1 to m_LastLap, and disabled laps are skipped without a label. Shown laps
// therefore sit at consecutive X positions, and their labels carry the real lap numbers. For
// example, if laps 1 and 3 are enabled, labels "1" and "3" sit at positions 0 and 1.
void BuildTimingChart(StatChartModel& chart, const TLapFile* lapFile)
{
    chart.BeginUpdate();
    chart.ClearPoints();
    std::vector<QString> labels;
    if (lapFile) {
        // A damaged file's split count beyond 8 is not believed: only the series the chart has are filled.
        const int sectors = lapFile->m_SplitCount > 0 ? std::min(int(lapFile->m_SplitCount) + 1, MaxSectorSeries) : 0;
        for (int lap = 1; lap <= lapFile->m_LastLap; ++lap) {
            if (!lapFile->GetEnabled(uint16_t(lap)))
                continue;
            labels.push_back(QString::number(lap));
            const double lapTime = Seconds(lapFile->GetTimeWord(uint16_t(lap), 0));
            if (sectors > 0) {
                for (int k = 1; k <= sectors; ++k)
                    chart.AddValue(k - 1, Seconds(lapFile->GetTimeWord(uint16_t(lap), uint8_t(k))));
            } else {
                chart.AddValue(0, lapTime);
            }
            // Time word 0 is the lap time. It goes to the line on every shown lap, whatever the
            // sector count.
            chart.AddValue(TimingLapTimeSeries, lapTime);
        }
    }
    const int n = int(labels.size());
    chart.SetXLabels(std::move(labels));
    // One slot of margin on each side: 5 shown laps give a range of -1..6.
    chart.SetXRange(-1, n + 1);
    chart.EndUpdate();
}

// Any chart type other than band or candlestick skips the loop and leaves an empty chart with no
// labels.
void BuildMinMaxChart(StatChartModel& chart, const TLapFile* lapFile, const StatChartOptions& o)
{
    chart.BeginUpdate();
    chart.ClearPoints();
    ConfigureMinMax(chart, o);
    std::vector<QString> labels;
    const bool band = o.ChartType == ChartTypeBand;
    const bool candle = o.ChartType == ChartTypeCandlestick;
    const bool speed = o.DataType == DataTypeSpeed;
    for (int lap = 1; lapFile && (band || candle) && lap <= lapFile->m_LastLap; ++lap) {
        // Split 0 holds the whole lap's minimum, maximum and average. A lap without it, or a
        // disabled lap, gets no label.
        const TSplitData* whole = lapFile->Split(lap, 0);
        if (!whole || !lapFile->GetEnabled(uint16_t(lap)))
            continue;
        const double lo = speed ? whole->m_MinKmh : whole->m_MinRPM;
        const double hi = speed ? whole->m_MaxKmh : whole->m_MaxRPM;
        const double avg = speed ? whole->m_AvgKMH : whole->m_AvgRPM;
        // The lap's position among the shown laps; the average line is padded up to it.
        const int index = int(labels.size());
        labels.push_back(QString::number(lap));
        if (band) {
            StatPoint p;
            p.Value = hi;
            p.Low = lo;
            chart.AddPoint(0, p);
            if (o.ShowAverage) {
                // The average line keeps its points at their laps even when it starts later.
                while (int(chart.Series(1).Points.size()) < index)
                    chart.AddValue(1, StatNoValue);
                chart.AddValue(1, avg);
            }
        } else {
            StatPoint p;
            p.Value = hi;
            p.Low = lo;
            p.Open = p.Close = avg;
            // Value and Low carry the maximum and minimum. Open and Close both carry the average.
            chart.AddPoint(2, p);
        }
        // The top and bottom marker series take the maximum and minimum in both modes.
        chart.AddValue(3, hi);
        chart.AddValue(4, lo);
    }
    const int n = int(labels.size());
    chart.SetXLabels(std::move(labels));
    chart.SetXRange(-1, n);
    chart.EndUpdate();
}

// Power valve and lambda are summed per RPM bin for a mean. The other channels only count their
// samples.
Distribution ComputeDistribution(const TViewingLap& view, const StatChartOptions& o)
{
    Distribution d;
    d.Resolution = BinResolution(o);
    if (!(d.Resolution > 0))
        return d;
    const bool averaged = o.DataType == DataTypePowerValve || o.DataType == DataTypeLambda;
    // Only speed is binned by speed; RPM, power valve and lambda are all binned by RPM.
    const size_t binnedChannel = o.DataType == DataTypeSpeed ? kChannelSpeed : kChannelRpm;
    const TViewingData& binned = view.m_GraphData[binnedChannel];
    // The averaged channel is indexed directly by the data type, since those constants are display
    // channel numbers.
    const TViewingData* values = averaged ? &view.m_GraphData[o.DataType] : nullptr;
    const TViewingData& acc = view.m_GraphData[kChannelAccBrake];
    // The accelerating filter applies only when the speed channel's mean is positive; otherwise
    // every sample stays in.
    const bool onlyAccelerating = o.Accelerating && view.m_GraphData[kChannelSpeed].m_Mean > 0;
    // Each channel is read only at indexes it holds: on the time axis the companion channels have their own
    // sample counts.
    const auto length = [](const TViewingData& ch) { return std::min<size_t>(ch.GetLength(), ch.m_Data.size()); };
    const size_t n = length(binned);
    // Starts at 1, so sample 0 is never counted.
    for (size_t i = 1; i < n; ++i) {
        const double v = binned.m_Data[i];
        // NaN fails the comparison, so NaN, negative values and infinities are all skipped.
        if (!(v >= 0) || !std::isfinite(v))
            continue;
        if (onlyAccelerating && !(i < length(acc) && acc.m_Data[i] > 0))
            continue;
        if (values && i >= length(*values))
            continue;
        // 7260 RPM at 500 RPM bins falls in bin 14 (floor of 14.52), and 123.4 km/h at 5 km/h bins
        // falls in bin 24.
        const double bin = std::floor(v / d.Resolution);
        if (!(bin < double(MaxBins)))
            continue;
        const size_t b = size_t(bin);
        // The vectors grow up to the highest bin hit; lower bins that no sample hit stay 0 in
        // both.
        if (d.Counts.size() <= b) {
            d.Counts.resize(b + 1, 0);
            d.Sums.resize(b + 1, 0.0);
        }
        ++d.Counts[b];
        if (values)
            d.Sums[b] += values->m_Data[i];
        ++d.Total;
    }
    return d;
}

void BuildDistributionChart(StatChartModel& chart, const TViewingLap* view, const StatChartOptions& o)
{
    chart.BeginUpdate();
    chart.ClearPoints();
    ConfigureDistribution(chart, o);
    std::vector<QString> labels;
    const Distribution d = view ? ComputeDistribution(*view, o) : Distribution{};
    // No view, an invalid bin width or no counted sample all lead here and give an empty chart
    // with the range 0..1.
    if (d.Total == 0) {
        chart.SetXLabels({});
        chart.SetXRange(0, 1);
        chart.EndUpdate();
        return;
    }
    const bool averaged = o.DataType == DataTypePowerValve || o.DataType == DataTypeLambda;
    const size_t maxIndex = d.Counts.size() - 1;
    size_t minIndex = 0;
    // AutoScale drops the leading empty bins. The last bin always holds a sample, because Counts
    // only grows to a bin that was hit.
    if (o.AutoScale)
        while (minIndex < maxIndex && d.Counts[minIndex] == 0)
            ++minIndex;
    // The labels use lower edges: speed bin 24 at 5 km/h shows 120.0, and RPM bin 14 at 500 shows
    // 7000.
    for (size_t b = minIndex; b <= maxIndex; ++b) {
        const double count = d.Counts[b];
        // Counted channels show their share of all samples, so 30 of 600 gives 5 percent. Averaged
        // channels show the bin's mean, or 0 for an empty bin.
        const double value = averaged ? (count > 0 ? d.Sums[b] / count : 0.0) : count * 100.0 / d.Total;
        chart.AddValue(0, value);
        // Each label names the lower edge of its bin.
        if (o.DataType == DataTypeSpeed)
            labels.push_back(ShownFormat(QStringLiteral("%1.1f   "), {double(b) * d.Resolution}));
        else
            labels.push_back(QString::number(qint64(b) * o.Bars) + QStringLiteral("   "));
    }
    chart.SetXLabels(std::move(labels));
    // Covers exactly the bins shown: minIndex 3 and maxIndex 10 give the range 0..8.
    chart.SetXRange(0, double(maxIndex + 1 - minIndex));
    chart.EndUpdate();
}
