// Numbers shown to the user take the desktop locale's separators; integers and the locale-free format do not.
#include "model/text/ShownNumber.h"

#include "support/ScopedDefaultLocale.h"

#include <gtest/gtest.h>

namespace {

struct ShownCase
{
    QLocale::Language language;
    QLocale::Territory territory;
    const char* format;
    double value;
    const char* expected;
};

class ShownNumbers : public ::testing::TestWithParam<ShownCase>
{};

TEST_P(ShownNumbers, TakeTheDesktopLocalesSeparators)
{
    const ShownCase& c = GetParam();
    const ScopedDefaultLocale locale(QLocale(c.language, c.territory));
    bool ok = false;
    EXPECT_EQ(ShownFormat(QString::fromUtf8(c.format), {c.value}, &ok), QString::fromUtf8(c.expected))
        << c.format << " of " << c.value << " in " << QLocale().name().toStdString();
    EXPECT_TRUE(ok);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ShownNumbers,
    ::testing::Values(
        // The C locale and English as before: "." and ",".
        ShownCase{QLocale::C, QLocale::AnyTerritory, "%0.0n m", 1140, "1,140 m"},
        ShownCase{QLocale::English, QLocale::UnitedStates, "%1.1n km/h", 1119.94, "1,119.9 km/h"},
        ShownCase{QLocale::English, QLocale::UnitedKingdom, "%0.1f", 119.94, "119.9"},
        // Danish, Italian and German: "," before the decimals and "." between thousands.
        ShownCase{QLocale::Danish, QLocale::Denmark, "%0.0n m", 1140, "1.140 m"},
        ShownCase{QLocale::Danish, QLocale::Denmark, "%0.0n RPM", 13757, "13.757 RPM"},
        ShownCase{QLocale::Danish, QLocale::Denmark, "%0.1f", 119.94, "119,9"},
        ShownCase{QLocale::Danish, QLocale::Denmark, "%1.2n", 1234567.891, "1.234.567,89"},
        ShownCase{QLocale::Danish, QLocale::Denmark, "%0.0n", 999, "999"},
        ShownCase{QLocale::Danish, QLocale::Denmark, "%0.2f", -0.001, "0,00"}, // no "-0,00"
        ShownCase{QLocale::Danish, QLocale::Denmark, "%1.3n s", -1234.5, "-1.234,500 s"},
        ShownCase{QLocale::Danish, QLocale::Denmark, "%0.0f", 1140, "1140"}, // no thousands without "n"
        ShownCase{QLocale::Italian, QLocale::Italy, "%1.0n", 8743, "8.743"},
        ShownCase{QLocale::Italian, QLocale::Italy, "%1.1n", 119.94, "119,9"},
        ShownCase{QLocale::Italian, QLocale::Italy, "%.3e", 1234.5, "1,23E+003"},
        ShownCase{QLocale::Italian, QLocale::Italy, "%g", 2.5, "2,5"},
        ShownCase{QLocale::German, QLocale::Germany, "%0.1n \u00B0C", 21.44, "21,4 \u00B0C"}));

TEST(ShownNumbers, IntegersStayPlainDecimalAndTheLocaleFreeFormatKeepsItsPoint)
{
    const ScopedDefaultLocale danish(QLocale(QLocale::Danish, QLocale::Denmark));
    // Lap numbers, serial numbers and the firmware version are read back or compared as they stand.
    EXPECT_EQ(ShownFormat(QStringLiteral("%d"), {12345}), QStringLiteral("12345"));
    EXPECT_EQ(ShownFormat(QStringLiteral("V%d.%2.2d"), {2, 5}), QStringLiteral("V2.05"));
    EXPECT_EQ(ShownFormat(QStringLiteral("%7d m"), {1140}), QStringLiteral("   1140 m"));
    // What files and edits are given keeps "." whatever the desktop's locale.
    EXPECT_EQ(DelphiFormat(QStringLiteral("%0.1n"), {1234.5}), QStringLiteral("1,234.5"));
    EXPECT_EQ(DelphiFormat(QStringLiteral("%0.1f"), {119.94}), QStringLiteral("119.9"));
}

TEST(ShownNumbers, AFormatWithoutItsNumberIsToldAsBefore)
{
    const ScopedDefaultLocale italian(QLocale(QLocale::Italian, QLocale::Italy));
    bool ok = true;
    EXPECT_EQ(ShownFormat(QStringLiteral("%0.1f [%s]"), {2.25}, &ok), QStringLiteral("2,2 [%s]"));
    EXPECT_FALSE(ok);
}

} // namespace
