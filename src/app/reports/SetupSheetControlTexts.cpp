// The setup sheets' texts by report field: which control each field reads, and its text as the sheet shows it.
#include "app/reports/SetupSheetControlTexts.h"

#include "library/setup/SetupForm.h"
#include "library/setup/SetupSheets.h"

#include <QComboBox>
#include <QDateEdit>
#include <QHash>
#include <QLabel>
#include <QLocale>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTimeEdit>

namespace {

// Report field, then the sheet's control or label.
const char* const kControls[][2] = {
    {"RaceName", "RaceNameCombo"},
    {"RaceClass", "RaceClassCombo"},
    {"RaceSession", "RaceSessionCombo"},
    {"RaceDate", "DateEdit"},
    {"RaceTime", "TimeEdit"},
    {"TrackName", "TrackNameCombo"},
    {"TrackCountry", "TrackCountryCombo"},
    {"TrackCity", "TrackCityCombo"},
    {"DriverName", "DriverNameCombo"},
    {"DriverHeight", "DriverHeightCombo"},
    {"DriverWeight", "DriverWeightCombo"},
    {"DriverExtraWeight", "ExtraWeightCombo"},
    {"KartChassis", "ChassisCombo"},
    {"KartSeatRight", "SeatPosRCombo"},
    {"KartSeatLeft", "SeatPosLCombo"},
    {"KartSeatRear", "SeatRearCombo"},
    {"KartSeatType", "SeatTypeCombo"},
    {"KartSeatUChassis", "SeatUnderChassisCombo"},
    {"KartTotalWeight", "TotalWeightCombo"},
    {"WindDirection", "WindDirCombo"},
    {"Weather", "WeatherCombo"},
    {"SetupMemo", "AdvMemo"},
    {"FrontRings", "RingsCombo"},
    {"FrontToeIn", "ToeInEdit"},
    {"FrontRims", "FRimsTypeCombo"},
    {"FrontRideHeight", "FHeightPosCombo"},
    {"FrontTorsionBar", "FTorsionPosCombo"},
    {"FrontHubsSize", "FHubsSizeCombo"},
    {"FrontHubsType", "FHubsTypeCombo"},
    {"FrontLeftPressure", "FTireLeftCombo"},
    {"FrontRightPressure", "FTireRightCombo"},
    {"FrontCasterTop", "TopExcCombo"},
    {"FrontCasterBottom", "BottomExcCombo"},
    {"FrontLeftTemp", "FLTempCombo"},
    {"FrontRightTemp", "FRTempCombo"},
    {"RearWidth", "RWidthCombo"},
    {"RearRims", "RRimsTypeCombo"},
    {"RearRideHeight", "RHeightPosCombo"},
    {"RearTorsionBar", "RTorsionPosCombo"},
    {"RearHubsSize", "RHubsSizeCombo"},
    {"RearHubsType", "RHubsTypeCombo"},
    {"RearSeatLeft", "SeatLeftCombo"},
    {"RearSeatRight", "SeatRightCombo"},
    {"RearLeftPressure", "RTireLeftCombo"},
    {"RearRightPressure", "RTireRightCombo"},
    {"RearAxleType", "AxleTypeCombo"},
    {"RearAxleLength", "AxleLengthCombo"},
    {"RearAxleBearing", "BearingCombo"},
    {"RearLeftTemp", "RLTempCombo"},
    {"RearRightTemp", "RRTempCombo"},
    {"EngineNumber", "EngineNoCombo"},
    {"EngineIgnAdv", "IgnitionCombo"},
    {"EnginePetrol", "PetrolCombo"},
    {"EngineOil", "OilTypeCombo"},
    {"EngineMixture", "MixtureCombo"},
    {"EngineCarbVendor", "CarbVendorCombo"},
    {"EngineCarbType", "CarbTypeCombo"},
    {"EngineCarbLow", "CarbLowCombo"},
    {"EngineCarbHigh", "CarbHighCombo"},
    {"EngineCarbJet", "CarbJetCombo"},
    {"EngineCarbOpening", "OpeningPressureCombo"},
    {"EngineCarbClosing", "ClosingPressureCombo"},
    {"EngineExhaustCone", "ExhaustConeCombo"},
    {"EngineExhaustLength", "ExhaustLengthCombo"},
    {"EngineExhaustType", "ExhaustTypeCombo"},
    {"EngineGearingFront", "GearingFrontCombo"},
    {"EngineGearingRear", "GearingRearCombo"},
    {"EngineComment", "EngineMemo"},
    {"LaptimerLaps", "SetupLapsLabel"},
    {"LaptimerLowDelay", "SetupLowDelayLabel"},
    {"LaptimeStroke", "SetupStrokeLabel"},
    {"LaptimerWheelSize", "SetupWheelSizeLabel"},
    {"LaptimerMagnets", "SetupWheelMagnetsLabel"},
    {"LaptimerTempPoint1", "SetupTempPoint1Label"},
    {"LaptimerTempPoint2", "SetupTempPoint2Label"},
    {"LaptimerTempPoint3", "SetupTempPoint3Label"},
    {"LaptimerInputs", "SetupTempInputsLabel"},
    {"LaptimerRPMShift", "SetupRPMShiftLabel"},
    {"LaptimerDeltaRPM", "SetupDeltaRPMLabel"},
    {"LaptimerReceiver", "SetupReceiverLabel"},
    {"LaptimerMagnetCount", "SetupMagnetCountLabel"},
    {"LaptimerMagnetDelay", "SetupMagnetDelayLabel"},
    {"LaptimerSplitCount", "SetupSplitCountLabel"},
    {"LaptimerModel", "SetupLaptimerModelLabel"},
    {"LaptimerSerialNo", "SetupSerialNoLabel"},
    {"LaptimerManuDate", "SetupManuDateLabel"},
    {"LaptimerMainSW", "SetupMainSWLabel"},
    {"LaptimerDispSW", "SetupDispSWLabel"},
    {"LaptimerTotalLaps", "SetupTotalLapsLabel"},
    {"LaptimerTotalTime", "SetupTotalTimeLabel"},
    {"LaptimerTotalDistance", "SetupTotalDistLabel"},
    {"LaptimerLastTemp1", "SetupLastTemp1Label"},
    {"LaptimerLastTemp2", "SetupLastTemp2Label"},
    {"LaptimerLastTemp3", "SetupLastTemp3Label"},
    {"LaptimerLastRPM", "SetupLastRPMLabel"},
    {"LaptimerLastSpeed", "SetupLastSpeedLabel"},
    {"LaptimerAUX", "SetupAUXLabel"},
    {"LaptimerRecv2", "SetupRECV2Label"},
};

// A time in the system's long time format without the time zone Qt puts into it: a sheet's time is a time of day.
QString LongTimeText(QTime time)
{
    // The system locale's long format is used, for example "HH:mm:ss t", which becomes "HH:mm:ss"
    // once the zone is cut.
    const QLocale locale = QLocale::system();
    QString format = locale.timeFormat(QLocale::LongFormat);
    // \b on both sides leaves a t alone when it sits inside a longer word. \s* takes the
    // whitespace before the zone, so nothing dangles at the end.
    format.remove(QRegularExpression(QStringLiteral("\\s*\\bt+\\b")));
    // trimmed removes whitespace the cut leaves at the start: "t HH:mm" becomes " HH:mm" after the
    // removal, then "HH:mm".
    return locale.toString(time, format.trimmed());
}

} // namespace

