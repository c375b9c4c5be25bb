// Building the "Lap Data" and "Split Data" tables and making their cells.
#include "views/tables/LapFigureTable.h"

#include "model/lapfile/LapFile.h"
#include "model/text/LapTime.h"
#include "model/text/Tr.h"
#include "views/GraphColours.h"
#include "views/tables/TableLapFile.h"
#include "views/tables/TableText.h"

#include <cstring>
#include <unordered_set>

namespace {

// Marked cells get black text whichever mark colour they carry.
void Mark(TableCell& cell, const QColor& colour)
{
    cell.background = colour;
    cell.font = Qt::black;
}

// Worst first, then best: a value that is both ends best.
template <typename T>
void MarkExtremes(TableCell& cell, T value, T worst, T best)
{
    // When one value is both the worst and the best (for example, when a single lap is shown), the
    // second Mark overwrites the first, so the cell shows best.
    if (value == worst)
        Mark(cell, WorstMarkColour());
    if (value == best)
        Mark(cell, BestMarkColour());
}

} // namespace

std::unique_ptr<LapFigureTable> LapFigureTable::Build(Kind kind, const TLapFile& lapFile, const TableStyle& style,
                                                      const TemperatureNames& names)
{
    // The constructor is private, so make_unique cannot reach it.
    std::unique_ptr<LapFigureTable> table(new LapFigureTable());
    LapFigureTable& t = *table;
    const bool splitData = kind == Kind::SplitData;
    t.m_Style = style;
    t.m_Names = names;
    t.m_TempUnit = lapFile.m_TempString;
    t.m_WheelSize = lapFile.m_WheelSize;
    t.m_WheelMagnets = lapFile.m_WheelMagnets;
    t.m_SplitCount = TableSplitCount(lapFile);
    // Sector rows are compared with these same whole-lap values, so a sector cell is marked only
    // when it equals a whole-lap extreme.
    t.m_WorstMinRpm = lapFile.m_WorstMinRPM[0];
    t.m_BestMinRpm = lapFile.m_BestMinRPM[0];
    t.m_WorstMaxRpm = lapFile.m_WorstMaxRPM[0];
    t.m_BestMaxRpm = lapFile.m_BestMaxRPM[0];
    t.m_WorstMinKmh = lapFile.m_WorstMinKMH[0];
    t.m_BestMinKmh = lapFile.m_BestMinKMH[0];
    t.m_WorstMaxKmh = lapFile.m_WorstMaxKMH[0];
    t.m_BestMaxKmh = lapFile.m_BestMaxKMH[0];

    using C = FigureColumn;
    std::vector<C>& cols = t.m_Columns;
    // Lap comes first, which keeps lap numbers in column 0 as LapNumberInRow reads them.
    cols = {C::Lap};
    if (splitData)
        cols.push_back(C::Split);
    // For example, lap data with speed enabled and no optional channels ends with 12 columns: Lap,
    // Run, Time, the two RPMs, the two speeds, Length, Engine, Tire, Ambient and AvgRpm.
    cols.insert(cols.end(), {C::Run, C::Time, C::RpmMin, C::RpmMax});
    if (lapFile.m_SpeedEnabled)
        cols.insert(cols.end(), {C::SpeedMin, C::SpeedMax, C::Length});
    cols.insert(cols.end(), {C::Engine, C::Tire, C::Ambient});
    if (lapFile.m_Temp1Enabled)
        cols.insert(cols.end(), {C::Temp1Min, C::Temp1Max});
    if (lapFile.m_Temp2Enabled)
        cols.insert(cols.end(), {C::Temp2Min, C::Temp2Max});
    if (lapFile.m_Temp3Enabled)
        cols.insert(cols.end(), {C::Temp3Min, C::Temp3Max});
    if (lapFile.m_InfraredEnabled) {
        // Split rows show only the infrared maxima, so the average columns are left out.
        if (splitData)
            cols.insert(cols.end(), {C::FrontRightMax, C::FrontLeftMax, C::RearLeftMax, C::RearRightMax});
        else
            cols.insert(cols.end(),
                        {C::FrontRightMax, C::FrontRightAvg, C::FrontLeftMax, C::FrontLeftAvg, C::RearLeftMax,
                         C::RearLeftAvg, C::RearRightMax, C::RearRightAvg});
    }
    if (lapFile.m_BatteryEnabled)
        cols.insert(cols.end(), {C::BatteryMin, C::BatteryMax});
    if (lapFile.m_PValveEnabled)
        cols.insert(cols.end(), {C::PValveMin, C::PValveMax});
    cols.push_back(C::AvgRpm);

    const std::vector<uint16_t> laps = ShownLaps(lapFile);
    // Lap data has only index 0. Split data with 3 sectors uses indices 0..4, where 4 is the last
    // sector.
    const int lastIndex = splitData ? t.m_SplitCount + 1 : 0;
    // This is an upper bound on the row count, because missing entries are skipped below.
    t.m_Rows.reserve(laps.size() * size_t(lastIndex + 1));
    for (const uint16_t lap : laps) {
        // The last lap of a run carries the next run's number in its sector entries: every row of
        // a lap shows the lap's own run.
        const uint8_t runNo = lapFile.Split(lap, 0)->m_RunNo;
        for (int j = 0; j <= lastIndex; ++j) {
            // A lap without an entry at some index simply has fewer rows.
            if (const TSplitData* entry = lapFile.Split(lap, j))
                t.m_Rows.push_back(Row{lap, uint8_t(j), runNo, *entry});
        }
    }
    return table;
}

