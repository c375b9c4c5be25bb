// The data information table: its rows by the visible channel commands and the read-out texts of a slot's column.
#include "views/datainfo/DataInfoTable.h"

#include "model/channels/ViewingLap.h"
#include "model/lapfile/LapFile.h"
#include "model/text/ShownNumber.h"
#include "model/text/Tr.h"
#include "platform/CommandNames.h"

namespace {

// The channel's value at a sample it holds; none beyond its end.
std::optional<double> At(const TViewingLap& view, int channel, int sample)
{
    const TViewingData& ch = view.m_GraphData[size_t(channel)];
    // Only samples below the smaller of GetLength and the stored data count are readable. Example:
    // with length 500 and 600 stored values, samples 0..499 give values and 500 gives none.
    if (sample < 0 || size_t(sample) >= std::min<size_t>(ch.GetLength(), ch.m_Data.size()))
        return std::nullopt;
    return ch.m_Data[size_t(sample)];
}

QString Text(const QString& format, std::optional<double> v)
{
    return v ? ShownFormat(format, {*v}) : QString();
}

QString Text(const QString& format, std::optional<double> v, const QString& unit)
{
    // The unit is passed as the second value for the format's "%s".
    return v ? ShownFormat(format, {*v, unit}) : QString();
}

} // namespace

DataInfoRows BuildDataInfoRows(const std::function<bool(const QString& command)>& visible,
                               const std::function<QString(int setupRow)>& shortName)
{
    DataInfoRows rows;
    // These five labels sit at indices 0..4, matching the DataInfo...Row constants.
    rows.Labels = {Tr("Data"), Tr("Lap no."), Tr("Lap Time"), Tr("Position"), Tr(" RPM")};
    const auto add = [&rows](int& field, const QString& label) {
        // The field takes the index the label is about to get. Example: with speed shown, SpeedRow
        // becomes 5, and every later row moves up one place for each hidden command before it.
        field = rows.RowCnt();
        rows.Labels.push_back(label);
    };
    const auto addIf = [&](int& field, QLatin1StringView command, const QString& label) {
        if (visible(command))
            add(field, label);
    };
    addIf(rows.SpeedRow, Cmd::SpeedToolBtn, shortName(1));
    addIf(rows.Temp1Row, Cmd::Temp1ToolBtn, shortName(2));
    addIf(rows.Temp2Row, Cmd::Temp2ToolBtn, shortName(3));
    addIf(rows.Temp3Row, Cmd::Temp3ToolBtn, shortName(4));
    // Ambient has no command, so its row is always built.
    add(rows.AmbientRow, Tr("Ambient"));
    addIf(rows.BrakeRow, Cmd::BrakeToolBtn, Tr("Brake/acc."));
    addIf(rows.GearRow, Cmd::GearToolBtn, Tr("Gear"));
    addIf(rows.SlipRow, Cmd::SlipToolBtn, Tr("Slip"));
    addIf(rows.PValveRow, Cmd::PValveToolBtn, Tr("Power Valve"));
    addIf(rows.LambdaRow, Cmd::LambdaToolBtn, Tr("Lambda"));
    addIf(rows.LongitudeRow, Cmd::LongitudeToolBtn, Tr("Longitude"));
    addIf(rows.LatitudeRow, Cmd::LatitudeToolBtn, Tr("Latitude"));
    addIf(rows.FRRow, Cmd::FRToolBtn, Tr("FR temp"));
    addIf(rows.FLRow, Cmd::FLToolBtn, Tr("FL temp"));
    addIf(rows.RRRow, Cmd::RRToolBtn, Tr("RR temp"));
    addIf(rows.RLRow, Cmd::RLToolBtn, Tr("RL temp"));
    return rows;
}

