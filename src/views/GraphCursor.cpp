// Cursor, wheel and label arithmetic of the graph windows.
#include "views/GraphCursor.h"

#include "model/text/NumberText.h"
#include "platform/chart/ChartModel.h"
#include "views/GraphDrawer.h"
#include "views/GraphTag.h"

#include <algorithm>
#include <cmath>

int FreeCursorPosition(double x, bool timeAxis, double distanceResolution, int sampleCount)
{
    // Negative positions and a chart without samples both give 0; a position past the end gives
    // the last sample, e.g. 150 with 100 samples gives 99.
    const int pos = SamplePosition(x, timeAxis, distanceResolution);
    if (sampleCount <= 0 || pos < 0)
        return 0;
    return std::min(pos, sampleCount - 1);
}

int NearestChartItem(const ChartModel& chart, QPointF pixel)
{
    // Only curve points and marks are candidates, which is what keeps lines out of the pick.
    return chart.FindNearestItemScreen(pixel.x(), pixel.y(), ChartKindCurve | ChartKindMark);
}

namespace {

bool CursorSearchable(const ChartStoredItem& it)
{
    // Cursor items and lines never match, and only the curve and highlight layers are searched.
    return it.ItemClass != GraphCursorClass && it.Kind != ChartItemKind::Line
        && (it.Layer == GraphLayerCurves || it.Layer == GraphLayerHighlight);
}

} // namespace

int FindItemByTag(const ChartModel& chart, uint32_t tag)
{
    const auto& items = chart.StoredItems();
    size_t point = 0; // the item index of each stored item's first point
    // Item indices are flat: each point of a curve item counts as one item and every other item as
    // one, so a line, a 10-point curve and a mark number 0, 1..10 and 11.
    for (const ChartStoredItem& it : items) {
        if (it.IsCurve) {
            const ChartCurve& curve = chart.Curve(it.Aux);
            if (CursorSearchable(it))
                for (size_t k = 0; k < curve.Count(); ++k)
                    if (curve.Tag(k) == tag)
                        return int(point + k);
            // The counter advances past unsearchable curves too, so later indices stay aligned
            // with the chart's numbering.
            point += curve.Count();
            continue;
        }
        if (it.Tag == tag && CursorSearchable(it))
            return int(point);
        ++point;
    }
    return -1;
}

int StepAlongCurve(const ChartModel& chart, uint32_t tag, int sample, int steps)
{
    // The sum is taken in long so a large step cannot overflow; the target must fit the tag's
    // 16-bit sample field, and a tag of slot 0 belongs to no curve.
    const long target = long(sample) + steps;
    if (TagSlot(tag) == 0 || target < 0 || target > 0xFFFF)
        return -1;
    return FindItemByTag(chart, GraphTag(TagSlot(tag), TagLap(tag), int(target)));
}

int PickTextLabel(const ChartModel& chart, QPointF pixel)
{
    // The first candidate must lie within 200 pixels on both axes and a later one replaces it only
    // when closer on both; a final pick 40 pixels across and 35 down is then refused because 35
    // exceeds 30.
    double bestDx = 200, bestDy = 200;
    int pick = 0;
    for (int n = 1; n <= 3; ++n) {
        const ChartTextLabel& label = chart.TextLabel(n);
        if (!label.Visible || label.Mode == ChartLabelMode::Off)
            continue;
        const QPointF at = chart.TextLabelPixelPos(n);
        const double dx = std::abs(at.x() - pixel.x());
        const double dy = std::abs(at.y() - pixel.y());
        if (dx < bestDx && dy < bestDy) {
            bestDx = dx;
            bestDy = dy;
            pick = n;
        }
    }
    if (pick != 0 && (bestDx > 50 || bestDy > 30))
        return 0;
    return pick;
}

int WheelSteps(int wheelDelta)
{
    // A notch of 120 is one step: 180 gives 1.5, rounded to 2, while 60 gives 0.5 and 300 gives
    // 2.5, rounded to 0 and 2.
    return int(RoundHalfEven(wheelDelta / 120.0));
}

int WheelDelta(QPoint angleDelta)
{
    return angleDelta.y() != 0 ? angleDelta.y() : angleDelta.x();
}

