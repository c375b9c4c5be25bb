// Chart: painting through the shared render path, and the mouse actions pan, zoom and drag.
#include "platform/chart/Chart.h"

#include "platform/chart/ChartRenderer.h"

#include <QMouseEvent>
#include <QPainter>
#include <cmath>

namespace {
// A zoom rectangle smaller than this in both directions is taken as a click, not a zoom.
constexpr double MinZoomPixels = 3;
} // namespace

// Mouse tracking makes moves without a pressed button reach mouseMoveEvent. The opaque attribute
// holds because every paint covers the whole widget with the cached base.
Chart::Chart(QWidget* parent) : QWidget(parent)
{
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    SetViewSize(size());
}

Chart::~Chart() = default;

void Chart::SetMouseAction(ChartMouseAction action)
{
    m_MouseAction = action;
}

void Chart::RequestRepaint()
{
    update();
}

void Chart::BeforeRenderData(QPainter& painter, int top, int left)
{
    emit BeforeRenderDataEvent(&painter, top, left);
}

void Chart::DataRendered(QPainter& painter, int top, int left)
{
    emit DataRenderedEvent(&painter, top, left);
}

void Chart::paintEvent(QPaintEvent*)
{
    // The base is painted again only when it changed; a cursor, cross-hair or label move repaints the overlay
    // over the kept base.
    const qreal ratio = devicePixelRatioF();
    // The cache is sized in device pixels: a 200×100 widget at ratio 1.5 needs a 300×150 pixmap.
    const QSize pixels = (QSizeF(size()) * ratio).toSize();
    // A redraw that put back the same curves in the same ranges (a window opened beside it redraws every window)
    // keeps the picture.
    if (m_BaseCache.size() != pixels || m_BaseCacheRatio != ratio || !BaseStillAsPainted(m_BaseCacheRevision)) {
        m_BaseCache = QPixmap(pixels);
        m_BaseCache.setDevicePixelRatio(ratio);
        QPainter base(&m_BaseCache);
        ChartRenderer::PaintBase(*this, base);
        NoteBasePainted();
        m_BaseCacheRatio = ratio;
    }
    // Taken on every paint, whether the picture was kept or repainted, and handed to
    // BaseStillAsPainted on the next paint.
    m_BaseCacheRevision = BaseRevision();
    QPainter painter(this);
    painter.drawPixmap(0, 0, m_BaseCache);
    ChartRenderer::PaintOverlay(*this, painter);
    // Normalised so that dragging up or to the left still draws the rectangle from the press point
    // to the pointer.
    if (m_Drag == Drag::Zoom) {
        QPen pen(FrameColour(), 1, Qt::DashLine);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(QRectF(m_DragStart, m_DragNow).normalized());
    }
}

void Chart::resizeEvent(QResizeEvent*)
{
    SetViewSize(size());
}

void Chart::mousePressEvent(QMouseEvent* event)
{
    const QPointF at = event->position();
    // Emitted before the drag is chosen, so handlers can switch m_MouseAction first.
    emit MouseDown(event->button(), event->modifiers(), qRound(at.x()), qRound(at.y()));
    // A second button pressed during a drag is reported but starts nothing.
    if (m_Drag != Drag::None)
        return;
    // The handlers of MouseDown may have changed the action (for instance to start dragging a label).
    const Qt::MouseButton button = event->button();
    const bool left = button == Qt::LeftButton;
    Drag drag = Drag::None;
    switch (m_MouseAction) {
    case ChartMouseAction::None: break;
    case ChartMouseAction::Pan: drag = left ? Drag::Pan : Drag::None; break;
    case ChartMouseAction::PanHorizontal: drag = left ? Drag::PanHorizontal : Drag::None; break;
    case ChartMouseAction::ZoomWindow: drag = left ? Drag::Zoom : Drag::None; break;
    case ChartMouseAction::ZoomDrag:
        drag = left ? Drag::Zoom : (button == Qt::RightButton || button == Qt::MiddleButton) ? Drag::Pan : Drag::None;
        break;
    case ChartMouseAction::DragLabel:
        // A miss stores 0, so DraggedLabel reads 0. The offset keeps the grab point: a label at
        // (100,50) grabbed at (110,55) gets the offset (-10,-5) and follows the pointer without
        // jumping.
        if (left && (m_DragLabel = TextLabelAt(at)) != 0) {
            drag = Drag::Label;
            m_LabelOffset = TextLabelPixelPos(m_DragLabel) - at;
        }
        break;
    case ChartMouseAction::DragCrossHair:
        if (left && (m_DragCrossHair = CrossHairAt(at)) != 0)
            drag = Drag::CrossHair;
        break;
    }
    // A zoom rectangle may only start inside the chart area.
    if (drag == Drag::Zoom && !ChartRect().contains(at))
        drag = Drag::None;
    m_Drag = drag;
    m_DragButton = button;
    m_DragStart = m_DragNow = at;
    m_DragRanges = SaveRanges();
}

