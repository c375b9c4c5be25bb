// The driver comparison's plain rules: lap list items, colours by scheme, and the window kept on the desktop.
#pragma once

#include <QColor>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

class TLapFile;

// One lap list item's HTML: the best lap "<FONT color="clGreen"><B>LAP n:  time</B></FONT>", any other
// "<B>LAP n:</B>  time"; both end with the empty anchor "<A href="n"></A>".
QString CompareLapItemHtml(int lap, const QString& time, bool best);
// An item per lap of the file, 1 to the last lap, shown and hidden laps alike; the time is the whole-lap split's.
QStringList CompareLapItems(const TLapFile& lapFile);

// The window's colours by scheme: background of the four charts and the panel, the reference chart's data and
// y-scale colour, the compare chart's colour. None for a name that is not a scheme.
struct CompareDriversColours
{
    QColor background;
    QColor referenceData;
    QColor compareData;
};
std::optional<CompareDriversColours> CompareDriversColoursFor(const QString& scheme);

// Where a window whose top-left is `topLeft` goes when shown on `desktop`: a left edge left of the desktop moves
// to it, a left edge right of the desktop's right edge moves so that the window's right edge meets it, a top
// above the desktop moves to its top.
QPoint CompareDriversPlacement(QPoint topLeft, int width, const QRect& desktop);
