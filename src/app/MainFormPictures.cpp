// The windows' pictures for reports: a graph window, the track map and its colour scale, or a statistics chart,
// each drawn at the picture's size through its chart's one paint path; none while the window is not open.
#include "app/MainFormReports.h"

#include "app/AppFolders.h"
#include "app/StatusBar.h"
#include "library/track/TrackMapForm.h"
#include "library/track/TrackMapGeometry.h"
#include "model/files/AtomicFile.h"
#include "model/text/Tr.h"
#include "platform/PictureCodec.h"
#include "platform/chart/Chart.h"
#include "platform/chart/ChartPicture.h"
#include "views/GraphForm.h"
#include "views/ViewManager.h"

#include <QWidget>

namespace {

// The fit margins of the pictures, in percent of the span: graphs 0 across and 2 up, the track map 2, the scale 0.
constexpr double kGraphMarginX = 0;
constexpr double kGraphMarginY = 2;
constexpr double kTrackMapMargin = 2;
constexpr double kTrackScaleMargin = 0;
// A colour scale picture narrower than its chart's margins shows the colour bar alone, with this margin round it.
constexpr int kNarrowScaleMargin = 1; // pixels

// The bitmap files the statistics charts' pictures are kept in, in the settings folder, by chart window.
const char* const kChartPictureFiles[] = {"TimingChart.bmp", "MinMaxChart.bmp", "DistiChart.bmp"};

} // namespace

QImage TMainForm::Reports::ReportPicture(const ReportPictureRequest& request)
{
    if (request.size.isEmpty())
        return QImage();
    m_Form.Status()->StatusBarStatusText(request.tag, StatusImageWorking, 60);
    switch (request.kind) {
    case ReportPictureKind::Graph: return GraphPicture(request.number, request.size);
    case ReportPictureKind::TrackMap: return TrackMapPicture(request.size);
    case ReportPictureKind::TrackScale: return TrackScalePicture(request.size);
    case ReportPictureKind::Chart: return ChartWindowPicture(request.number, request.size);
    }
    return QImage();
}

Chart* TMainForm::Reports::GraphChart(int channel) const
{
    if (channel < 1 || channel >= int(m_Form.Views().GraphForms.size()))
        return nullptr;
    auto* graph = dynamic_cast<TGraphForm*>(m_Form.Views().GraphForms[size_t(channel)].Form);
    return graph ? &graph->RChart() : nullptr;
}

QImage TMainForm::Reports::GraphPicture(int channel, QSize size) const
{
    Chart* chart = GraphChart(channel);
    if (!chart)
        return QImage();
    return RenderChartPicture(*chart, size, Qt::black, [](ChartModel& c) {
        c.AutoRangeXOnly(1, kGraphMarginX);
        c.AutoRangeYOnly(1, kGraphMarginY);
    });
}

QImage TMainForm::Reports::TrackMapPicture(QSize size) const
{
    const TTrackMapForm* map = m_Form.m_Windows.TrackMapForm;
    if (!map || !map->isVisible())
        return QImage();
    const std::vector<QPointF>& points = map->View().Points();
    // A map is fitted at equal scales on both axes, so that the circuit keeps its shape in a picture of any
    // proportions.
    return RenderChartPicture(*map->RChart(), size, Qt::white, [&points](ChartModel& c) {
        const QRectF area = c.ChartRect();
        if (const auto range =
                FitEqualScale(TrackExtent::Of(points), area.width(), area.height(), kTrackMapMargin / 100.0))
            c.SetRange(1, range->XLo, range->YLo, range->XHi, range->YHi);
    });
}

QImage TMainForm::Reports::TrackScalePicture(QSize size) const
{
    const TTrackMapForm* map = m_Form.m_Windows.TrackMapForm;
    if (!map || !map->isVisible() || !map->ScaleChart()->isVisible())
        return QImage();
    return RenderChartPicture(*map->ScaleChart(), size, Qt::black, [size](ChartModel& c) {
        if (size.width() <= c.MarginLeft() + c.MarginRight() || size.height() <= c.MarginTop() + c.MarginBottom())
            c.SetMargins(kNarrowScaleMargin, kNarrowScaleMargin, kNarrowScaleMargin, kNarrowScaleMargin);
        c.AutoRange(1, kTrackScaleMargin);
    });
}

QImage TMainForm::Reports::ChartWindowPicture(int number, QSize size) const
{
    if (number < 1 || number > 3 || !m_Form.StatisticsChartPicture)
        return QImage();
    const QImage picture = m_Form.StatisticsChartPicture(number, size, true);
    if (picture.isNull())
        return picture;
    // The chart's picture stays in the settings folder, replaced by the next one of its name.
    const QString file = SettingsFolder + QLatin1String(kChartPictureFiles[number - 1]);
    QString error;
    if (!SaveFileAtomic(file, EncodeBitmapImage(picture), &error))
        m_Form.Status()->StatusBarStatusText(Tr("The chart picture \"%1\" could not be saved: %2").arg(file, error),
                                             StatusImageError, 10);
    return picture;
}
