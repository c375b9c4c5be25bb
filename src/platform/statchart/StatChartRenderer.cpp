// The statistics chart's paint path: layout, plot background, series, markers, value labels and axes.
#include "platform/statchart/StatChartRenderer.h"

#include "model/text/ShownNumber.h"
#include "platform/chart/ChartAxis.h"

#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include <algorithm>
#include <cmath>

namespace {

constexpr double TickLength = 4; // pixels
constexpr double Gap = 4; // pixels between the parts of an axis
constexpr double OuterMargin = 8; // pixels around everything
constexpr double MarkerSize = 8; // pixels
constexpr double BarShare = 0.7; // of an X position a bar takes
constexpr double YTickSpacing = 30; // pixels between Y ticks at least

bool Finite(double v)
{
    return std::isfinite(v);
}

double Sin(int degrees)
{
    return std::sin(degrees * M_PI / 180.0);
}

double Cos(int degrees)
{
    return std::cos(degrees * M_PI / 180.0);
}

// How far rotated X labels reach below the axis, and how wide a label is at most.
double XLabelDepth(const StatChartModel& chart, const QFontMetricsF& fm, double* widest)
{
    // Widest label over every point position, not only the drawn ones, so the layout stays the
    // same whatever LabelStep turns out to be.
    double w = 0;
    for (int i = 0; i < chart.PointCount(); ++i)
        w = std::max(w, fm.horizontalAdvance(chart.XLabel(i)));
    if (widest)
        *widest = w;
    const int a = chart.XLabelAngle();
    // A label turned by a reaches down by its width times sin a plus its height times cos a. For
    // example, width 60, height 12 and 45 degrees give about 42.4 + 8.5 = 50.9 pixels.
    return a == 0 ? fm.height() : w * Sin(a) + fm.height() * Cos(a);
}

QBrush Gradient(const QColor& from, const QColor& to, double top, double bottom)
{
    // A missing or equal second colour gives a plain brush, so the gradient object is only built
    // when it would show.
    if (!to.isValid() || from == to)
        return QBrush(from);
    QLinearGradient g(0, top, 0, bottom);
    g.setColorAt(0, from);
    g.setColorAt(1, to);
    return QBrush(g);
}

// The fill of a series' bars: from the top of each bar to its bottom, one brush for all of them.
QBrush BarFill(const StatSeries& s)
{
    if (!s.FillFrom.isValid())
        return QBrush(s.LineColour);
    if (!s.FillTo.isValid() || s.FillFrom == s.FillTo)
        return QBrush(s.FillFrom);
    // In object bounding mode, 0 and 1 are the top and bottom of each shape filled. The one brush
    // therefore runs the gradient over every bar's own height.
    QLinearGradient g(0, 0, 0, 1);
    g.setCoordinateMode(QGradient::ObjectBoundingMode);
    g.setColorAt(0, s.FillFrom);
    g.setColorAt(1, s.FillTo);
    return QBrush(g);
}

void PaintLine(QPainter& p, const StatChartLayout& l, const StatSeries& s, double StatPoint::*field)
{
    // Width 0 or below still draws a one-pixel line.
    const int width = std::max(1, s.LineWidth);
    // Points a few pixels apart or closer make a band of the line: it is drawn as hair lines, one a pixel of
    // its width, which is much cheaper than stroking a wide line through them and looks the same.
    const bool dense = l.Slot() < 3;
    p.save();
    p.setRenderHint(QPainter::Antialiasing, !dense);
    // With a dense line, width 0 gives Qt's one-pixel cosmetic pen.
    QPen pen(s.LineColour, dense ? 0 : width);
    pen.setJoinStyle(Qt::RoundJoin);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    QPolygonF run;
    // Ends the current run of finite points. A run of a single point draws nothing, so an isolated
    // value shows only by its marker or label.
    const auto flush = [&] {
        if (run.size() > 1) {
            if (!dense) {
                p.drawPolyline(run);
            } else {
                // The copies are shifted about the centre. For example, width 3 gives offsets -1,
                // 0 and 1, and width 2 gives -0.5 and 0.5.
                for (int k = 0; k < width; ++k)
                    p.drawPolyline(run.translated(0, k - (width - 1) / 2.0));
            }
        }
        run.clear();
    };
    for (size_t i = 0; i < s.Points.size(); ++i) {
        const double v = s.Points[i].*field;
        if (!Finite(v)) {
            flush();
            continue;
        }
        // Point i always sits at X position i, whatever the X range. Points outside the range fall
        // outside the plot and are clipped.
        run << QPointF(l.XToPixel(double(i)), l.YToPixel(v));
    }
    flush();
    p.restore();
}

void PaintBars(QPainter& p, const StatChartLayout& l, const StatSeries& s, double base)
{
    const double width = std::max(1.0, l.Slot() * BarShare);
    // Clamping the base keeps bars starting at the plot edge when zero lies outside the Y range.
    const double y0 = l.YToPixel(std::clamp(base, l.Y.Lo, l.Y.Hi));
    p.setPen(Qt::NoPen);
    p.setBrush(BarFill(s));
    for (size_t i = 0; i < s.Points.size(); ++i) {
        const double v = s.Points[i].Value;
        if (!Finite(v))
            continue;
        const double x = l.XToPixel(double(i));
        const double y = l.YToPixel(v);
        // The top is the smaller pixel Y, so negative values hang down from the base.
        p.drawRect(QRectF(x - width / 2, std::min(y, y0), width, std::fabs(y0 - y)));
    }
}

void PaintStackedBars(QPainter& p, const StatChartLayout& l, const std::vector<const StatSeries*>& stacked)
{
    const double width = std::max(1.0, l.Slot() * BarShare);
    // Positive and negative values pile up separately per index. For example, 3, -2 and 4 in three
    // series give 0..3, 0..-2 and 3..7.
    std::vector<double> up, down;
    for (const StatSeries* s : stacked) {
        // Thin bars get no outline, which would hide their fill.
        p.setPen(width > 4 ? QPen(s->LineColour.isValid() ? s->LineColour : Qt::black, 1) : QPen(Qt::NoPen));
        p.setBrush(BarFill(*s));
        // Grows as longer series come. The new indices start at zero, and the piles already built
        // are kept.
        if (up.size() < s->Points.size()) {
            up.resize(s->Points.size(), 0.0);
            down.resize(s->Points.size(), 0.0);
        }
        for (size_t i = 0; i < s->Points.size(); ++i) {
            const double v = s->Points[i].Value;
            // Zero values are skipped, since they add neither height nor a rectangle.
            if (!Finite(v) || v == 0)
                continue;
            double& base = v > 0 ? up[i] : down[i];
            const double x = l.XToPixel(double(i));
            const double yBase = l.YToPixel(base);
            const double yTop = l.YToPixel(base + v);
            // The base moves even for a series that is not drawn. A hidden series therefore still
            // lifts the ones after it.
            base += v;
            if (s->Drawn)
                p.drawRect(QRectF(x - width / 2, std::min(yBase, yTop), width, std::fabs(yBase - yTop)));
        }
    }
}

void PaintSurface(QPainter& p, const StatChartLayout& l, const StatSeries& s, bool band)
{
    // Runs of points with values, each one closed surface.
    const double zero = l.YToPixel(std::clamp(0.0, l.Y.Lo, l.Y.Hi));
    size_t i = 0;
    while (i < s.Points.size()) {
        const auto has = [&](size_t k) { return Finite(s.Points[k].Value) && (!band || Finite(s.Points[k].Low)); };
        if (!has(i)) {
            ++i;
            continue;
        }
        size_t end = i;
        // `end` is one past the last point of the run.
        while (end < s.Points.size() && has(end))
            ++end;
        QPolygonF surface;
        // The polygon goes left to right along the upper edge, then back right to left along the
        // lower edge (the lows, or zero), closing the shape.
        for (size_t k = i; k < end; ++k)
            surface << QPointF(l.XToPixel(double(k)), l.YToPixel(s.Points[k].Value));
        for (size_t k = end; k-- > i;)
            surface << QPointF(l.XToPixel(double(k)), band ? l.YToPixel(s.Points[k].Low) : zero);
        // With one point, the surface holds exactly two vertices: [0] is the value and [1] is its
        // lower edge.
        if (end - i == 1) {
            // A single point has no surface: a short bar in its place.
            const double half = std::max(1.0, l.Slot() * BarShare / 2);
            surface = QPolygonF(QRectF(surface[0].x() - half, std::min(surface[0].y(), surface[1].y()), 2 * half,
                                       std::fabs(surface[0].y() - surface[1].y())));
        }
        const QRectF box = surface.boundingRect();
        p.setPen(Qt::NoPen);
        // The gradient spans each run's own bounding box, not the whole plot.
        p.setBrush(s.FillFrom.isValid() ? Gradient(s.FillFrom, s.FillTo, box.top(), box.bottom())
                                        : QBrush(s.LineColour));
        p.drawPolygon(surface);
        i = end;
    }
}

void PaintCandles(QPainter& p, const StatChartLayout& l, const StatSeries& s, bool lineOnly)
{
    // Bodies are narrower than bars, and at least 3 pixels wide.
    const double width = std::max(3.0, l.Slot() * BarShare * 0.6);
    p.setPen(QPen(s.LineColour, std::max(1, s.LineWidth)));
    p.setBrush(BarFill(s));
    for (size_t i = 0; i < s.Points.size(); ++i) {
        const StatPoint& c = s.Points[i];
        // A candle needs both high and low. Open and close are optional.
        if (!Finite(c.Value) || !Finite(c.Low))
            continue;
        const double x = l.XToPixel(double(i));
        p.drawLine(QPointF(x, l.YToPixel(c.Value)), QPointF(x, l.YToPixel(c.Low)));
        const double open = Finite(c.Open) ? l.YToPixel(c.Open) : StatNoValue;
        const double close = Finite(c.Close) ? l.YToPixel(c.Close) : StatNoValue;
        if (lineOnly) {
            // In the line form, the open and close ticks are each drawn only when that value
            // exists.
            if (Finite(open))
                p.drawLine(QPointF(x - width / 2, open), QPointF(x, open));
            if (Finite(close))
                p.drawLine(QPointF(x, close), QPointF(x + width / 2, close));
            continue;
        }
        // A body needs both open and close.
        if (!Finite(open) || !Finite(close))
            continue;
        // A body at least two pixels high, so that an open equal to the close still shows.
        const double top = std::min(open, close), bottom = std::max(open, close);
        // Raising the top by one pixel centres a 2-pixel body on a flat candle. For example, open
        // = close at y 100 gives a body from 99 to 101.
        const QRectF body(x - width / 2, top - (bottom - top < 2 ? 1 : 0), width, std::max(2.0, bottom - top));
        p.drawRect(body);
    }
}

void PaintMarkersAndValues(QPainter& p, const StatChartLayout& l, const StatSeries& s, const QColor& text)
{
    if (s.Marker != StatMarker::None) {
        p.setPen(QPen(s.LineColour.darker(130), 1));
        p.setBrush(s.LineColour);
        // Markers closer than their size are thinned out.
        const size_t markerStep = size_t(std::max(1, int(std::ceil((MarkerSize + 1) / std::max(1e-9, l.Slot())))));
        for (size_t i = 0; i < s.Points.size(); i += markerStep)
            if (Finite(s.Points[i].Value))
                PaintStatMarker(p, QPointF(l.XToPixel(double(i)), l.YToPixel(s.Points[i].Value)), s.Marker, MarkerSize);
    }
    if (!s.ShowValues)
        return;
    // Value labels that would overlap their neighbours are thinned out, as the axis labels are.
    const QFontMetricsF fm(p.font());
    // Texts are made only for finite values. Other entries stay empty and are never drawn.
    std::vector<QString> texts(s.Points.size());
    double widest = 0;
    for (size_t i = 0; i < s.Points.size(); ++i)
        if (Finite(s.Points[i].Value)) {
            texts[i] = StatChartValueText(s.ValueFormat, s.Points[i].Value);
            widest = std::max(widest, fm.horizontalAdvance(texts[i]));
        }
    // One step for the whole series, taken from its widest label plus 4 pixels, so even the
    // longest label clears its neighbours.
    const size_t step = size_t(std::max(1, int(std::ceil((widest + 4) / std::max(1e-9, l.Slot())))));
    const bool withLow = s.Kind == StatSeriesKind::Band || s.Kind == StatSeriesKind::Candlestick
        || s.Kind == StatSeriesKind::LineCandlestick;
    p.setPen(text);
    for (size_t i = 0; i < s.Points.size(); i += step) {
        const StatPoint& pt = s.Points[i];
        if (!Finite(pt.Value))
            continue;
        const QPointF at(l.XToPixel(double(i)), l.YToPixel(pt.Value));
        // The value sits centred above its point and clear of half a marker.
        p.drawText(QPointF(at.x() - fm.horizontalAdvance(texts[i]) / 2, at.y() - MarkerSize / 2 - fm.descent() - 1),
                   texts[i]);
        if (withLow && Finite(pt.Low)) {
            const QString low = StatChartValueText(s.ValueFormat, pt.Low);
            // The low of a band or candle goes centred below its own point.
            p.drawText(QPointF(at.x() - fm.horizontalAdvance(low) / 2, l.YToPixel(pt.Low) + fm.ascent() + 2), low);
        }
    }
}

} // namespace

