// A prepared report as one HTML page: fixed-width pages centred in the window, pictures as PNG files beside it.
#pragma once

#include "platform/report/ReportDocument.h"

#include <QString>
#include <QStringList>

// The folder the pictures of "report.html" go into: "report_files" beside it.
QString ReportHtmlPictureFolder(const QString& htmlFileName);

// Writes the HTML file (well-formed XHTML) and its pictures. On failure nothing is left behind (pictures already
// written are removed) and `error` says why. `written` gets every file made, the HTML file last.
bool ExportReportHtml(const ReportDocument& document, const QString& fileName, QStringList* written, QString* error);
