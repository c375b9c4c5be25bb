// The table of named Windows colours and the two conversions between colour values and names.
#include "model/text/ColourNames.h"

#include "model/text/NumberText.h"

#include <array>

namespace {

// One entry of the name table: a colour value and the name it is written and read as.
struct NamedColour
{
    uint32_t value;
    const char* name;
};

// In the order the names are looked up: a value with two names gives the first.
constexpr std::array<NamedColour, 52> kNamedColours{{
    {0x000000, "clBlack"},
    {0x000080, "clMaroon"},
    {0x008000, "clGreen"},
    {0x008080, "clOlive"},
    {0x800000, "clNavy"},
    {0x800080, "clPurple"},
    {0x808000, "clTeal"},
    {0x808080, "clGray"},
    {0xC0C0C0, "clSilver"},
    {0x0000FF, "clRed"},
    {0x00FF00, "clLime"},
    {0x00FFFF, "clYellow"},
    {0xFF0000, "clBlue"},
    {0xFF00FF, "clFuchsia"},
    {0xFFFF00, "clAqua"},
    {0xFFFFFF, "clWhite"},
    {0xC0DCC0, "clMoneyGreen"},
    {0xF0CAA6, "clSkyBlue"},
    {0xF0FBFF, "clCream"},
    {0xA4A0A0, "clMedGray"},
    {0xFF00000A, "clActiveBorder"},
    {0xFF000002, "clActiveCaption"},
    {0xFF00000C, "clAppWorkSpace"},
    {0xFF000001, "clBackground"},
    {0xFF00000F, "clBtnFace"},
    {0xFF000014, "clBtnHighlight"},
    {0xFF000010, "clBtnShadow"},
    {0xFF000012, "clBtnText"},
    {0xFF000009, "clCaptionText"},
    {0xFF000011, "clGrayText"},
    {0xFF00000D, "clHighlight"},
    {0xFF00000E, "clHighlightText"},
    {0xFF00000B, "clInactiveBorder"},
    {0xFF000003, "clInactiveCaption"},
    {0xFF000013, "clInactiveCaptionText"},
    {0xFF000018, "clInfoBk"},
    {0xFF000017, "clInfoText"},
    {0xFF000004, "clMenu"},
    {0xFF000007, "clMenuText"},
    {0xFF000000, "clScrollBar"},
    {0xFF000015, "cl3DDkShadow"},
    {0xFF000016, "cl3DLight"},
    {0xFF000005, "clWindow"},
    {0xFF000006, "clWindowFrame"},
    {0xFF000008, "clWindowText"},
    {0xFF00001A, "clHotLight"},
    {0xFF00001B, "clGradientActiveCaption"},
    {0xFF00001C, "clGradientInactiveCaption"},
    {0xFF00001D, "clMenuHighlight"},
    {0xFF00001E, "clMenuBar"},
    {0x1FFFFFFF, "clNone"},
    {0x20000000, "clDefault"},
}};

} // namespace

QString ColorToString(uint32_t color)
{
    for (const NamedColour& c : kNamedColours) {
        if (c.value == color)
            return QString::fromLatin1(c.name);
    }
    // The zero fill keeps eight digits and toUpper only changes the hexadecimal letters, so any
    // unnamed value reads back through StringToColor's "$" form.
    return QStringLiteral("$%1").arg(color, 8, 16, QLatin1Char('0')).toUpper();
}

std::optional<uint32_t> StringToColor(const QString& text)
{
    // Names are tried before numbers, ignoring letter case, so "CLRED" gives 0x0000FF.
    for (const NamedColour& c : kNamedColours) {
        if (QString::compare(text, QLatin1String(c.name), Qt::CaseInsensitive) == 0)
            return c.value;
    }
    int32_t value = 0;
    // Other text goes through TryStrToInt, which takes decimal, "$" and "0x" forms within 32
    // signed bits; a decimal above 2147483647 is refused, while "$FFFFFFFF" reads as -1.
    if (!TryStrToInt(text, &value))
        return std::nullopt;
    // The signed value is kept as its 32-bit pattern, so "-1" and "$FFFFFFFF" both give
    // 0xFFFFFFFF.
    return uint32_t(value);
}
