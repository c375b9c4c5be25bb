// Column widths of a lap-time grid: each column as wide as its widest text plus 5 pixels, then stretched to fill the grid.
#pragma once

#include <QFontMetrics>

#include <vector>

class LapTable;

// Each column's widest text plus 5 pixels. Captions (row 0, one line per carriage-return part) and
// column 0 are measured with `fixed`, other cells with `cell`.
std::vector<int> NaturalColumnWidths(const LapTable& table, const QFontMetrics& cell, const QFontMetrics& fixed);
// The widths stretched to fill `availableWidth`: what the columns leave over is shared out over all
// of them; columns are never made narrower than their natural widths.
std::vector<int> StretchColumns(std::vector<int> widths, int availableWidth);
