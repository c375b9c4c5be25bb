// The lap-timer pages of the setup sheet: label texts and the engine, tyre and split lists from a lap file.
#include "model/setup/LaptimerPageTexts.h"
#include "model/text/Tr.h"

#include "model/lapfile/LapFile.h"
#include "model/setup/SetupSheetTexts.h"
#include "model/text/ShownNumber.h"

#include <algorithm>
#include <array>

namespace {

// The value words are the timer's settings read back; the sheet shows them in the interface language like every
// other text of the page.
QString Illegal()
{
    // Shared by every check below that finds a stored setting outside the range the timer accepts.
    return Tr("illegal");
}

// The index is the stored stroke value 0..4, so 1 gives "2 - stroke"; the words stay untranslated
// here and are translated when shown through TrFrom.
const std::array<const char*, 5> kStrokeText{TrNoop("1 - stroke"), TrNoop("2 - stroke"), TrNoop("4 - stroke"),
                                             TrNoop("6 - stroke"), TrNoop("8 - stroke")};
const std::array<const char*, 3> kReceiverText{TrNoop("IR"), TrNoop("Magnet"), TrNoop("Loop")};
// Indexed by the stored temperature-input value 0..7; only "none" is marked for translation, the
// others are input numbers shown as they stand.
const std::array<const char*, 8> kTempText{TrNoop("none"), "1", "2", "1 - 2", "3", "1 + 3", "2 - 3", "1 - 3"};

QString Rpm(double value)
{
    // The n format gives no decimals and "," between thousands, so 12500 shows as "12,500 RPM".
    return ShownFormat(QStringLiteral("%0.0n RPM"), {value});
}

QString Version(uint16_t value)
{
    // The stored number is the version times 100, and the minor part is padded to two digits: 312
    // gives "V3.12", 305 gives "V3.05".
    return ShownFormat(QStringLiteral("V%d.%2.2d"), {value / 100, value % 100});
}

QString TempPoint(double value, double highest, const QString& unit)
{
    // Below 25 counts as no alarm point set and above `highest` as out of range; for example 30
    // with highest 600 gives "30" followed by the unit.
    if (value < 25)
        return Tr("none");
    if (value > highest)
        return Illegal();
    return ShownFormat(QStringLiteral("%0.0f %s"), {value, unit});
}

QString SplitCountText(const TLapFile& f)
{
    // The magnet setting wins over the count, whatever the count holds.
    if (f.m_MagnetSplit)
        return Tr("Magnets");
    // A count above 8 shows as illegal; the split list below still shows at most the stored
    // distances.
    return f.m_SplitCount > 8 ? Illegal() : QString::number(f.m_SplitCount);
}

QStringList EngineList(const TLapFile& f)
{
    QStringList lines;
    // Only non-zero counters get a line, which the legend at the end states.
    for (size_t i = 0; i < f.m_EngineTimes.size(); ++i) {
        if (f.m_EngineTimes[i] == 0)
            continue;
        const int number = int(i) + 1;
        const QString body = QStringLiteral("<B>%1</B>   ").arg(ShownFormat(Tr("Engine timer no. %2d:"), {number}))
            + IntToHour(f.m_EngineTimes[i]);
        // Counters are numbered from 1 on screen while m_EngineNo counts from 0, so with
        // m_EngineNo 2 the line "Engine timer no. 3" is wrapped in E tags to mark it.
        lines.append(number == f.m_EngineNo + 1 ? QStringLiteral("<E>") + body + QStringLiteral("</E>") : body);
    }
    // An empty line separates the counters from the blue legend.
    lines.append(QString());
    lines.append(QStringLiteral("<FONT color=\"clBlue\">%1<br>%2</FONT>")
                     .arg(Tr("Engine times are in hour:minutes"), Tr("Counters not shown are zero.")));
    return lines;
}

QStringList TireList(const TLapFile& f)
{
    QStringList lines;
    for (size_t i = 0; i < f.m_TireCounters.size(); ++i) {
        if (f.m_TireCounters[i] == 0)
            continue;
        const int number = int(i) + 1;
        // The counter is divided by 1000 and shown with one decimal in seven characters, so 12345
        // gives "   12.3 km".
        const QString body = QStringLiteral("<B>%1</B>   ").arg(Tr("Tire wear no. %1:").arg(number))
            + ShownFormat(QStringLiteral("%7.1f"), {f.m_TireCounters[i] / 1000.0}) + QStringLiteral(" km");
        // Same marking as the engine list: m_TireNo counts from 0, the shown numbers from 1.
        lines.append(number == f.m_TireNo + 1 ? QStringLiteral("<E>") + body + QStringLiteral("</E>") : body);
    }
    lines.append(QString());
    lines.append(QStringLiteral("<FONT color=\"clBlue\">%1<br>%2</FONT>")
                     .arg(Tr("All numbers are total driven kilometers"), Tr("Counters not shown are zero.")));
    return lines;
}

// At most the 8 stored split point distances, also for a larger (damaged) count.
QStringList SplitList(const TLapFile& f)
{
    // The stripe setting and a zero count each give a single blue line, without the distance list
    // or its legend.
    if (f.m_MagnetSplit)
        return {QStringLiteral("<FONT color=\"clBlue\">%1</FONT>").arg(Tr("Using stripes as split points!"))};
    if (f.m_SplitCount == 0)
        return {QStringLiteral("<FONT color=\"clBlue\">%1</FONT>").arg(Tr("No split points programmed!"))};
    QStringList lines;
    // Capped by the number of stored distances, so a larger count never reads past them.
    const size_t count = std::min<size_t>(f.m_SplitCount, f.m_SplitMeter.size());
    for (size_t k = 0; k < count; ++k)
        lines.append(QStringLiteral("<B>%1</B>   ").arg(Tr("Split point no. %1:").arg(k + 1))
                     + ShownFormat(QStringLiteral("%7d"), {f.m_SplitMeter[k]}) + QStringLiteral(" m"));
    lines.append(QString());
    lines.append(
        QStringLiteral("<FONT color=\"clBlue\">%1</FONT>").arg(Tr("all points are distances from the finish line")));
    return lines;
}

} // namespace

