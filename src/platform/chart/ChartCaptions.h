// Where a chart's title and the caption of its first Y scale (the units) go on the line above the chart area.
#pragma once

#include <QRectF>
#include <QString>

class QFontMetricsF;

struct ChartCaptionPlaces
{
    QRectF Units; // the units' text; empty without units
    QRectF Title; // the title's text as drawn; empty when nothing of it fits
    QString TitleText; // the title whole, or shortened with "…" to fit beside the units
};

// The units stand at the left edge and keep their whole text; the title is centred over `chartArea` and moved aside
// to stay clear of the units and of the view's right edge. A title wider than the room left is shortened with "…",
// and left out when not even that fits. `viewWidth` is the width of the whole chart in pixels.
ChartCaptionPlaces PlaceChartCaptions(const QFontMetricsF& metrics, double viewWidth, const QRectF& chartArea,
                                      const QString& units, const QString& title);
