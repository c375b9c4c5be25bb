// ChartRenderer: the one paint path of a chart, used for the window, for images and for printing.
#pragma once

class ChartModel;
class QPainter;
class QPointF;

class ChartRenderer
{
public:
    // Paints the whole chart at the model's view size onto any paint device.
    static void Paint(ChartModel& model, QPainter& painter);
    // Draws mark style 0..47 centred on a pixel: shape = style % 8, size and fill = style / 8.
    static void DrawMark(QPainter& painter, const QPointF& at, int style);
};
