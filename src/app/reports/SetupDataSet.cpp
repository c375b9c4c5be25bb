// The report data set of the open slots' setups: the sheets' texts, the setup summary and the split distances.
#include "app/reports/SetupDataSet.h"

#include "app/reports/SetupSheetTexts.h"
#include "model/lapfile/LapFile.h"
#include "session/Session.h"

#include <algorithm>

const QStringList& SetupDataSet::Fields()
{
    // The list is built once, on the first call: 68 sheet fields, then "SplitPoint1" to
    // "SplitPoint8", then 30 laptimer fields, 106 in all. Its order is the order FieldNames gives
    // the engine.
    static const QStringList fields = [] {
        QStringList f = {"RaceName",          "RaceClass",          "RaceSession",        "RaceDate",
                         "RaceTime",          "TrackName",          "TrackCountry",       "TrackCity",
                         "DriverName",        "DriverHeight",       "DriverWeight",       "DriverExtraWeight",
                         "KartChassis",       "KartSeatRight",      "KartSeatLeft",       "KartSeatRear",
                         "KartSeatType",      "KartSeatUChassis",   "KartTotalWeight",    "WindDirection",
                         "Weather",           "SetupMemo",          "FrontRings",         "FrontToeIn",
                         "FrontRims",         "FrontRideHeight",    "FrontTorsionBar",    "FrontHubsSize",
                         "FrontHubsType",     "FrontLeftPressure",  "FrontRightPressure", "FrontCasterTop",
                         "FrontCasterBottom", "FrontLeftTemp",      "FrontRightTemp",     "RearWidth",
                         "RearRims",          "RearRideHeight",     "RearTorsionBar",     "RearHubsSize",
                         "RearHubsType",      "RearSeatLeft",       "RearSeatRight",      "RearLeftPressure",
                         "RearRightPressure", "RearAxleType",       "RearAxleLength",     "RearAxleBearing",
                         "RearLeftTemp",      "RearRightTemp",      "EngineNumber",       "EngineIgnAdv",
                         "EnginePetrol",      "EngineOil",          "EngineMixture",      "EngineCarbVendor",
                         "EngineCarbType",    "EngineCarbLow",      "EngineCarbHigh",     "EngineCarbJet",
                         "EngineCarbOpening", "EngineCarbClosing",  "EngineExhaustCone",  "EngineExhaustLength",
                         "EngineExhaustType", "EngineGearingFront", "EngineGearingRear",  "EngineComment"};
        for (int k = 1; k <= 8; ++k)
            f << QStringLiteral("SplitPoint%1").arg(k);
        f << QStringList{"LaptimerLaps",        "LaptimerLowDelay",    "LaptimeStroke",         "LaptimerWheelSize",
                         "LaptimerMagnets",     "LaptimerTempPoint1",  "LaptimerTempPoint2",    "LaptimerTempPoint3",
                         "LaptimerInputs",      "LaptimerRPMShift",    "LaptimerDeltaRPM",      "LaptimerReceiver",
                         "LaptimerMagnetCount", "LaptimerMagnetDelay", "LaptimerSplitCount",    "LaptimerModel",
                         "LaptimerSerialNo",    "LaptimerManuDate",    "LaptimerMainSW",        "LaptimerDispSW",
                         "LaptimerTotalLaps",   "LaptimerTotalTime",   "LaptimerTotalDistance", "LaptimerLastTemp1",
                         "LaptimerLastTemp2",   "LaptimerLastTemp3",   "LaptimerLastRPM",       "LaptimerLastSpeed",
                         "LaptimerAUX",         "LaptimerRecv2"};
        return f;
    }();
    return fields;
}

int SetupDataSet::RecordCount() const
{
    // Records run from 0 to OpenDriverCount() - 1, one per slot counted from 1.
    return m_Session.OpenDriverCount();
}

ReportValue SetupDataSet::Value(int record, const QString& field) const
{
    // Record 0 is slot 1. A record outside 1..OpenDriverCount() or a field not in the list
    // (case-sensitive) gives an empty ReportValue, not an empty text.
    const int slot = record + 1;
    if (slot < 1 || slot > m_Session.OpenDriverCount() || !Fields().contains(field))
        return {};
    // Only "SplitPoint1" to "SplitPoint8" reach this test, because other names were refused above.
    // mid(10) skips the ten letters of "SplitPoint", so "SplitPoint3" gives k = 3.
    if (field.startsWith(QLatin1String("SplitPoint"))) {
        const TLapFile* lapFile = m_Session.DriverLapFile(slot);
        const int k = field.mid(10).toInt();
        // Only the split points the file uses: the others hold no distance (0 or an end mark) and would print as one.
        if (!lapFile || k < 1 || k > std::min<int>(lapFile->m_SplitCount, int(lapFile->m_SplitMeter.size())))
            return {};
        // This is reached only for k within both the split count and the array size. With
        // m_SplitCount 2, k = 2 reads m_SplitMeter[1], and k = 3 has already returned empty. The
        // distance is given as a whole number.
        return ReportValue(qint64(lapFile->m_SplitMeter[size_t(k - 1)]));
    }
    // When sheet texts are present, they answer every non-split field, including the three the
    // summary could give.
    if (m_Sheets)
        return ReportValue(m_Sheets->SetupFieldText(slot, field));
    // Without sheet texts, only the driver name and the two gearing fields are answered, from the
    // combo values of the slot's setup summary.
    const KartSetupData& setup = m_Session.SlotSetup(slot);
    if (field == QLatin1String("DriverName"))
        return ReportValue(setup.Combo(SetupFieldId::DriverNameCombo));
    if (field == QLatin1String("EngineGearingFront"))
        return ReportValue(setup.Combo(SetupFieldId::GearingFrontCombo));
    if (field == QLatin1String("EngineGearingRear"))
        return ReportValue(setup.Combo(SetupFieldId::GearingRearCombo));
    // Every other known field is an empty text, unlike the empty value given for an unknown field.
    return ReportValue(QString());
}
