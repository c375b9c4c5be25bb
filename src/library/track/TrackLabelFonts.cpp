// Conversion between a label's logical-font entry and a QFont.
#include "library/track/TrackLabelFonts.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

// The character-set byte that every entry built by LabelFontFromFont carries.
constexpr uint8_t kDefaultCharSet = 1;
constexpr int kLargestPixelSize = 2000; // a larger height in a file is damage

} // namespace

QString PlainFontFamily(const QString& family)
{
    const QString name = family.trimmed();
    // Only a bracketed tail after a space is dropped: "Nimbus Sans [urw]" gives "Nimbus Sans". A
    // name that starts with " [" (position 0) is kept whole.
    const qsizetype foundry = name.lastIndexOf(QStringLiteral(" ["));
    if (foundry > 0 && name.endsWith(QLatin1Char(']')))
        return name.left(foundry).trimmed();
    return name;
}

std::optional<QFont> FontFromLabelFont(const TTrackLabelFont& entry)
{
    if (entry.FaceName.trimmed().isEmpty())
        return std::nullopt;
    QFont font(entry.FaceName);
    if (entry.Height != 0) {
        // The sign is dropped in 64 bits, so the most negative 32-bit height does not overflow.
        // Both signs are then taken alike and kept in 1..2000: -13 gives 13, and -5000 gives 2000.
        const int64_t height = std::llabs(int64_t(entry.Height));
        font.setPixelSize(int(std::clamp<int64_t>(height, 1, kLargestPixelSize)));
    }
    // A weight of 0 or below leaves Qt's default weight.
    if (entry.Weight > 0)
        font.setWeight(QFont::Weight(std::clamp(entry.Weight, 1, 1000)));
    font.setItalic(entry.Italic != 0);
    font.setUnderline(entry.Underline != 0);
    font.setStrikeOut(entry.StrikeOut != 0);
    return font;
}

TTrackLabelFont LabelFontFromFont(const QFont& font, uint32_t colour)
{
    TTrackLabelFont entry;
    // A font sized in points has no pixel size, so it is converted at 96 pixels an inch: 10 pt
    // gives lround(13.33) = 13 pixels, written as -13.
    const int pixels = font.pixelSize() > 0 ? font.pixelSize() : int(std::lround(font.pointSizeF() * 96.0 / 72.0));
    entry.Height = -std::max(1, pixels);
    entry.Weight = font.weight();
    entry.Italic = font.italic() ? 1 : 0;
    entry.Underline = font.underline() ? 1 : 0;
    entry.StrikeOut = font.strikeOut() ? 1 : 0;
    entry.CharSet = kDefaultCharSet;
    entry.FaceName = PlainFontFamily(font.family());
    entry.Color = colour;
    return entry;
}
