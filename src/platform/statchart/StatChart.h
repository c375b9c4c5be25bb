// StatChart: the widget that paints a StatChartModel and reports mouse presses.
#pragma once

#include "platform/statchart/StatChartModel.h"

#include <QPoint>
#include <QWidget>

class StatChart : public QWidget, public StatChartModel
{
    Q_OBJECT
public:
    explicit StatChart(QWidget* parent = nullptr);
    ~StatChart() override;

signals:
    // A mouse button went down over the chart (`globalPos` in screen pixels).
    void MouseDown(Qt::MouseButton button, QPoint globalPos);

protected:
    void RequestRepaint() override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
};
