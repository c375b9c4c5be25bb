// The "Lap Data" and "Split Data" tables: the figures of each shown lap (and of each of its sectors) with RPM and speed marks.
#pragma once

#include "model/lapfile/SplitData.h"
#include "views/tables/LapTable.h"

#include <QString>

#include <array>
#include <memory>
#include <vector>

class TLapFile;

// The columns the two tables can have, in the order they appear.
enum class FigureColumn : uint8_t {
    Lap,
    Split, // split data only
    Run,
    Time,
    RpmMin,
    RpmMax,
    SpeedMin,
    SpeedMax,
    Length,
    Engine,
    Tire,
    Ambient,
    Temp1Min,
    Temp1Max,
    Temp2Min,
    Temp2Max,
    Temp3Min,
    Temp3Max,
    FrontRightMax,
    FrontRightAvg, // lap data only, as the other averages
    FrontLeftMax,
    FrontLeftAvg,
    RearLeftMax,
    RearLeftAvg,
    RearRightMax,
    RearRightAvg,
    BatteryMin,
    BatteryMax,
    PValveMin,
    PValveMax,
    AvgRpm,
};

// The short names of the three temperature channels (channel set-up rows 2, 3 and 4), which head
// their columns.
struct TemperatureNames
{
    std::array<QString, 3> shortNames;
};

class LapFigureTable final : public LapTable
{
public:
    enum class Kind { LapData, SplitData };

    int RowCount() const override { return 1 + int(m_Rows.size()); }
    int ColumnCount() const override { return int(m_Columns.size()); }
    // Cells are made when asked for, so that building stays cheap for thousands of rows.
    TableCell Cell(int row, int column) const override;
    QString CellText(int row, int column) const override;
    void VisitColumnTexts(int column, const std::function<void(const QString&)>& visit) const override;
    bool SelectRows(int /*top*/, int /*bottom*/) override { return false; } // no read-out here
    const std::vector<FigureColumn>& Columns() const { return m_Columns; }

    // Built from the lap file as it is now; the table keeps copies of the entries it shows.
    static std::unique_ptr<LapFigureTable> Build(Kind kind, const TLapFile& lapFile, const TableStyle& style,
                                                 const TemperatureNames& names);

private:
    struct Row
    {
        uint16_t lap = 0;
        uint8_t index = 0; // split index: 0 the whole lap, 1..S the sectors, S + 1 the last sector
        uint8_t runNo = 0; // the lap's run, from its whole-lap record
        TSplitData entry;
    };

    LapFigureTable() = default;
    QString Caption(FigureColumn column) const;
    TableCell Figure(const Row& row, FigureColumn column) const;
    // The one number a body cell's text shows (the split index, a lap time in hundredths, a temperature …),
    // and that text: every text of a column is a function of its raw figure.
    double RawFigure(const Row& row, FigureColumn column) const;
    QString FigureText(FigureColumn column, double raw) const;

    std::vector<FigureColumn> m_Columns;
    std::vector<Row> m_Rows;
    TableStyle m_Style;
    TemperatureNames m_Names;
    QString m_TempUnit;
    uint16_t m_WheelSize = 0; // mm
    uint8_t m_WheelMagnets = 0;
    int m_SplitCount = 0;
    // The whole-lap extremes over the shown laps that the RPM and speed cells are marked against.
    uint16_t m_WorstMinRpm = 0, m_BestMinRpm = 0, m_WorstMaxRpm = 0, m_BestMaxRpm = 0;
    double m_WorstMinKmh = 0, m_BestMinKmh = 0, m_WorstMaxKmh = 0, m_BestMaxKmh = 0;
};
