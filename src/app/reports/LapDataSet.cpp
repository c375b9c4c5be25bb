// The report data set of the selected slot's laps: each lap's summary entry as named fields.
#include "app/reports/LapDataSet.h"

#include "model/lapfile/LapFile.h"
#include "session/Session.h"

namespace {

// A slot counts as selected only within 1 to OpenDriverCount. Otherwise the data set behaves as if
// it had no laps.
const TLapFile* SelectedLapFile(const Session& session)
{
    const int slot = session.SelectedDriver();
    if (slot < 1 || slot > session.OpenDriverCount())
        return nullptr;
    return session.DriverLapFile(slot);
}

} // namespace

const QStringList& LapDataSet::Fields()
{
    // Value matches fields by these exact names, so renaming one here needs the same name in
    // Value, or the field always comes back empty.
    static const QStringList fields = {
        QStringLiteral("LapNo"),     QStringLiteral("LapTime"),   QStringLiteral("MinRPM"),
        QStringLiteral("MaxRPM"),    QStringLiteral("AvgRPM"),    QStringLiteral("MinSpeed"),
        QStringLiteral("MaxSpeed"),  QStringLiteral("AvgSpeed"),  QStringLiteral("MinTemp1"),
        QStringLiteral("MaxTemp1"),  QStringLiteral("AvgTemp1"),  QStringLiteral("MinTemp2"),
        QStringLiteral("MaxTemp2"),  QStringLiteral("AvgTemp2"),  QStringLiteral("MinTemp3"),
        QStringLiteral("MaxTemp3"),  QStringLiteral("AvgTemp3"),  QStringLiteral("MinInfra1"),
        QStringLiteral("MaxInfra1"), QStringLiteral("AvgInfra1"), QStringLiteral("MinInfra2"),
        QStringLiteral("MaxInfra2"), QStringLiteral("AvgInfra2"), QStringLiteral("MinInfra3"),
        QStringLiteral("MaxInfra3"), QStringLiteral("AvgInfra3"), QStringLiteral("MinInfra4"),
        QStringLiteral("MaxInfra4"), QStringLiteral("AvgInfra4"), QStringLiteral("AmbientTemp"),
        QStringLiteral("TireNo"),    QStringLiteral("EngineNo"),  QStringLiteral("RunNo"),
        QStringLiteral("Enabled"),   QStringLiteral("NewRun"),    QStringLiteral("Best"),
        QStringLiteral("Worst"),     QStringLiteral("Rolling"),
    };
    return fields;
}

int LapDataSet::RecordCount() const
{
    // The selection is read on every call, so the count follows whichever slot is selected at that
    // moment.
    const TLapFile* lapFile = SelectedLapFile(m_Session);
    return lapFile ? lapFile->m_LastLap : 0;
}

ReportValue LapDataSet::Value(int record, const QString& f) const
{
    const TLapFile* lapFile = SelectedLapFile(m_Session);
    // Records are counted from 0 and laps from 1, so record 0 is lap 1.
    const int lap = record + 1;
    // A record outside the file's laps, or no selected slot, gives an empty value rather than
    // failing.
    if (!lapFile || lap < 1 || lap > lapFile->m_LastLap)
        return {};
    // Entry 0 holds the lap's summary. A lap without one gives empty values for every field.
    const TSplitData* e = lapFile->Split(lap, 0);
    if (!e)
        return {};
    // Whole numbers go out as qint64 and the rest as double, whatever the entry's own field types
    // are.
    const auto whole = [](auto v) { return ReportValue(qint64(v)); };
    const auto real = [](auto v) { return ReportValue(double(v)); };
    if (f == QLatin1String("LapNo"))
        return whole(lap);
    if (f == QLatin1String("LapTime"))
        return ReportValue(lapFile->GetTime(uint16_t(lap), 0));
    if (f == QLatin1String("MinRPM"))
        return whole(e->m_MinRPM);
    if (f == QLatin1String("MaxRPM"))
        return whole(e->m_MaxRPM);
    if (f == QLatin1String("AvgRPM"))
        return real(e->m_AvgRPM);
    if (f == QLatin1String("MinSpeed"))
        return real(e->m_MinKmh);
    if (f == QLatin1String("MaxSpeed"))
        return real(e->m_MaxKmh);
    if (f == QLatin1String("AvgSpeed"))
        return real(e->m_AvgKMH);
    // The temperature, infrared and ambient fields are all real numbers, so they share one name
    // table. Each name here must match its entry in Fields.
    const struct
    {
        const char* name;
        double value;
    } reals[] = {
        {"MinTemp1", e->m_MinTemp1},   {"MaxTemp1", e->m_MaxTemp1},   {"AvgTemp1", e->m_AvgTemp1},
        {"MinTemp2", e->m_MinTemp2},   {"MaxTemp2", e->m_MaxTemp2},   {"AvgTemp2", e->m_AvgTemp2},
        {"MinTemp3", e->m_MinTemp3},   {"MaxTemp3", e->m_MaxTemp3},   {"AvgTemp3", e->m_AvgTemp3},
        {"MinInfra1", e->m_MinInfra1}, {"MaxInfra1", e->m_MaxInfra1}, {"AvgInfra1", e->m_AvgInfra1},
        {"MinInfra2", e->m_MinInfra2}, {"MaxInfra2", e->m_MaxInfra2}, {"AvgInfra2", e->m_AvgInfra2},
        {"MinInfra3", e->m_MinInfra3}, {"MaxInfra3", e->m_MaxInfra3}, {"AvgInfra3", e->m_AvgInfra3},
        {"MinInfra4", e->m_MinInfra4}, {"MaxInfra4", e->m_MaxInfra4}, {"AvgInfra4", e->m_AvgInfra4},
        {"AmbientTemp", e->m_EnvTemp},
    };
    // The first matching name wins; the names are compared in table order.
    for (const auto& r : reals) {
        if (f == QLatin1String(r.name))
            return real(r.value);
    }
    if (f == QLatin1String("TireNo"))
        return whole(e->m_Tire);
    if (f == QLatin1String("EngineNo"))
        return whole(e->m_Engine);
    if (f == QLatin1String("RunNo"))
        return whole(e->m_RunNo);
    // The flags are passed on as the entry holds them, without converting to a number.
    if (f == QLatin1String("Enabled"))
        return ReportValue(e->m_Enabled);
    if (f == QLatin1String("NewRun"))
        return ReportValue(e->m_NewRun);
    if (f == QLatin1String("Best"))
        return ReportValue(e->m_Best);
    if (f == QLatin1String("Worst"))
        return ReportValue(e->m_Worst);
    if (f == QLatin1String("Rolling"))
        return ReportValue(e->m_Rolling);
    // An unknown field name gives an empty value.
    return {};
}
