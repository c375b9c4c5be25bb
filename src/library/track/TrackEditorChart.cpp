// Drawing the track editor's track into a chart, and the snapshot of it a save stores.
#include "library/track/TrackEditorChart.h"

#include "library/track/TrackEditor.h"
#include "library/track/TrackIcons.h"
#include "library/track/TrackMapView.h"
#include "platform/ColourScheme.h"
#include "platform/chart/ChartModel.h"

// Both layers have their X and Y scales hidden before layer 2 is joined, and Changed is called
// last, once every setting is made.
void SetupTrackChart(ChartModel& chart, const QString& scheme)
{
    // Any scheme but SchemeBlack gives white; the window, chart and frame all take this one
    // colour, so with zero margins no border stands out.
    const QColor background = scheme == SchemeBlack ? Qt::black : Qt::white;
    chart.SetMargins(0, 0, 0, 0);
    chart.SetWindowColour(background);
    chart.SetChartColour(background);
    chart.SetFrameColour(background);
    chart.SetGridStyle(ChartGridStyle::None);
    for (int layer = 1; layer <= 2; ++layer) {
        chart.ScaleX(layer).Visible = false;
        chart.ScaleY(layer).Visible = false;
    }
    chart.JoinLayer(2, true, true);
    chart.Changed();
}

void DrawEditorTrack(ChartModel& chart, TrackEditor& editor)
{
    // Painting stays off while the graph is emptied and rebuilt, and is turned back on only just
    // before ShowGraf.
    chart.SuppressPaint(true);
    const double rot = RotationRadians(editor.Options);
    // The labels follow the rotation and RemapShown remakes the curve before the points are taken,
    // so the points reflect the present options.
    editor.Labels.FollowRotation(rot);
    editor.RemapShown();
    chart.ClearGraf();
    chart.SetActiveLayer(1);
    chart.SetItemClass(0);
    chart.SetDataColour(FromWindowsColour(editor.TrackColour));
    chart.SetPenWidth(editor.TrackWidth);
    chart.SetBackgroundImage(editor.Background());
    chart.SetBackgroundMode(editor.BackgroundMode());
    if (const TReferenceTrack* track = editor.Shown()) {
        const std::vector<QPointF> points = TrackGeneratorPoints(*track, editor.Transform);
        // Each point carries its index as data tag; the first opens the line with MoveTo and each
        // later one extends it.
        for (size_t i = 0; i < points.size(); ++i) {
            chart.SetDataTag(uint32_t(i));
            if (i == 0)
                chart.MoveTo(points[i].x(), points[i].y());
            else
                chart.DrawTo(points[i].x(), points[i].y());
        }
        // The tag goes back to 0 so that whatever is drawn after the curve does not carry the last
        // point's index.
        chart.SetDataTag(0);
        const QRectF area = chart.ChartRect();
        if (const auto range = FitEqualScale(TrackExtent::Of(points), area.width(), area.height()))
            chart.SetRange(1, range->XLo, range->YLo, range->XHi, range->YHi);
    }
    editor.Labels.ApplyToChart(chart, true, false);
    chart.SuppressPaint(false);
    chart.ShowGraf();
}

namespace {

// A chart that draws the editor's icons over its data, as the editor's window does.
class SnapshotChart : public ChartModel
{
public:
    // Only a reference to the labels is kept, so they must outlive the chart; the icons are made
    // once here.
    explicit SnapshotChart(const TrackLabels& labels) : m_Labels(labels), m_Icons(MakeTrackIcons()) {}
    void DataRendered(QPainter& painter, int top, int left) override
    {
        // An index outside the icon list, such as -1 for a label without an icon, gives an empty
        // image.
        DrawTrackIcons(*this, m_Labels, painter, top, left,
                       [this](int n) { return n >= 0 && size_t(n) < m_Icons.size() ? m_Icons[size_t(n)] : QImage(); });
    }

private:
    const TrackLabels& m_Labels;
    std::vector<QImage> m_Icons;
};

} // namespace

QImage RenderTrackSnapshot(TrackEditor& editor, QSize size, const QString& scheme)
{
    SnapshotChart chart(editor.Labels);
    // The size is set before drawing, since DrawEditorTrack fits the range to the chart's
    // rectangle.
    chart.SetViewSize(size);
    SetupTrackChart(chart, scheme);
    DrawEditorTrack(chart, editor);
    return chart.RenderToImage(size);
}
