// ChartModel: items, layers, ranges, zoom history, coordinate conversion, nearest-item search and labels.
#include "platform/chart/ChartModel.h"

#include "platform/chart/ChartAxis.h"

#include "platform/chart/ChartRenderer.h"

#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <utility>

namespace {

// Maximum number of zoom history entries; PushZoomHistory drops the oldest entry when the history
// is full.
constexpr size_t MaxHistory = 100;

// Only picks a bucket in m_StyleIndex. Equality is still decided by SameStyle, so a collision
// costs nothing but a comparison.
uint64_t StyleHash(const ChartItemStyle& s)
{
    uint64_t h = s.DataColour.rgba();
    h = h * 1000003u ^ s.FillColour.rgba();
    h = h * 1000003u ^ static_cast<uint64_t>(s.PenStyle);
    h = h * 1000003u ^ static_cast<uint64_t>(s.PenWidth);
    return h;
}

// Colours are compared by their rgba value, so two QColor objects that differ only in colour spec
// count as the same style.
bool SameStyle(const ChartItemStyle& a, const ChartItemStyle& b)
{
    return a.DataColour.rgba() == b.DataColour.rgba() && a.FillColour.rgba() == b.FillColour.rgba()
        && a.PenStyle == b.PenStyle && a.PenWidth == b.PenWidth;
}

// A range around a single value: a tenth of the value each side, or one unit around zero.
ChartRange WidenZeroSpan(double v)
{
    // For example, 50 gives [45, 55] and 0 gives [-1, 1]. A value too large for a finite tenth
    // also gets a half-width of 1.
    double half = std::fabs(v) * 0.1;
    if (half == 0 || !std::isfinite(half))
        half = 1;
    return {v - half, v + half};
}

// Projects p onto the segment from a to b, with t clamped to [0, 1], so points beyond either end
// are measured to that end. A zero-length segment gives the distance to a.
double SegmentDistance(QPointF p, QPointF a, QPointF b)
{
    const double dx = b.x() - a.x(), dy = b.y() - a.y();
    const double len2 = dx * dx + dy * dy;
    double t = 0;
    if (len2 > 0)
        t = std::clamp(((p.x() - a.x()) * dx + (p.y() - a.y()) * dy) / len2, 0.0, 1.0);
    return std::hypot(p.x() - (a.x() + t * dx), p.y() - (a.y() + t * dy));
}

} // namespace

// Layers and labels are indexed from 1. Every layer but the first starts with hidden scales, and
// every label starts on layer 1.
ChartModel::ChartModel()
{
    for (int l = 2; l <= ChartMaxLayers; ++l) {
        m_Layers[l].ScaleX.Visible = false;
        m_Layers[l].ScaleY.Visible = false;
    }
    for (int i = 1; i <= ChartMaxLabels; ++i)
        m_Labels[i].Layer = 1;
}

ChartModel::~ChartModel() = default;

// ---- drawing state -------------------------------------------------------------------------------

void ChartModel::SetDataColour(const QColor& colour)
{
    // The style setters clear m_CurrentStyle only on a real change, so the next added item makes
    // CurrentStyle look up or add the new combination.
    if (colour != m_DataColour) {
        m_DataColour = colour;
        m_CurrentStyle = -1;
    }
}

void ChartModel::SetFillColour(const QColor& colour)
{
    if (colour != m_FillColour) {
        m_FillColour = colour;
        m_CurrentStyle = -1;
    }
}

void ChartModel::SetPenStyle(Qt::PenStyle style)
{
    if (style != m_PenStyle) {
        m_PenStyle = style;
        m_CurrentStyle = -1;
    }
}

void ChartModel::SetPenWidth(int pixels)
{
    // The width is clamped before the comparison, so 0 and 1 count as the same width and do not
    // reset the style.
    pixels = std::clamp(pixels, 1, 100);
    if (pixels != m_PenWidth) {
        m_PenWidth = pixels;
        m_CurrentStyle = -1;
    }
}

void ChartModel::SetItemClass(int itemClass)
{
    // Bounds are kept per layer and class, so the cached bounds pointer must be dropped whenever
    // either one changes.
    m_ItemClass = std::clamp(itemClass, 0, ChartAnyClass - 1);
    m_CurrentBounds = nullptr;
}

void ChartModel::SetActiveLayer(int layer)
{
    // An invalid layer leaves the active layer unchanged, yet the bounds cache is still dropped.
    if (Valid(layer))
        m_ActiveLayer = layer;
    m_CurrentBounds = nullptr;
}

// Returns the cached index if there is one. Otherwise it searches the hash bucket for an equal
// style, and otherwise appends the style. Each item stores this 16-bit index instead of a copy of
// the style.
uint16_t ChartModel::CurrentStyle()
{
    if (m_CurrentStyle >= 0)
        return static_cast<uint16_t>(m_CurrentStyle);
    ChartItemStyle style{m_DataColour, m_FillColour, m_PenStyle, m_PenWidth};
    auto& bucket = m_StyleIndex[StyleHash(style)];
    for (uint16_t index : bucket)
        if (SameStyle(m_Styles[index], style))
            return static_cast<uint16_t>(m_CurrentStyle = index);
    // When the table is full, the last entry is overwritten, so the items already holding that
    // index now read the new style. The index is cleared because its buckets may name the
    // overwritten entry.
    if (m_Styles.size() >= std::numeric_limits<uint16_t>::max()) {
        // The table is full (tens of thousands of distinct pens): reuse the last entry rather than overflow.
        m_Styles.back() = style;
        m_StyleIndex.clear();
        return static_cast<uint16_t>(m_CurrentStyle = static_cast<int>(m_Styles.size() - 1));
    }
    m_Styles.push_back(style);
    const auto index = static_cast<uint16_t>(m_Styles.size() - 1);
    bucket.push_back(index);
    return static_cast<uint16_t>(m_CurrentStyle = index);
}

// ---- items ---------------------------------------------------------------------------------------

