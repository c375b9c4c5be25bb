// A prepared report as an RTF document: every object in a frame at its place on its page, pictures as PNG.
#pragma once

#include "platform/report/ReportDocument.h"

#include <QByteArray>
#include <QString>

// RTF document properties of every export.
inline const char* const kReportRtfCreator = "Veltra ApS";

// The RTF text of the report: one page after the other, separated by page breaks.
QByteArray ReportRtf(const ReportDocument& document);

// Writes it through a temporary file: on failure no file is left and `error` says why.
bool ExportReportRtf(const ReportDocument& document, const QString& fileName, QString* error);
