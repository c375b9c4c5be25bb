// The report's export formats behind one call, as the preview offers them.
#pragma once

#include "platform/report/ReportDocument.h"

#include <QString>
#include <QStringList>

enum class ReportExportFormat { Pdf, Html, Rtf, Jpeg };

// The save dialog's filter and default extension of a format ("PDF file (*.pdf)|*.pdf", "pdf").
QString ReportExportFilter(ReportExportFormat format);
QString ReportExportExtension(ReportExportFormat format);

// Writes the report in `format`; `written` gets every file made. On failure nothing is left and `error` says why.
bool ExportReport(const ReportDocument& document, ReportExportFormat format, const QString& fileName,
                  QStringList* written, QString* error);
