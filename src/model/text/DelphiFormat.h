// A printf-like format routine with the program's established format rules, independent of the locale.
#pragma once

#include <QString>
#include <cstdint>
#include <initializer_list>
#include <variant>

// One argument of `DelphiFormat`: an integer, a real or a text.
class FormatArg
{
public:
    FormatArg(int value) : m_Value(int64_t(value)) {}
    FormatArg(unsigned value) : m_Value(int64_t(value)) {}
    FormatArg(long value) : m_Value(int64_t(value)) {}
    FormatArg(unsigned long value) : m_Value(int64_t(value)) {}
    FormatArg(long long value) : m_Value(int64_t(value)) {}
    FormatArg(unsigned long long value) : m_Value(int64_t(value)) {}
    FormatArg(double value) : m_Value(value) {}
    FormatArg(const QString& value) : m_Value(value) {}
    FormatArg(const char* value) : m_Value(QString::fromUtf8(value)) {}

    const std::variant<int64_t, double, QString>& Value() const { return m_Value; }

private:
    std::variant<int64_t, double, QString> m_Value;
};

// The characters a real's text is written with: the decimal separator and the one between thousands (type "n").
struct NumberSeparators
{
    QString Decimal = QStringLiteral(".");
    QString Group = QStringLiteral(",");
};

// Formats `format` with `args`. Each specifier is
//   "%" [index ":"] ["-"] [width] ["." precision] type
// where width and precision may be "*" (taken from the next integer argument) and type is
//   d  decimal integer; precision = minimum digits, zero-filled ("%2.2d" of 5 is "05")
//   u  the same, unsigned
//   x  hexadecimal integer, upper case; precision = minimum digits
//   s  text; precision = maximum characters
//   f  fixed real; precision = decimals, 2 when not given
//   n  as f, with "," between thousands ("1,234,567.89")
//   e  scientific real: precision = significant digits (15 when not given), exponent
//      sign and at least three exponent digits ("1.00000000000000E+003")
//   g  the general real form with precision significant digits (15 when not given)
//   %% a percent sign
// Width pads with blanks on the left, or on the right after "-". The decimal separator is
// always ".". Reals are rounded to the nearest, ties (exactly half) to the even digit.
// An integer given for a real type is taken as a real. A specifier without a fitting argument
// (a missing one, a text for a number or a number for a text) is copied into the result
// as written and `*ok` is set to false.
QString DelphiFormat(const QString& format, std::initializer_list<FormatArg> args, bool* ok = nullptr);
// The same with other separators for the reals' texts ("f", "n", "e" and "g"); integers ("d", "u", "x") are
// written as above, without separators.
QString DelphiFormat(const QString& format, std::initializer_list<FormatArg> args, const NumberSeparators& separators,
                     bool* ok = nullptr);
