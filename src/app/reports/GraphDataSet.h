// The report data set "GraphDataSet" ("Pictures from graphs"): no records, only field names that bind picture
// objects to the graph windows, the track map and the statistics charts.
#pragma once

#include "app/reports/ReportPictureProvider.h"
#include "platform/report/ReportDataSet.h"

class GraphDataSet : public ReportDataSet
{
public:
    // Without a provider no picture is given, so every template keeps its own pictures.
    explicit GraphDataSet(ReportPictureProvider* provider) : m_Provider(provider) {}

    // The 25 field names, in order.
    static const QStringList& Fields();
    // The window a field names; false for a name that is not one of the fields.
    static bool SourceOf(const QString& field, ReportPictureKind* kind, int* number);

    QString Name() const override { return QStringLiteral("GraphDataSet"); }
    QString Description() const { return QStringLiteral("Pictures from graphs"); }
    int RecordCount() const override { return 0; }
    QStringList FieldNames() const override { return Fields(); }
    ReportValue Value(int, const QString&) const override { return {}; }
    QImage Picture(const ReportPictureQuery& query) const override;

private:
    ReportPictureProvider* m_Provider;
};
