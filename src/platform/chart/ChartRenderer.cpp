// ChartRenderer: background, grid, items (batched, decimated polylines), scales, cross-hairs and labels.
#include "platform/chart/ChartRenderer.h"

#include "platform/chart/ChartAxis.h"
#include "platform/chart/ChartCaptions.h"
#include "platform/chart/ChartDecimate.h"
#include "platform/chart/ChartModel.h"
#include "model/threads/SideBySide.h"

#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <tuple>
#include <vector>

namespace {

constexpr double XTickSpacing = 80; // pixels between X ticks at most
constexpr double XLabelGap = 6; // pixels at least between two X labels
constexpr double YTickSpacing = 40;
constexpr double PixelLimit = 1e6; // keeps far-off points within what the raster engine handles

QPointF Tame(QPointF p)
{
    return {std::clamp(p.x(), -PixelLimit, PixelLimit), std::clamp(p.y(), -PixelLimit, PixelLimit)};
}

QPen ItemPen(const ChartItemStyle& style)
{
    QPen pen(style.DataColour, style.PenWidth, style.PenStyle, Qt::FlatCap, Qt::MiterJoin);
    pen.setCosmetic(true);
    return pen;
}

// Liang-Barsky clip of a segment to a rectangle; false when nothing of it is inside.
bool ClipSegment(QPointF& a, QPointF& b, const QRectF& r)
{
    double t0 = 0, t1 = 1;
    const double dx = b.x() - a.x(), dy = b.y() - a.y();
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {a.x() - r.left(), r.right() - a.x(), a.y() - r.top(), r.bottom() - a.y()};
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0) {
            if (q[i] < 0)
                return false;
            continue;
        }
        const double t = q[i] / p[i];
        if (p[i] < 0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
        if (t0 > t1)
            return false;
    }
    const QPointF start = a;
    a = QPointF(start.x() + t0 * dx, start.y() + t0 * dy);
    b = QPointF(start.x() + t1 * dx, start.y() + t1 * dy);
    return std::isfinite(a.x()) && std::isfinite(a.y()) && std::isfinite(b.x()) && std::isfinite(b.y());
}

void PaintBackground(const ChartModel& model, QPainter& p, const QRectF& r)
{
    p.fillRect(r, model.ChartColour());
    const QImage& image = model.BackgroundImage();
    if (image.isNull())
        return;
    p.save();
    p.setClipRect(r);
    switch (model.BackgroundMode()) {
    case ChartBackgroundMode::Stretch: p.drawImage(r, image); break;
    case ChartBackgroundMode::Centre:
        p.drawImage(QPointF(r.center().x() - image.width() / 2.0, r.center().y() - image.height() / 2.0), image);
        break;
    case ChartBackgroundMode::Tile:
        for (double y = r.top(); y < r.bottom(); y += image.height())
            for (double x = r.left(); x < r.right(); x += image.width())
                p.drawImage(QPointF(x, y), image);
        break;
    }
    p.restore();
}

ChartTicks XTicks(const ChartModel& model, int layer, const QRectF& r)
{
    const ChartRange x = model.RangeX(layer);
    const ChartScale& scale = model.ScaleX(layer);
    return ChartComputeTicks(x.Lo, x.Hi, r.width(), XTickSpacing, scale.MinTicks,
                             scale.LabelType == ChartLabelType::Time, scale.Decimals);
}

ChartTicks YTicks(const ChartModel& model, int layer, const QRectF& r)
{
    const ChartRange y = model.RangeY(layer);
    const ChartScale& scale = model.ScaleY(layer);
    return ChartComputeTicks(y.Lo, y.Hi, r.height(), YTickSpacing, scale.MinTicks,
                             scale.LabelType == ChartLabelType::Time, scale.Decimals);
}

