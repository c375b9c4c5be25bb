// A prepared report to PDF (QPdfWriter) and to a printer (QPrinter), through the one paint path.
#pragma once

#include "platform/report/ReportDocument.h"

#include <QString>

class QPrinter;

// PDF document properties of every export.
inline const char* const kReportPdfAuthor = "Veltra ApS";
inline const char* const kReportPdfSubject = "Veltra Report PDF export";
inline const char* const kReportPdfCreator = "Trelvik";

// Writes the report as a PDF file through a temporary file: on failure no file is left and `error` says why.
bool ExportReportPdf(const ReportDocument& document, const QString& fileName, QString* error);

// Prints every page on the printer as it is set up, each page at the report's page size.
bool PrintReportDocument(const ReportDocument& document, QPrinter& printer, QString* error);
