// The logged-data export: each lap's display channels as rows, written in constant memory with widths fitted first.
#include "app/export/LogDataExport.h"
#include "model/text/Tr.h"

#include "model/channels/ViewingLap.h"
#include "model/lapfile/LapFile.h"
#include "platform/spreadsheet/SpreadsheetWriter.h"
#include "session/Session.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <vector>

namespace {

// Columns 0 to 26, matching the 27 headers of LogDataHeaders.
constexpr int kColumns = 27;
// NaN marks an empty cell; Range::See skips it when fitting widths.
constexpr float kEmpty = std::numeric_limits<float>::quiet_NaN();

// Columns whose values come from a display channel (the sample columns 0 to 3 and the constants are apart).
struct ChannelColumn
{
    int column;
    int channel;
    int decimals; // the column's number format: digits after the point; -1 none
    // Indexes the present array in Write: Always is 0, Infrared 1, GForce 2, PowerValve 3.
    enum Sensor { Always, Infrared, GForce, PowerValve } sensor;
    bool rounded; // written as a whole number
};

// Each entry maps a spreadsheet column to a display channel. Columns 0 to 4, 20 to 23 and 26 are
// filled elsewhere in Write.
constexpr ChannelColumn kChannelColumns[] = {
    {5, 0, -1, ChannelColumn::Always, false},      {6, 1, 1, ChannelColumn::Always, false},
    {7, 2, 1, ChannelColumn::Always, false},       {8, 3, 1, ChannelColumn::Always, false},
    {9, 4, 1, ChannelColumn::Always, false},       {10, 6, 1, ChannelColumn::Infrared, false},
    {11, 5, 1, ChannelColumn::Infrared, false},    {12, 8, 1, ChannelColumn::Infrared, false},
    {13, 7, 1, ChannelColumn::Infrared, false},    {14, 9, 1, ChannelColumn::Always, false},
    {15, 13, 2, ChannelColumn::Always, false},     {16, 14, 2, ChannelColumn::Always, false},
    {17, 10, 3, ChannelColumn::GForce, false},     {18, 11, 3, ChannelColumn::GForce, false},
    {19, 12, 2, ChannelColumn::PowerValve, false}, {24, 15, -1, ChannelColumn::Always, true},
    {25, 16, -1, ChannelColumn::Always, true},
};
constexpr int kChannelColumnCount = int(std::size(kChannelColumns));
constexpr int kTimeColumn = 3, kPositionColumn = 4;
constexpr int kTimeDecimals = 1, kPositionDecimals = 3;

// One lap's rows, kept compactly until the widths are known.
struct LapRows
{
    int lap = 0;
    int run = 0;
    int count = 0;
    std::vector<float> time, position; // seconds, km
    // Row i's value for entry k of kChannelColumns is at index i * kChannelColumnCount + k.
    std::vector<float> values; // count x kChannelColumnCount, NaN for empty
};

// A single-precision value as the double with the same shortest decimal text (87.53f gives 87.53, not
// 87.52999877929688), so the cells hold the numbers the program shows.
double Widen(float v)
{
    char text[32];
    // to_chars without a format gives the shortest text that reads back as the same float.
    // from_chars reads that text as a double, and d starts as the plain widening, which from_chars
    // leaves unchanged if it fails.
    const auto end = std::to_chars(text, text + sizeof text, v).ptr;
    double d = v;
    std::from_chars(text, end, d);
    return d;
}

// The range of a column's values, for its width.
struct Range
{
    double low = std::numeric_limits<double>::infinity();
    double high = -std::numeric_limits<double>::infinity();
    void See(double v)
    {
        // Non-finite values are skipped. A column with none keeps low at +infinity and high at
        // -infinity.
        if (std::isfinite(v)) {
            low = std::min(low, v);
            high = std::max(high, v);
        }
    }
};

} // namespace

QStringList LogDataHeaders()
{
    return {QStringLiteral("Lap No"),      QStringLiteral("Run No"),      QStringLiteral("Log no."),
            QStringLiteral("Lap time"),    QStringLiteral("Position"),    QStringLiteral("RPM"),
            QStringLiteral("Speed"),       QStringLiteral("Temp 1"),      QStringLiteral("Temp 2"),
            QStringLiteral("Temp 3"),      QStringLiteral("Temp FL"),     QStringLiteral("Temp FR"),
            QStringLiteral("Temp RL"),     QStringLiteral("Temp RR"),     QStringLiteral("Temp Env."),
            QStringLiteral("Slip"),        QStringLiteral("Acc/brake"),   QStringLiteral("Longitude"),
            QStringLiteral("Latitude"),    QStringLiteral("Power Valve"), QStringLiteral("Pressure FL"),
            QStringLiteral("Pressure FR"), QStringLiteral("Pressure RL"), QStringLiteral("Pressure RR"),
            QStringLiteral("Tire no."),    QStringLiteral("Engine no."),  QStringLiteral("Temp. inputs")};
}