QString LapFigureTable::Caption(FigureColumn column) const
{
    using C = FigureColumn;
    switch (column) {
    case C::Lap: return Tr("Lap\rno.");
    case C::Split: return Tr("Spl\rno.");
    case C::Run: return Tr("Run\rno.");
    case C::Time: return Tr("Lap\rtime");
    case C::RpmMin: return Tr("RPM\rmin.");
    case C::RpmMax: return Tr("RPM\rmax.");
    case C::SpeedMin: return Tr("Speed\rmin.");
    case C::SpeedMax: return Tr("Speed\rmax.");
    case C::Length: return Tr("Lap-\rlength");
    case C::Engine: return Tr("Engine\rno.");
    case C::Tire: return Tr("Tire\rno.");
    case C::Ambient: return Tr("Amb.\rTemp");
    // The temperature captions take the channel's short name. For example, a short name "Head"
    // gives "Head" over "min.".
    case C::Temp1Min: return Tr("%1\rmin.").arg(m_Names.shortNames[0]);
    case C::Temp1Max: return Tr("%1\rmax.").arg(m_Names.shortNames[0]);
    case C::Temp2Min: return Tr("%1\rmin.").arg(m_Names.shortNames[1]);
    case C::Temp2Max: return Tr("%1\rmax.").arg(m_Names.shortNames[1]);
    case C::Temp3Min: return Tr("%1\rmin.").arg(m_Names.shortNames[2]);
    case C::Temp3Max: return Tr("%1\rmax.").arg(m_Names.shortNames[2]);
    case C::FrontRightMax: return Tr("Temp FR\rmax.");
    case C::FrontRightAvg: return Tr("Temp FR\ravg.");
    case C::FrontLeftMax: return Tr("Temp FL\rmax.");
    case C::FrontLeftAvg: return Tr("Temp FL\ravg.");
    case C::RearLeftMax: return Tr("Temp RL\rmax.");
    case C::RearLeftAvg: return Tr("Temp RL\ravg.");
    case C::RearRightMax: return Tr("Temp RR\rmax.");
    case C::RearRightAvg: return Tr("Temp RR\ravg.");
    case C::BatteryMin: return Tr("Battery\rmin.");
    case C::BatteryMax: return Tr("Battery\rmax.");
    case C::PValveMin: return Tr("P-Valve\rmin.");
    case C::PValveMax: return Tr("P-Valve.\rmax.");
    case C::AvgRpm: return Tr("Avg.\rRPM");
    }
    // Reached only for a value outside the enumeration, which gets an empty caption.
    return QString();
}

