// Building the "Split Times" table and its split difference read-out.
#include "views/tables/SplitTimesTable.h"

#include "model/lapfile/LapFile.h"
#include "model/text/LapTime.h"
#include "model/text/Tr.h"
#include "views/tables/TableLapFile.h"
#include "views/tables/TableText.h"

#include <algorithm>

namespace {

// Only the background and text colour are set; a gradient end already on the cell is kept.
void Mark(TableCell& cell, const QColor& colour)
{
    cell.background = colour;
    cell.font = Qt::black;
}

// "+" and the difference, or empty when either time is missing. A lap faster than the best time
// can only meet statistics that are out of date; it is shown with "-" rather than wrapped.
QString DifferenceText(uint32_t time, uint32_t best)
{
    // kMissingLaptime marks a missing time on either side.
    if (time == kMissingLaptime || best == kMissingLaptime)
        return QString();
    // The difference is taken in the order that cannot underflow the unsigned values. For example,
    // 6543 against a best of 6490 gives "+" and the text for 53.
    if (time >= best)
        return QLatin1Char('+') + ComputedTimeText(time - best);
    return QLatin1Char('-') + ComputedTimeText(best - time);
}

} // namespace

std::unique_ptr<SplitTimesTable> SplitTimesTable::Build(const TLapFile& lapFile, const TableStyle& style)
{
    // The constructor is private, so the table is created here with new rather than
    // std::make_unique.
    std::unique_ptr<SplitTimesTable> table(new SplitTimesTable());
    SplitTimesTable& t = *table;
    // Split columns and summary rows go together: a file names split points or it does not.
    const int s = lapFile.m_HasSplits ? TableSplitCount(lapFile) : 0;
    const bool splits = s > 0;
    const std::vector<uint16_t> laps = ShownLaps(lapFile);
    t.m_Style = style;
    t.m_SplitCount = s;
    t.m_LastLap = lapFile.m_LastLap;
    // The columns are lap number, run number, lap time, then one column per split and a last
    // column for the final sector: with s = 3 there are 7. The rows are the caption, one per shown
    // lap, and with splits three summary rows: theoretical best, best rolling and split
    // difference. For example, 20 shown laps give 24 rows.
    t.m_Columns = splits ? s + 4 : 3;
    t.m_Rows = 1 + int(laps.size()) + (splits ? 3 : 0);
    // Every cell starts with the grid colours and no gradient. Column 0 is then given the
    // fixed-column look below.
    t.m_Cells.assign(size_t(t.m_Rows) * size_t(t.m_Columns), TableCell{QString(), style.grid, style.font, QColor()});
    for (int row = 0; row < t.m_Rows; ++row) {
        t.At(row, 0).background = style.fixedBackground;
        t.At(row, 0).font = style.fixedFont;
    }

    t.At(0, 0).text = Tr("Lap\rno.");
    t.At(0, 1).text = Tr("Run\rno.");
    t.At(0, 2).text = Tr("Lap\rtime");
    if (splits) {
        for (int k = 1; k <= s; ++k)
            t.At(0, k + 2).text = Tr("Split %1\rtime").arg(k);
        t.At(0, s + 3).text = Tr("Split L\rtime");
    }

    const int theoRow = 1 + int(laps.size());
    const int rollingRow = theoRow + 1;
    int row = 1;
    for (const uint16_t lap : laps) {
        const TSplitData* whole = lapFile.Split(lap, 0);
        t.At(row, 0).text = QString::number(lap);
        t.At(row, 1).text = QString::number(whole->m_RunNo);
        TableCell& time = t.At(row, 2);
        // Worst is marked before best, so a time flagged as both ends up with the best colour.
        if (whole->m_Worst)
            Mark(time, WorstMarkColour());
        if (whole->m_Best)
            Mark(time, BestMarkColour());
        time.text = lapFile.GetTime(lap, 0);
        if (splits) {
            // Sector j (1 to s + 1, the last being the final sector "Split L") goes into column j
            // + 2. A lap without that sector leaves the cell empty in grid colours.
            for (int j = 1; j <= s + 1; ++j) {
                const TSplitData* sector = lapFile.Split(lap, j);
                if (!sector)
                    continue;
                TableCell& cell = t.At(row, j + 2);
                if (sector->m_Worst)
                    Mark(cell, WorstMarkColour());
                if (sector->m_Best)
                    Mark(cell, BestMarkColour());
                // A best sector keeps its best colour and fades into the rolling colour. Any other
                // rolling sector takes the rolling colour outright. Its time is also copied into
                // the best rolling row, which collects the rolling sectors column by column.
                if (sector->m_Rolling) {
                    if (sector->m_Best)
                        cell.gradientEnd = RollingMarkColour();
                    else
                        Mark(cell, RollingMarkColour());
                    TableCell& rolling = t.At(rollingRow, j + 2);
                    Mark(rolling, RollingMarkColour());
                    rolling.text = lapFile.GetTime(lap, uint8_t(j));
                }
                cell.text = lapFile.GetTime(lap, uint8_t(j));
            }
        }
        ++row;
    }

    // The copy is bounded by the ten-entry array. Without splits, s is 0, so the whole lap and
    // index 1 are copied.
    for (int j = 0; j <= s + 1 && j < int(t.m_BestTimes.size()); ++j)
        t.m_BestTimes[size_t(j)] = lapFile.m_BestSplitTime[size_t(j)];
    if (splits) {
        const int perLap = s + 2;
        // Every lap from 1 to m_LastLap is stored, shown or not, so the range read-out counts
        // hidden laps too. Slot 0 stays missing. For example, with s = 3 there are 5 times per
        // lap, and lap 2, index 1 is at 11.
        t.m_Times.assign(size_t(t.m_LastLap + 1) * size_t(perLap), uint16_t(kMissingLaptime));
        for (int lap = 1; lap <= t.m_LastLap; ++lap) {
            for (int j = 0; j < perLap; ++j)
                t.m_Times[size_t(lap) * size_t(perLap) + size_t(j)] = lapFile.GetTimeWord(uint16_t(lap), uint8_t(j));
        }

        // The theoretical best lap: the best sectors added up; empty as soon as one sector has no
        // best time (every lap hidden, or a sector that was never timed).
        t.At(theoRow, 0).text = Tr("Theo. best lap");
        // The sum is 32-bit, so adding several 16-bit sector times cannot wrap.
        uint32_t sum = 0;
        bool complete = true;
        for (int j = 1; j <= s + 1; ++j) {
            const uint16_t best = t.m_BestTimes[size_t(j)];
            TableCell& cell = t.At(theoRow, j + 2);
            Mark(cell, BestMarkColour());
            cell.text = LaptimeToStr(best);
            if (best == kMissingLaptime)
                complete = false;
            else
                sum += best;
        }
        // When a sector is missing, the theoretical lap time cell stays empty while the known
        // sectors still show.
        if (complete)
            t.At(theoRow, 2).text = ComputedTimeText(sum);

        t.At(rollingRow, 0).text = Tr("Best rolling lap");
        t.At(rollingRow, 2).text = LaptimeToStr(lapFile.m_RollingLaptime);
        t.At(rollingRow + 1, 0).text = Tr("Split difference");
    }
    return table;
}