QString SetupSheetControlTexts::ControlOf(const QString& field)
{
    // The table is turned into a hash once, on the first call. A field listed twice in kControls
    // would keep its last control, because insert replaces.
    static const QHash<QString, QString> controls = [] {
        QHash<QString, QString> h;
        for (const auto& [f, c] : kControls)
            h.insert(QLatin1String(f), QLatin1String(c));
        return h;
    }();
    // value gives an empty string for a field with no entry, such as the split points, and
    // SetupFieldText takes that as no control.
    return controls.value(field);
}

QString SetupSheetControlTexts::SetupFieldText(int slot, const QString& field) const
{
    // A slot with no sheet, or a field with no control, gives an empty text before any widget is
    // searched.
    const TSetupForm* sheet = m_Sheets.SetupForms(slot);
    const QString name = ControlOf(field);
    if (!sheet || name.isEmpty())
        return QString();
    // findChild searches the sheet's children recursively and takes the first widget with that
    // object name. When none is found it gives null, and every cast below passes null through to
    // the empty text at the end.
    const QWidget* control = sheet->findChild<QWidget*>(name);
    // A time is formatted from its value, so it follows the system's long time format rather than
    // the box's own display.
    if (const auto* time = qobject_cast<const QTimeEdit*>(control))
        return LongTimeText(time->time());
    // A date keeps the box's shown text, in the box's own display format.
    if (const auto* date = qobject_cast<const QDateEdit*>(control))
        return date->text();
    if (const auto* combo = qobject_cast<const QComboBox*>(control))
        return combo->currentText();
    // A spin box gives the text it shows, prefix and suffix included.
    if (const auto* spin = qobject_cast<const QSpinBox*>(control))
        return spin->text();
    // A memo gives all of its lines, joined by line breaks.
    if (const auto* memo = qobject_cast<const QPlainTextEdit*>(control))
        return memo->toPlainText();
    // A label gives its text exactly as set.
    if (const auto* label = qobject_cast<const QLabel*>(control))
        return label->text();
    // A control of any type not handled above gives an empty text.
    return QString();
}