TableCell LapFigureTable::Figure(const Row& row, FigureColumn column) const
{
    using C = FigureColumn;
    const TSplitData& e = row.entry;
    // Every body cell starts with the grid background and the normal font; only the cases below
    // change that.
    TableCell cell{FigureText(column, RawFigure(row, column)), m_Style.grid, m_Style.font, QColor()};
    switch (column) {
    // Lap numbers are drawn in the fixed style, like the caption over them.
    case C::Lap:
        cell.background = m_Style.fixedBackground;
        cell.font = m_Style.fixedFont;
        break;
    case C::Time:
        // Lap times are marked by the entry's own flags rather than by comparison with stored
        // extremes.
        if (e.m_Worst)
            Mark(cell, WorstMarkColour());
        if (e.m_Best)
            Mark(cell, BestMarkColour());
        break;
    case C::RpmMin: MarkExtremes(cell, e.m_MinRPM, m_WorstMinRpm, m_BestMinRpm); break;
    case C::RpmMax: MarkExtremes(cell, e.m_MaxRPM, m_WorstMaxRpm, m_BestMaxRpm); break;
    case C::SpeedMin: MarkExtremes(cell, e.m_MinKmh, m_WorstMinKmh, m_BestMinKmh); break;
    case C::SpeedMax: MarkExtremes(cell, e.m_MaxKmh, m_WorstMaxKmh, m_BestMaxKmh); break;
    default: break;
    }
    return cell;
}

double LapFigureTable::RawFigure(const Row& row, FigureColumn column) const
{
    using C = FigureColumn;
    const TSplitData& e = row.entry;
    // The infrared values follow the display channels' tyres: sensor 1 front right, 2 front left,
    // 3 rear right, 4 rear left.
    switch (column) {
    case C::Lap: return row.lap;
    case C::Split: return row.index;
    case C::Run: return row.runNo;
    case C::Time: return e.m_Laptime;
    case C::RpmMin: return e.m_MinRPM;
    case C::RpmMax: return e.m_MaxRPM;
    case C::SpeedMin: return e.m_MinKmh;
    case C::SpeedMax: return e.m_MaxKmh;
    case C::Length: return e.m_Wheel;
    case C::Engine: return e.m_Engine;
    case C::Tire: return e.m_Tire;
    case C::Ambient: return e.m_EnvTemp;
    case C::Temp1Min: return e.m_MinTemp1;
    case C::Temp1Max: return e.m_MaxTemp1;
    case C::Temp2Min: return e.m_MinTemp2;
    case C::Temp2Max: return e.m_MaxTemp2;
    case C::Temp3Min: return e.m_MinTemp3;
    case C::Temp3Max: return e.m_MaxTemp3;
    case C::FrontRightMax: return e.m_MaxInfra1;
    case C::FrontRightAvg: return e.m_AvgInfra1;
    case C::FrontLeftMax: return e.m_MaxInfra2;
    case C::FrontLeftAvg: return e.m_AvgInfra2;
    case C::RearLeftMax: return e.m_MaxInfra4;
    case C::RearLeftAvg: return e.m_AvgInfra4;
    case C::RearRightMax: return e.m_MaxInfra3;
    case C::RearRightAvg: return e.m_AvgInfra3;
    case C::BatteryMin:
    case C::BatteryMax:
    case C::PValveMin:
    case C::PValveMax: return 0; // the split records hold no figures for these columns
    case C::AvgRpm: return e.m_AvgRPM;
    }
    return 0;
}

