// Column widths of a lap-time grid.
#include "views/tables/TableColumnFit.h"

#include "views/tables/LapTable.h"

#include <QSet>
#include <algorithm>

namespace {

constexpr int kPadding = 5; // pixels beside the widest text

int WidestLine(const QString& text, const QFontMetrics& metrics)
{
    int widest = 0;
    for (const QStringView line : QStringView(text).split(QLatin1Char('\r')))
        widest = std::max(widest, metrics.horizontalAdvance(line.toString()));
    return widest;
}

} // namespace

std::vector<int> NaturalColumnWidths(const LapTable& table, const QFontMetrics& cell, const QFontMetrics& fixed)
{
    const int columns = std::max(table.ColumnCount(), 0);
    const int rows = table.RowCount();
    std::vector<int> widths(size_t(columns), 0);
    for (int c = 0; c < columns; ++c) {
        int widest = WidestLine(table.Cell(0, c).text, fixed);
        const QFontMetrics& metrics = c == 0 ? fixed : cell;
        // A column repeats few texts (runs, tyres, engines) or texts of one pattern: each distinct
        // text is measured once.
        QSet<QString> measured;
        for (int r = 1; r < rows; ++r) {
            QString text = table.Cell(r, c).text;
            if (text.isEmpty() || measured.contains(text))
                continue;
            widest = std::max(widest, WidestLine(text, metrics));
            measured.insert(std::move(text));
        }
        widths[size_t(c)] = widest + kPadding;
    }
    return widths;
}

std::vector<int> StretchColumns(std::vector<int> widths, int availableWidth)
{
    const int columns = int(widths.size());
    int used = 0;
    for (const int w : widths)
        used += w;
    if (columns > 0 && used < availableWidth) {
        const int extra = availableWidth - used;
        for (int c = 0; c < columns; ++c)
            widths[size_t(c)] += extra / columns + (c < extra % columns ? 1 : 0);
    }
    return widths;
}