ChartModel::Bounds& ChartModel::CurrentBounds()
{
    // try_emplace inserts empty bounds (Lo at +inf, Hi at -inf) only when the key is new. The
    // key's layer is key / 256 and its class is key % 256, as Extent and RemoveItemsByClass read
    // it. Inserting into the container does not move existing elements, so the cached pointer
    // stays valid until bounds are erased or cleared.
    if (!m_CurrentBounds) {
        constexpr double inf = std::numeric_limits<double>::infinity();
        m_CurrentBounds =
            &m_Bounds.try_emplace(BoundsKey(m_ActiveLayer, m_ItemClass), Bounds{inf, -inf, inf, -inf}).first->second;
    }
    return *m_CurrentBounds;
}

void ChartModel::AddItem(ChartItemKind kind, double x, double y, uint32_t aux)
{
    const size_t index = m_Items.size();
    // The post-increment makes the first item of a class record where the class starts;
    // RemoveItemsByClass begins its scan there.
    if (m_ClassCount[size_t(m_ItemClass)]++ == 0)
        m_ClassFrom[size_t(m_ItemClass)] = index;
    // m_LineItems lists the item index of each line in the order of m_LineEnds, ascending.
    // RemoveItemsByClass relies on that order.
    if (kind == ChartItemKind::Line)
        m_LineItems.push_back(static_cast<uint32_t>(index));
    m_Items.push_back({x, y, m_DataTag, aux, CurrentStyle(), kind, static_cast<uint8_t>(m_ActiveLayer),
                       static_cast<uint8_t>(m_ItemClass)});
    ++m_PointCount;
    // Without curves, an item index equals a point index, so the first-point table is only needed,
    // and only goes stale, once curves exist.
    if (!m_Curves.empty())
        m_FirstPointValid = false;
    Bounds& b = CurrentBounds();
    // Only finite coordinates widen the bounds, so a NaN point never spoils the auto range.
    auto take = [&b](double px, double py) {
        if (std::isfinite(px)) {
            b.XLo = std::min(b.XLo, px);
            b.XHi = std::max(b.XHi, px);
        }
        if (std::isfinite(py)) {
            b.YLo = std::min(b.YLo, py);
            b.YHi = std::max(b.YHi, py);
        }
    };
    take(x, y);
    if (kind == ChartItemKind::Line) {
        // Line() appends the end before calling AddItem, so aux is already a valid index into
        // m_LineEnds.
        const QPointF& end = m_LineEnds[aux];
        take(end.x(), end.y());
    }
    // Overlay classes only request a repaint; other classes also bump the base revision, so the
    // base layer is painted again.
    if (m_OverlayClasses[size_t(m_ItemClass)])
        OverlayChanged();
    else
        DataChanged();
}

// An out-of-range class or an unchanged flag is ignored. Otherwise Changed bumps both revisions,
// because items move between the base and the overlay.
void ChartModel::SetOverlayClass(int itemClass, bool overlay)
{
    if (itemClass < 0 || itemClass >= ChartAnyClass || m_OverlayClasses[size_t(itemClass)] == overlay)
        return;
    m_OverlayClasses[size_t(itemClass)] = overlay;
    Changed();
}

void ChartModel::MoveTo(double x, double y)
{
    AddItem(ChartItemKind::MoveTo, x, y, 0);
}

void ChartModel::DrawTo(double x, double y)
{
    AddItem(ChartItemKind::DrawTo, x, y, 0);
}

void ChartModel::MarkAt(double x, double y, int markStyle)
{
    // A mark style outside 0..ChartMarkStyles-1 becomes style 0.
    if (markStyle < 0 || markStyle >= ChartMarkStyles)
        markStyle = 0;
    AddItem(ChartItemKind::Mark, x, y, static_cast<uint32_t>(markStyle));
}

void ChartModel::Line(double x1, double y1, double x2, double y2)
{
    m_LineEnds.emplace_back(x2, y2);
    AddItem(ChartItemKind::Line, x1, y1, static_cast<uint32_t>(m_LineEnds.size() - 1));
}

// YLo and YHi span only the finite values. AddCurve tests YLo <= YHi before using them, so a curve
// without finite values adds no Y extent.
std::shared_ptr<const ChartCurveValues> ChartCurveValues::Make(std::vector<float> y)
{
    auto values = std::make_shared<ChartCurveValues>();
    for (const float v : y)
        if (std::isfinite(v)) {
            values->YLo = std::min(values->YLo, double(v));
            values->YHi = std::max(values->YHi, double(v));
        }
    values->Y = std::move(y);
    return values;
}

// One stored item stands for all n points of the curve: Aux indexes m_Curves, and its Y and Kind
// are placeholders that Item() replaces per point. An empty curve is ignored, so every curve item
// holds at least one point.
void ChartModel::AddCurve(ChartCurve curve)
{
    const size_t n = curve.Count();
    if (n == 0)
        return;
    const size_t index = m_Items.size();
    if (m_ClassCount[size_t(m_ItemClass)]++ == 0)
        m_ClassFrom[size_t(m_ItemClass)] = index;
    ChartStoredItem item{curve.X0,
                         0,
                         curve.TagBase,
                         static_cast<uint32_t>(m_Curves.size()),
                         CurrentStyle(),
                         ChartItemKind::MoveTo,
                         static_cast<uint8_t>(m_ActiveLayer),
                         static_cast<uint8_t>(m_ItemClass)};
    item.IsCurve = true;
    m_Items.push_back(item);
    m_PointCount += n;
    m_FirstPointValid = false;
    // The extent of its points, as adding them one by one would take it: X is finite at both ends or nowhere
    // between them only when X0 or DX is not finite, so the finite ends are looked for point by point then.
    Bounds& b = CurrentBounds();
    const auto takeX = [&b](double x) {
        if (std::isfinite(x)) {
            b.XLo = std::min(b.XLo, x);
            b.XHi = std::max(b.XHi, x);
        }
    };
    if (std::isfinite(curve.X0) && std::isfinite(curve.DX)) {
        takeX(curve.X(0));
        takeX(curve.X(n - 1));
    } else {
        for (size_t i = 0; i < n; ++i)
            takeX(curve.X(i));
    }
    // Skipped when the curve has no finite Y at all.
    if (curve.Values->YLo <= curve.Values->YHi) {
        b.YLo = std::min(b.YLo, curve.Values->YLo);
        b.YHi = std::max(b.YHi, curve.Values->YHi);
    }
    m_Curves.push_back(std::move(curve));
    if (m_OverlayClasses[size_t(m_ItemClass)])
        OverlayChanged();
    else
        DataChanged();
}

