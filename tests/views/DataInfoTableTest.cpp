// The data information table: rows by the visible channel commands, and the read-out texts of a slot's column.
#include "views/datainfo/DataInfoTable.h"

#include "model/channels/ViewingLap.h"
#include "model/lapfile/LapFile.h"

#include <QSet>

#include <gtest/gtest.h>

namespace {

// Builds the rows with a visibility test that treats every command not named in `hidden` as shown,
// so an empty set shows every channel row; the second callback supplies the S1 to S4 labels the
// expectations list.
DataInfoRows Rows(const QSet<QString>& hidden)
{
    return BuildDataInfoRows([&](const QString& command) { return !hidden.contains(command); },
                             [](int row) { return QStringLiteral("S%1").arg(row); });
}

// Sizes one channel to `samples` and writes the same value into each of them, so any index below
// `samples` reads `value`; the default of 5 covers index 3 used below but not index 9.
void Fill(TViewingLap& view, int channel, float value, int samples = 5)
{
    TViewingData& ch = view.m_GraphData[size_t(channel)];
    ch.SetSize(uint32_t(samples));
    for (int i = 0; i < samples; ++i)
        ch.SetValue(uint32_t(i), value);
}

// A lap file that logged every sensor, and a viewed lap whose channels hold one value each.
struct Column
{
    TLapFile file;
    TViewingLap view;
    Column()
    {
        // Every sensor flag is on, so no cell is blanked for an unlogged channel; the test for
        // unlogged channels switches some of them off again.
        file.m_SpeedEnabled = file.m_Temp1Enabled = file.m_Temp2Enabled = file.m_Temp3Enabled = true;
        file.m_PValveEnabled = file.m_LambdaEnabled = file.m_GForceEnabled = true;
        // The unit appended to each temperature cell, as in "65.4 °C".
        file.m_TempString = QStringLiteral("°C");
        // At 0.5 m a sample, index 3 on the distance axis gives the "1.5 m" expected in the
        // Position row (3 × 0.5).
        view.m_RefTrack.m_AdjustedDistanceResolution = 0.5f;
        Fill(view, kChannelRpm, 12345.6f);
        Fill(view, kChannelSpeed, 87.26f);
        Fill(view, kChannelTemp1, 65.44f);
        Fill(view, kChannelTemp2, 70.0f);
        Fill(view, kChannelTemp3, 71.04f);
        Fill(view, kChannelTemp4, 80.0f);
        // Zero in every sample: the tests expect a tyre row whose channel never rose above 0 to
        // stay empty.
        Fill(view, kChannelTemp5, 0.0f);
        Fill(view, kChannelTempEnv, 21.0f);
        Fill(view, kChannelAccLongitude, 0.512f);
        Fill(view, kChannelAccLatitude, -1.234f);
        Fill(view, kChannelPowerValve, 45.67f);
        Fill(view, kChannelSlip, 1.234f);
        Fill(view, kChannelAccBrake, -0.456f);
        Fill(view, kChannelPosition, 12.3456f);
        Fill(view, kChannelGear, 3.0f);
        Fill(view, kChannelLambda, 0.876f);
    }
    // The lap number 7 is what the Lap row prints on both axes; `percent` picks between "%" and
    // "mm" for the power valve.
    DataColumnInput Input(bool timeAxis, bool percent) { return DataColumnInput{7, &file, &view, timeAxis, percent}; }
};

} // namespace

TEST(DataInfoRows, ChannelRowsAreMadeOnlyWhileTheirCommandsAreShown)
{
    const DataInfoRows all = Rows({});
    EXPECT_EQ(
        all.Labels,
        (std::vector<QString>{"Data",   "Lap no.",   "Lap Time", "Position",   " RPM",    "S1",      "S2",
                              "S3",     "S4",        "Ambient",  "Brake/acc.", "Gear",    "Slip",    "Power Valve",
                              "Lambda", "Longitude", "Latitude", "FR temp",    "FL temp", "RR temp", "RL temp"}));
    // Index 5 carries the label "S1", so the speed row takes its label from the second callback.
    EXPECT_EQ(all.SpeedRow, 5);
    EXPECT_EQ(all.RLRow, 20);
    // One row per label: 21 with every command shown.
    EXPECT_EQ(all.RowCnt(), 21);

    // A file without a wheel sensor: no speed row, the temperatures move up, "Ambient" stays.
    const DataInfoRows noSpeed =
        Rows({"SpeedToolBtn", "BrakeToolBtn", "SlipToolBtn", "PValveToolBtn", "LambdaToolBtn", "LongitudeToolBtn",
              "LatitudeToolBtn", "FRToolBtn", "FLToolBtn", "RRToolBtn", "RLToolBtn"});
    // Hiding the speed command removes the S1 row, and the S2 to S4 rows and Ambient each move up
    // one place (Temp1 from 6 to 5, Ambient from 9 to 8).
    EXPECT_EQ(
        noSpeed.Labels,
        (std::vector<QString>{"Data", "Lap no.", "Lap Time", "Position", " RPM", "S2", "S3", "S4", "Ambient", "Gear"}));
    // A row that was not built reports index 0, the index of the Data header row.
    EXPECT_EQ(noSpeed.SpeedRow, 0);
    EXPECT_EQ(noSpeed.Temp1Row, 5);
    EXPECT_EQ(noSpeed.AmbientRow, 8);
    EXPECT_EQ(noSpeed.PValveRow, 0);
    EXPECT_EQ(noSpeed.FRRow, 0);
}

