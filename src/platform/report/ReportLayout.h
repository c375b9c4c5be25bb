// Pagination: a template laid out over its data sets into pages, without any window.
#pragma once

#include "platform/report/ReportDataSet.h"
#include "platform/report/ReportDocument.h"
#include "platform/report/ReportTemplate.h"

#include <vector>

// At most this many pages and objects are made; a report that would need more ends there, so no template can make
// the program run out of memory.
constexpr int kMaxReportPages = 10000;
constexpr int kMaxReportItems = 250000;

// Lays the template out: at the top of the first page the title bands, then on every page the page headers, at the
// bottom of every page the page footers, and between them the master data bands, each once per record of its data set
// (once when it names none, never when it names a data set that is not given). A master data band that does not fit
// below the last one starts a new page; a band taller than the room it has is cut where the room ends. Texts get their fields, page number and page count.
ReportDocument PrepareReport(const ReportTemplate& report, const std::vector<const ReportDataSet*>& dataSets);

// The text of a text object with [DataSet."Field"] (also [DataSet.Field]), [Page#] and [TotalPages#] filled in.
// A field of `bandDataSet` is read from `record`, a field of any other data set from its first record. An
// expression that names no given data set or field stays as written.
QString FillReportText(const QString& text, const std::vector<const ReportDataSet*>& dataSets,
                       const QString& bandDataSet, int record, int page, int totalPages, int decimals);

// A text object whose whole text is a message of the interface language (a column heading "Lap time", a title,
// "Page [Page#] of [TotalPages#]", a picture's tag "Speed graph") shows that message's text; any other text (the
// user's own) shows as written. A translation that drops a field or adds one is not used: the page would lose its
// figure or print the field's name.
QString ReportTextInLanguage(const QString& text);

// A picture object's size in whole pixels at 96 dpi (halves to the even neighbour).
QSize ReportPicturePixels(const QSizeF& sizeMm);
