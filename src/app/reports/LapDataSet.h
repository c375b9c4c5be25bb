// The report data set "LapDataSet": one record per lap of the selected slot's lap file, with the lap's summary.
#pragma once

#include "platform/report/ReportDataSet.h"

class Session;

class LapDataSet : public ReportDataSet
{
public:
    explicit LapDataSet(const Session& session) : m_Session(session) {}

    // The 38 field names, in order.
    static const QStringList& Fields();

    QString Name() const override { return QStringLiteral("LapDataSet"); }
    // The selected slot's last lap; 0 without a selected open slot.
    int RecordCount() const override;
    QStringList FieldNames() const override { return Fields(); }
    // Record r is lap r + 1.
    ReportValue Value(int record, const QString& field) const override;
    QImage Picture(const ReportPictureQuery&) const override { return QImage(); }

private:
    const Session& m_Session;
};
