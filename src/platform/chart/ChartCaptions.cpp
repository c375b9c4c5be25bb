// Placing a chart's title beside the units so that they never overlap, shortening the title first.
#include "platform/chart/ChartCaptions.h"

#include <QFontMetricsF>

#include <algorithm>

namespace {

constexpr double EdgeGap = 4; // pixels between a caption and the view's edge
constexpr double CaptionGap = 12; // pixels at least between the units and the title

} // namespace

ChartCaptionPlaces PlaceChartCaptions(const QFontMetricsF& metrics, double viewWidth, const QRectF& chartArea,
                                      const QString& units, const QString& title)
{
    ChartCaptionPlaces places;
    const double baseline = std::max(metrics.ascent(), chartArea.top() - 4);
    const double top = baseline - metrics.ascent();
    if (!units.isEmpty())
        places.Units = QRectF(EdgeGap, top, metrics.horizontalAdvance(units), metrics.height());
    if (title.isEmpty())
        return places;
    const double roomLeft = places.Units.isEmpty() ? EdgeGap : places.Units.right() + CaptionGap;
    const double roomRight = viewWidth - EdgeGap;
    if (roomRight <= roomLeft)
        return places;
    QString text = title;
    double width = metrics.horizontalAdvance(text);
    if (width > roomRight - roomLeft) {
        text = metrics.elidedText(title, Qt::ElideRight, roomRight - roomLeft);
        width = metrics.horizontalAdvance(text);
        // Nothing of the title left but the ellipsis, or not even that: no title.
        if (text.isEmpty() || text == QStringLiteral("…") || width > roomRight - roomLeft)
            return places;
    }
    const double left = std::clamp(chartArea.center().x() - width / 2, roomLeft, roomRight - width);
    places.Title = QRectF(left, top, width, metrics.height());
    places.TitleText = text;
    return places;
}
