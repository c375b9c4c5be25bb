// The report data set "SetupDataSet": one record per driver slot up to the highest open one, with its setup sheet's
// texts and its lap file's split points.
#pragma once

#include "platform/report/ReportDataSet.h"

class Session;
class SetupSheetTexts;

class SetupDataSet : public ReportDataSet
{
public:
    // `sheets` gives the setup sheets' texts; without it (before the setup sheets exist) the slot's setup summary
    // answers the driver name and gearing, and the other sheet fields are empty.
    SetupDataSet(const Session& session, const SetupSheetTexts* sheets) : m_Session(session), m_Sheets(sheets) {}

    // The 106 field names, in order.
    static const QStringList& Fields();

    QString Name() const override { return QStringLiteral("SetupDataSet"); }
    int RecordCount() const override;
    QStringList FieldNames() const override { return Fields(); }
    // Record r is driver slot r + 1. "SplitPoint1" to "SplitPoint8" are whole numbers, empty past the lap file's split
    // count; every other field is a text.
    ReportValue Value(int record, const QString& field) const override;
    QImage Picture(const ReportPictureQuery&) const override { return QImage(); }

private:
    const Session& m_Session;
    const SetupSheetTexts* m_Sheets;
};
