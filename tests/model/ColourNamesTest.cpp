// Tests of colour values as colour names: named colours, system colours, hexadecimal text and refusals.
#include "model/text/ColourNames.h"

#include <gtest/gtest.h>

namespace {

// Each case is checked both ways, so names and values must round-trip; red sits in the low byte
// and blue in the third, and an unnamed value reads back as "$" with eight uppercase hex digits,
// as 0x0000FE gives "$000000FE".
TEST(ColourNames, NamedColoursAndNumbers)
{
    struct Case
    {
        uint32_t colour;
        const char* name;
    };
    const Case cases[] = {
        {0x000000, "clBlack"},    {0x0000FF, "clRed"},       {0xFF0000, "clBlue"},      {0xFFFFFF, "clWhite"},
        {0xC0C0C0, "clSilver"},   {0x808080, "clGray"},      {0xA4A0A0, "clMedGray"},   {0xFF00000F, "clBtnFace"},
        {0xFF000005, "clWindow"}, {0x1FFFFFFF, "clNone"},    {0x20000000, "clDefault"}, {0x00123456, "$00123456"},
        {0x0000FE, "$000000FE"},  {0xFFFFFFFF, "$FFFFFFFF"}, {0x00ABCDEF, "$00ABCDEF"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ColorToString(c.colour), c.name) << c.colour;
        EXPECT_EQ(StringToColor(c.name), c.colour) << c.name;
    }
}

TEST(ColourNames, ReadingTakesAnyCaseAndIntegerForms)
{
    struct Case
    {
        const char* text;
        // std::nullopt marks text that must be refused.
        std::optional<uint32_t> colour;
    };
    // Accepted: names in any case, "$" or "0x" hex, decimal, and "-1" as all bits set. Refused: a
    // leading space, extra letters, a name without "cl", empty text, a bare "$", a fraction and
    // nine hex digits.
    const Case cases[] = {
        {"CLRED", 0x0000FFu},         {"clred", 0x0000FFu}, {"$ff", 0xFFu},           {"0x00FF00", 0x00FF00u},
        {"16711680", 0xFF0000u},      {"-1", 0xFFFFFFFFu},  {" clRed", std::nullopt}, {"clRedd", std::nullopt},
        {"Red", std::nullopt},        {"", std::nullopt},   {"$", std::nullopt},      {"12.5", std::nullopt},
        {"$123456789", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StringToColor(c.text), c.colour) << c.text;
}

} // namespace
