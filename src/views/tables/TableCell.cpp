// Mark colours and the scheme's table colours.
#include "views/tables/TableCell.h"

#include "platform/ColourScheme.h"

QColor WorstMarkColour()
{
    return FromWindowsColour(0x00D2D2FF);
}

QColor BestMarkColour()
{
    return FromWindowsColour(0x00D2FFD2);
}

QColor RollingMarkColour()
{
    return FromWindowsColour(0x00FFD2D2);
}

TableStyle TableStyle::ForScheme(const QString& scheme)
{
    const GridSchemeColours colours = GridColoursForScheme(scheme);
    TableStyle style;
    style.grid = colours.grid;
    style.font = colours.font;
    // Only the fixed column is chosen here: one colour pair with white text under the black
    // scheme, the other pair with black text under every other scheme.
    const bool black = scheme == SchemeBlack;
    style.fixedBackground = black ? QColor(0x3C, 0x3C, 0x3C) : QColor(0xE4, 0xEA, 0xF2);
    style.fixedFont = black ? QColor(Qt::white) : QColor(Qt::black);
    return style;
}