// Maps a point index to the stored item that holds it and the point's position inside that item.
// m_FirstPoint is a prefix sum of points per item, built lazily. upper_bound minus one finds the
// last item starting at or before the index. For example, a plain item, a curve of 3 and a plain
// item give 0, 1, 4; index 3 maps to item 1, point 2. The index must be below the point count.
std::pair<size_t, size_t> ChartModel::Locate(size_t index) const
{
    if (m_Curves.empty())
        return {index, 0};
    if (!m_FirstPointValid) {
        m_FirstPoint.resize(m_Items.size());
        size_t at = 0;
        for (size_t i = 0; i < m_Items.size(); ++i) {
            m_FirstPoint[i] = at;
            at += PointsOf(m_Items[i]);
        }
        m_FirstPointValid = true;
    }
    const size_t stored =
        size_t(std::upper_bound(m_FirstPoint.begin(), m_FirstPoint.end(), index) - m_FirstPoint.begin()) - 1;
    return {stored, index - m_FirstPoint[stored]};
}

// A curve point comes back as a plain item. Its first point is a MoveTo, so each curve starts its
// own polyline, and the later points are DrawTo.
ChartStoredItem ChartModel::Item(int index) const
{
    const auto [stored, point] = Locate(size_t(index));
    ChartStoredItem item = m_Items[stored];
    if (!item.IsCurve)
        return item;
    const ChartCurve& curve = m_Curves[item.Aux];
    item.X = curve.X(point);
    item.Y = curve.Y(point);
    item.Tag = curve.Tag(point);
    item.Aux = 0;
    item.Kind = point == 0 ? ChartItemKind::MoveTo : ChartItemKind::DrawTo;
    item.IsCurve = false;
    return item;
}

// After items are removed, keeps only the curves that remaining items still name, in item order,
// and rewrites each Aux to the new position. The point count is then summed again item by item.
void ChartModel::RenumberCurves()
{
    m_FirstPointValid = false;
    if (m_Curves.empty())
        return;
    std::vector<ChartCurve> kept;
    for (ChartStoredItem& item : m_Items)
        if (item.IsCurve) {
            kept.push_back(std::move(m_Curves[item.Aux]));
            item.Aux = static_cast<uint32_t>(kept.size() - 1);
        }
    m_Curves = std::move(kept);
    m_PointCount = 0;
    for (const ChartStoredItem& item : m_Items)
        m_PointCount += PointsOf(item);
}

// Unlike RemoveItemsByClass(ChartAnyClass), this also empties the style table. In both, the
// overlay flags of the classes are kept.
void ChartModel::ClearGraf()
{
    m_Items.clear();
    m_Curves.clear();
    m_PointCount = 0;
    m_FirstPointValid = false;
    m_LineEnds.clear();
    m_LineItems.clear();
    m_ClassCount.fill(0);
    m_ClassFrom.fill(0);
    m_Bounds.clear();
    m_CurrentBounds = nullptr;
    m_Styles.clear();
    m_StyleIndex.clear();
    m_CurrentStyle = -1;
    DataChanged();
}

int ChartModel::RemoveItemsByClass(int itemClass)
{
    // The count is taken before clearing and is what ItemCount reported.
    if (itemClass == ChartAnyClass) {
        const int count = ItemCount();
        m_Items.clear();
        m_Curves.clear();
        m_PointCount = 0;
        m_FirstPointValid = false;
        m_LineEnds.clear();
        m_LineItems.clear();
        m_ClassCount.fill(0);
        m_ClassFrom.fill(0);
        m_Bounds.clear();
        m_CurrentBounds = nullptr;
        DataChanged();
        return count;
    }
    if (itemClass < 0 || itemClass >= ChartAnyClass || m_ClassCount[size_t(itemClass)] == 0)
        return 0;
    // One stable compaction in place, from the first item of the class to its last; the items before it stay,
    // the items after it move down in one block. Line ends are stored in item order, so the ends of the kept
    // lines close up in step.
    ChartStoredItem* items = m_Items.data();
    const size_t n = m_Items.size();
    // m_ClassFrom is only a starting point: it is clamped to the item count and then scanned
    // forward to the class's first item.
    size_t i = std::min(m_ClassFrom[size_t(itemClass)], n);
    while (i < n && items[i].ItemClass != itemClass)
        ++i;
    const size_t firstRemoved = i;
    size_t kept = i, removedLines = 0;
    // Counting down the class's items ends the loop at its last item; everything after that is
    // moved as one block below.
    uint32_t remaining = m_ClassCount[size_t(itemClass)];
    for (; i < n && remaining > 0; ++i) {
        ChartStoredItem& item = items[i];
        if (item.ItemClass == itemClass) {
            removedLines += item.Kind == ChartItemKind::Line ? 1 : 0;
            --remaining;
            continue;
        }
        if (item.Kind == ChartItemKind::Line) {
            const size_t to = item.Aux - removedLines;
            m_LineEnds[to] = m_LineEnds[item.Aux];
            m_LineItems[to] = static_cast<uint32_t>(kept);
            item.Aux = static_cast<uint32_t>(to);
        }
        items[kept++] = item;
    }
    // shift is the number of items removed, and tail is the number of items after the last removed
    // one. The regions overlap, so memmove is used.
    const size_t tail = n - i, shift = i - kept;
    if (shift > 0 && tail > 0)
        std::memmove(static_cast<void*>(items + kept), items + i, tail * sizeof(ChartStoredItem));
    if (shift > 0) {
        // The ends of the lines in the moved block: every end from the first whose item lies in it.
        const size_t first =
            size_t(std::partition_point(m_LineItems.begin(), m_LineItems.end(), [i](uint32_t at) { return at < i; })
                   - m_LineItems.begin());
        // Each line in the moved block goes down by shift items and by removedLines end slots, and
        // its item's Aux follows.
        for (size_t k = first; k < m_LineEnds.size(); ++k) {
            const size_t at = m_LineItems[k] - shift;
            const size_t to = k - removedLines;
            m_LineEnds[to] = m_LineEnds[k];
            m_LineItems[to] = static_cast<uint32_t>(at);
            items[at].Aux = static_cast<uint32_t>(to);
        }
    }
    m_LineEnds.resize(m_LineEnds.size() - std::min(removedLines, m_LineEnds.size()));
    m_LineItems.resize(m_LineEnds.size());
    m_Items.resize(kept + tail);
    const size_t pointsBefore = m_PointCount;
    // Without curves, each item is one point, so the point count drops by exactly the number of
    // items removed.
    if (m_Curves.empty())
        m_PointCount -= shift;
    else
        RenumberCurves();
    m_ClassCount[size_t(itemClass)] = 0;
    // Every item after the first removed one moved down by at most the number removed.
    for (size_t& from : m_ClassFrom)
        if (from > firstRemoved)
            from = std::max(firstRemoved, from - std::min(from, shift));
    const int removed = static_cast<int>(pointsBefore - m_PointCount);
    for (auto it = m_Bounds.begin(); it != m_Bounds.end();)
        it = it->first % 256 == itemClass ? m_Bounds.erase(it) : std::next(it);
    m_CurrentBounds = nullptr;
    if (IsOverlayClass(itemClass))
        OverlayChanged();
    else
        DataChanged();
    return removed;
}