int RoundToInt(double value)
{
    // The lower bound is -2147483647, one above the smallest int.
    return int(std::clamp<int64_t>(RoundHalfEven(value), -2147483647, 2147483647));
}

uint32_t FirstCurveTag(const ChartModel& chart)
{
    for (const ChartStoredItem& it : chart.StoredItems())
        if (it.Kind == ChartItemKind::MoveTo && it.ItemClass >= 1 && it.ItemClass <= 3
            && (it.Layer == GraphLayerCurves || it.Layer == GraphLayerHighlight))
            return it.Tag & 0xFFFF0000u; // a curve's stored tag is its first point's
    return 0;
}

WheelAction ApplyWheel(ChartModel& chart, Qt::KeyboardModifiers modifiers, int wheelDelta)
{
    // Only Ctrl, Shift and Alt count, each on its own; any two of them together give None.
    const Qt::KeyboardModifiers mods = modifiers & (Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier);
    const ChartRange x = chart.RangeX(1);
    const ChartRange y = chart.RangeY(1);
    // With an X range of 0..1000 and a delta of 120, dx is 10: Ctrl zooms to 10..990 (a negative
    // delta widens instead) and Shift pans to -10..990.
    const double dx = (x.Hi - x.Lo) / 12000.0 * wheelDelta;
    const double dy = (y.Hi - y.Lo) / 12000.0 * wheelDelta;
    if (mods == Qt::ControlModifier) {
        chart.SetRange(1, x.Lo + dx, y.Lo + dy, x.Hi - dx, y.Hi - dy);
        return WheelAction::Zoom;
    }
    if (mods == Qt::ShiftModifier) {
        chart.SetRangeX(1, x.Lo - dx, x.Hi - dx);
        return WheelAction::PanX;
    }
    if (mods == Qt::NoModifier) {
        chart.SetRangeY(1, y.Lo - dy, y.Hi - dy);
        return WheelAction::PanY;
    }
    // Alt changes no range; the step itself is left to the caller.
    if (mods == Qt::AltModifier)
        return WheelAction::CursorStep;
    return WheelAction::None;
}

void CurveIndex::Rebuild(const ChartModel& chart)
{
    m_Start.clear();
    // Rebuild uses the same flat item numbering as FindItemByTag; emplace keeps the first start
    // when a slot and lap begin twice.
    size_t point = 0;
    for (const ChartStoredItem& it : chart.StoredItems()) {
        if (it.Kind == ChartItemKind::MoveTo && it.ItemClass != GraphCursorClass
            && (it.Layer == GraphLayerCurves || it.Layer == GraphLayerHighlight))
            m_Start.emplace(it.Tag & 0xFFFF0000u, int(point));
        point += it.IsCurve ? chart.Curve(it.Aux).Count() : 1;
    }
}

int CurveIndex::Find(const ChartModel& chart, uint32_t tag)
{
    const size_t count = size_t(chart.ItemCount());
    const auto candidate = [&]() -> int {
        // The candidate is the curve's first point plus the tag's sample number; it is accepted
        // only when that item carries exactly this tag, is no cursor item, and the start is still
        // a MoveTo of the same slot and lap, so a map left stale by a changed chart is caught.
        const auto found = m_Start.find(tag & 0xFFFF0000u);
        if (found == m_Start.end())
            return -1;
        const size_t i = size_t(found->second) + (tag & 0xFFFFu);
        if (i >= count || size_t(found->second) >= count)
            return -1;
        const ChartStoredItem item = chart.Item(int(i));
        const ChartStoredItem start = chart.Item(found->second);
        if (item.Tag == tag && item.ItemClass != GraphCursorClass && start.Kind == ChartItemKind::MoveTo
            && (start.Tag & 0xFFFF0000u) == (tag & 0xFFFF0000u))
            return int(i);
        return -1;
    };
    int i = candidate();
    if (i >= 0)
        return i;
    // On a miss the map is rebuilt and tried once more, and only then does the full scan run; a
    // tag absent from the chart thus costs a rebuild and a scan.
    Rebuild(chart);
    i = candidate();
    return i >= 0 ? i : FindItemByTag(chart, tag);
}
