// The one paint path of the statistics chart: the layout of its areas and the painting of axes and series.
#pragma once

#include "platform/statchart/StatChartModel.h"

#include <QFont>
#include <QRectF>
#include <QSize>

#include <vector>

class QPainter;

// Where the parts of a chart go at one size, and how chart units map to pixels.
struct StatChartLayout
{
    QRectF Plot; // the plot area, pixels
    ChartRange X; // shown X positions (the range plus half a position each side)
    ChartRange Y; // shown Y values, widened to whole ticks
    std::vector<double> YTicks;
    double YStep = 0;
    int LabelStep = 1; // every LabelStep-th X label is drawn, so that they do not overlap

    double XToPixel(double x) const;
    double YToPixel(double y) const;
    // Width of one X position, pixels.
    double Slot() const;
};

// The text of a value label: `value` in the series' value format, in the desktop locale's separators (with two
// decimals where the format takes no number).
QString StatChartValueText(const QString& format, double value);
// The font of axis texts and value labels.
QFont StatChartFont();
StatChartLayout LayOutStatChart(const StatChartModel& chart, QSize size);
void PaintStatChart(QPainter& painter, QSize size, const StatChartModel& chart);
// The mark of a point, centred on `at`, `size` pixels across.
void PaintStatMarker(QPainter& painter, QPointF at, StatMarker marker, double size);