// Copies items, styles and overlay flags but not ranges, layers, labels or appearance. The cached
// bounds pointer and style index point into this model's own state, so they are reset, not copied.
void ChartModel::CopyItemsFrom(const ChartModel& other)
{
    if (&other == this)
        return;
    m_Items = other.m_Items;
    m_Curves = other.m_Curves; // the values stay shared
    m_PointCount = other.m_PointCount;
    m_FirstPointValid = false;
    m_LineEnds = other.m_LineEnds;
    m_LineItems = other.m_LineItems;
    m_ClassCount = other.m_ClassCount;
    m_ClassFrom = other.m_ClassFrom;
    m_Bounds = other.m_Bounds;
    m_CurrentBounds = nullptr;
    m_OverlayClasses = other.m_OverlayClasses;
    m_Styles = other.m_Styles;
    m_StyleIndex = other.m_StyleIndex;
    m_CurrentStyle = -1;
    Changed();
}

// The index counts points, so a curve point is expanded through Item. For items that are not
// lines, X2 and Y2 repeat X and Y.
bool ChartModel::GetItemParams(int index, ChartItemParams& params) const
{
    if (index < 0 || index >= ItemCount())
        return false;
    const ChartStoredItem item = Item(index);
    const ChartItemStyle& style = m_Styles[item.Style];
    params.Kind = item.Kind;
    params.X = item.X;
    params.Y = item.Y;
    params.X2 = item.X;
    params.Y2 = item.Y;
    if (item.Kind == ChartItemKind::Line) {
        params.X2 = m_LineEnds[item.Aux].x();
        params.Y2 = m_LineEnds[item.Aux].y();
    }
    params.DataColour = style.DataColour;
    params.FillColour = style.FillColour;
    params.PenStyle = style.PenStyle;
    params.PenWidth = style.PenWidth;
    params.Tag = item.Tag;
    params.ItemClass = item.ItemClass;
    params.Layer = item.Layer;
    params.MarkStyle = item.Kind == ChartItemKind::Mark ? static_cast<int>(item.Aux) : 0;
    return true;
}

// ---- layers and ranges ---------------------------------------------------------------------------

void ChartModel::JoinLayer(int layer, bool joinX, bool joinY)
{
    // Layer 1 is the layer that others join, so it cannot join itself.
    if (!Valid(layer) || layer == 1)
        return;
    m_Layers[layer].JoinX = joinX;
    m_Layers[layer].JoinY = joinY;
    Changed();
}

bool ChartModel::IsJoinedX(int layer) const
{
    return Valid(layer) && m_Layers[layer].JoinX;
}

bool ChartModel::IsJoinedY(int layer) const
{
    return Valid(layer) && m_Layers[layer].JoinY;
}

ChartRange& ChartModel::OwnX(int layer)
{
    // A joined axis reads and writes layer 1's range, so setting or auto-ranging a joined layer
    // changes layer 1 and every layer joined to it.
    layer = Fix(layer);
    return m_Layers[m_Layers[layer].JoinX ? 1 : layer].X;
}

ChartRange& ChartModel::OwnY(int layer)
{
    layer = Fix(layer);
    return m_Layers[m_Layers[layer].JoinY ? 1 : layer].Y;
}

ChartRange ChartModel::RangeX(int layer) const
{
    layer = Fix(layer);
    return m_Layers[m_Layers[layer].JoinX ? 1 : layer].X;
}

ChartRange ChartModel::RangeY(int layer) const
{
    layer = Fix(layer);
    return m_Layers[m_Layers[layer].JoinY ? 1 : layer].Y;
}

void ChartModel::SetRange(int layer, double xLo, double yLo, double xHi, double yHi)
{
    SetRangeX(layer, xLo, xHi);
    SetRangeY(layer, yLo, yHi);
}

// Non-finite limits are ignored, so a range never becomes NaN or infinite from here.
void ChartModel::SetRangeX(int layer, double lo, double hi)
{
    if (!Valid(layer) || !std::isfinite(lo) || !std::isfinite(hi))
        return;
    OwnX(layer) = {lo, hi};
    DataChanged();
}

void ChartModel::SetRangeY(int layer, double lo, double hi)
{
    if (!Valid(layer) || !std::isfinite(lo) || !std::isfinite(hi))
        return;
    OwnY(layer) = {lo, hi};
    DataChanged();
}

// Takes the union of this layer's bounds over all classes, from the items drawn on this layer
// only, even when its axis is joined. It returns false when no finite value was added.
bool ChartModel::Extent(int layer, bool wantX, double& lo, double& hi) const
{
    lo = std::numeric_limits<double>::infinity();
    hi = -lo;
    for (const auto& [key, b] : m_Bounds) {
        if (key / 256 != layer)
            continue;
        lo = std::min(lo, wantX ? b.XLo : b.YLo);
        hi = std::max(hi, wantX ? b.XHi : b.YHi);
    }
    return lo <= hi;
}

