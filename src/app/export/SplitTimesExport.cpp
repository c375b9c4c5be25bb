// The split-time export: lap and split times of a lap file as a spreadsheet.
#include "app/export/SplitTimesExport.h"

#include "model/lapfile/LapFile.h"
#include "platform/spreadsheet/SpreadsheetWriter.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace {

// Twelve columns, one per header of SplitTimesHeaders: lap, run, lap time, eight splits and the
// last sector. The width loop below reads headers[c] for each column, so the header list must stay
// this long.
constexpr int kColumns = 12;
// Columns 0 and 1 are written without a number format. Columns 2 and on get the "0.00" format and
// are measured with two decimals.
constexpr int kTimeFormatFrom = 2; // columns 2 to 11 hold times
constexpr int kLastSplitColumn = 11;
// Split k goes to column 2 + k, so splits 1 to 8 fill columns 3 to 10. A file with more splits has
// only its first eight written.
constexpr int kMaxSplits = 8;

// One lap's values, gathered before anything is written. An unset optional becomes an empty cell.
struct Row
{
    int lap = 0;
    std::optional<int> run;
    // Index 1 is never set, because the run number lives in `run`.
    std::optional<double> cells[kColumns]; // seconds from column 2 on
};

// A time word of 0xFFFF gives no value, so its cell stays empty. Any other word is hundredths, so
// 1234 gives 12.34 seconds.
std::optional<double> Seconds(uint16_t hundredths)
{
    if (hundredths == 0xFFFF)
        return std::nullopt;
    return hundredths / 100.0;
}

} // namespace

QStringList SplitTimesHeaders()
{
    QStringList headers = {QStringLiteral("Lap No"), QStringLiteral("Run No"), QStringLiteral("Lap time")};
    for (int k = 1; k <= kMaxSplits; ++k)
        headers << QStringLiteral("Split no. %1").arg(k);
    headers << QStringLiteral("Split last");
    return headers;
}

SpreadsheetExportResult ExportSplitTimes(const TLapFile& lapFile, int fromLap, int toLap, const QString& fileName)
{
    SpreadsheetExportResult result;
    // The range is clipped to the file's last lap. With toLap 99 and m_LastLap 40, laps 41 to 99
    // are never read.
    const int lastLap = std::min(toLap, int(lapFile.m_LastLap));
    // Laps are counted from 1, so a fromLap of 0 starts at lap 1.
    const int first = std::max(fromLap, 1);
    const int splits = std::min(int(lapFile.m_SplitCount), kMaxSplits);
    const QStringList headers = SplitTimesHeaders();

    // The rows first, so the column widths are known before anything is written.
    std::vector<Row> rows;
    // The headers are measured first, so no column is fitted narrower than its header.
    ColumnWidths widths(kColumns);
    for (int c = 0; c < kColumns; ++c)
        widths.SeeText(c, headers[c]);
    for (int lap = first; lap <= lastLap; ++lap) {
        // Entry 0 of a lap decides whether the lap is shown. A missing or disabled entry leaves
        // the lap number, run and lap time empty.
        const TSplitData* entry = lapFile.Split(lap, 0);
        Row row;
        row.lap = lap;
        if (entry && entry->m_Enabled) {
            row.run = entry->m_RunNo;
            row.cells[0] = lap;
            row.cells[2] = Seconds(lapFile.GetTimeWord(uint16_t(lap), 0));
        }
        // Split times are read whether or not the lap is shown.
        if (lapFile.m_HasSplits) {
            for (int s = 1; s <= splits; ++s)
                row.cells[2 + s] = Seconds(lapFile.GetTimeWord(uint16_t(lap), uint8_t(s)));
            // The last sector is read at index splits + 1. With 3 splits, indexes 1 to 3 fill
            // columns 3 to 5, index 4 fills column 11, and columns 6 to 10 stay empty.
            row.cells[kLastSplitColumn] = Seconds(lapFile.GetTimeWord(uint16_t(lap), uint8_t(splits + 1)));
        }
        // A decimals value of -1 measures the number as a general number.
        if (row.cells[0])
            widths.SeeNumber(0, *row.cells[0], -1);
        if (row.run)
            widths.SeeNumber(1, *row.run, -1);
        for (int c = kTimeFormatFrom; c < kColumns; ++c) {
            if (row.cells[c])
                widths.SeeNumber(c, *row.cells[c], 2);
        }
        rows.push_back(row);
    }

    SpreadsheetWriter writer;
    if (!writer.Open(fileName, QLatin1String(kSpreadsheetSheetName), false, &result.error))
        return result;
    writer.SetDefaultRowHeight(12.75);
    const int header = writer.AddFormat({QLatin1String(kSpreadsheetHeaderFont), kSpreadsheetHeaderSize, true, {}});
    const int time = writer.AddFormat({{}, 0, false, QStringLiteral("0.00")});
    for (int c = 0; c < kColumns; ++c) {
        writer.SetColumnWidth(c, widths.Width(c));
        writer.WriteText(kSpreadsheetHeaderRow, c, headers[c], header);
    }
    for (const Row& row : rows) {
        // Lap L goes on row L + 1, so lap 1 lands on the first data row. With fromLap 5, rows 2 to
        // 4 stay empty.
        const int r = row.lap + 1;
        if (row.cells[0])
            writer.WriteNumber(r, 0, *row.cells[0]);
        if (row.run)
            writer.WriteNumber(r, 1, *row.run);
        for (int c = kTimeFormatFrom; c < kColumns; ++c) {
            if (row.cells[c])
                writer.WriteNumber(r, c, *row.cells[c], time);
        }
    }
    if (!writer.Close(&result.error))
        return result;
    result.ok = true;
    // Every lap in the range is counted, even one whose cells are all empty.
    result.rows = int(rows.size());
    return result;
}
