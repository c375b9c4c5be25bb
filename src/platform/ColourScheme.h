// The three colour schemes ("Blue", "Black", "Silver") and the program's colour tables.
#pragma once

#include <QColor>
#include <QPalette>
#include <QString>

#include <cstdint>
#include <optional>

// Colours of the program's files and tables are Windows colour values: red in bits 0-7,
// green in 8-15, blue in 16-23 (written $BBGGRR).
QColor FromWindowsColour(std::uint32_t bbggrr);
std::uint32_t ToWindowsColour(const QColor& colour);

inline const QString SchemeBlue = QStringLiteral("Blue");
inline const QString SchemeBlack = QStringLiteral("Black");
inline const QString SchemeSilver = QStringLiteral("Silver");

// True for "Blue", "Black" and "Silver" (exact, case-sensitive).
bool IsKnownScheme(const QString& name);

// Chart colours of a scheme, in the order they are applied.
struct ChartSchemeColours
{
    QColor window;
    QColor chart;
    QColor grid;
    QColor frame;
    QColor crossHair;
    QColor xScale;
};
// Blue and Silver: light charts; Black: dark charts; any other name: none (leave unchanged).
std::optional<ChartSchemeColours> ChartColoursForScheme(const QString& name);

// Grid colours: "Black" gives a black grid with white text, every other name white with black.
struct GridSchemeColours
{
    QColor grid;
    QColor font;
};
GridSchemeColours GridColoursForScheme(const QString& name);

// Lap-list colours of a scheme; none for an unknown name.
struct ListSchemeColours
{
    QColor background;
    QColor text;
};
std::optional<ListSchemeColours> ListColoursForScheme(const QString& name);

// Caption colours of the scheme's panels ($BBGGRR): a gradient from `caption` to `captionTo` with `font` text; the
// run headings of the lap lists and the setup comparison's group headers take them. None for an unknown name.
struct CaptionSchemeColours
{
    std::uint32_t caption; // $BBGGRR
    std::uint32_t captionTo; // $BBGGRR
    std::uint32_t font; // $BBGGRR
};
std::optional<CaptionSchemeColours> CaptionColoursForScheme(const QString& name);

// Text colour of dialogs and labels on the scheme's body: white under "Black", black otherwise.
QColor DialogTextColourForScheme(const QString& name);

// The widget palette that stands in for the scheme's skin.
QPalette PaletteForScheme(const QString& name);

// The scheme a window follows; every window copies the main window's name.
class ColourScheme
{
public:
    const QString& Name() const { return m_Name; }
    void SetName(const QString& name) { m_Name = name; }
    bool IsBlack() const { return m_Name == SchemeBlack; }
    QPalette Palette() const { return PaletteForScheme(m_Name); }

private:
    QString m_Name = SchemeBlue;
};