bool ChartModel::AutoRangeXOnly(int layer, double marginPercent)
{
    double lo, hi;
    if (!Valid(layer) || !Extent(layer, true, lo, hi))
        return false;
    // A single value is widened around itself; marginPercent of the span is then added on each
    // side. For example, [0, 100] at 5 becomes [-5, 105]. A non-finite margin adds nothing.
    ChartRange range = lo == hi ? WidenZeroSpan(lo) : ChartRange{lo, hi};
    const double pad = std::isfinite(marginPercent) ? (range.Hi - range.Lo) * marginPercent / 100.0 : 0.0;
    OwnX(layer) = {range.Lo - pad, range.Hi + pad};
    DataChanged();
    return true;
}

bool ChartModel::AutoRangeYOnly(int layer, double marginPercent)
{
    double lo, hi;
    if (!Valid(layer) || !Extent(layer, false, lo, hi))
        return false;
    ChartRange range = lo == hi ? WidenZeroSpan(lo) : ChartRange{lo, hi};
    // A scale with fixed decimals needs a span its labels can tell apart: a small spread (a tenth of a degree)
    // is shown about its middle on a readable scale, not stretched over the whole height.
    const ChartScale& scale = ScaleY(IsJoinedY(layer) ? 1 : layer);
    // For example, with 1 decimal and MinTicks 5 the least span is 0.4, so data from 20.0 to 20.1
    // is shown as [19.85, 20.25] before the margin.
    const double least = ChartMinLabelledSpan(scale.Decimals, scale.MinTicks);
    if (range.Hi - range.Lo < least) {
        const double middle = (range.Lo + range.Hi) / 2;
        range = {middle - least / 2, middle + least / 2};
    }
    const double pad = std::isfinite(marginPercent) ? (range.Hi - range.Lo) * marginPercent / 100.0 : 0.0;
    OwnY(layer) = {range.Lo - pad, range.Hi + pad};
    DataChanged();
    return true;
}

bool ChartModel::AutoRange(int layer, double marginPercent)
{
    // Both are called before combining, so Y is ranged even when X has no extent.
    const bool x = AutoRangeXOnly(layer, marginPercent);
    const bool y = AutoRangeYOnly(layer, marginPercent);
    return x && y;
}

void ChartModel::SetMouseAffectsLayer(int layer, bool pan, bool zoom)
{
    if (!Valid(layer))
        return;
    m_Layers[layer].Pans = pan;
    m_Layers[layer].Zooms = zoom;
}

bool ChartModel::LayerPans(int layer) const
{
    return Valid(layer) && m_Layers[layer].Pans;
}

bool ChartModel::LayerZooms(int layer) const
{
    return Valid(layer) && m_Layers[layer].Zooms;
}

// ---- zoom history --------------------------------------------------------------------------------

ChartRangeState ChartModel::SaveRanges() const
{
    ChartRangeState state;
    for (int l = 1; l <= ChartMaxLayers; ++l) {
        state.X[l] = m_Layers[l].X;
        state.Y[l] = m_Layers[l].Y;
    }
    return state;
}

void ChartModel::RestoreRanges(const ChartRangeState& state)
{
    for (int l = 1; l <= ChartMaxLayers; ++l) {
        m_Layers[l].X = state.X[l];
        m_Layers[l].Y = state.Y[l];
    }
    DataChanged();
}

// Skips a state equal to the last one saved, so repeated zooms to the same ranges leave one entry.
void ChartModel::PushZoomHistory()
{
    ChartRangeState state = SaveRanges();
    if (!m_History.empty() && m_History.back() == state)
        return;
    if (m_History.size() >= MaxHistory)
        m_History.erase(m_History.begin());
    m_History.push_back(state);
}

// With step 0 the history is cleared; a positive step, or an empty history, fails. Step -n
// restores the n-th newest entry, clamped to the oldest, and drops it together with the newer
// ones. For example, with A, B, C, step -1 restores C and leaves A, B; step -5 restores A and
// leaves nothing.
bool ChartModel::ZoomHistory(int step)
{
    if (step == 0) {
        m_History.clear();
        return true;
    }
    if (step > 0 || m_History.empty())
        return false;
    const size_t back = std::min(static_cast<size_t>(-static_cast<long long>(step)), m_History.size());
    const ChartRangeState state = m_History[m_History.size() - back];
    m_History.resize(m_History.size() - back);
    RestoreRanges(state);
    return true;
}

// ---- geometry ------------------------------------------------------------------------------------

void ChartModel::SetViewSize(QSize size)
{
    if (size != m_ViewSize) {
        m_ViewSize = size;
        Changed();
    }
}

void ChartModel::SetMargins(int left, int top, int right, int bottom)
{
    // Negative margins are taken as 0.
    m_MarginLeft = std::max(0, left);
    m_MarginTop = std::max(0, top);
    m_MarginRight = std::max(0, right);
    m_MarginBottom = std::max(0, bottom);
    Changed();
}

namespace {

// The plot's start and extent along one side of a view `view` pixels long with margins `lead` and `trail`: the
// margins as set while they leave room for the plot; in a view too small for them, they give way in proportion so
// that the plot keeps at least `kLeastPlot` pixels (or the whole view when smaller) inside the view, and the curves
// stay in sight in a window tiled narrow among many.
std::pair<double, double> PlotSpan(int view, int lead, int trail)
{
    // For example, with view 100, lead 60 and trail 40, 0 < 24, so margins 76 split 45 and 31, and
    // the plot runs from 45 for 24 pixels. A view of 10 pixels gives the plot all 10. The long
    // long product keeps lead × margins from overflowing int.
    constexpr int kLeastPlot = 24; // pixels
    const int least = std::clamp(view, 1, kLeastPlot);
    if (view - lead - trail >= least)
        return {double(lead), double(view - lead - trail)};
    const int margins = std::max(0, view - least);
    const int total = lead + trail;
    const int start = total > 0 ? int((long long)lead * margins / total) : 0;
    return {double(start), double(std::max(1, view - margins))};
}

} // namespace

