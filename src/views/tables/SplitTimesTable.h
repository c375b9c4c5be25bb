// The "Split Times" table: one row per shown lap with lap and sector times, best, worst and rolling marks,
// the theoretical best and best rolling laps, and the split difference read-out.
#pragma once

#include "views/tables/LapTable.h"

#include <array>
#include <memory>
#include <vector>

class TLapFile;

class SplitTimesTable final : public LapTable
{
public:
    int RowCount() const override { return m_Rows; }
    int ColumnCount() const override { return m_Columns; }
    TableCell Cell(int row, int column) const override;
    // Fills the last row ("Split difference") from the selection, for a file with split points.
    bool SelectRows(int top, int bottom) override;

    // Built from the lap file as it is now; the table keeps what it needs and never reads the file again.
    static std::unique_ptr<SplitTimesTable> Build(const TLapFile& lapFile, const TableStyle& style);

private:
    SplitTimesTable() = default;
    TableCell& At(int row, int column) { return m_Cells[size_t(row) * size_t(m_Columns) + size_t(column)]; }
    uint16_t Time(int lap, int index) const;
    void SetDifferenceCell(int column, const QString& text);

    int m_Rows = 0, m_Columns = 0;
    std::vector<TableCell> m_Cells; // row by row
    TableStyle m_Style;
    // What the difference read-out needs: every lap's times, hidden laps included, and the best times.
    int m_SplitCount = 0; // 0: no split points, no read-out
    int m_LastLap = 0;
    std::vector<uint16_t> m_Times; // lap L, index j at L * (m_SplitCount + 2) + j; hundredths
    std::array<uint16_t, 10> m_BestTimes{}; // hundredths, index 0 the whole lap
};
