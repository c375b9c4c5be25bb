// StatChartModel: series, ranges, texts, colours and the update bracket of the statistics chart.
#include "platform/statchart/StatChartModel.h"

#include "platform/statchart/StatChartRenderer.h"

#include <QPainter>

#include <algorithm>

namespace {

bool Finite(double v)
{
    return std::isfinite(v);
}

} // namespace

StatChartModel::StatChartModel() = default;
StatChartModel::~StatChartModel() = default;

int StatChartModel::AddSeries(const StatSeries& series)
{
    m_Series.push_back(series);
    Changed();
    return SeriesCount() - 1;
}

StatSeries& StatChartModel::Series(int index)
{
    if (index < 0 || index >= SeriesCount()) {
        // An index out of range gets a spare series that is reset on each call, so writes to it
        // never reach the chart.
        m_Spare = StatSeries{};
        return m_Spare;
    }
    return m_Series[size_t(index)];
}

const StatSeries& StatChartModel::Series(int index) const
{
    // One shared empty series answers every index out of range.
    static const StatSeries none;
    return index >= 0 && index < SeriesCount() ? m_Series[size_t(index)] : none;
}

void StatChartModel::AddPoint(int series, const StatPoint& point)
{
    // A bad series index is ignored without a repaint.
    if (series < 0 || series >= SeriesCount())
        return;
    m_Series[size_t(series)].Points.push_back(point);
    Changed();
}

void StatChartModel::ClearPoints(int series)
{
    if (series < 0 || series >= SeriesCount())
        return;
    m_Series[size_t(series)].Points.clear();
    Changed();
}

void StatChartModel::ClearPoints()
{
    for (StatSeries& s : m_Series)
        s.Points.clear();
    Changed();
}

// The length of the longest series: series of 3 and 5 points give 5.
int StatChartModel::PointCount() const
{
    size_t n = 0;
    for (const StatSeries& s : m_Series)
        n = std::max(n, s.Points.size());
    return static_cast<int>(n);
}

void StatChartModel::SetXRange(double lo, double hi)
{
    // A bound that is not finite leaves the range unchanged, and reversed bounds are swapped: (5,
    // 2) becomes 2 to 5.
    if (!Finite(lo) || !Finite(hi))
        return;
    if (lo > hi)
        std::swap(lo, hi);
    m_XRange = ChartRange{lo, hi};
    Changed();
}

// Covers every finite Value, Low, Open and Close of all series. Stacked bars instead add up per
// point index, with their positive and negative parts kept apart.
ChartRange StatChartModel::DataYRange() const
{
    double lo = std::numeric_limits<double>::infinity();
    double hi = -lo;
    const auto take = [&](double v) {
        if (Finite(v)) {
            lo = std::min(lo, v);
            hi = std::max(hi, v);
        }
    };
    // Stacked bars reach the sum of their index's positive (or negative) parts.
    std::vector<double> stackUp, stackDown;
    for (const StatSeries& s : m_Series) {
        for (size_t i = 0; i < s.Points.size(); ++i) {
            const StatPoint& p = s.Points[i];
            if (s.Kind == StatSeriesKind::StackedBar) {
                if (!Finite(p.Value))
                    continue;
                // Two series with 3 and 4 at index 0, and a third with -2 there, give up-sums 3
                // then 7 and a down-sum of -2, so the range runs from -2 to 7.
                std::vector<double>& stack = p.Value >= 0 ? stackUp : stackDown;
                if (stack.size() <= i)
                    stack.resize(i + 1, 0.0);
                stack[i] += p.Value;
                take(stack[i]);
                continue;
            }
            take(p.Value);
            take(p.Low);
            take(p.Open);
            take(p.Close);
        }
    }
    // With no finite value at all the range is 0 to 1.
    if (lo > hi)
        return ChartRange{0, 1};
    if (m_YScaling == StatYScaling::ZeroBased) {
        lo = std::min(lo, 0.0);
        hi = std::max(hi, 0.0);
    }
    // A single value under Data scaling, 5, gets a pad of 0.5 and becomes 4.5 to 5.5. Under
    // zero-based scaling this case only arises with 0 alone, which becomes 0 to 1.
    if (!(hi > lo)) {
        // One value alone: a range around it.
        const double pad = lo == 0 ? 1.0 : std::fabs(lo) * 0.1;
        hi = lo + pad;
        if (m_YScaling == StatYScaling::Data || lo < 0)
            lo -= pad;
    }
    return ChartRange{lo, hi};
}

void StatChartModel::SetYScaling(StatYScaling scaling)
{
    m_YScaling = scaling;
    Changed();
}

void StatChartModel::SetXAxisText(const QString& text)
{
    m_XAxisText = text;
    Changed();
}

void StatChartModel::SetYAxisText(const QString& text)
{
    m_YAxisText = text;
    Changed();
}

void StatChartModel::SetXLabels(std::vector<QString> labels)
{
    m_XLabels = std::move(labels);
    Changed();
}

QString StatChartModel::XLabel(int position) const
{
    // Only a null entry falls back to the position's number; an empty string is kept and shows no
    // label.
    if (position >= 0 && size_t(position) < m_XLabels.size() && !m_XLabels[size_t(position)].isNull())
        return m_XLabels[size_t(position)];
    return QString::number(position);
}

void StatChartModel::SetXLabelAngle(int degrees)
{
    // Clamped to 0 through 90, so 120 becomes 90.
    m_XLabelAngle = std::clamp(degrees, 0, 90);
    Changed();
}

void StatChartModel::SetColours(const StatChartColours& colours)
{
    m_Colours = colours;
    Changed();
}

void StatChartModel::BeginUpdate()
{
    ++m_UpdateDepth;
}

void StatChartModel::EndUpdate()
{
    // An EndUpdate without a matching BeginUpdate is ignored, so the depth never goes below 0.
    if (m_UpdateDepth == 0)
        return;
    // Only the outermost EndUpdate repaints, and only when something changed inside the bracket.
    if (--m_UpdateDepth == 0 && m_PendingPaint) {
        m_PendingPaint = false;
        RequestRepaint();
    }
}

void StatChartModel::Changed()
{
    // Inside a bracket a change only marks the repaint as pending.
    if (m_UpdateDepth > 0) {
        m_PendingPaint = true;
        return;
    }
    RequestRepaint();
}

QImage StatChartModel::RenderToImage(QSize size) const
{
    // At least 1×1, because an image with no pixels cannot be painted on. It is filled with the
    // axis-area colour before the paint path runs.
    QImage image(size.expandedTo(QSize(1, 1)), QImage::Format_ARGB32_Premultiplied);
    image.fill(m_Colours.AxisArea);
    QPainter painter(&image);
    PaintStatChart(painter, image.size(), *this);
    return image;
}
