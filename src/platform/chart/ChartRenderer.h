// ChartRenderer: the one paint path of a chart, used for the window, for images and for printing.
#pragma once

class ChartModel;
class QPainter;
class QPointF;

class ChartRenderer
{
public:
    // Paints the whole chart at the chart model's view size onto any paint device: the base, then the overlay.
    static void Paint(ChartModel& model, QPainter& painter);
    // The base: window, background, grid, the under-the-data hook, the data, frame and scales.
    static void PaintBase(ChartModel& model, QPainter& painter);
    // The overlay: the over-the-data hook (cursor marks), cross-hairs and text labels.
    static void PaintOverlay(ChartModel& model, QPainter& painter);
    // Draws mark style 0..47 centred on a pixel: shape = style % 8, size and fill = style / 8.
    static void DrawMark(QPainter& painter, const QPointF& at, int style);
};
