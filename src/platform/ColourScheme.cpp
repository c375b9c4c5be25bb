// Colour tables and palettes of the three colour schemes.
#include "platform/ColourScheme.h"

// The low byte is red, the next green, the third blue, and anything above bit 23 is ignored:
// 0x0000FF gives pure red.
QColor FromWindowsColour(std::uint32_t bbggrr)
{
    return QColor(static_cast<int>(bbggrr & 0xFF), static_cast<int>((bbggrr >> 8) & 0xFF),
                  static_cast<int>((bbggrr >> 16) & 0xFF));
}

std::uint32_t ToWindowsColour(const QColor& colour)
{
    // The inverse of FromWindowsColour; alpha is dropped.
    return static_cast<std::uint32_t>(colour.red()) | (static_cast<std::uint32_t>(colour.green()) << 8)
        | (static_cast<std::uint32_t>(colour.blue()) << 16);
}

bool IsKnownScheme(const QString& name)
{
    return name == SchemeBlue || name == SchemeBlack || name == SchemeSilver;
}

std::optional<ChartSchemeColours> ChartColoursForScheme(const QString& name)
{
    // Blue and Silver share one set; the fields are window, chart, grid, frame, cross-hair and x
    // scale, in that order.
    if (name == SchemeBlue || name == SchemeSilver) {
        return ChartSchemeColours{FromWindowsColour(0xEEEAE9), FromWindowsColour(0xFFFFFF), FromWindowsColour(0xE0E0E0),
                                  FromWindowsColour(0),        FromWindowsColour(0),        FromWindowsColour(0)};
    }
    if (name == SchemeBlack) {
        return ChartSchemeColours{FromWindowsColour(0),        FromWindowsColour(0),
                                  FromWindowsColour(0x404040), FromWindowsColour(0xFFFFFF),
                                  FromWindowsColour(0xFFFFFF), FromWindowsColour(0xFFFFFF)};
    }
    // Any other name gives no colours, and the caller leaves its charts as they are.
    return std::nullopt;
}

GridSchemeColours GridColoursForScheme(const QString& name)
{
    if (name == SchemeBlack)
        return {FromWindowsColour(0), FromWindowsColour(0xFFFFFF)};
    // Unlike the other tables, an unknown name still gets colours: the light grid.
    return {FromWindowsColour(0xFFFFFF), FromWindowsColour(0)};
}

std::optional<ListSchemeColours> ListColoursForScheme(const QString& name)
{
    if (name == SchemeBlack)
        return ListSchemeColours{FromWindowsColour(0), FromWindowsColour(0xFFFFFF)};
    if (name == SchemeBlue || name == SchemeSilver)
        return ListSchemeColours{FromWindowsColour(0xFFFFFF), FromWindowsColour(0x723708)};
    return std::nullopt;
}

QColor DialogTextColourForScheme(const QString& name)
{
    return name == SchemeBlack ? QColor(Qt::white) : QColor(Qt::black);
}

QPalette PaletteForScheme(const QString& name)
{
    // Any name other than Black and Silver, including an unknown one, gets the last branch's
    // palette.
    QPalette p;
    QColor window, base, text, button, highlight;
    if (name == SchemeBlack) {
        window = QColor(0x35, 0x35, 0x35);
        base = QColor(0x20, 0x20, 0x20);
        text = Qt::white;
        button = QColor(0x45, 0x45, 0x45);
        highlight = QColor(0xE0, 0x8A, 0x1E);
    } else if (name == SchemeSilver) {
        window = QColor(0xE8, 0xEB, 0xEF);
        base = Qt::white;
        text = Qt::black;
        button = QColor(0xF2, 0xF3, 0xF5);
        highlight = QColor(0xF7, 0xC9, 0x6B);
    } else {
        window = QColor(0xD6, 0xE4, 0xF5);
        base = Qt::white;
        text = Qt::black;
        button = QColor(0xE4, 0xEE, 0xFA);
        highlight = QColor(0xFF, 0xD5, 0x6E);
    }
    p.setColor(QPalette::Window, window);
    p.setColor(QPalette::WindowText, text);
    p.setColor(QPalette::Base, base);
    // AlternateBase uses the window colour, so alternate rows take the body's tint.
    p.setColor(QPalette::AlternateBase, window);
    p.setColor(QPalette::Text, text);
    p.setColor(QPalette::Button, button);
    p.setColor(QPalette::ButtonText, text);
    p.setColor(QPalette::ToolTipBase, base);
    p.setColor(QPalette::ToolTipText, text);
    p.setColor(QPalette::Highlight, highlight);
    // Highlighted text is black in every scheme, including Black, whose highlight is a light
    // colour.
    p.setColor(QPalette::HighlightedText, Qt::black);
    // A disabled command's caption and a disabled control's text greyed, half-way between the text and the fill
    // behind it: the colours above are set for every state, and a disabled command would otherwise look as
    // available as its neighbours.
    const auto between = [](const QColor& a, const QColor& b) {
        // The average of each channel, rounded down: white (255) and 0x20 (32) give 143.
        return QColor((a.red() + b.red()) / 2, (a.green() + b.green()) / 2, (a.blue() + b.blue()) / 2);
    };
    for (const QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        p.setColor(QPalette::Disabled, role, between(text, role == QPalette::Text ? base : button));
    return p;
}

std::optional<CaptionSchemeColours> CaptionColoursForScheme(const QString& name)
{
    // These are raw $BBGGRR values, not converted through FromWindowsColour.
    if (name == SchemeBlue)
        return CaptionSchemeColours{0x8B4513, 0xD8A070, 0xFFFFFF};
    if (name == SchemeBlack)
        return CaptionSchemeColours{0x303030, 0x606060, 0xFFFFFF};
    if (name == SchemeSilver)
        return CaptionSchemeColours{0x707070, 0xC8C8C8, 0xFFFFFF};
    return std::nullopt;
}
