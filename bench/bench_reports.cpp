// Benchmarks: the session report of the example session to PDF, and the logged-data export of 100,000 samples.
#include "BenchChecks.h"
#include "app/DriverSlots.h"
#include "app/export/LogDataExport.h"
#include "app/reports/GraphDataSet.h"
#include "app/reports/LapDataSet.h"
#include "app/reports/SetupDataSet.h"
#include "model/channels/ViewingLap.h"
#include "model/lapfile/LapFile.h"
#include "platform/chart/ChartModel.h"
#include "platform/chart/ChartRenderer.h"
#include "platform/report/ReportEngine.h"
#include "platform/report/ReportPdfWriter.h"
#include "support/LapImageBuilder.h"
#include "support/RecordingSlotsHost.h"
#include "support/ScriptedFileDialog.h"
#include "support/ScriptedMessageDialog.h"
#include "support/StatusRecorder.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

// Pictures of the open windows as the main window will make them: the viewed lap's channel drawn through the chart's
// one paint path at the picture's size.
class ChartPictures : public ReportPictureProvider
{
public:
    // Holds a reference only, so the session must outlive the provider.
    explicit ChartPictures(const Session& session) : m_Session(session) {}
    QImage ReportPicture(const ReportPictureRequest& request) override
    {
        // Pictures always come from slot 1's viewed lap; without one the request gets an empty
        // image.
        const TViewingLap* lap = m_Session.DriverViewingLap(1);
        if (!lap)
            return QImage();
        // Graph 1 shows channel 0, and every other request shows channel 1; for example, Graph
        // number 2 or any non-graph picture draws channel 1.
        const int channel = request.kind == ReportPictureKind::Graph && request.number == 1 ? 0 : 1;
        const TViewingData& data = lap->m_GraphData[size_t(channel)];
        ChartModel model;
        model.SetViewSize(request.size);
        // One polyline over the channel's samples, with the sample index as x: the first point
        // starts the line and each later point extends it.
        for (uint32_t i = 0; i < data.m_Length; ++i) {
            if (i == 0)
                model.MoveTo(i, data.m_Data[i]);
            else
                model.DrawTo(i, data.m_Data[i]);
        }
        model.AutoRange(1, 2);
        QImage image(request.size, QImage::Format_RGB32);
        // The image starts white, because RGB32 pixels are not cleared on creation.
        image.fill(Qt::white);
        QPainter painter(&image);
        ChartRenderer::Paint(model, painter);
        return image;
    }

private:
    const Session& m_Session;
};

void BM_SessionReportOfTheExampleSessionToPdf(benchmark::State& state)
{
    ScriptedMessageDialog dialog;
    StatusRecorder status;
    ScriptedFileDialog files;
    RecordingSlotsHost host;
    DriverSlots driverSlots(host.session, dialog, status, files, host, host);
    // Opens the example into slot 1, selects it, and loads its best lap (lap 1 if the file did not
    // open), so the pictures and data sets have a viewed lap to read.
    driverSlots.OpenFile(QStringLiteral(TRELVIK_SOURCE_DIR "/examples/DriverA.lap"), 1);
    host.session.SetSelectedDriver(1);
    const TLapFile* lapFile = host.session.DriverLapFile(1);
    host.session.LoadLap(1, lapFile ? lapFile->m_BestLap : 1);
    ChartPictures pictures(host.session);
    LapDataSet laps(host.session);
    SetupDataSet setup(host.session, nullptr);
    GraphDataSet graphs(&pictures);
    ReportEngine engine;
    QString error;
    // A report template that fails to load ends the benchmark with the engine's error text.
    if (!engine.LoadFromFile(QStringLiteral(TRELVIK_SOURCE_DIR "/data/Reports/Session Report.fr3"), &error)) {
        state.SkipWithError(error.toUtf8().constData());
        return;
    }
    engine.SetDataSets({&laps, &setup, &graphs});
    QTemporaryDir dir;
    // The PDF goes to the path in TRELVIK_REPORT_PDF when that is set, so it can be kept;
    // otherwise it goes into the temporary folder and is removed with it.
    const QString out = qEnvironmentVariable("TRELVIK_REPORT_PDF", QDir(dir.path()).filePath("session.pdf"));
    size_t pages = 0;
    for (auto _ : state) {
        // Each iteration prepares the document afresh and writes the PDF; only the last page count
        // is kept.
        const ReportDocument document = engine.Prepare();
        if (!ExportReportPdf(document, out, &error)) {
            state.SkipWithError(error.toUtf8().constData());
            return;
        }
        pages = document.pages.size();
    }
    state.counters["laps"] = laps.RecordCount();
    state.counters["pages"] = double(pages);
    RequireWork(state, pages > 0 && laps.RecordCount() > 0 && QFileInfo(out).size() > 0,
                "the report has no page or no lap");
}
BENCHMARK(BM_SessionReportOfTheExampleSessionToPdf)->Unit(benchmark::kMillisecond);

// 100,000 samples: 167 laps of 600 samples and one of 200, in the largest image.
const QString& HundredThousandSamples()
{
    static QTemporaryDir dir;
    static QString file;
    // Built on the first call only; the static folder keeps the written set until the program
    // ends, and later calls return the cached path.
    if (file.isEmpty()) {
        LapImageBuilder b(LapImageBuilder::kHugeImage);
        for (int lap = 0; lap < 168; ++lap) {
            // 167 × 600 + 200 gives 100,400 samples, which clears the 100,000-row check below.
            LapSpec spec = LapImageBuilder::MakeLap(lap < 167 ? 600 : 200, 1100.0, 1000, 1, lap);
            spec.newRun = lap % 25 == 24;
            b.AddLap(spec);
        }
        LapSetWriter(b.Build()).writeLapSet(dir.path(), "log");
        file = dir.filePath("log.lap");
    }
    return file;
}

void BM_LogDataExportOf100000Samples(benchmark::State& state)
{
    ScriptedMessageDialog dialog;
    StatusRecorder status;
    ScriptedFileDialog files;
    RecordingSlotsHost host; // on the time axis
    DriverSlots driverSlots(host.session, dialog, status, files, host, host);
    driverSlots.OpenFile(HundredThousandSamples(), 1);
    const TLapFile* lapFile = host.session.DriverLapFile(1);
    if (!lapFile) {
        state.SkipWithError("the lap file did not open");
        return;
    }
    QTemporaryDir dir;
    // As with the report, TRELVIK_LOGDATA_XLSX can name a file to keep; otherwise the export lands
    // in the temporary folder.
    const QString out = qEnvironmentVariable("TRELVIK_LOGDATA_XLSX", QDir(dir.path()).filePath("log_LogData.xlsx"));
    int rows = 0;
    for (auto _ : state) {
        // A fresh exporter each iteration writes laps 1 through the file's last lap.
        LogDataExport exporter(host.session, 1);
        const SpreadsheetExportResult result = exporter.Write(1, lapFile->m_LastLap, out);
        if (!result.ok) {
            state.SkipWithError(result.error.toUtf8().constData());
            return;
        }
        rows = result.rows;
    }
    state.counters["rows"] = rows;
    RequireWork(state, rows >= 100000, "the export wrote fewer than 100,000 sample rows");
}
BENCHMARK(BM_LogDataExportOf100000Samples)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // Created before any benchmark runs and alive until main returns, so the report and export
    // code run inside a Qt application.
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