QString StatChartValueText(const QString& format, double value)
{
    bool ok = false;
    const QString s = ShownFormat(format, {value}, &ok);
    // When the series format is not accepted (ok is false), the value falls back to two decimals.
    return ok ? s : ShownFormat(QStringLiteral("%.2f"), {value});
}

double StatChartLayout::XToPixel(double x) const
{
    const double span = X.Hi - X.Lo;
    // Lo maps to the left edge and Hi to the right. For example, X -0.5..9.5 on a 500-pixel plot
    // puts point 0 at left + 25. An empty span puts everything at the centre.
    return span > 0 ? Plot.left() + (x - X.Lo) / span * Plot.width() : Plot.center().x();
}

double StatChartLayout::YToPixel(double y) const
{
    const double span = Y.Hi - Y.Lo;
    // Pixel Y grows downwards, so Lo maps to the plot's bottom and higher values go up.
    return span > 0 ? Plot.bottom() - (y - Y.Lo) / span * Plot.height() : Plot.center().y();
}

double StatChartLayout::Slot() const
{
    const double span = X.Hi - X.Lo;
    // For example, 10 shown positions on a 500-pixel plot give a slot of 50.
    return span > 0 ? Plot.width() / span : Plot.width();
}

QFont StatChartFont()
{
    QFont f;
    f.setPointSizeF(8);
    return f;
}