TableCell SplitTimesTable::Cell(int row, int column) const
{
    // Out-of-range cells come back as default cells: empty text and invalid colours.
    if (row < 0 || row >= m_Rows || column < 0 || column >= m_Columns)
        return TableCell{};
    return m_Cells[size_t(row) * size_t(m_Columns) + size_t(column)];
}

uint16_t SplitTimesTable::Time(int lap, int index) const
{
    const int perLap = m_SplitCount + 2;
    // Lap 0, laps past the last and indexes outside the lap's times all read as missing.
    if (lap < 1 || lap > m_LastLap || index < 0 || index >= perLap)
        return uint16_t(kMissingLaptime);
    return m_Times[size_t(lap) * size_t(perLap) + size_t(index)];
}

void SplitTimesTable::SetDifferenceCell(int column, const QString& text)
{
    // The read-out always writes the last row and restores the ordinary grid look there, dropping
    // any gradient.
    TableCell& cell = At(m_Rows - 1, column);
    cell.text = text;
    cell.background = m_Style.grid;
    cell.font = m_Style.font;
    cell.gradientEnd = QColor();
}

bool SplitTimesTable::SelectRows(int top, int bottom)
{
    // Without split points there is no read-out. False tells the model that nothing needs
    // refreshing.
    if (m_SplitCount <= 0 || m_Rows < 2)
        return false;
    // The selection may run either way; top and bottom are put in order first.
    if (top > bottom)
        std::swap(top, bottom);
    const int topLap = LapNumberInRow(*this, top);
    const int bottomLap = LapNumberInRow(*this, bottom);
    const int last = m_Rows - 1;

    // A single lap row compares each of its times with the best time of the same index. Column c
    // shows index c - 2: column 2 is the whole lap, column 3 sector 1, and so on.
    if (top == bottom && topLap > 0) {
        for (int c = 2; c < m_Columns; ++c) {
            const int j = c - 2;
            SetDifferenceCell(c, DifferenceText(Time(topLap, j), m_BestTimes[size_t(j)]));
        }
        At(last, 0).text = Tr("Split difference [best]");
    } else if (topLap > 0 || bottomLap > 0) {
        // Every lap of the range counts, hidden ones too; laps without a time of an index are left out.
        const int from = std::max(topLap, 1);
        const int to = bottomLap > 0 ? bottomLap : m_LastLap;
        for (int c = 2; c < m_Columns; ++c) {
            const int j = c - 2;
            uint32_t smallest = kMissingLaptime, largest = 0;
            bool any = false;
            for (int lap = from; lap <= to; ++lap) {
                const uint16_t t = Time(lap, j);
                if (t == kMissingLaptime)
                    continue;
                any = true;
                smallest = std::min<uint32_t>(smallest, t);
                largest = std::max<uint32_t>(largest, t);
            }
            // A column with no time anywhere in the range is left empty.
            SetDifferenceCell(c, any ? QLatin1Char('+') + ComputedTimeText(largest - smallest) : QString());
        }
        At(last, 0).text = Tr("Split difference [range]");
    } else {
        // When neither end is a lap row, the read-out is cleared and its caption goes back to the
        // plain one.
        for (int c = 2; c < m_Columns; ++c)
            SetDifferenceCell(c, QString());
        At(last, 0).text = Tr("Split difference");
    }
    // Every path that reaches here has rewritten the last row, so the model must refresh it.
    return true;
}
