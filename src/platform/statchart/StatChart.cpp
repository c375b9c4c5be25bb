// StatChart: painting through the one paint path and passing mouse presses on.
#include "platform/statchart/StatChart.h"

#include "platform/statchart/StatChartRenderer.h"

#include <QMouseEvent>
#include <QPainter>

StatChart::StatChart(QWidget* parent) : QWidget(parent)
{
    setMinimumSize(120, 90);
    // Qt does not clear the background before paintEvent, so the paint path has to cover every
    // pixel.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

StatChart::~StatChart() = default;

void StatChart::RequestRepaint()
{
    // update() only schedules a paint, and Qt merges several requests into one.
    update();
}

void StatChart::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    PaintStatChart(painter, size(), *this);
}

void StatChart::mousePressEvent(QMouseEvent* event)
{
    emit MouseDown(event->button(), event->globalPosition().toPoint());
    // Accepted, so the press does not reach the parent widget.
    event->accept();
}
