// The report's export formats behind one call.
#include "platform/report/ReportExport.h"
#include "model/text/Tr.h"

#include "platform/report/ReportHtmlWriter.h"
#include "platform/report/ReportJpegWriter.h"
#include "platform/report/ReportPdfWriter.h"
#include "platform/report/ReportRtfWriter.h"

QString ReportExportFilter(ReportExportFormat format)
{
    switch (format) {
    // The whole filter text, pattern included, goes through Tr, while ReportExportExtension
    // returns its extensions untranslated.
    case ReportExportFormat::Pdf: return Tr("PDF file (*.pdf)|*.pdf");
    case ReportExportFormat::Html: return Tr("HTML file (*.html)|*.html");
    case ReportExportFormat::Rtf: return Tr("RTF file (*.rtf)|*.rtf");
    case ReportExportFormat::Jpeg: return Tr("JPEG picture (*.jpg)|*.jpg");
    }
    // Reached only for a value outside the four enumerators; the caller then gets an empty filter.
    return QString();
}

QString ReportExportExtension(ReportExportFormat format)
{
    switch (format) {
    case ReportExportFormat::Pdf: return QStringLiteral("pdf");
    case ReportExportFormat::Html: return QStringLiteral("html");
    case ReportExportFormat::Rtf: return QStringLiteral("rtf");
    case ReportExportFormat::Jpeg: return QStringLiteral("jpg");
    }
    return QString();
}

bool ExportReport(const ReportDocument& document, ReportExportFormat format, const QString& fileName,
                  QStringList* written, QString* error)
{
    // PDF and RTF make one file, added here only when the writer succeeds; the HTML and JPEG
    // writers fill `files` themselves (HTML with its pictures and then the page, JPEG one file per
    // page).
    QStringList files;
    bool ok = false;
    switch (format) {
    case ReportExportFormat::Pdf:
        ok = ExportReportPdf(document, fileName, error);
        if (ok)
            files << fileName;
        break;
    case ReportExportFormat::Html: ok = ExportReportHtml(document, fileName, &files, error); break;
    case ReportExportFormat::Rtf:
        ok = ExportReportRtf(document, fileName, error);
        if (ok)
            files << fileName;
        break;
    case ReportExportFormat::Jpeg: ok = ExportReportJpeg(document, fileName, &files, error); break;
    }
    // None of the four paths puts anything in `files` on failure, so `written` is set to an empty
    // list rather than left as it was.
    if (written)
        *written = files;
    return ok;
}