void PaintGrid(const ChartModel& model, QPainter& p, const QRectF& r)
{
    const ChartGridStyle style = model.GridStyle();
    if (style == ChartGridStyle::None)
        return;
    const bool solid = style == ChartGridStyle::HorizontalSolid || style == ChartGridStyle::VerticalSolid
        || style == ChartGridStyle::BothSolid;
    const bool horizontal = style == ChartGridStyle::HorizontalDotted || style == ChartGridStyle::BothDotted
        || style == ChartGridStyle::HorizontalSolid || style == ChartGridStyle::BothSolid;
    const bool vertical = style == ChartGridStyle::VerticalDotted || style == ChartGridStyle::BothDotted
        || style == ChartGridStyle::VerticalSolid || style == ChartGridStyle::BothSolid;
    QPen pen(model.GridColour(), 1, solid ? Qt::SolidLine : Qt::DotLine);
    pen.setCosmetic(true);
    p.save();
    p.setPen(pen);
    p.setClipRect(r);
    const ChartTransform t = model.Transform(1);
    if (vertical)
        for (double v : XTicks(model, 1, r).Values) {
            const double x = std::round(t.Map(v, 0).x()) + 0.5;
            p.drawLine(QPointF(x, r.top()), QPointF(x, r.bottom()));
        }
    if (horizontal)
        for (double v : YTicks(model, 1, r).Values) {
            const double y = std::round(t.Map(0, v).y()) + 0.5;
            p.drawLine(QPointF(r.left(), y), QPointF(r.right(), y));
        }
    p.restore();
}

// The polyline in pixels of a run of points that share style and layer (DrawTo items, or the points of a curve
// after its first), starting from the pen position when there is one. xAt(i) and yAt(i) give point i in chart
// units; `monotonic` says whether X never decreases along the run; [lo, hi] is the chart's X extent in the run's
// units. Points a pixel grid cannot tell apart are left out.
template <class XAt, class YAt>
void BuildRun(XAt xAt, YAt yAt, size_t count, bool monotonic, const QPointF* pen, const ChartTransform& t,
              const QRectF& r, double lo, double hi, QPolygonF& buffer)
{
    buffer.clear();
    size_t first = 0, last = count;
    bool withPen = pen != nullptr;
    if (monotonic) {
        std::tie(first, last) = ChartVisibleRange(count, xAt, lo, hi);
        withPen = withPen && first == 0;
        if (withPen && count > 0 && std::fabs(t.Map(xAt(0), 0).x() - pen->x()) > 0) {
            // The pen may sit anywhere; the column walk needs it not to turn back.
            const double dir = t.ScaleX >= 0 ? 1 : -1;
            if ((t.Map(xAt(0), 0).x() - pen->x()) * dir < 0)
                monotonic = false;
        }
    }
    const size_t shown = (last - first) + (withPen ? 1 : 0);
    auto pointAt = [&](size_t i) -> QPointF {
        if (withPen) {
            if (i == 0)
                return *pen;
            --i;
        }
        return t.Map(xAt(first + i), yAt(first + i));
    };
    if (monotonic && shown > 2 * static_cast<size_t>(r.width() + 1)) {
        ChartDecimateColumns(shown, pointAt, buffer);
    } else {
        buffer.reserve(static_cast<qsizetype>(shown));
        QPointF previous(std::nan(""), std::nan(""));
        for (size_t i = 0; i < shown; ++i) {
            const QPointF q = pointAt(i);
            if (!std::isfinite(q.x()) || !std::isfinite(q.y()))
                continue;
            // Points that land on the pixel of the previous one add nothing.
            if (std::floor(q.x()) == std::floor(previous.x()) && std::floor(q.y()) == std::floor(previous.y())
                && i + 1 < shown)
                continue;
            buffer.append(q);
            previous = q;
        }
    }
    for (QPointF& q : buffer)
        q = Tame(q);
}

// The X extent of the chart area in each layer's units, for finding the visible part of a run.
struct LayerExtents
{
    std::array<double, ChartMaxLayers + 1> Lo{}, Hi{};
    LayerExtents(const ChartModel& model, const QRectF& r)
    {
        for (int l = 1; l <= ChartMaxLayers; ++l) {
            Lo[size_t(l)] = model.M2R(l, r.left(), 0).x();
            Hi[size_t(l)] = model.M2R(l, r.right(), 0).x();
        }
    }
};

// The pixel polyline of a whole curve: its first point and every point after it.
void BuildCurve(const ChartCurve& curve, const ChartTransform& t, const QRectF& r, double lo, double hi,
                QPolygonF& buffer)
{
    buffer.clear();
    const size_t count = curve.Count();
    if (count < 2)
        return;
    const QPointF start = t.Map(curve.X(0), curve.Y(0));
    const bool havePen = std::isfinite(start.x()) && std::isfinite(start.y());
    // Its points after the first, as the DrawTo items they stand for; X never decreases when DX is not negative.
    const auto xAt = [&curve](size_t k) { return curve.X(k + 1); };
    const auto yAt = [&curve](size_t k) { return curve.Y(k + 1); };
    bool monotonic = curve.DX >= 0 && std::isfinite(curve.DX) && std::isfinite(curve.X0);
    if (!monotonic) {
        monotonic = true;
        for (size_t k = 1; k + 1 < count && monotonic; ++k)
            monotonic = xAt(k) >= xAt(k - 1);
    }
    BuildRun(xAt, yAt, count - 1, monotonic, havePen ? &start : nullptr, t, r, lo, hi, buffer);
}

