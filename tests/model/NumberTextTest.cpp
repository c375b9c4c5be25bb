// Tests of the locale-free number text, the format routine and the Windows-1252 codec.
#include "model/text/NumberText.h"
#include "model/text/DelphiFormat.h"
#include "model/text/Win1252.h"
#include "support/CommaDecimalLocale.h"

#include <QLocale>
#include <QRegularExpression>
#include <cmath>
#include <cstdio>
#include <gtest/gtest.h>
#include <limits>

namespace {

// Converts a QString to std::string so that gtest prints both sides of a failed comparison as
// readable text.
std::string S(const QString& s)
{
    return s.toStdString();
}

// The general form keeps at most 15 significant digits and drops trailing zeros; it switches to an
// unpadded "E" exponent below 0.0001 (0.0001 stays plain, 0.00001 becomes "1E-5") or when more
// than 15 integer digits are needed (15 digits stay plain, 16 become "1.23456789012346E15").
TEST(NumberText, GeneralRealForm)
{
    struct Case
    {
        double value;
        const char* expected;
    };
    // Worked case for the rounding note: 999999999999999.9 rounds at 15 digits to
    // 1000000000000000, which has 16 integer digits, so the exponent form "1E15" is chosen.
    const Case cases[] = {
        {0.0, "0"},
        {-0.0, "0"},
        {2.5, "2.5"},
        {100.0, "100"},
        {-3.75, "-3.75"},
        {0.1, "0.1"},
        {1.0 / 3.0, "0.333333333333333"},
        {2.0 / 3.0, "0.666666666666667"},
        {0.0001, "0.0001"},
        {0.00001, "1E-5"},
        {1.5e-7, "1.5E-7"},
        {123456789012345.0, "123456789012345"},
        {1234567890123456.0, "1.23456789012346E15"},
        {1e15, "1E15"},
        {999999999999999.9, "1E15"}, // rounding to 15 digits moves the exponent
        {1e20, "1E20"},
        {-1e-10, "-1E-10"},
        {12.345678901234567, "12.3456789012346"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(S(FloatToStrGeneral(c.value)), c.expected) << c.value;
    // NaN and the infinities come out as upper-case words, and negative infinity keeps its minus
    // sign.
    EXPECT_EQ(S(FloatToStrGeneral(std::nan(""))), "NAN");
    EXPECT_EQ(S(FloatToStrGeneral(-std::numeric_limits<double>::infinity())), "-INF");
}

// The reference form is a sign or a space, one digit, a point, 14 decimals, "E", an exponent sign
// and four exponent digits: 1+1+1+14+1+1+4 = 23 characters.
TEST(NumberText, RefRealForm)
{
    struct Case
    {
        double value;
        const char* expected;
    };
    // 9.999999999999999e99 rounds at 15 significant digits up to 10, so the mantissa becomes
    // 1.00000000000000 and the exponent moves up to +0100.
    const Case cases[] = {
        {25.0, " 2.50000000000000E+0001"},     {-25.0, "-2.50000000000000E+0001"},
        {0.0, " 0.00000000000000E+0000"},      {1.0, " 1.00000000000000E+0000"},
        {0.001234, " 1.23400000000000E-0003"}, {9.999999999999999e99, " 1.00000000000000E+0100"},
        {1e-300, " 1.00000000000000E-0300"},
    };
    for (const Case& c : cases) {
        const QString text = FloatToRefText(c.value);
        EXPECT_EQ(S(text), c.expected);
        // The width is checked on its own so that every case, whether negative, zero or with a
        // three-digit exponent, must come out at exactly 23 characters.
        EXPECT_EQ(text.size(), 23);
    }
}

// Either a comma or a point is read as the decimal separator, with surrounding spaces, a sign and
// an exponent allowed. Grouping, a second separator, a bare exponent, overflow such as 1e999, the
// words inf and nan, inner spaces and hex are all refused.
TEST(NumberText, ReadsEitherSeparator)
{
    struct Case
    {
        const char* text;
        bool ok;
        double value;
    };
    const Case cases[] = {
        {"12,5", true, 12.5},     {"12.5", true, 12.5},   {"3,75", true, 3.75},
        {" -3.75 ", true, -3.75}, {"+1e3", true, 1000.0}, {"2,5E-2", true, 0.025},
        {".5", true, 0.5},        {"7", true, 7.0},       {" 2.50000000000000E+0001", true, 25.0},
        {"", false, 0},           {"   ", false, 0},      {"abc", false, 0},
        {"1,234.5", false, 0}, // no thousands separators
        {"1.2.3", false, 0},      {"1e", false, 0},       {"1e999", false, 0},
        {"inf", false, 0},        {"nan", false, 0},      {"12 5", false, 0},
        {"-", false, 0},          {"0x10", false, 0},
    };
    for (const Case& c : cases) {
        // The flag starts as the opposite of the expected result, so a call that never writes it
        // fails the check.
        bool ok = !c.ok;
        const double value = StrToFloatAnySep(QString::fromUtf8(c.text), &ok);
        EXPECT_EQ(ok, c.ok) << c.text;
        // A refused text is expected to give 0, so the value is checked for the failing cases too.
        EXPECT_DOUBLE_EQ(value, c.value) << c.text;
    }
}

TEST(NumberText, IgnoresTheLocale)
{
    const CommaDecimalLocale comma;
    // Without a comma-decimal locale from the helper, the test could not tell locale-free output
    // from locale output, so it is skipped.
    if (!comma.Active())
        GTEST_SKIP() << "no comma-decimal locale on this machine";
    const QLocale previous;
    // Qt's default locale is also set to one that uses a decimal comma. Every result below must
    // still use a point; %n must still group thousands with commas.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(S(FloatToStrGeneral(1234.5)), "1234.5");
    EXPECT_EQ(S(FloatToStrGeneral(0.000123)), "0.000123");
    EXPECT_EQ(S(FloatToStrGeneral(1.5e20)), "1.5E20");
    EXPECT_EQ(S(FloatToRefText(-25.0)), "-2.50000000000000E+0001") << "a reference track file's number";
    EXPECT_EQ(S(DelphiFormat("%n", {1234.5})), "1,234.50");
    // replace() rewrites the temporary it is called on, so the two sides are equal only when the
    // %e output holds no comma at all.
    EXPECT_EQ(S(DelphiFormat("%e", {1234.5})), S(DelphiFormat("%e", {1234.5}).replace(',', '.')));
    EXPECT_FALSE(DelphiFormat("%e", {1234.5}).contains(','));
    EXPECT_FALSE(DelphiFormat("%.3e", {-0.5}).contains(','));
    EXPECT_DOUBLE_EQ(StrToFloatAnySep("1234.5"), 1234.5);
    // EXPECT failures do not return, so this line always restores Qt's default locale once the
    // test is past the skip.
    QLocale::setDefault(previous);
}

// General-form text must read back within a relative 1e-14. The reference texts of the value and
// of its read-back must parse to the same number, so the two agree at 15 significant digits.
TEST(NumberText, GeneralFormRoundTrips)
{
    const double values[] = {0.1, 1.0 / 7.0, 123.456, -9.87654321e-3, 5e10, 3.14159265358979};
    for (double v : values) {
        bool ok = false;
        const double back = StrToFloatAnySep(FloatToStrGeneral(v), &ok);
        ASSERT_TRUE(ok);
        // The tolerance scales with the value: for 5e10 it is 5e-4, and for 0.1 it is 1e-15.
        EXPECT_NEAR(back, v, std::abs(v) * 1e-14);
        EXPECT_EQ(StrToFloatAnySep(FloatToRefText(v)), StrToFloatAnySep(FloatToRefText(back)));
    }
}

// Decimal text may carry a sign and leading spaces but no trailing ones, and must fit in int32. A
// "$" or "0x" prefix means hex; eight hex digits wrap to a negative int32 ("$FFFFFFFF" is -1), and
// nine are refused.
TEST(NumberText, Integers)
{
    struct Case
    {
        const char* text;
        bool ok;
        int32_t value;
    };
    const Case cases[] = {
        {"42", true, 42},
        {"-42", true, -42},
        {"+7", true, 7},
        {"  12", true, 12},
        {"$1F", true, 31},
        {"0x10", true, 16},
        {"$FFFFFFFF", true, -1},
        {"2147483647", true, 2147483647},
        {"-2147483648", true, INT32_MIN},
        {"2147483648", false, 0},
        {"12.5", false, 0},
        {"12 ", false, 0},
        {"", false, 0},
        {"$", false, 0},
        {"yes", false, 0},
        {"$123456789", false, 0},
    };
    for (const Case& c : cases) {
        // The -999 sentinel shows that a refused text leaves the output untouched.
        int32_t value = -999;
        EXPECT_EQ(TryStrToInt(QString::fromUtf8(c.text), &value), c.ok) << c.text;
        EXPECT_EQ(value, c.ok ? c.value : -999) << c.text;
    }
    // StrToIntDef gives back the supplied default when the text is not an integer.
    EXPECT_EQ(StrToIntDef("x", 5), 5);
}

// Exact halves go to the even neighbour for both signs, while 2.4999 and 2.5001 round normally.
TEST(NumberText, RoundHalfEven)
{
    const std::pair<double, int64_t> cases[] = {
        {0.5, 0}, {1.5, 2}, {2.5, 2}, {3.5, 4}, {-2.5, -2}, {-3.5, -4}, {2.4999, 2}, {2.5001, 3}, {-0.4, 0},
    };
    for (const auto& [value, expected] : cases)
        EXPECT_EQ(RoundHalfEven(value), expected) << value;
    // NaN gives 0, and values beyond the int64 range clamp to its limits.
    EXPECT_EQ(RoundHalfEven(std::nan("")), 0);
    EXPECT_EQ(RoundHalfEven(1e300), std::numeric_limits<int64_t>::max());
    EXPECT_EQ(RoundHalfEven(-1e300), std::numeric_limits<int64_t>::min());
}

// Specifiers follow index:width.precision. In "%1d:%2.2d" the numbers are widths, because no colon
// follows them. Precision on %d pads digits after the sign ("-005"). %f defaults to two decimals,
// and a negative value that rounds to zero loses its sign. %x prints a negative as its 32-bit
// pattern. "%1:s" selects an argument by index, and %* takes the width from the argument list.
TEST(DelphiFormat, Specifiers)
{
    struct Case
    {
        QString result;
        const char* expected;
    };
    const Case cases[] = {
        {DelphiFormat("%1d:%2.2d:%2.2d", {1, 2, 34}), "1:02:34"},
        {DelphiFormat("%d", {-5}), "-5"},
        {DelphiFormat("%.3d", {-5}), "-005"},
        {DelphiFormat("[%5d]", {42}), "[   42]"},
        {DelphiFormat("[%-5d]", {42}), "[42   ]"},
        {DelphiFormat("%s and %s", {"a", QStringLiteral("b")}), "a and b"},
        {DelphiFormat("%.2s", {"abcdef"}), "ab"},
        {DelphiFormat("%f", {2.0 / 3.0}), "0.67"},
        {DelphiFormat("%.1f", {0.25}), "0.2"}, // a tie rounds to the even digit
        {DelphiFormat("%.1f", {0.35}), "0.3"}, // 0.35 is stored a little below the tie
        {DelphiFormat("%.0f", {2.5}), "2"},
        {DelphiFormat("%.2f", {-0.001}), "0.00"},
        {DelphiFormat("%f", {3}), "3.00"},
        {DelphiFormat("%n", {1234567.891}), "1,234,567.89"},
        {DelphiFormat("%n", {-1234.5}), "-1,234.50"},
        {DelphiFormat("%.0n", {999.0}), "999"},
        {DelphiFormat("%.0n", {1000.0}), "1,000"},
        {DelphiFormat("%x", {255}), "FF"},
        {DelphiFormat("%.6x", {0x1234}), "001234"},
        {DelphiFormat("%x", {-1}), "FFFFFFFF"},
        {DelphiFormat("%e", {1000.0}), "1.00000000000000E+003"},
        {DelphiFormat("%g", {2.5}), "2.5"},
        {DelphiFormat("100%%", {}), "100%"},
        {DelphiFormat("%1:s %0:s", {"a", "b"}), "b a"},
        {DelphiFormat("[%*d]", {4, 7}), "[   7]"},
        {DelphiFormat("%u", {-1}), "4294967295"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(S(c.result), c.expected);
}

// The expected text is what snprintf prints for "%.*f" at 0, 1, 2, 3 and 18 decimals, so
// DelphiFormat must match the C library on ties, near-ties, huge, subnormal and negative values.
TEST(DelphiFormat, FixedFiguresAreTheExactValueRoundedHalfToEven)
{
    // Ties of the binary value (0.125, 2.5), values just beside them, large, tiny and negative ones: each as the C
    // library prints it, without the sign of a negative value that rounds to zero.
    const double values[] = {0.125, 0.375,  2.5,     3.5,   -2.5,   0.05,  1.005, 123456.785, 1e20,
                             -1e-9, 5e-324, 1.7e308, 88.85, -18.75, 99.95, 0.0,   -0.0,       7.0 / 3};
    for (const double v : values)
        for (int decimals : {0, 1, 2, 3, 18}) {
            char expected[400];
            std::snprintf(expected, sizeof expected, "%.*f", decimals, v);
            QString text = QString::fromLatin1(expected);
            // A negative result with no nonzero digit, such as "-0.00" for -1e-9 at two decimals
            // or "-0" for -0.0, loses its minus, because DelphiFormat prints such values unsigned;
            // "-2" for -2.5 keeps it.
            if (text.startsWith(QLatin1Char('-')) && !text.contains(QRegularExpression(QStringLiteral("[1-9]"))))
                text.remove(0, 1);
            // With "%.*f", the decimals come from the first argument and the value from the
            // second.
            EXPECT_EQ(DelphiFormat(QStringLiteral("%.*f"), {decimals, v}), text) << v << " " << decimals;
        }
}

// A specifier whose argument is missing or of the wrong type is copied literally and clears ok;
// text formatted before it stays, as in "1 %d". ok is set to true before each failing call so the
// false must come from that call; the last call starts from false to show that success sets it.
TEST(DelphiFormat, MismatchIsReportedNotGuessed)
{
    bool ok = true;
    EXPECT_EQ(S(DelphiFormat("a %d b", {"text"}, &ok)), "a %d b");
    EXPECT_FALSE(ok);
    ok = true;
    EXPECT_EQ(S(DelphiFormat("%d %d", {1}, &ok)), "1 %d");
    EXPECT_FALSE(ok);
    ok = true;
    EXPECT_EQ(S(DelphiFormat("%s", {3.5}, &ok)), "%s");
    EXPECT_FALSE(ok);
    ok = true;
    EXPECT_EQ(S(DelphiFormat("end %", {}, &ok)), "end %");
    EXPECT_FALSE(ok);
    ok = false;
    EXPECT_EQ(S(DelphiFormat("%d", {1}, &ok)), "1");
    EXPECT_TRUE(ok);
}

// Nine bytes decode to the given text and encode back unchanged. Each character outside the code
// page becomes one "?", and the emoji counts as one character even though it takes two UTF-16
// units.
TEST(Win1252, DecodesAndEncodes)
{
    const QByteArray bytes("\x80\x8A\x9F\xE6\xF8\xE5\xC5 A", 9);
    const QString text = FromWin1252(bytes);
    EXPECT_EQ(text, QString::fromUtf8("€ŠŸæøåÅ A"));
    EXPECT_EQ(ToWin1252(text), bytes);
    EXPECT_EQ(ToWin1252(QString::fromUtf8("Ω 😀 x")), QByteArray("? ? x"));
    EXPECT_TRUE(FitsWin1252(QString::fromUtf8("Søren €")));
    EXPECT_FALSE(FitsWin1252(QString::fromUtf8("Ω")));
}

// All 256 bytes decode to 256 characters and encode back to the same bytes, so the mapping is
// one-to-one in both directions.
TEST(Win1252, EveryByteRoundTrips)
{
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all.append(char(b));
    const QString text = FromWin1252(all);
    ASSERT_EQ(text.size(), 256);
    EXPECT_EQ(ToWin1252(text), all);
    // The unassigned bytes keep their own number.
    for (int b : {0x81, 0x8D, 0x8F, 0x90, 0x9D})
        EXPECT_EQ(text.at(b).unicode(), b);
}

} // namespace