QRectF ChartModel::ChartRect() const
{
    const auto [left, w] = PlotSpan(m_ViewSize.width(), m_MarginLeft, m_MarginRight);
    const auto [top, h] = PlotSpan(m_ViewSize.height(), m_MarginTop, m_MarginBottom);
    return {left, top, w, h};
}

// Maps by pixel = value × Scale + Offset. The Y scale is negative, so larger values are drawn
// higher, with y.Lo on the bottom edge. For example, X 0..10 over width 200 from left 50 gives
// ScaleX 20 and OffsetX 50, so 5 maps to 150. A zero or non-finite span keeps the default scale
// and centres every value.
ChartTransform ChartModel::Transform(int layer) const
{
    const QRectF r = ChartRect();
    const ChartRange x = RangeX(layer), y = RangeY(layer);
    ChartTransform t;
    const double sx = x.Hi - x.Lo, sy = y.Hi - y.Lo;
    if (sx != 0 && std::isfinite(sx)) {
        t.ScaleX = r.width() / sx;
        t.OffsetX = r.left() - x.Lo * t.ScaleX;
    } else {
        t.OffsetX = r.center().x();
    }
    if (sy != 0 && std::isfinite(sy)) {
        t.ScaleY = -r.height() / sy;
        t.OffsetY = r.bottom() - y.Lo * t.ScaleY;
    } else {
        t.OffsetY = r.center().y();
    }
    return t;
}

QPointF ChartModel::R2M(int layer, double x, double y) const
{
    return Transform(layer).Map(x, y);
}

QPointF ChartModel::M2R(int layer, double px, double py) const
{
    const ChartTransform t = Transform(layer);
    const ChartRange x = RangeX(layer), y = RangeY(layer);
    // Inverts Transform. Where the scale is zero, the range's Lo is returned.
    const double rx = t.ScaleX != 0 ? (px - t.OffsetX) / t.ScaleX : x.Lo;
    const double ry = t.ScaleY != 0 ? (py - t.OffsetY) / t.ScaleY : y.Lo;
    return {rx, ry};
}

// ---- search --------------------------------------------------------------------------------------

int ChartModel::FindNearestItemScreen(double px, double py, unsigned kinds, int itemClass, int layer, double maxPixels,
                                      double* pixelDistance) const
{
    // The transforms are worked out once per layer rather than once per item.
    std::array<ChartTransform, ChartMaxLayers + 1> transforms;
    for (int l = 1; l <= ChartMaxLayers; ++l)
        transforms[l] = Transform(l);
    const QPointF p(px, py);
    double best = std::numeric_limits<double>::infinity();
    int bestIndex = -1;
    size_t point = 0; // the item index of the stored item's first point
    // point advances by each stored item's point count, so bestIndex is a point index as
    // GetItemParams takes it.
    for (size_t i = 0; i < m_Items.size(); point += PointsOf(m_Items[i]), ++i) {
        const ChartStoredItem& item = m_Items[i];
        if (itemClass != ChartAnyClass && item.ItemClass != itemClass)
            continue;
        if (layer != 0 && item.Layer != layer)
            continue;
        const ChartTransform& t = transforms[item.Layer];
        if (item.IsCurve) {
            const ChartCurve& curve = m_Curves[item.Aux];
            // For a curve, the MoveTo kind selects its first point and the DrawTo kind the rest.
            // Curve points are measured as points, not as segments.
            const size_t from = (kinds & ChartKindMoveTo) ? 0 : 1;
            const size_t to = (kinds & ChartKindDrawTo) ? curve.Count() : std::min<size_t>(1, curve.Count());
            for (size_t k = from; k < to; ++k) {
                const QPointF a = t.Map(curve.X(k), curve.Y(k));
                const double d = std::hypot(a.x() - px, a.y() - py);
                if (d < best) {
                    best = d;
                    bestIndex = static_cast<int>(point + k);
                }
            }
            continue;
        }
        // kinds is tested against the item's Kind value directly, as a bit mask.
        if (!(kinds & static_cast<unsigned>(item.Kind)))
            continue;
        const QPointF a = t.Map(item.X, item.Y);
        double d;
        if (item.Kind == ChartItemKind::Line) {
            const QPointF& end = m_LineEnds[item.Aux];
            d = SegmentDistance(p, a, t.Map(end.x(), end.y()));
        } else {
            d = std::hypot(a.x() - px, a.y() - py);
        }
        // Strict < keeps the earliest item on ties.
        if (d < best) { // NaN never wins
            best = d;
            bestIndex = static_cast<int>(point);
        }
    }
    // A negative maxPixels means no distance limit.
    if (bestIndex >= 0 && maxPixels >= 0 && best > maxPixels)
        bestIndex = -1;
    if (pixelDistance)
        *pixelDistance = bestIndex >= 0 ? best : -1;
    return bestIndex;
}

// ---- cross-hairs ---------------------------------------------------------------------------------

ChartCrossHair& ChartModel::CrossHair(int which)
{
    // An out-of-range number is clamped to the nearest cross-hair, not rejected; CrossHairSetPos
    // rejects it.
    return m_CrossHairs[std::clamp(which, 1, ChartMaxCrossHairs)];
}

const ChartCrossHair& ChartModel::CrossHair(int which) const
{
    return m_CrossHairs[std::clamp(which, 1, ChartMaxCrossHairs)];
}

void ChartModel::CrossHairSetPos(int which, double x, double y)
{
    if (which < 1 || which > ChartMaxCrossHairs)
        return;
    m_CrossHairs[which].X = x;
    m_CrossHairs[which].Y = y;
    OverlayChanged();
}

// Measures to the cross-hair's line or lines only along the axis they cross. Starting at maxPixels
// keeps only those within reach, and <= lets a higher number win a tie. 0 means none.
int ChartModel::CrossHairAt(QPointF pixel, double maxPixels) const
{
    int best = 0;
    double bestDistance = maxPixels;
    for (int i = 1; i <= ChartMaxCrossHairs; ++i) {
        const ChartCrossHair& c = m_CrossHairs[i];
        if (c.Mode == ChartCrossHairMode::Off)
            continue;
        const QPointF at = R2M(c.Layer, c.X, c.Y);
        double d = std::numeric_limits<double>::infinity();
        if (c.Mode == ChartCrossHairMode::Vertical || c.Mode == ChartCrossHairMode::Both)
            d = std::min(d, std::fabs(at.x() - pixel.x()));
        if (c.Mode == ChartCrossHairMode::Horizontal || c.Mode == ChartCrossHairMode::Both)
            d = std::min(d, std::fabs(at.y() - pixel.y()));
        if (d <= bestDistance) {
            bestDistance = d;
            best = i;
        }
    }
    return best;
}

