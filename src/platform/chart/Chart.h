// Chart: the widget that paints a ChartModel and turns mouse input into the chart's actions and events.
#pragma once

#include "platform/chart/ChartModel.h"

#include <QPixmap>
#include <QPoint>
#include <QWidget>

class Chart : public QWidget, public ChartModel
{
    Q_OBJECT
public:
    explicit Chart(QWidget* parent = nullptr);
    ~Chart() override;

    void SetMouseAction(ChartMouseAction action);
    ChartMouseAction MouseAction() const { return m_MouseAction; }
    // The label or cross-hair being dragged (0 when none).
    int DraggedLabel() const { return m_DragLabel; }
    int DraggedCrossHair() const { return m_DragCrossHair; }

    // ChartModel hooks, passed on as signals.
    void BeforeRenderData(QPainter& painter, int top, int left) override;
    void DataRendered(QPainter& painter, int top, int left) override;

signals:
    void MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, int x, int y);
    void MouseUp(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, int x, int y);
    // Every mouse move: whether the pointer is over the chart area, and its position in active-layer units.
    void MouseMoveInChart(bool inChart, Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers, double x, double y);
    void MouseEnter();
    void MouseLeave();
    void DblClick();
    // A zoom or pan by the mouse has changed the ranges.
    void ZoomPan();
    // Painting under the data and over it; the painter's origin is the chart area's top-left (top, left).
    void BeforeRenderDataEvent(QPainter* painter, int top, int left);
    void DataRenderedEvent(QPainter* painter, int top, int left);
    void CrossHairMove(int which);
    void TextLabelMove(int which);

protected:
    void RequestRepaint() override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    enum class Drag { None, Pan, PanHorizontal, Zoom, Label, CrossHair };
    void EndDrag(QPointF at);

    ChartMouseAction m_MouseAction = ChartMouseAction::None;
    Drag m_Drag = Drag::None;
    Qt::MouseButton m_DragButton = Qt::NoButton;
    QPointF m_DragStart;
    QPointF m_DragNow;
    QPointF m_LabelOffset;
    ChartRangeState m_DragRanges;
    int m_DragLabel = 0;
    int m_DragCrossHair = 0;
    QPixmap m_BaseCache; // the base as last painted
    uint64_t m_BaseCacheRevision = ~uint64_t(0);
    qreal m_BaseCacheRatio = 0;
};