SpreadsheetExportResult LogDataExport::Write(int fromLap, int toLap, const QString& fileName)
{
    SpreadsheetExportResult result;
    const TLapFile* lapFile = m_Session.DriverLapFile(m_Slot);
    if (!lapFile) {
        result.error = Tr("The driver slot holds no lap file.");
        return result;
    }
    // Clamped to the file's last lap, and to lap 1 at the bottom. When fromLap exceeds the last
    // lap, no lap is read and only the header row is written.
    const int lastLap = std::min(toLap, int(lapFile->m_LastLap));
    const int first = std::max(fromLap, 1);
    const bool timeAxis = m_Session.TimeAxis();
    // Indexed by ChannelColumn::Sensor; a column whose sensor is off stays empty in every row.
    bool present[4] = {true, lapFile->m_InfraredEnabled, lapFile->m_GForceEnabled, lapFile->m_PValveEnabled};
    const int tempInputs = lapFile->m_TempInputs;

    // Every lap read first: the widths of the columns must be known before the first row is written.
    std::vector<LapRows> laps;
    std::vector<Range> ranges(kColumns);
    long long totalRows = 0;
    for (int lap = first; lap <= lastLap; ++lap) {
        // The viewing lap is read right after loading this lap, and its values are copied into
        // LapRows before the next load.
        m_Session.LoadLap(m_Slot, lap);
        const TViewingLap* view = m_Session.DriverViewingLap(m_Slot);
        const TSplitData* entry = lapFile->Split(lap, 0);
        if (progress)
            progress(lap, lastLap);
        if (!view)
            continue;
        const auto& channels = view->m_GraphData;
        // Channel 0 sets the lap's row count, taking the smaller of its stated length and its
        // stored samples.
        const int n0 = int(std::min<size_t>(channels[0].m_Length, channels[0].m_Data.size()));
        if (n0 == 0)
            continue;
        totalRows += n0;
        // Checked after each lap, so laps too long for a sheet fail before later laps are loaded
        // and before anything is written.
        if (kSpreadsheetFirstDataRow + totalRows - 1 > kSpreadsheetLastRow) {
            result.error = Tr("The laps have more samples than a spreadsheet has rows (%1).")
                               .arg(kSpreadsheetLastRow + 1);
            return result;
        }
        LapRows rows;
        rows.lap = lap;
        rows.run = entry ? entry->m_RunNo : 0;
        rows.count = n0;
        rows.time.resize(size_t(n0));
        rows.position.resize(size_t(n0));
        rows.values.assign(size_t(n0) * kChannelColumnCount, kEmpty);
        // Channel 20 supplies the column that is not the axis: position (divided by 1000) on a
        // time axis, time on a distance axis. Past its end the cell is empty.
        const TViewingData& ch20 = channels[20];
        const double step = view->GetDistanceResolution();
        for (int i = 0; i < n0; ++i) {
            if (timeAxis) {
                // On a time axis sample i lies at i / 10 seconds, so sample 25 is at 2.5.
                rows.time[size_t(i)] = float(i / 10.0);
                rows.position[size_t(i)] = i < int(ch20.m_Data.size()) && uint32_t(i) < ch20.m_Length
                    ? float(ch20.m_Data[size_t(i)] / 1000.0)
                    : kEmpty;
            } else {
                rows.time[size_t(i)] =
                    i < int(ch20.m_Data.size()) && uint32_t(i) < ch20.m_Length ? ch20.m_Data[size_t(i)] : kEmpty;
                // On a distance axis the position is i * step / 1000; step 2 and sample 500 give
                // 1.0.
                rows.position[size_t(i)] = float(i * step / 1000.0);
            }
            ranges[size_t(kTimeColumn)].See(rows.time[size_t(i)]);
            ranges[size_t(kPositionColumn)].See(rows.position[size_t(i)]);
        }
        for (int k = 0; k < kChannelColumnCount; ++k) {
            const ChannelColumn& c = kChannelColumns[k];
            // Skipped columns keep the kEmpty values set by the assign above.
            if (!present[c.sensor])
                continue;
            const TViewingData& channel = channels[size_t(c.channel)];
            const long long nk = std::min<long long>(channel.m_Length, (long long)channel.m_Data.size());
            if (nk == 0)
                continue;
            Range& range = ranges[size_t(c.column)];
            // j rounds i * nk / n0 to the nearest sample, halves up. With n0 = 100 and nk = 50, i
            // = 3 gives (300 + 100) / 200 = 2, and i = 99 gives 50, capped at nk - 1 = 49.
            for (int i = 0; i < n0; ++i) {
                // The sample nearest in time: channels span the lap whatever their rate.
                const long long j = std::min(nk - 1, (2LL * i * nk + n0) / (2LL * n0));
                float v = channel.m_Data[size_t(j)];
                if (c.rounded)
                    v = std::isfinite(v) ? std::round(v) : kEmpty;
                rows.values[size_t(i) * kChannelColumnCount + size_t(k)] = v;
                range.See(v);
            }
        }
        // Columns 0 to 2 see their values here, so their widths fit the lap number, run number and
        // last sample index.
        ranges[0].See(lap);
        ranges[1].See(rows.run);
        ranges[2].See(n0 - 1);
        laps.push_back(std::move(rows));
    }

    const QStringList headers = LogDataHeaders();
    ColumnWidths widths(kColumns);
    std::vector<int> decimals(kColumns, -1);
    decimals[kTimeColumn] = kTimeDecimals;
    decimals[kPositionColumn] = kPositionDecimals;
    for (const ChannelColumn& c : kChannelColumns)
        decimals[size_t(c.column)] = c.decimals;
    for (int c = 0; c < kColumns; ++c) {
        widths.SeeText(c, headers[c]);
        // A fixed number of decimals shows the widest text at one end of the range.
        widths.SeeNumber(c, ranges[size_t(c)].low, decimals[size_t(c)]);
        widths.SeeNumber(c, ranges[size_t(c)].high, decimals[size_t(c)]);
    }
    // Columns 20 to 23 always hold 0 and column 26 the file's temp input count. Their widths see
    // these values only when rows will be written.
    if (!laps.empty()) {
        for (int c = 20; c <= 23; ++c)
            widths.SeeNumber(c, 0, -1);
        widths.SeeNumber(26, tempInputs, -1);
    }

    SpreadsheetWriter writer;
    // Returns with ok still false; the writer was given result.error for its message.
    if (!writer.Open(fileName, QLatin1String(kSpreadsheetSheetName), true, &result.error))
        return result;
    writer.SetDefaultRowHeight(12.75);
    const int header = writer.AddFormat({QLatin1String(kSpreadsheetHeaderFont), kSpreadsheetHeaderSize, true, {}});
    int formatOf[kColumns];
    const int f1 = writer.AddFormat({{}, 0, false, QStringLiteral("0.0")});
    const int f2 = writer.AddFormat({{}, 0, false, QStringLiteral("0.00")});
    const int f3 = writer.AddFormat({{}, 0, false, QStringLiteral("0.000")});
    for (int c = 0; c < kColumns; ++c) {
        const int d = decimals[size_t(c)];
        // A column whose decimals are -1, or any count other than 1 to 3, gets format -1; so do
        // the lap, run and log-number columns.
        formatOf[c] = d == 1 ? f1 : d == 2 ? f2 : d == 3 ? f3 : -1;
        writer.SetColumnWidth(c, widths.Width(c));
    }
    for (int c = 0; c < kColumns; ++c)
        writer.WriteText(kSpreadsheetHeaderRow, c, headers[c], header);
    // The rows go to the writer in one block: each is filled from its lap's values when the writer asks for it.
    std::vector<int> lapStart; // the first row of each lap
    int row = kSpreadsheetFirstDataRow;
    for (const LapRows& lap : laps) {
        // lapStart is strictly increasing because laps with no samples were never stored, so each
        // data row belongs to exactly one lap.
        lapStart.push_back(row);
        row += lap.count;
    }
    const auto fill = [&](int r, double* cell, int* format) {
        // upper_bound finds the first lap starting after r, and the lap before it holds r. With
        // laps starting at rows 1, 101 and 151, r = 120 gives index 2 - 1 = 1 and i = 19.
        const size_t l = size_t(std::upper_bound(lapStart.begin(), lapStart.end(), r) - lapStart.begin()) - 1;
        const LapRows& lap = laps[l];
        const int i = r - lapStart[l];
        // Every column starts unformatted, so columns 0 to 2 and 20 to 26 are written without a
        // number format.
        std::fill(format, format + kColumns, -1);
        cell[0] = lap.lap;
        cell[1] = lap.run;
        cell[2] = i;
        cell[kTimeColumn] = Widen(lap.time[size_t(i)]);
        format[kTimeColumn] = formatOf[kTimeColumn];
        cell[kPositionColumn] = Widen(lap.position[size_t(i)]);
        format[kPositionColumn] = formatOf[kPositionColumn];
        const float* values = &lap.values[size_t(i) * kChannelColumnCount];
        for (int k = 0; k < kChannelColumnCount; ++k) {
            const int c = kChannelColumns[k].column;
            // Empty cells reach the writer as NaN through Widen.
            cell[c] = Widen(values[k]);
            format[c] = formatOf[c];
        }
        for (int c = 20; c <= 23; ++c)
            cell[c] = 0;
        cell[26] = tempInputs;
    };
    // Rows are produced on demand by fill, so no full table of doubles is held at once.
    writer.WriteNumberRows(kSpreadsheetFirstDataRow, row - 1, kColumns, fill);
    if (!writer.Close(&result.error))
        return result;
    result.ok = true;
    // The count of data rows, which equals the sum of the stored laps' sample counts.
    result.rows = row - kSpreadsheetFirstDataRow;
    return result;
}
