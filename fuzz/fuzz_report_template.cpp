// libFuzzer target: the report template reader on arbitrary bytes; what it reads lays out and writes back.
// Covers: src/platform/report/ReportTemplateFile.cpp src/platform/report/ReportTemplate.cpp
#include "platform/report/ReportLayout.h"
#include "platform/report/ReportTemplateFile.h"

#include <QByteArray>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

// Twelve records of two fields, so master data bands repeat.
class Records : public ReportDataSet
{
public:
    QString Name() const override { return QStringLiteral("LapDataSet"); }
    int RecordCount() const override { return 12; }
    QStringList FieldNames() const override { return {QStringLiteral("LapNo"), QStringLiteral("LapTime")}; }
    ReportValue Value(int record, const QString& field) const override
    {
        return field == QLatin1String("LapNo") ? ReportValue(qint64(record + 1)) : ReportValue(45.12 + record);
    }
    QImage Picture(const ReportPictureQuery& query) const override
    {
        QImage image(query.size.boundedTo(QSize(64, 64)), QImage::Format_RGB32);
        image.fill(Qt::gray);
        return image;
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    ReportTemplate report;
    QString error;
    if (!ReadReportTemplate(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)), &report, &error)) {
        if (error.isEmpty())
            std::abort();
        return 0;
    }
    if (int(report.bands.size()) > kMaxReportBands || !(report.ContentWidth() > 0) || !(report.ContentHeight() > 0))
        std::abort();
    for (const ReportBand& b : report.bands) {
        if (int(b.objects.size()) > kMaxReportObjectsPerBand || !std::isfinite(b.height))
            std::abort();
    }
    const Records records;
    const ReportDocument document = PrepareReport(report, {&records});
    if (document.pages.empty() || int(document.pages.size()) > kMaxReportPages)
        std::abort();
    ReportTemplate again;
    if (!ReadReportTemplate(WriteReportTemplate(report), &again, &error)) {
        fprintf(stderr, "%s\n", qPrintable(error));
        std::abort();
    }
    return 0;
}
