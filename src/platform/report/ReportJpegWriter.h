// A prepared report as JPEG pictures, one file per page.
#pragma once

#include "platform/report/ReportDocument.h"

#include <QString>
#include <QStringList>

constexpr double kReportJpegDpi = 150.0;
constexpr int kReportJpegQuality = 90;

// The file of page `page` (1-based) for the chosen name "report.jpg": "report_1.jpg", "report_2.jpg", ...
QString ReportJpegPageFile(const QString& fileName, int page);

// Writes every page. On failure the pages already written are removed and `error` says why; `written` gets the
// files made.
bool ExportReportJpeg(const ReportDocument& document, const QString& fileName, QStringList* written, QString* error);