// ---- text labels ---------------------------------------------------------------------------------

int ChartModel::AddTextLabel(double x, double y, const QString& caption, ChartLabelAttach attach, int layer,
                             const QColor& colour)
{
    // Takes the first slot whose mode is Off and resets it fully. It returns 0 when all
    // ChartMaxLabels slots are in use.
    for (int i = 1; i <= ChartMaxLabels; ++i) {
        ChartTextLabel& label = m_Labels[i];
        if (label.Mode != ChartLabelMode::Off)
            continue;
        label = ChartTextLabel{};
        label.Mode = ChartLabelMode::Simple;
        label.Visible = true;
        label.Caption = caption;
        label.PosX = x;
        label.PosY = y;
        label.Attach = attach;
        label.Layer = Fix(layer);
        label.FontColour = colour;
        OverlayChanged();
        return i;
    }
    return 0;
}

ChartTextLabel& ChartModel::TextLabel(int which)
{
    return m_Labels[std::clamp(which, 1, ChartMaxLabels)];
}

const ChartTextLabel& ChartModel::TextLabel(int which) const
{
    return m_Labels[std::clamp(which, 1, ChartMaxLabels)];
}

void ChartModel::RemoveAllTextLabels()
{
    for (int i = 1; i <= ChartMaxLabels; ++i) {
        m_Labels[i].Mode = ChartLabelMode::Off;
        m_Labels[i].Visible = false;
    }
    OverlayChanged();
}

// An attached coordinate is a data value mapped through the label's layer; an unattached one is a
// pixel, as stored. With XOnly, the label follows the data across but keeps a fixed pixel height.
QPointF ChartModel::TextLabelPixelPos(int which) const
{
    const ChartTextLabel& label = TextLabel(which);
    const QPointF data = R2M(label.Layer, label.PosX, label.PosY);
    const bool ax = label.Attach == ChartLabelAttach::XOnly || label.Attach == ChartLabelAttach::Both;
    const bool ay = label.Attach == ChartLabelAttach::YOnly || label.Attach == ChartLabelAttach::Both;
    return {ax ? data.x() : label.PosX, ay ? data.y() : label.PosY};
}

// The inverse of TextLabelPixelPos: attached coordinates are stored back as data values and the
// others as pixels.
void ChartModel::SetTextLabelPixelPos(int which, QPointF pixel)
{
    if (which < 1 || which > ChartMaxLabels)
        return;
    ChartTextLabel& label = m_Labels[which];
    const QPointF data = M2R(label.Layer, pixel.x(), pixel.y());
    const bool ax = label.Attach == ChartLabelAttach::XOnly || label.Attach == ChartLabelAttach::Both;
    const bool ay = label.Attach == ChartLabelAttach::YOnly || label.Attach == ChartLabelAttach::Both;
    label.PosX = ax ? data.x() : pixel.x();
    label.PosY = ay ? data.y() : pixel.y();
    OverlayChanged();
}

QRectF ChartModel::TextLabelRect(int which) const
{
    const ChartTextLabel& label = TextLabel(which);
    const QPointF at = TextLabelPixelPos(which);
    QSizeF size(32, 32); // a label without text (an icon drawn by its owner) takes a 32 x 32 box
    if (!label.Caption.isEmpty()) {
        const QFontMetricsF fm(label.Font);
        // Adds 4 pixels of width and 2 of height as padding around the text.
        size = QSizeF(fm.horizontalAdvance(label.Caption) + 4, fm.height() + 2);
    }
    double left = at.x();
    // Without a horizontal flag, the label starts at its point; without a vertical flag, it is
    // centred on its point.
    if (label.Alignment & Qt::AlignHCenter)
        left -= size.width() / 2;
    else if (label.Alignment & Qt::AlignRight)
        left -= size.width();
    double top = at.y() - size.height() / 2;
    if (label.VAlignment & Qt::AlignTop)
        top = at.y();
    else if (label.VAlignment & Qt::AlignBottom)
        top = at.y() - size.height();
    return {QPointF(left, top), size};
}

int ChartModel::TextLabelAt(QPointF pixel) const
{
    // Searches from the highest number down, with 3 pixels of slack around each box; only visible,
    // draggable labels count.
    for (int i = ChartMaxLabels; i >= 1; --i) {
        const ChartTextLabel& label = m_Labels[i];
        if (label.Mode == ChartLabelMode::Off || !label.Visible || !label.Draggable)
            continue;
        if (TextLabelRect(i).adjusted(-3, -3, 3, 3).contains(pixel))
            return i;
    }
    return 0;
}

// ---- appearance ----------------------------------------------------------------------------------

void ChartModel::SetWindowColour(const QColor& colour)
{
    m_WindowColour = colour;
    Changed();
}

void ChartModel::SetChartColour(const QColor& colour)
{
    m_ChartColour = colour;
    Changed();
}

void ChartModel::SetGridColour(const QColor& colour)
{
    m_GridColour = colour;
    Changed();
}

void ChartModel::SetFrameColour(const QColor& colour)
{
    m_FrameColour = colour;
    Changed();
}

void ChartModel::SetFontColour(const QColor& colour)
{
    m_FontColour = colour;
    Changed();
}

void ChartModel::SetGridStyle(ChartGridStyle style)
{
    m_GridStyle = style;
    Changed();
}

void ChartModel::SetCaption(const QString& caption)
{
    m_Caption = caption;
    Changed();
}

ChartScale& ChartModel::ScaleX(int layer)
{
    return m_Layers[Fix(layer)].ScaleX;
}

const ChartScale& ChartModel::ScaleX(int layer) const
{
    return m_Layers[Fix(layer)].ScaleX;
}

ChartScale& ChartModel::ScaleY(int layer)
{
    return m_Layers[Fix(layer)].ScaleY;
}