// The pixel polylines of the curves among the items, made ahead in batches on every core while the painter
// draws them in item order, so that what is drawn is exactly what one thread would draw.
class CurveBatches
{
public:
    CurveBatches(const ChartModel& model, const std::array<ChartTransform, ChartMaxLayers + 1>& transforms,
                 const LayerExtents& extents, const QRectF& r, std::vector<size_t> curveItems)
        : m_Model(model), m_Transforms(transforms), m_Extents(extents), m_Rect(r), m_Items(std::move(curveItems))
    {}

    // The polyline of the curve at item index `item`; curves are asked for in item order.
    const QPolygonF& Next(size_t item)
    {
        if (m_Next % kBatch == 0)
            Prepare(m_Next);
        Q_ASSERT(m_Items[m_Next] == item);
        Q_UNUSED(item);
        return m_Lines[m_Next++ % kBatch].Points;
    }

private:
    static constexpr size_t kBatch = 64; // curves made ahead: a few megabytes of points at most (a day's lap curves are about 45 KB a line)
    static constexpr size_t kPointsPerThread = 20000; // below this a thread costs more than it saves

    void Build(size_t k)
    {
        const ChartStoredItem& item = m_Model.StoredItems()[m_Items[k]];
        BuildCurve(m_Model.Curve(item.Aux), m_Transforms[item.Layer], m_Rect, m_Extents.Lo[item.Layer],
                   m_Extents.Hi[item.Layer], m_Lines[k % kBatch].Points);
    }

    void Prepare(size_t from)
    {
        const size_t to = std::min(from + kBatch, m_Items.size());
        size_t points = 0;
        for (size_t k = from; k < to; ++k)
            points += m_Model.Curve(m_Model.StoredItems()[m_Items[k]].Aux).Count();
        const size_t threads = SideBySideThreads(points, kPointsPerThread);
        if (threads > 1) {
            // Room for each line is made here, so that the helper threads never allocate: memory they took
            // would stay with their own pools of the C library after they end, growing the program for good.
            // A rising curve thins to at most four points a pixel column, plus the columns of the points
            // just outside the chart and of the pen.
            const qsizetype thinned = 4 * (qsizetype(std::ceil(std::max(0.0, m_Rect.width()))) + 6);
            for (size_t k = from; k < to; ++k) {
                const ChartCurve& curve = m_Model.Curve(m_Model.StoredItems()[m_Items[k]].Aux);
                const qsizetype all = qsizetype(curve.Count()) + 1;
                const bool rising = curve.DX >= 0 && std::isfinite(curve.DX) && std::isfinite(curve.X0);
                m_Lines[k % kBatch].Points.reserve(rising ? std::min(all, thinned) : all);
            }
        }
        std::atomic<size_t> next{from};
        RunSideBySide(threads, [&](size_t) {
            for (size_t k = next++; k < to; k = next++)
                Build(k);
        });
    }

    const ChartModel& m_Model;
    const std::array<ChartTransform, ChartMaxLayers + 1>& m_Transforms;
    const LayerExtents& m_Extents;
    QRectF m_Rect;
    std::vector<size_t> m_Items;
    // Each line on its own cache lines: threads appending to neighbours would otherwise stall one another.
    struct alignas(64) Line
    {
        QPolygonF Points;
    };
    std::array<Line, kBatch> m_Lines;
    size_t m_Next = 0;
};

