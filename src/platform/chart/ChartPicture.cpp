// A chart drawn as a picture of a size of its own, the chart left as it was.
#include "platform/chart/ChartPicture.h"

#include "platform/chart/ChartModel.h"

#include <QMargins>

// Draws the chart into an image of the requested size: it saves the ranges, margins, frame colour
// and view size, switches the view size and frame colour, lets `fit` adjust things, renders, then
// puts every saved setting back, with painting suppressed in between.
QImage RenderChartPicture(ChartModel& chart, QSize size, const QColor& frame,
                          const std::function<void(ChartModel&)>& fit)
{
    // Returns before anything is changed, so an empty size leaves nothing to restore.
    if (size.isEmpty())
        return QImage();
    chart.SuppressPaint(true);
    const ChartRangeState ranges = chart.SaveRanges();
    const QColor ownFrame = chart.FrameColour();
    const QSize ownSize = chart.ViewSize();
    const QMargins ownMargins(chart.MarginLeft(), chart.MarginTop(), chart.MarginRight(), chart.MarginBottom());
    chart.SetViewSize(size);
    chart.SetFrameColour(frame);
    if (fit)
        fit(chart);
    QImage picture = chart.RenderToImage(size);
    chart.SetFrameColour(ownFrame);
    // The margins are saved but only `fit` may change them, so they are put back in case it did.
    chart.SetMargins(ownMargins.left(), ownMargins.top(), ownMargins.right(), ownMargins.bottom());
    chart.RestoreRanges(ranges);
    chart.SetViewSize(ownSize);
    chart.SuppressPaint(false);
    return picture;
}