StatChartLayout LayOutStatChart(const StatChartModel& chart, QSize size)
{
    const QFontMetricsF fm(StatChartFont());
    StatChartLayout l;
    // Half a position each side, so the first and last bars are not cut in half at the plot edges.
    l.X = ChartRange{chart.XRange().Lo - 0.5, chart.XRange().Hi + 0.5};

    double widest = 0;
    const double labelDepth = XLabelDepth(chart, fm, &widest);
    const double xText = chart.XAxisText().isEmpty() ? 0 : fm.height() + Gap;
    const double yText = chart.YAxisText().isEmpty() ? 0 : fm.height() + Gap;
    // Half a text height above the plot leaves room for the top tick label, which is centred on
    // its tick.
    const double top = OuterMargin + fm.height() / 2;
    const double bottom = OuterMargin + TickLength + Gap + labelDepth + xText;
    // The plot height is needed before the X side is known, since it decides the Y ticks, and
    // these in turn decide the left margin.
    const double plotHeight = std::max(1.0, size.height() - top - bottom);

    // Y ticks, with the range widened to whole ticks.
    const ChartRange data = chart.DataYRange();
    ChartTicks ticks = ChartComputeTicks(data.Lo, data.Hi, plotHeight, YTickSpacing, 3);
    if (ticks.Step > 0) {
        // The 1e-9 keeps a value already on a tick from moving a whole step through rounding. For
        // example, data 3..47 with step 10 becomes 0..50.
        const double lo = std::floor(data.Lo / ticks.Step + 1e-9) * ticks.Step;
        const double hi = std::ceil(data.Hi / ticks.Step - 1e-9) * ticks.Step;
        // A range that rounds to a single tick is widened by one step.
        l.Y = ChartRange{lo, hi > lo ? hi : lo + ticks.Step};
        // Ticks are taken again over the widened range, so that they reach its ends.
        ticks = ChartComputeTicks(l.Y.Lo, l.Y.Hi, plotHeight, YTickSpacing, 3);
    } else {
        l.Y = data;
    }
    l.YTicks = ticks.Values;
    l.YStep = ticks.Step;

    double tickWidth = 0;
    ChartScale scale;
    for (double v : l.YTicks)
        tickWidth = std::max(tickWidth, fm.horizontalAdvance(ChartFormatTick(v, l.YStep, scale)));
    // From the left: margin, Y axis text, widest tick label, gap, tick.
    const double left = OuterMargin + yText + tickWidth + Gap + TickLength;
    // A rotated label reaches left of its tick by its width times the cosine: room for the first one.
    const int angle = chart.XLabelAngle();
    const double firstReach = angle == 0 ? widest / 2 : widest * Cos(angle);
    // An unrotated last label needs half its width to the right. A rotated one ends at its tick,
    // so only a text height is kept.
    const double right = OuterMargin + (angle == 0 ? widest / 2 : fm.height());
    const double plotLeft = std::max(left, OuterMargin + firstReach);
    l.Plot = QRectF(plotLeft, top, std::max(1.0, size.width() - plotLeft - right), plotHeight);

    // Every LabelStep-th label, so that neighbours do not overlap.
    const double needed = angle == 0 ? widest + 2 * Gap : fm.height() / std::max(0.2, Sin(angle)) + 1;
    l.LabelStep = std::max(1, int(std::ceil(needed / std::max(1e-9, l.Slot()))));
    return l;
}

