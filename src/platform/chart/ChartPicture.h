// A chart drawn as a picture of a size of its own (reports, copies) through the chart's one paint path.
#pragma once

#include <QColor>
#include <QImage>
#include <QSize>

#include <functional>

class ChartModel;

// Draws `chart` into an image of exactly `size` pixels. For the picture only, the frame takes `frame` and `fit` sets
// the ranges and, where the picture needs them, the margins (while it runs the chart's view size is the picture's, so
// `ChartRect` is the picture's chart area). The chart's ranges, margins, frame colour and view size are put back
// afterwards and its window is repainted at most once. A null image for an empty size.
QImage RenderChartPicture(ChartModel& chart, QSize size, const QColor& frame,
                          const std::function<void(ChartModel&)>& fit);
