// One cell of a lap-time table (text and colours), the table kinds and the colours of the best, worst and rolling marks.
#pragma once

#include <QColor>
#include <QString>

// The three table windows, by their channel number.
constexpr int TableSplitTimes = 1; // "Split Times"
constexpr int TableLapData = 2; // "Lap Data"
constexpr int TableSplitData = 3; // "Split Data"

// Background of the marked cells; a marked cell has black text.
QColor WorstMarkColour(); // light red
QColor BestMarkColour(); // light green
QColor RollingMarkColour(); // light blue

// The colours a table is built with: ordinary cells take the scheme's grid colours, the fixed
// column (lap numbers and row captions) a header look of the scheme.
struct TableStyle
{
    QColor grid; // background of ordinary cells: white, black under "Black"
    QColor font; // text of ordinary cells: black, white under "Black"
    QColor fixedBackground;
    QColor fixedFont;

    static TableStyle ForScheme(const QString& scheme);
};

// Every cell is centred horizontally and vertically. A valid `gradientEnd` makes the background run
// from `background` to that colour (a best sector that is also part of the best rolling lap).
struct TableCell
{
    QString text;
    QColor background;
    QColor font;
    QColor gradientEnd;
};
