// Report template files (".fr3"): our own XML format, read within bounds and written atomically.
#pragma once

#include "platform/report/ReportTemplate.h"

#include <QByteArray>
#include <QString>

// Bounds of what a template file may hold; a file beyond them is refused, a number beyond its range is clamped.
constexpr qint64 kMaxReportTemplateBytes = 32 * 1024 * 1024;
constexpr int kMaxReportBands = 200;
constexpr int kMaxReportObjectsPerBand = 1000;
constexpr int kMaxReportPictureSide = 8000; // pixels
constexpr double kMaxReportPageSide = 2000.0; // mm
constexpr double kMinReportPageSide = 20.0; // mm
constexpr int kReportTemplateVersion = 1;

// Reads a template from the bytes of a file. Returns false, fills `error` and leaves `result` untouched when the
// bytes are not a template of ours: another program's template, damaged XML, a newer version, too much content.
bool ReadReportTemplate(const QByteArray& bytes, ReportTemplate* result, QString* error);
// The same from a file; a missing or unreadable file fails with a message naming it.
bool LoadReportTemplate(const QString& fileName, ReportTemplate* result, QString* error);

// The template as file bytes, and saved through a temporary file and a rename.
QByteArray WriteReportTemplate(const ReportTemplate& report);
bool SaveReportTemplate(const QString& fileName, const ReportTemplate& report, QString* error);
