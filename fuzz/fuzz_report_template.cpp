// libFuzzer target: the report template reader on arbitrary bytes, directly and from a file; what it reads lays out,
// saves and loads again.
// Covers: src/platform/report/ReportTemplateFile.cpp src/platform/report/ReportTemplate.cpp
// Covers: src/platform/report/ReportPicturePlaceholder.cpp
#include "platform/report/ReportLayout.h"
#include "platform/report/ReportTemplateFile.h"

#include <QByteArray>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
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

// The stand-in of a picture the template marks "placeholder" is drawn with a font, which needs the application's
// font database: without it the first such template (the shipped session report is one) ends the run.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The bytes as a template file, in TMPDIR (a memory file system under fuzz.sh); a missing file fails with its name.
    static const QTemporaryDir dir;
    static const bool missingChecked = [] {
        QString why;
        ReportTemplate none;
        if (LoadReportTemplate(dir.filePath(QStringLiteral("missing.fr3")), &none, &why)
            || !why.contains("missing.fr3"))
            std::abort();
        return true;
    }();
    (void)missingChecked;
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const QString path = dir.filePath(QStringLiteral("input.fr3"));
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
            return 0;
    }
    ReportTemplate report;
    QString error;
    const bool read = ReadReportTemplate(bytes, &report, &error);
    ReportTemplate loaded;
    QString loadError;
    if (LoadReportTemplate(path, &loaded, &loadError) != read || (!read && loadError.isEmpty()))
        std::abort(); // the file reads as its bytes do, and a refusal says why
    if (!read) {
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
    // Saved and loaded again from its file, the template reads.
    ReportTemplate again;
    if (!SaveReportTemplate(path, report, &error) || !LoadReportTemplate(path, &again, &error)) {
        fprintf(stderr, "%s\n", qPrintable(error));
        std::abort();
    }
    return 0;
}