// The items of the base (`overlay` false) or those of the overlay classes (true).
void PaintItems(ChartModel& model, QPainter& p, const QRectF& r, bool overlay)
{
    const auto& items = model.StoredItems();
    const auto& styles = model.Styles();
    const auto& ends = model.LineEnds();
    std::array<ChartTransform, ChartMaxLayers + 1> transforms;
    for (int l = 1; l <= ChartMaxLayers; ++l)
        transforms[l] = model.Transform(l);
    const QRectF clip = r.adjusted(-8, -8, 8, 8);
    p.save();
    p.setClipRect(r);
    p.setRenderHint(QPainter::Antialiasing, false);
    QPolygonF buffer;
    QPointF pen;
    bool havePen = false;
    int currentStyle = -1;
    const size_t n = items.size();
    size_t i = 0;
    const bool sorting = model.HasOverlayClasses();
    const auto inPass = [&](const ChartStoredItem& it) {
        return !sorting || model.IsOverlayClass(it.ItemClass) == overlay;
    };
    if (overlay && !sorting)
        i = n;
    const LayerExtents extents(model, r);
    std::vector<size_t> curveItems;
    for (size_t k = i; k < n; ++k)
        if (items[k].IsCurve && inPass(items[k]))
            curveItems.push_back(k);
    CurveBatches curves(model, transforms, extents, r, std::move(curveItems));
    while (i < n) {
        const ChartStoredItem& item = items[i];
        if (!inPass(item)) {
            ++i;
            continue;
        }
        const ChartTransform& t = transforms[item.Layer];
        if (item.Style != currentStyle) {
            currentStyle = item.Style;
            p.setPen(ItemPen(styles[item.Style]));
            p.setBrush(styles[item.Style].FillColour);
        }
        if (item.IsCurve) {
            const ChartCurve& curve = model.Curve(item.Aux);
            const size_t count = curve.Count();
            const QPolygonF& line = curves.Next(i);
            if (line.size() >= 2)
                p.drawPolyline(line);
            // A DrawTo after the curve goes on from its last point.
            pen = t.Map(curve.X(count - 1), curve.Y(count - 1));
            havePen = std::isfinite(pen.x()) && std::isfinite(pen.y());
            ++i;
            continue;
        }
        switch (item.Kind) {
        case ChartItemKind::MoveTo:
            pen = t.Map(item.X, item.Y);
            havePen = std::isfinite(pen.x()) && std::isfinite(pen.y());
            ++i;
            break;
        case ChartItemKind::DrawTo: {
            size_t j = i + 1;
            while (j < n && items[j].Kind == ChartItemKind::DrawTo && !items[j].IsCurve && items[j].Style == item.Style
                   && items[j].Layer == item.Layer && inPass(items[j]))
                ++j;
            const ChartStoredItem* run = &items[i];
            const auto xAt = [run](size_t k) { return run[k].X; };
            const auto yAt = [run](size_t k) { return run[k].Y; };
            bool monotonic = true;
            for (size_t k = 1; k < j - i && monotonic; ++k)
                monotonic = run[k].X >= run[k - 1].X;
            BuildRun(xAt, yAt, j - i, monotonic, havePen ? &pen : nullptr, t, r, extents.Lo[item.Layer],
                     extents.Hi[item.Layer], buffer);
            if (buffer.size() >= 2)
                p.drawPolyline(buffer);
            pen = t.Map(items[j - 1].X, items[j - 1].Y);
            havePen = std::isfinite(pen.x()) && std::isfinite(pen.y());
            i = j;
            break;
        }
        case ChartItemKind::Mark: {
            const QPointF at = t.Map(item.X, item.Y);
            if (clip.contains(at))
                ChartRenderer::DrawMark(p, at, static_cast<int>(item.Aux));
            ++i;
            break;
        }
        case ChartItemKind::Line: {
            QPointF a = t.Map(item.X, item.Y);
            QPointF b = t.Map(ends[item.Aux].x(), ends[item.Aux].y());
            if (ClipSegment(a, b, clip))
                p.drawLine(a, b);
            ++i;
            break;
        }
        }
    }
    p.restore();
}

