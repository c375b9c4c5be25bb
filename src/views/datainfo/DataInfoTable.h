// The data information table's rows (gated by the channel commands' visibility) and the texts of one slot's column.
#pragma once

#include <QString>

#include <functional>
#include <optional>
#include <vector>

class TLapFile;
class TViewingLap;

// The rows of the table: row 0 is the header, rows 1..4 are fixed, the rest depend on the channels the
// open lap files logged. A row number field is 0 while its row is not shown.
struct DataInfoRows
{
    std::vector<QString> Labels; // column 0 of every row, row 0 "Data"
    int SpeedRow = 0, Temp1Row = 0, Temp2Row = 0, Temp3Row = 0, AmbientRow = 0, BrakeRow = 0, GearRow = 0;
    int SlipRow = 0, PValveRow = 0, LambdaRow = 0, LongitudeRow = 0, LatitudeRow = 0;
    int FRRow = 0, FLRow = 0, RRRow = 0, RLRow = 0;
    int RowCnt() const { return int(Labels.size()); }
};

constexpr int DataInfoLapRow = 1;
constexpr int DataInfoLapTimeRow = 2;
constexpr int DataInfoPositionRow = 3;
constexpr int DataInfoRpmRow = 4;

// The rows, made in their fixed order; a row of a channel command ("SpeedToolBtn", "Temp1ToolBtn", ...) is
// made only while `visible` says that command is shown. `shortName` gives a channel set-up row's short name
// (rows 1..4: speed, temperatures 1..3).
DataInfoRows BuildDataInfoRows(const std::function<bool(const QString& command)>& visible,
                               const std::function<QString(int setupRow)>& shortName);

// What one slot's column is filled from.
struct DataColumnInput
{
    int Lap = 0; // the lap number shown
    const TLapFile* LapFile = nullptr;
    const TViewingLap* View = nullptr; // holding lap `Lap`
    bool TimeAxis = false;
    bool Percent = true; // power valve as opening in percent, else distance in mm
};

// The texts of a slot's column at sample `sample`, one per row (row 0 empty). A channel without a value
// at that sample gives an empty cell; so does a channel the lap file did not log.
std::vector<QString> DataInfoColumn(const DataInfoRows& rows, int sample, const DataColumnInput& input);
// The "Delta Time" cell: the delta window's value at the sample, "%1.3f s"; empty without one.
QString DeltaTimeText(std::optional<double> delta);