QString LapFigureTable::FigureText(FigureColumn column, double raw) const
{
    using C = FigureColumn;
    switch (column) {
    case C::Lap:
    case C::Run:
    case C::Engine:
    case C::Tire: return QString::number(int(raw));
    case C::Split:
        // The index after the sectors reads "L". For example, with 3 sectors, index 4 gives "L",
        // and the whole-lap row's index 0 gives no text.
        if (int(raw) == m_SplitCount + 1)
            return QStringLiteral("L");
        return raw > 0 ? QString::number(int(raw)) : QString();
    // The raw figure is the lap time in hundredths.
    case C::Time: return LaptimeToStr(uint32_t(raw));
    case C::RpmMin:
    case C::RpmMax:
    case C::AvgRpm: return RpmText(raw);
    case C::SpeedMin:
    case C::SpeedMax: return SpeedText(raw);
    // Length is stored as wheel pulses and turned into metres using the wheel size and magnet
    // count.
    case C::Length: return LengthText(PulsesToMeters(uint32_t(raw), m_WheelSize, m_WheelMagnets));
    case C::Ambient:
    case C::Temp1Min:
    case C::Temp1Max:
    case C::Temp2Min:
    case C::Temp2Max:
    case C::Temp3Min:
    case C::Temp3Max:
    case C::FrontRightMax:
    case C::FrontRightAvg:
    case C::FrontLeftMax:
    case C::FrontLeftAvg:
    case C::RearLeftMax:
    case C::RearLeftAvg:
    case C::RearRightMax:
    case C::RearRightAvg: return TemperatureText(raw, m_TempUnit);
    case C::BatteryMin:
    case C::BatteryMax:
    case C::PValveMin:
    // These columns fall through to empty text.
    case C::PValveMax: break;
    }
    return QString();
}

TableCell LapFigureTable::Cell(int row, int column) const
{
    // Anything outside the table gives a default, empty cell.
    if (row < 0 || row >= RowCount() || column < 0 || column >= ColumnCount())
        return TableCell{};
    const FigureColumn kind = m_Columns[size_t(column)];
    // Row 0 holds the captions; only column 0's caption uses the fixed colours.
    if (row == 0) {
        const bool fixed = column == 0;
        return TableCell{Caption(kind), fixed ? m_Style.fixedBackground : m_Style.grid,
                         fixed ? m_Style.fixedFont : m_Style.font, QColor()};
    }
    // Body row r shows m_Rows[r - 1], because row 0 is the captions.
    return Figure(m_Rows[size_t(row) - 1], kind);
}

QString LapFigureTable::CellText(int row, int column) const
{
    if (row < 0 || row >= RowCount() || column < 0 || column >= ColumnCount())
        return QString();
    const FigureColumn kind = m_Columns[size_t(column)];
    // This yields the same text as Cell without building colours or fonts.
    return row == 0 ? Caption(kind) : FigureText(kind, RawFigure(m_Rows[size_t(row) - 1], kind));
}

void LapFigureTable::VisitColumnTexts(int column, const std::function<void(const QString&)>& visit) const
{
    if (column < 0 || column >= ColumnCount())
        return;
    // A cell's text follows from one raw figure, so each distinct figure is formatted once; comparing
    // bit patterns keeps apart what formats apart (+0 and -0 are simply formatted twice).
    const FigureColumn kind = m_Columns[size_t(column)];
    // Keys are the raw doubles' bit patterns.
    std::unordered_set<uint64_t> seen;
    for (const Row& row : m_Rows) {
        const double raw = RawFigure(row, kind);
        uint64_t bits = 0;
        // memcpy copies the bits without breaking aliasing rules; NaNs with equal bits count as
        // one figure.
        std::memcpy(&bits, &raw, sizeof bits);
        // insert reports true only the first time a pattern is seen, so each distinct figure is
        // formatted once.
        if (seen.insert(bits).second)
            visit(FigureText(kind, raw));
    }
}