void PaintStatMarker(QPainter& painter, QPointF at, StatMarker marker, double size)
{
    const double h = size / 2;
    switch (marker) {
    case StatMarker::None: break;
    case StatMarker::Square: painter.drawRect(QRectF(at.x() - h, at.y() - h, size, size)); break;
    case StatMarker::Circle: painter.drawEllipse(at, h, h); break;
    case StatMarker::Diamond:
        painter.drawPolygon(QPolygonF({QPointF(at.x(), at.y() - h), QPointF(at.x() + h, at.y()),
                                       QPointF(at.x(), at.y() + h), QPointF(at.x() - h, at.y())}));
        break;
    case StatMarker::Triangle:
        painter.drawPolygon(
            QPolygonF({QPointF(at.x(), at.y() - h), QPointF(at.x() + h, at.y() + h), QPointF(at.x() - h, at.y() + h)}));
        break;
    }
}

void PaintStatChart(QPainter& painter, QSize size, const StatChartModel& chart)
{
    const StatChartLayout l = LayOutStatChart(chart, size);
    const StatChartColours& c = chart.Colours();
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setFont(StatChartFont());
    const QFontMetricsF fm(painter.font());

    // The whole image takes the axis colour first; the plot then gets its own background over it.
    painter.fillRect(QRectF(QPointF(0, 0), QSizeF(size)), c.AxisArea);
    painter.fillRect(l.Plot, Gradient(c.Background, c.BackgroundTo, l.Plot.top(), l.Plot.bottom()));

    // Series, clipped to the plot: surfaces first, then bars, then lines and candles, then marks and values.
    painter.save();
    // Clipping is one pixel wider at the sides and a marker's size higher at the top, so markers
    // and labels at the plot's edge are not cut off.
    painter.setClipRect(l.Plot.adjusted(-1, -MarkerSize, 1, 0));
    std::vector<const StatSeries*> stacked;
    // Stacked series are gathered first, so that they pile up together in series order in one
    // pass.
    for (int n = 0; n < chart.SeriesCount(); ++n)
        if (chart.Series(n).Kind == StatSeriesKind::StackedBar)
            stacked.push_back(&chart.Series(n));
    for (int n = 0; n < chart.SeriesCount(); ++n) {
        const StatSeries& s = chart.Series(n);
        // Surfaces go first, so bars and lines stay visible over them.
        if (s.Drawn && (s.Kind == StatSeriesKind::Area || s.Kind == StatSeriesKind::Band))
            PaintSurface(painter, l, s, s.Kind == StatSeriesKind::Band);
    }
    // Bars are upright rectangles: painted without smoothing their edges.
    painter.setRenderHint(QPainter::Antialiasing, false);
    // Stacked bars are painted whether or not their series are drawn. Each series decides for
    // itself inside the call.
    PaintStackedBars(painter, l, stacked);
    for (int n = 0; n < chart.SeriesCount(); ++n) {
        const StatSeries& s = chart.Series(n);
        if (!s.Drawn)
            continue;
        painter.setRenderHint(QPainter::Antialiasing,
                              s.Kind != StatSeriesKind::Bar && s.Kind != StatSeriesKind::LineBar);
        switch (s.Kind) {
        case StatSeriesKind::Bar: PaintBars(painter, l, s, 0.0); break;
        case StatSeriesKind::LineBar:
            PaintBars(painter, l, s, 0.0);
            // The line of a bar-line series is smoothed again after its bars.
            painter.setRenderHint(QPainter::Antialiasing, true);
            PaintLine(painter, l, s, &StatPoint::Value);
            break;
        case StatSeriesKind::Line:
        // An area has its surface painted earlier, and here gets its edge line.
        case StatSeriesKind::Area: PaintLine(painter, l, s, &StatPoint::Value); break;
        case StatSeriesKind::Band:
            PaintLine(painter, l, s, &StatPoint::Value);
            PaintLine(painter, l, s, &StatPoint::Low);
            break;
        case StatSeriesKind::Candlestick: PaintCandles(painter, l, s, false); break;
        case StatSeriesKind::LineCandlestick: PaintCandles(painter, l, s, true); break;
        case StatSeriesKind::StackedBar: break;
        }
    }
    painter.setRenderHint(QPainter::Antialiasing, true);
    // Markers and values are painted for every series, drawn or not, and over all of them.
    for (int n = 0; n < chart.SeriesCount(); ++n)
        PaintMarkersAndValues(painter, l, chart.Series(n), c.AxisText);
    painter.restore();

    // Axes.
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(c.AxisText, 1));
    painter.drawLine(l.Plot.bottomLeft(), l.Plot.topLeft());
    painter.drawLine(l.Plot.bottomLeft(), l.Plot.bottomRight());
    ChartScale scale;
    for (double v : l.YTicks) {
        const double y = l.YToPixel(v);
        painter.drawLine(QPointF(l.Plot.left() - TickLength, y), QPointF(l.Plot.left(), y));
        const QString t = ChartFormatTick(v, l.YStep, scale);
        // Tick labels end a gap left of their tick and are roughly centred on it vertically.
        painter.drawText(QPointF(l.Plot.left() - TickLength - Gap - fm.horizontalAdvance(t), y + fm.ascent() / 2 - 1),
                         t);
    }
    painter.setRenderHint(QPainter::Antialiasing, true);
    const int angle = chart.XLabelAngle();
    const int points = chart.PointCount();
    for (int i = 0; i < points; i += l.LabelStep) {
        const double x = l.XToPixel(double(i));
        // Points outside the shown X range get no tick and no label.
        if (x < l.Plot.left() - 0.5 || x > l.Plot.right() + 0.5)
            continue;
        const double y = l.Plot.bottom();
        painter.drawLine(QPointF(x, y), QPointF(x, y + TickLength));
        const QString t = chart.XLabel(i);
        const double w = fm.horizontalAdvance(t);
        if (angle == 0) {
            painter.drawText(QPointF(x - w / 2, y + TickLength + Gap / 2 + fm.ascent()), t);
            continue;
        }
        // Rotated about the tick, ending there.
        painter.save();
        painter.translate(x, y + TickLength + Gap / 2);
        // Qt rotates clockwise on screen, so the negative angle turns the label counter-clockwise.
        painter.rotate(-angle);
        // Starting at -w makes the label end at the tick.
        painter.drawText(QPointF(-w, fm.ascent() / 2), t);
        painter.restore();
    }
    if (!chart.XAxisText().isEmpty()) {
        const double w = fm.horizontalAdvance(chart.XAxisText());
        painter.drawText(QPointF(l.Plot.center().x() - w / 2, size.height() - OuterMargin - fm.descent()),
                         chart.XAxisText());
    }
    if (!chart.YAxisText().isEmpty()) {
        const double w = fm.horizontalAdvance(chart.YAxisText());
        painter.save();
        // After rotating by -90 the text reads upwards. Starting half its width below the plot
        // centre centres it on the plot.
        painter.translate(OuterMargin + fm.ascent(), l.Plot.center().y() + w / 2);
        painter.rotate(-90);
        painter.drawText(QPointF(0, 0), chart.YAxisText());
        painter.restore();
    }
    painter.restore();
}