void PaintScales(const ChartModel& model, QPainter& p, const QRectF& r)
{
    const QFontMetricsF fm(p.font());
    // X scales, stacked downwards from the chart area.
    double below = r.bottom();
    for (int l = 1; l <= ChartMaxLayers; ++l) {
        const ChartScale& scale = model.ScaleX(l);
        if (!scale.Visible)
            continue;
        const ChartTicks ticks = XTicks(model, l, r);
        const ChartTransform t = model.Transform(l);
        p.setPen(scale.Colour);
        p.drawLine(QPointF(r.left(), below - 1), QPointF(r.right() - 1, below - 1)); // on the frame's edge
        std::vector<double> centres, widths;
        std::vector<QString> texts;
        for (double v : ticks.Values) {
            const double x = std::round(t.Map(v, 0).x()) + 0.5;
            p.setPen(scale.Colour);
            p.drawLine(QPointF(x, below), QPointF(x, below + 4));
            texts.push_back(ChartFormatTick(v, ticks.Step, scale));
            centres.push_back(x);
            widths.push_back(fm.horizontalAdvance(texts.back()));
        }
        const std::vector<bool> fit = ChartLabelsThatFit(centres, widths, XLabelGap);
        p.setPen(scale.FontColour);
        for (size_t i = 0; i < texts.size(); ++i)
            if (fit[i])
                p.drawText(QPointF(centres[i] - widths[i] / 2, below + 5 + fm.ascent()), texts[i]);
        below += 5 + fm.height();
        if (!scale.Caption.isEmpty()) {
            p.setPen(scale.FontColour);
            const double w = fm.horizontalAdvance(scale.Caption);
            p.drawText(QPointF(r.center().x() - w / 2, below + fm.ascent()), scale.Caption);
            below += fm.height();
        }
    }
    // Y scales, stacked leftwards from the chart area; the caption of the first sits above it at the left.
    double left = r.left();
    bool firstCaption = true;
    QString units; // the first Y scale's caption, which the title keeps clear of
    for (int l = 1; l <= ChartMaxLayers; ++l) {
        const ChartScale& scale = model.ScaleY(l);
        if (!scale.Visible)
            continue;
        const ChartTicks ticks = YTicks(model, l, r);
        const ChartTransform t = model.Transform(l);
        double widest = 0;
        p.setPen(scale.Colour);
        p.drawLine(QPointF(left, r.top()), QPointF(left, r.bottom()));
        for (double v : ticks.Values) {
            const double y = std::round(t.Map(0, v).y()) + 0.5;
            p.setPen(scale.Colour);
            p.drawLine(QPointF(left - 4, y), QPointF(left, y));
            const QString text = ChartFormatTick(v, ticks.Step, scale);
            const double w = fm.horizontalAdvance(text);
            widest = std::max(widest, w);
            p.setPen(scale.FontColour);
            p.drawText(QPointF(left - 6 - w, y + fm.ascent() / 2 - 1), text);
        }
        if (!scale.Caption.isEmpty()) {
            p.setPen(scale.FontColour);
            const double x = firstCaption ? 4.0 : std::max(0.0, left - 6 - widest);
            if (firstCaption)
                units = scale.Caption;
            p.drawText(QPointF(x, std::max(fm.ascent(), r.top() - 4 - (firstCaption ? 0 : fm.height()))),
                       scale.Caption);
            firstCaption = false;
        }
        left -= 10 + widest;
    }
    // The title on the units' line: moved aside, or shortened, in a narrow chart rather than drawn over the units.
    const ChartCaptionPlaces places = PlaceChartCaptions(fm, model.ViewSize().width(), r, units, model.Caption());
    if (!places.TitleText.isEmpty()) {
        p.setPen(model.FontColour());
        p.drawText(QPointF(places.Title.left(), places.Title.top() + fm.ascent()), places.TitleText);
    }
}

void PaintCrossHairs(const ChartModel& model, QPainter& p, const QRectF& r)
{
    p.save();
    p.setClipRect(r);
    for (int i = 1; i <= ChartMaxCrossHairs; ++i) {
        const ChartCrossHair& c = model.CrossHair(i);
        if (c.Mode == ChartCrossHairMode::Off)
            continue;
        QPen pen(c.Colour, 1, c.PenStyle);
        pen.setCosmetic(true);
        p.setPen(pen);
        const QPointF raw = model.R2M(c.Layer, c.X, c.Y);
        if (!std::isfinite(raw.x()) || !std::isfinite(raw.y()))
            continue;
        const QPointF at = Tame(raw);
        if (c.Mode == ChartCrossHairMode::Vertical || c.Mode == ChartCrossHairMode::Both)
            p.drawLine(QPointF(std::round(at.x()) + 0.5, r.top()), QPointF(std::round(at.x()) + 0.5, r.bottom()));
        if (c.Mode == ChartCrossHairMode::Horizontal || c.Mode == ChartCrossHairMode::Both)
            p.drawLine(QPointF(r.left(), std::round(at.y()) + 0.5), QPointF(r.right(), std::round(at.y()) + 0.5));
    }
    p.restore();
}