TEST(DataInfoColumn, EachRowReadsItsChannelInItsFormat)
{
    Column c;
    const DataInfoRows rows = Rows({});
    struct Case
    {
        int row;
        const char* distance; // distance axis, power valve in percent
        const char* time; // time axis, power valve in millimetres
    };
    // On the distance axis the Lap Time row shows the Position channel's 12.3456 as "12.346 sec"
    // and Position shows index × resolution; on the time axis the two swap, and RPM 12345.6 rounds
    // with a thousands separator to "12,346".
    const Case cases[] = {
        {DataInfoLapRow, "7", "7"},
        {DataInfoLapTimeRow, "12.346 sec", "0.30 sec"},
        {DataInfoPositionRow, "1.5 m", "12.3 m"},
        {DataInfoRpmRow, "12,346 RPM", "12,346 RPM"},
        {rows.SpeedRow, "87.3 km/h", "87.3 km/h"},
        {rows.Temp1Row, "65.4 °C", "65.4 °C"},
        {rows.Temp3Row, "71.0 °C", "71.0 °C"},
        {rows.AmbientRow, "21.0 °C", "21.0 °C"},
        {rows.BrakeRow, "-0.46", "-0.46"},
        {rows.GearRow, "3", "3"},
        {rows.SlipRow, "1.23", "1.23"},
        {rows.PValveRow, "45.7 %", "45.67 mm"},
        {rows.LambdaRow, "0.88", "0.88"},
        {rows.LongitudeRow, "0.51 G", "0.51 G"},
        {rows.LatitudeRow, "-1.23 G", "-1.23 G"},
        {rows.FRRow, "80.0 °C", "80.0 °C"},
        {rows.FLRow, "", ""}, // a tyre channel that never rose above 0
    };
    // Both columns read sample index 3; only the axis and power-valve unit flags differ, which is
    // why the PValve row reads "45.7 %" in one and "45.67 mm" in the other.
    const std::vector<QString> distance = DataInfoColumn(rows, 3, c.Input(false, true));
    const std::vector<QString> time = DataInfoColumn(rows, 3, c.Input(true, false));
    // The column has one cell per row, so every row index from the table can index it.
    ASSERT_EQ(distance.size(), size_t(rows.RowCnt()));
    for (const Case& k : cases) {
        EXPECT_EQ(distance[size_t(k.row)], QString::fromUtf8(k.distance)) << rows.Labels[size_t(k.row)].toStdString();
        EXPECT_EQ(time[size_t(k.row)], QString::fromUtf8(k.time)) << rows.Labels[size_t(k.row)].toStdString();
    }
    // The Data header row, index 0, never holds a value.
    EXPECT_TRUE(distance[0].isEmpty());
}

TEST(DataInfoColumn, ChannelsTheFileDidNotLogAndSamplesBeyondAChannelGiveEmptyCells)
{
    Column c;
    const DataInfoRows rows = Rows({});
    // Brake and slip cells are expected empty below though their channels hold data; the test ties
    // them to the flags cleared here, as it ties the G rows to m_GForceEnabled.
    c.file.m_SpeedEnabled = c.file.m_PValveEnabled = c.file.m_LambdaEnabled = c.file.m_Temp1Enabled = false;
    c.file.m_GForceEnabled = false;
    std::vector<QString> cells = DataInfoColumn(rows, 3, c.Input(false, true));
    for (int row : {rows.SpeedRow, rows.BrakeRow, rows.SlipRow, rows.PValveRow, rows.LambdaRow, rows.Temp1Row,
                    rows.LongitudeRow, rows.LatitudeRow})
        EXPECT_TRUE(cells[size_t(row)].isEmpty()) << rows.Labels[size_t(row)].toStdString();
    // Ambient still reads while Temp1 is off, so it does not depend on m_Temp1Enabled.
    EXPECT_EQ(cells[size_t(rows.AmbientRow)], "21.0 °C");

    // The compared lap is shorter than the index: nothing is read past its channels.
    Fill(c.view, kChannelLambda, 0.9f, 2);
    c.file.m_LambdaEnabled = true;
    cells = DataInfoColumn(rows, 3, c.Input(false, true));
    EXPECT_TRUE(cells[size_t(rows.LambdaRow)].isEmpty());
    EXPECT_EQ(cells[DataInfoRpmRow], "12,346 RPM");
    // Index 9 is past every five-sample channel, so every row from the Lap Time row down is empty
    // while the Lap row still shows the lap number.
    cells = DataInfoColumn(rows, 9, c.Input(true, true));
    for (int row = 2; row < rows.RowCnt(); ++row)
        EXPECT_TRUE(cells[size_t(row)].isEmpty()) << rows.Labels[size_t(row)].toStdString();
    EXPECT_EQ(cells[DataInfoLapRow], "7");
    // A delta is printed with three decimals and " s"; no delta gives an empty text.
    EXPECT_EQ(DeltaTimeText(-0.1234), "-0.123 s");
    EXPECT_TRUE(DeltaTimeText(std::nullopt).isEmpty());
}