QString LaptimerPageTexts::Text(const QString& label) const
{
    // Linear search in the order the labels were added; the first entry with an exactly equal name
    // wins.
    for (const LaptimerLabelText& entry : labels) {
        if (entry.label == label)
            return entry.text;
    }
    // An empty text, the same as a label that was never set, such as a disabled temperature input.
    return QString();
}

QString AccessoryText(int value)
{
    // Only the single values listed are named; a combination such as 3 (1 + 2) gives an empty
    // text.
    switch (value) {
    case 0: return Tr("nothing");
    case 1: return QStringLiteral("TPMS");
    case 2: return Tr("Battery sensor");
    case 4: return Tr("G-Force sensor");
    case 8: return Tr("Lambda sensor");
    case 16: return Tr("Power Valve sensor");
    case 32: return Tr("GPS receiver");
    case 64: return Tr("Infrared tire sensors");
    default: return QString();
    }
}

LaptimerPageTexts LaptimerPageTextsFor(const TLapFile& f, const QLocale& locale)
{
    // The labels get their texts in the order of the calls below; 0 means "Off" for wheel size and
    // low delay, and values outside the accepted ranges show as illegal, e.g. a wheel size of 500
    // mm, or a stripe delay not below the stripe count.
    LaptimerPageTexts page;
    // Appends one entry per call; the component names are ASCII literals.
    auto set = [&page](const char* label, const QString& text) { page.labels.push_back({QLatin1String(label), text}); };
    set("SetupLapsLabel", QString::number(f.m_LastLap));
    set("SetupWheelSizeLabel",
        f.m_WheelSize == 0                                ? Tr("Off")
            : f.m_WheelSize < 600 || f.m_WheelSize > 2000 ? Illegal()
                                                          : QStringLiteral("%1 mm").arg(f.m_WheelSize));
    set("SetupWheelMagnetsLabel", QString::number(f.m_WheelMagnets));
    set("SetupLowDelayLabel",
        f.m_LoDelay == 0        ? Tr("Off")
            : f.m_LoDelay > 599 ? Illegal()
                                : Tr("%1 sec.").arg(f.m_LoDelay));
    set("SetupRPMShiftLabel",
        f.m_RPMIndicator1 < 1000 || f.m_RPMIndicator1 > 25000 ? Illegal() : Rpm(f.m_RPMIndicator1));
    set("SetupDeltaRPMLabel",
        f.m_DeltaRPM < 50 || f.m_DeltaRPM > 2000 ? Illegal() : QStringLiteral("%1 RPM").arg(f.m_DeltaRPM));
    set("SetupMagnetCountLabel", f.m_MagnetCount > 6 ? Illegal() : QString::number(f.m_MagnetCount));
    set("SetupMagnetDelayLabel",
        f.m_MagnetDelay > 5 || f.m_MagnetDelay >= f.m_MagnetCount ? Illegal() : QString::number(f.m_MagnetDelay));
    set("SetupSplitCountLabel", SplitCountText(f));
    set("SetupLaptimerModelLabel", QString::number(f.m_LaptimerModel));
    set("SetupSerialNoLabel", QString::number(f.m_SerialNo));
    set("lblAUXSerial", QString::number(f.m_AUXSerialNo));
    set("lblREC2VSerial", QString::number(f.m_Recv2SerialNo));
    set("SetupTotalLapsLabel", QString::number(f.m_TotalLaps));
    set("SetupManuDateLabel", locale.toString(f.m_ManuTime, QLocale::ShortFormat));
    set("SetupMainSWLabel", Version(f.m_VersionNo));
    set("SetupDispSWLabel", Version(f.m_DispVersionNo));
    set("SetupStrokeLabel", f.m_Stroke > 4 ? Illegal() : TrFrom(kStrokeText[f.m_Stroke]));
    set("SetupReceiverLabel", f.m_Receiver > 2 ? Illegal() : TrFrom(kReceiverText[f.m_Receiver]));
    set("SetupTempInputsLabel", f.m_TempInputs > 7 ? Illegal() : TrFrom(kTempText[f.m_TempInputs]));
    set("SetupLastRPMLabel", Rpm(f.m_LastMaxRPM));
    set("SetupTotalDistLabel", ShownFormat(QStringLiteral("%0.0n km"), {double(f.m_MSBTotalTire)}));
    set("SetupTotalTimeLabel", ShownFormat(QStringLiteral("%d:%2.2d"), {f.m_PowerOnTime / 60, f.m_PowerOnTime % 60}));
    // Each temperature input's enabled flag paired with its last maximum.
    const std::array<std::pair<bool, double>, 3> lastTemps{{{f.m_Temp1Enabled, f.m_LastMaxTemp1},
                                                            {f.m_Temp2Enabled, f.m_LastMaxTemp2},
                                                            {f.m_Temp3Enabled, f.m_LastMaxTemp3}}};
    const std::array<const char*, 3> lastTempLabels{"SetupLastTemp1Label", "SetupLastTemp2Label",
                                                    "SetupLastTemp3Label"};
    for (size_t i = 0; i < lastTemps.size(); ++i) {
        // A disabled input adds no entry at all, so Text gives an empty string for its label.
        if (lastTemps[i].first)
            set(lastTempLabels[i], ShownFormat(QStringLiteral("%0.1f %s"), {lastTemps[i].second, f.m_TempString}));
    }
    set("SetupLastSpeedLabel", ShownFormat(QStringLiteral("%0.1f %s"), {f.m_LastMaxSpeed, f.m_SpeedString}));
    set("SetupTempPoint1Label", TempPoint(f.m_TempPoint1, 600, f.m_TempString));
    set("SetupTempPoint2Label", TempPoint(f.m_TempPoint2, 600, f.m_TempString));
    set("SetupTempPoint3Label", TempPoint(f.m_TempPoint3, 800, f.m_TempString));
    set("SetupAUXLabel", AccessoryText(f.m_AUX));
    set("SetupRECV2Label", AccessoryText(f.m_Recv2));
    // The three HTML lists come after the labels; each ends with a blank line and a blue legend,
    // except the split list's single-message cases.
    page.engineList = EngineList(f);
    page.tireList = TireList(f);
    page.splitList = SplitList(f);
    return page;
}