const ChartScale& ChartModel::ScaleY(int layer) const
{
    return m_Layers[Fix(layer)].ScaleY;
}

bool ChartModel::SetBackgroundFile(const QString& fileName)
{
    QImage image;
    // A failed load clears both the image and the file name and returns false.
    const bool ok = !fileName.isEmpty() && image.load(fileName);
    m_Background = ok ? image : QImage();
    m_BackgroundFile = ok ? fileName : QString();
    Changed();
    return ok;
}

void ChartModel::SetBackgroundImage(const QImage& image)
{
    m_Background = image;
    m_BackgroundFile.clear();
    Changed();
}

void ChartModel::SetBackgroundMode(ChartBackgroundMode mode)
{
    m_BackgroundMode = mode;
    Changed();
}

// ---- painting ------------------------------------------------------------------------------------

void ChartModel::Changed()
{
    // m_OtherRevision records the last revision raised by a change other than items or ranges.
    // Past that revision, BaseStillAsPainted never reuses the painted base.
    m_OtherRevision = ++m_BaseRevision;
    OverlayChanged();
}

void ChartModel::DataChanged()
{
    ++m_BaseRevision;
    OverlayChanged();
}

// Snapshots what the base layer was painted from, so BaseStillAsPainted can compare later states
// with it.
void ChartModel::NoteBasePainted()
{
    m_Painted.Noted = true;
    m_Painted.Revision = m_BaseRevision;
    m_Painted.Items = m_Items;
    m_Painted.Curves = m_Curves;
    m_Painted.LineEnds = m_LineEnds;
    m_Painted.Styles = m_Styles;
    m_Painted.Ranges = SaveRanges();
}

// True when the revision is current, or when the state has returned to exactly what was painted at
// that revision, as after removing and re-adding the same items. Curves are compared by their
// shared values pointer, not by content. On a match, the painted revision moves up to the current
// one.
bool ChartModel::BaseStillAsPainted(uint64_t revision)
{
    if (revision == m_BaseRevision)
        return true;
    if (!m_Painted.Noted || revision != m_Painted.Revision || m_OtherRevision > revision)
        return false;
    const auto sameCurve = [](const ChartCurve& a, const ChartCurve& b) {
        return a.Values == b.Values && a.X0 == b.X0 && a.DX == b.DX && a.TagBase == b.TagBase;
    };
    const bool same = m_Items == m_Painted.Items && m_LineEnds == m_Painted.LineEnds
        && std::equal(m_Curves.begin(), m_Curves.end(), m_Painted.Curves.begin(), m_Painted.Curves.end(), sameCurve)
        && std::equal(m_Styles.begin(), m_Styles.end(), m_Painted.Styles.begin(), m_Painted.Styles.end(), SameStyle)
        && SaveRanges() == m_Painted.Ranges;
    if (same)
        m_Painted.Revision = m_BaseRevision;
    return same;
}

void ChartModel::OverlayChanged()
{
    if (m_SuppressDepth > 0)
        m_PendingPaint = true;
    else
        RequestRepaint();
}

// Calls nest by counting. An extra off is ignored, and repaints asked for meanwhile collapse into
// one when the last suppression ends.
void ChartModel::SuppressPaint(bool on)
{
    if (on) {
        ++m_SuppressDepth;
        return;
    }
    if (m_SuppressDepth == 0)
        return;
    if (--m_SuppressDepth == 0 && m_PendingPaint) {
        m_PendingPaint = false;
        RequestRepaint();
    }
}

void ChartModel::ShowGraf()
{
    ++m_BaseRevision;
    if (m_SuppressDepth > 0)
        m_PendingPaint = true;
    else
        RequestRepaint();
}

// The view size is swapped in only while painting, so ChartRect and Transform fit the image. The
// painter is scoped so that it ends before the size is restored and the image returned.
QImage ChartModel::RenderToImage(QSize size)
{
    QImage image(size.expandedTo(QSize(1, 1)), QImage::Format_ARGB32_Premultiplied);
    image.fill(m_WindowColour);
    const QSize saved = m_ViewSize;
    m_ViewSize = image.size();
    {
        QPainter painter(&image);
        ChartRenderer::Paint(*this, painter);
    }
    m_ViewSize = saved;
    return image;
}

// Hooks around data painting; they do nothing here.
void ChartModel::BeforeRenderData(QPainter&, int, int) {}

void ChartModel::DataRendered(QPainter&, int, int) {}

// ---- mouse arithmetic ----------------------------------------------------------------------------

void ChartModel::PanByPixels(double dx, double dy, bool xOnly)
{
    // One pixel moves a range by span/width. Dragging 20 pixels right over a span of 10 on 200
    // pixels shifts X by -1. Joined axes are not moved here.
    const QRectF r = ChartRect();
    for (int l = 1; l <= ChartMaxLayers; ++l) {
        Layer& layer = m_Layers[l];
        if (!layer.Pans)
            continue;
        if (!layer.JoinX) {
            const double shift = -dx * (layer.X.Hi - layer.X.Lo) / r.width();
            layer.X = {layer.X.Lo + shift, layer.X.Hi + shift};
        }
        if (!layer.JoinY && !xOnly) {
            const double shift = dy * (layer.Y.Hi - layer.Y.Lo) / r.height();
            layer.Y = {layer.Y.Lo + shift, layer.Y.Hi + shift};
        }
    }
    DataChanged();
}

void ChartModel::ZoomToPixelRect(QPointF from, QPointF to)
{
    // All layers are computed into a copy so that every M2R reads the old ranges, including those
    // of layer 1, which joined layers use.
    std::array<Layer, ChartMaxLayers + 1> next = m_Layers;
    for (int l = 1; l <= ChartMaxLayers; ++l) {
        if (!m_Layers[l].Zooms)
            continue;
        const QPointF a = M2R(l, from.x(), from.y());
        const QPointF b = M2R(l, to.x(), to.y());
        if (!m_Layers[l].JoinX)
            next[l].X = {a.x(), b.x()};
        if (!m_Layers[l].JoinY)
            next[l].Y = {b.y(), a.y()};
    }
    m_Layers = next;
    DataChanged();
}