void Chart::mouseMoveEvent(QMouseEvent* event)
{
    const QPointF at = event->position();
    m_DragNow = at;
    switch (m_Drag) {
    case Drag::None: break;
    case Drag::Pan:
    case Drag::PanHorizontal:
        SuppressPaint(true);
        // Each move restores the ranges from the press and pans by the whole distance from the
        // press point, so steps do not add up. Painting is held off meanwhile, so the restored
        // ranges are never shown.
        RestoreRanges(m_DragRanges);
        PanByPixels(at.x() - m_DragStart.x(), at.y() - m_DragStart.y(), m_Drag == Drag::PanHorizontal);
        SuppressPaint(false);
        break;
    case Drag::Zoom: update(); break;
    case Drag::Label:
        SetTextLabelPixelPos(m_DragLabel, at + m_LabelOffset);
        emit TextLabelMove(m_DragLabel);
        break;
    case Drag::CrossHair: {
        ChartCrossHair& c = CrossHair(m_DragCrossHair);
        // The pointer is converted into the cross-hair's own layer; a vertical or horizontal hair
        // keeps its other coordinate.
        const QPointF data = M2R(c.Layer, at.x(), at.y());
        if (c.Mode == ChartCrossHairMode::Vertical)
            CrossHairSetPos(m_DragCrossHair, data.x(), c.Y);
        else if (c.Mode == ChartCrossHairMode::Horizontal)
            CrossHairSetPos(m_DragCrossHair, c.X, data.y());
        else
            CrossHairSetPos(m_DragCrossHair, data.x(), data.y());
        emit CrossHairMove(m_DragCrossHair);
        break;
    }
    }
    // Reported on every move, dragging or not, in the active layer's units.
    const QPointF real = M2R(ActiveLayer(), at.x(), at.y());
    emit MouseMoveInChart(ChartRect().contains(at), event->buttons(), event->modifiers(), real.x(), real.y());
}

void Chart::EndDrag(QPointF at)
{
    // The drag is cleared before signals are emitted, so their handlers see no drag in progress.
    const Drag drag = m_Drag;
    m_Drag = Drag::None;
    m_DragLabel = 0;
    m_DragCrossHair = 0;
    if (drag == Drag::Pan || drag == Drag::PanHorizontal) {
        // A pan released where it started leaves no history entry.
        if (at == m_DragStart)
            return;
        // History must hold the ranges from before the pan. The panned ranges are saved, the press
        // ranges are restored and pushed, then the panned ranges are put back.
        const ChartRangeState after = SaveRanges();
        RestoreRanges(m_DragRanges);
        PushZoomHistory();
        RestoreRanges(after);
        emit ZoomPan();
    } else if (drag == Drag::Zoom) {
        update(); // removes the rectangle
        // Only a release under 3 pixels from the press in both directions counts as a click; 2×10
        // pixels still zooms.
        if (std::fabs(at.x() - m_DragStart.x()) < MinZoomPixels && std::fabs(at.y() - m_DragStart.y()) < MinZoomPixels)
            return;
        PushZoomHistory();
        ZoomToPixelRect(m_DragStart, at);
        emit ZoomPan();
    }
}

void Chart::mouseReleaseEvent(QMouseEvent* event)
{
    const QPointF at = event->position();
    // Only the button that started the drag ends it; MouseUp is sent either way.
    if (m_Drag != Drag::None && event->button() == m_DragButton)
        EndDrag(at);
    emit MouseUp(event->button(), event->modifiers(), qRound(at.x()), qRound(at.y()));
}

void Chart::mouseDoubleClickEvent(QMouseEvent* event)
{
    emit DblClick();
    event->accept();
}

void Chart::enterEvent(QEnterEvent*)
{
    emit MouseEnter();
}

void Chart::leaveEvent(QEvent*)
{
    emit MouseLeave();
}
