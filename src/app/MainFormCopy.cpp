// "Copy": the active graph (and the active statistics chart) to the clipboard as a picture and to a picture file in
// the settings folder; the graph pop-up's "Copy to Clipboard": the active graph to the clipboard only.
#include "app/MainFormReports.h"

#include "app/AppFolders.h"
#include "app/StatusBar.h"
#include "model/files/AtomicFile.h"
#include "model/text/Tr.h"
#include "platform/CommandBar.h"
#include "platform/CommandNames.h"
#include "platform/PictureCodec.h"
#include "platform/chart/Chart.h"
#include "views/GraphForm.h"
#include "views/ViewManager.h"

#include <QApplication>
#include <QClipboard>

namespace {

// The hourglass while the chart's picture is made, restored on every way out.
class ScopedWaitCursor
{
public:
    ScopedWaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~ScopedWaitCursor() { QApplication::restoreOverrideCursor(); }
    ScopedWaitCursor(const ScopedWaitCursor&) = delete;
    ScopedWaitCursor& operator=(const ScopedWaitCursor&) = delete;
};

// The active graph's chart as the window shows it, through the chart's one paint path.
QImage ActiveGraphPicture(TGraphForm& graph)
{
    Chart& chart = graph.RChart();
    return chart.RenderToImage(chart.ViewSize());
}

} // namespace

void TMainForm::Reports::BuildCopy()
{
    CommandBar& bar = *m_Form.m_Ribbon;
    bar.SetHandler(Cmd::CopyClipboardToolBtn, [this] { CopyClipboardToolBtnClick(); });
    bar.SetHandler(Cmd::dxBarButton37, [this] { CopyGraphToClipboard(); });
}

void TMainForm::Reports::CopyGraphToClipboard()
{
    if (TGraphForm* graph = m_Form.ActiveGraph())
        QApplication::clipboard()->setImage(ActiveGraphPicture(*graph));
}

void TMainForm::Reports::CopyClipboardToolBtnClick()
{
    StatusBar& status = *m_Form.Status();
    if (TGraphForm* graph = m_Form.ActiveGraph()) {
        const QImage picture = ActiveGraphPicture(*graph);
        QApplication::clipboard()->setImage(picture);
        const QString file = SettingsFolder + QStringLiteral("Graph%1.bmp").arg(m_Form.Views().ActiveGraphChannel);
        QString error;
        if (SaveFileAtomic(file, EncodeBitmapImage(picture), &error))
            status.StatusBarStatusText(Tr("Active graph is copied to the clipboard and to %1").arg(file),
                                       StatusImageInformation, 5);
        else
            status.StatusBarStatusText(
                Tr("Active graph is copied to the clipboard; \"%1\" could not be written: %2").arg(file, error),
                StatusImageError, 5);
    }

    const int chart = m_Form.Views().ActiveChartChannel;
    if (chart < 1 || chart > 3 || !m_Form.StatisticsChartPicture)
        return;
    const ScopedWaitCursor wait;
    const QImage picture = m_Form.StatisticsChartPicture(chart, QSize(), false);
    if (picture.isNull())
        return;
    QApplication::clipboard()->setImage(picture);
    const QString file = SettingsFolder + QStringLiteral("Chart%1.jpg").arg(chart);
    QString error;
    const QByteArray jpeg = EncodeJpegImage(picture, 100, &error);
    if (!jpeg.isEmpty() && SaveFileAtomic(file, jpeg, &error))
        status.StatusBarStatusText(Tr("Active chart is copied to the clipboard and to %1").arg(file),
                                   StatusImageInformation, 5);
    else
        status.StatusBarStatusText(
            Tr("Active chart is copied to the clipboard; \"%1\" could not be written: %2").arg(file, error),
            StatusImageError, 5);
}