std::vector<QString> DataInfoColumn(const DataInfoRows& rows, int i, const DataColumnInput& in)
{
    // One cell per built row. Without a lap file or a view, every cell is empty.
    std::vector<QString> cells(size_t(rows.RowCnt()));
    if (!in.LapFile || !in.View)
        return cells;
    const TLapFile& f = *in.LapFile;
    const TViewingLap& v = *in.View;
    // Row 0 is skipped, and so is any field still 0 because its command was hidden.
    const auto set = [&cells](int row, const QString& text) {
        if (row > 0 && size_t(row) < cells.size())
            cells[size_t(row)] = text;
    };
    const QString& unit = f.m_TempString;
    // Positions along the axis exist as far as the lap's samples go.
    const bool inLap = At(v, kChannelRpm, i).has_value();
    set(DataInfoLapRow, QString::number(in.Lap));
    // On a time axis, the seconds are the sample index times the time resolution and the metres
    // come from kChannelPosition. On a distance axis the roles swap: that channel gives the
    // seconds and the index gives the metres. Example: sample 250 at a 0.02 resolution shows "5.00
    // sec".
    if (in.TimeAxis) {
        set(DataInfoLapTimeRow,
            inLap ? ShownFormat(QStringLiteral("%1.2f sec"), {i * double(v.GetTimeResolution())}) : QString());
        set(DataInfoPositionRow, Text(QStringLiteral("%1.1n m"), At(v, kChannelPosition, i)));
    } else {
        set(DataInfoLapTimeRow, Text(QStringLiteral("%1.3f sec"), At(v, kChannelPosition, i)));
        set(DataInfoPositionRow,
            inLap ? ShownFormat(QStringLiteral("%1.1n m"), {i * double(v.GetDistanceResolution())}) : QString());
    }
    set(DataInfoRpmRow, Text(QStringLiteral("%0.0n RPM"), At(v, kChannelRpm, i)));
    // Speed, brake/acc. and slip are filled only when the lap file logged speed.
    if (f.m_SpeedEnabled) {
        set(rows.SpeedRow, Text(QStringLiteral("%1.1f km/h"), At(v, kChannelSpeed, i)));
        set(rows.BrakeRow, Text(QStringLiteral("%0.2f"), At(v, kChannelAccBrake, i)));
        set(rows.SlipRow, Text(QStringLiteral("%0.2f"), At(v, kChannelSlip, i)));
    }
    const QString temp = QStringLiteral("%0.1f %s");
    if (f.m_Temp1Enabled)
        set(rows.Temp1Row, Text(temp, At(v, kChannelTemp1, i), unit));
    if (f.m_Temp2Enabled)
        set(rows.Temp2Row, Text(temp, At(v, kChannelTemp2, i), unit));
    if (f.m_Temp3Enabled)
        set(rows.Temp3Row, Text(temp, At(v, kChannelTemp3, i), unit));
    set(rows.AmbientRow, Text(temp, At(v, kChannelTempEnv, i), unit));
    set(rows.GearRow, Text(QStringLiteral("%0.0f"), At(v, kChannelGear, i)));
    if (f.m_PValveEnabled)
        set(rows.PValveRow,
            Text(in.Percent ? QStringLiteral("%0.1f %%") : QStringLiteral("%0.2f mm"), At(v, kChannelPowerValve, i)));
    if (f.m_LambdaEnabled)
        set(rows.LambdaRow, Text(QStringLiteral("%0.2f"), At(v, kChannelLambda, i)));
    if (f.m_GForceEnabled) {
        // The G-force rows also need the channel to have a length above zero.
        if (v.m_GraphData[kChannelAccLongitude].GetLength() > 0)
            set(rows.LongitudeRow, Text(QStringLiteral("%0.2f G"), At(v, kChannelAccLongitude, i)));
        if (v.m_GraphData[kChannelAccLatitude].GetLength() > 0)
            set(rows.LatitudeRow, Text(QStringLiteral("%0.2f G"), At(v, kChannelAccLatitude, i)));
    }
    // Tyre channels kChannelTemp4..kChannelTemp4+3 map to FR, FL, RR and RL in that order. A tyre
    // row is filled only when its channel's m_Max is above zero.
    const int tyreRows[] = {rows.FRRow, rows.FLRow, rows.RRRow, rows.RLRow};
    for (int t = 0; t < 4; ++t)
        if (v.m_GraphData[size_t(kChannelTemp4 + t)].m_Max > 0)
            set(tyreRows[t], Text(temp, At(v, kChannelTemp4 + t, i), unit));
    return cells;
}

QString DeltaTimeText(std::optional<double> delta)
{
    return delta ? ShownFormat(QStringLiteral("%1.3f s"), {*delta}) : QString();
}