void PaintLabels(const ChartModel& model, QPainter& p)
{
    p.save();
    p.setRenderHint(QPainter::TextAntialiasing, true);
    for (int i = 1; i <= ChartMaxLabels; ++i) {
        const ChartTextLabel& label = model.TextLabel(i);
        if (label.Mode == ChartLabelMode::Off || !label.Visible || label.Caption.isEmpty())
            continue;
        const QRectF box = model.TextLabelRect(i);
        if (!std::isfinite(box.left()) || !std::isfinite(box.top()))
            continue;
        p.setFont(label.Font);
        if (label.Mode == ChartLabelMode::Shadow)
            p.fillRect(box.translated(label.ShadowDx, label.ShadowDy), label.ColorShadow);
        if (!label.Transparent || label.Mode == ChartLabelMode::Shadow)
            p.fillRect(box, label.ColorBkg);
        if (label.Mode == ChartLabelMode::Box) {
            p.setPen(label.ColorBorder);
            p.setBrush(Qt::NoBrush);
            p.drawRect(box.adjusted(0, 0, -1, -1));
        }
        p.setPen(label.FontColour);
        p.drawText(box, Qt::AlignCenter, label.Caption);
        if (label.Mode == ChartLabelMode::Underline)
            p.drawLine(QPointF(box.left(), box.bottom() - 1), QPointF(box.right(), box.bottom() - 1));
    }
    p.restore();
}

} // namespace

void ChartRenderer::DrawMark(QPainter& p, const QPointF& at, int style)
{
    style = std::clamp(style, 0, ChartMarkStyles - 1);
    const int shape = style % 8;
    const int variant = style / 8;
    const double half = 2.0 + 1.5 * (variant / 2); // 2, 3.5 or 5 pixels
    const bool filled = variant % 2 == 1;
    const QBrush savedBrush = p.brush();
    if (!filled)
        p.setBrush(Qt::NoBrush);
    const QRectF box(at.x() - half, at.y() - half, 2 * half, 2 * half);
    switch (shape) {
    case 0: p.drawEllipse(box); break;
    case 1: p.drawRect(box); break;
    case 2: {
        const QPointF pts[4] = {
            {at.x(), at.y() - half}, {at.x() + half, at.y()}, {at.x(), at.y() + half}, {at.x() - half, at.y()}};
        p.drawPolygon(pts, 4);
        break;
    }
    case 3:
        p.drawLine(QPointF(at.x() - half, at.y()), QPointF(at.x() + half, at.y()));
        p.drawLine(QPointF(at.x(), at.y() - half), QPointF(at.x(), at.y() + half));
        break;
    case 4: {
        const QPointF pts[3] = {
            {at.x(), at.y() - half}, {at.x() + half, at.y() + half}, {at.x() - half, at.y() + half}};
        p.drawPolygon(pts, 3);
        break;
    }
    case 5:
        p.drawLine(QPointF(at.x() - half, at.y() - half), QPointF(at.x() + half, at.y() + half));
        p.drawLine(QPointF(at.x() - half, at.y() + half), QPointF(at.x() + half, at.y() - half));
        break;
    case 6: {
        const QPointF pts[3] = {
            {at.x(), at.y() + half}, {at.x() + half, at.y() - half}, {at.x() - half, at.y() - half}};
        p.drawPolygon(pts, 3);
        break;
    }
    default: p.drawRect(QRectF(at.x() - 0.5, at.y() - 0.5, 1, 1)); break;
    }
    p.setBrush(savedBrush);
}

void ChartRenderer::PaintBase(ChartModel& model, QPainter& p)
{
    const QSize size = model.ViewSize();
    const QRectF r = model.ChartRect();
    p.save();
    p.fillRect(QRect(QPoint(0, 0), size), model.WindowColour());
    PaintBackground(model, p, r);
    PaintGrid(model, p, r);

    const int top = static_cast<int>(r.top()), left = static_cast<int>(r.left());
    p.save();
    p.setClipRect(r);
    p.translate(left, top);
    model.BeforeRenderData(p, top, left);
    p.restore();

    PaintItems(model, p, r, false);

    QPen frame(model.FrameColour(), 1);
    frame.setCosmetic(true);
    p.setPen(frame);
    p.setBrush(Qt::NoBrush);
    p.drawRect(r.adjusted(0, 0, -1, -1));
    PaintScales(model, p, r);
    p.restore();
}

void ChartRenderer::PaintOverlay(ChartModel& model, QPainter& p)
{
    const QRectF r = model.ChartRect();
    const int top = static_cast<int>(r.top()), left = static_cast<int>(r.left());
    p.save();
    if (model.HasOverlayClasses())
        PaintItems(model, p, r, true);
    p.save();
    p.setClipRect(r.adjusted(1, 1, -1, -1));
    p.translate(left, top);
    model.DataRendered(p, top, left);
    p.restore();
    PaintCrossHairs(model, p, r);
    PaintLabels(model, p);
    p.restore();
}

void ChartRenderer::Paint(ChartModel& model, QPainter& p)
{
    PaintBase(model, p);
    PaintOverlay(model, p);
}
