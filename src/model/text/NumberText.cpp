// Locale-free number text: general and ".ref" real forms, real and integer readers, rounding.
#include "model/text/NumberText.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>
#include <string>

namespace {

// Only a space and a tab count as blanks for trimming and skipping.
bool IsBlank(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t');
}

// A finite value as "d.ddd...e±xx" with `decimals` digits after the point, whatever the process locale (printf would
// take its decimal comma from a German locale).
std::string Scientific(double value, int decimals)
{
    char buffer[64];
    // In scientific form, to_chars always writes "." and an exponent such as "e+02" or "e-05",
    // which the callers split at the 'e'.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific, decimals);
    return std::string(buffer, result.ptr);
}

QString SpecialText(double value)
{
    if (std::isnan(value))
        return QStringLiteral("NAN");
    return value < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");
}

} // namespace

QString FloatToStrGeneral(double value, int precision)
{
    if (!std::isfinite(value))
        return SpecialText(value);
    if (precision < 1)
        precision = 1;
    if (precision > 18)
        precision = 18;
    // Zero returns "0" early, and negative zero, which compares equal to 0, does too.
    if (value == 0)
        return QStringLiteral("0");

    // Decimal digits rounded to the precision: d.ddd...e±x, where the exponent after
    // rounding decides the notation.
    const std::string text = Scientific(value, precision - 1);
    // For 123.456 at precision 15 the text is "1.23456000000000e+02", giving digits "123456" after
    // trimming and exponent 2, so pointPos 3 yields "123.456".
    const size_t ePos = text.find('e');
    const bool negative = text[0] == '-';
    std::string digits;
    for (size_t i = negative ? 1 : 0; i < ePos; ++i) {
        if (text[i] != '.')
            digits += text[i];
    }
    const int exponent = std::stoi(text.substr(ePos + 1)); // value = d.ddd × 10^exponent
    // Trailing zeros are dropped but at least one digit is kept, so 100 leaves digits "1", to be
    // rebuilt from pointPos.
    while (digits.size() > 1 && digits.back() == '0')
        digits.pop_back();

    std::string out = negative ? "-" : "";
    const int pointPos = exponent + 1; // digits before the point
    // Scientific form is used when the integer part needs more than precision digits or the
    // exponent is below -4: 1e-5 gives "1E-5", and 1e15 at precision 15 gives "1E15".
    if (pointPos > precision || pointPos < -3) {
        out += digits[0];
        if (digits.size() > 1) {
            out += '.';
            out += digits.substr(1);
        }
        out += 'E';
        out += std::to_string(exponent);
    } else if (pointPos <= 0) {
        // For 0.001 the exponent is -3 and pointPos is -2, giving "0.", two zeros, then "1".
        out += "0.";
        out += std::string(size_t(-pointPos), '0');
        out += digits;
    } else if (size_t(pointPos) >= digits.size()) {
        // The zeros trimmed from a whole number come back here, so 100 gives "1" plus two zeros.
        out += digits;
        out += std::string(size_t(pointPos) - digits.size(), '0');
    } else {
        out += digits.substr(0, size_t(pointPos));
        out += '.';
        out += digits.substr(size_t(pointPos));
    }
    return QString::fromLatin1(out.c_str());
}

QString FloatToRefText(double value)
{
    // Non-finite values are right-justified to 23 characters, the width of every finite result.
    if (!std::isfinite(value))
        return SpecialText(value).rightJustified(23, QLatin1Char(' '));
    // Negative zero compares equal to 0 and is replaced by +0.0, so it gets the blank sign;
    // fifteen significant digits are kept.
    const std::string text = Scientific(value == 0 ? 0.0 : value, 14);
    const size_t ePos = text.find('e');
    const bool negative = text[0] == '-';
    const std::string mantissa = text.substr(negative ? 1 : 0, ePos - (negative ? 1 : 0));
    const int exponent = std::stoi(text.substr(ePos + 1));
    char exponentText[16];
    // A sign and four exponent digits: 1.5 gives " 1.50000000000000E+0000", 23 characters with a
    // leading blank for values that are not negative.
    std::snprintf(exponentText, sizeof exponentText, "E%c%04d", exponent < 0 ? '-' : '+', std::abs(exponent));
    return QString::fromLatin1((negative ? "-" : " ") + mantissa + exponentText);
}

double StrToFloatAnySep(const QString& text, bool* ok)
{
    if (ok)
        *ok = false;
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && IsBlank(text.at(begin)))
        ++begin;
    while (end > begin && IsBlank(text.at(end - 1)))
        --end;
    // The separator is "." whenever the text holds one anywhere, else ","; so "1,5" reads as 1.5,
    // but "1.234,5" fails at the comma.
    const QChar separator = text.indexOf(QLatin1Char('.')) >= 0 ? QLatin1Char('.') : QLatin1Char(',');

    // Check the form and build a plain "C" text for the conversion.
    std::string plain;
    qsizetype i = begin;
    if (i < end && (text.at(i) == QLatin1Char('+') || text.at(i) == QLatin1Char('-'))) {
        if (text.at(i) == QLatin1Char('-'))
            plain += '-';
        ++i;
    }
    int mantissaDigits = 0;
    while (i < end && text.at(i).isDigit() && text.at(i).unicode() < 0x80) {
        plain += char(text.at(i).unicode());
        ++mantissaDigits;
        ++i;
    }
    if (i < end && text.at(i) == separator) {
        plain += '.';
        ++i;
        while (i < end && text.at(i).unicode() >= '0' && text.at(i).unicode() <= '9') {
            plain += char(text.at(i).unicode());
            ++mantissaDigits;
            ++i;
        }
    }
    // Text without any mantissa digit, including empty or blank text and a lone sign or separator,
    // gives 0 with *ok false.
    if (mantissaDigits == 0)
        return 0;
    if (i < end && (text.at(i) == QLatin1Char('e') || text.at(i) == QLatin1Char('E'))) {
        plain += 'e';
        ++i;
        if (i < end && (text.at(i) == QLatin1Char('+') || text.at(i) == QLatin1Char('-'))) {
            plain += char(text.at(i).unicode());
            ++i;
        }
        int exponentDigits = 0;
        while (i < end && text.at(i).unicode() >= '0' && text.at(i).unicode() <= '9') {
            plain += char(text.at(i).unicode());
            ++exponentDigits;
            ++i;
        }
        // An "e" needs at least one digit after it, so "1e" and "1e+" fail.
        if (exponentDigits == 0)
            return 0;
    }
    // Anything left after the number, other than the trimmed trailing blanks, fails the whole
    // text.
    if (i != end)
        return 0;

    double value = 0;
    const auto result = std::from_chars(plain.data(), plain.data() + plain.size(), value);
    // An out-of-range value such as "1e400" makes from_chars report an error, giving 0 with *ok
    // false.
    if (result.ec != std::errc() || result.ptr != plain.data() + plain.size() || !std::isfinite(value))
        return 0;
    if (ok)
        *ok = true;
    return value;
}

bool TryStrToInt(const QString& text, int32_t* value)
{
    qsizetype i = 0;
    const qsizetype end = text.size();
    while (i < end && IsBlank(text.at(i)))
        ++i;
    bool negative = false;
    if (i < end && (text.at(i) == QLatin1Char('+') || text.at(i) == QLatin1Char('-'))) {
        negative = text.at(i) == QLatin1Char('-');
        ++i;
    }
    int base = 10;
    // A "$" or "0x" prefix after the sign switches to hexadecimal, and a prefix followed by no
    // digits fails.
    if (i < end && text.at(i) == QLatin1Char('$')) {
        base = 16;
        ++i;
    } else if (i + 1 < end && text.at(i) == QLatin1Char('0')
               && (text.at(i + 1) == QLatin1Char('x') || text.at(i + 1) == QLatin1Char('X'))) {
        base = 16;
        i += 2;
    }
    if (i >= end)
        return false;
    uint64_t magnitude = 0;
    for (; i < end; ++i) {
        const char16_t c = text.at(i).unicode();
        int digit;
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (base == 16 && c >= 'a' && c <= 'f')
            digit = c - 'a' + 10;
        else if (base == 16 && c >= 'A' && c <= 'F')
            digit = c - 'A' + 10;
        else
            return false;
        magnitude = magnitude * uint64_t(base) + uint64_t(digit);
        // The magnitude is checked after every digit, so more than 32 bits fails before it can
        // overflow.
        if (magnitude > 0xFFFFFFFFull)
            return false;
    }
    int64_t result;
    if (base == 16) {
        // Hexadecimal digits give the 32-bit pattern: "$FFFFFFFF" is -1 and "-$FFFFFFFF" is 1,
        // while "-$80000000" falls outside int32 after negation and fails.
        result = int64_t(int32_t(uint32_t(magnitude))); // hexadecimal digits are the 32 bits
        if (negative)
            result = -result;
        if (result > std::numeric_limits<int32_t>::max() || result < std::numeric_limits<int32_t>::min())
            return false;
    } else {
        // Decimal text is range-checked as written, so "2147483648" fails while "-2147483648" is
        // accepted.
        result = negative ? -int64_t(magnitude) : int64_t(magnitude);
        if (result > std::numeric_limits<int32_t>::max() || result < std::numeric_limits<int32_t>::min())
            return false;
    }
    // On failure *value is left untouched.
    if (value)
        *value = int32_t(result);
    return true;
}

int32_t StrToIntDef(const QString& text, int32_t defaultValue)
{
    int32_t value = defaultValue;
    return TryStrToInt(text, &value) ? value : defaultValue;
}

int64_t RoundHalfEven(double value)
{
    if (std::isnan(value))
        return 0;
    // Values at or beyond ±2^63 saturate to the int64 limits, and NaN gives 0.
    if (value >= 9.2233720368547758e18)
        return std::numeric_limits<int64_t>::max();
    if (value <= -9.2233720368547758e18)
        return std::numeric_limits<int64_t>::min();
    // nearbyint follows the current rounding mode; under the default mode 2.5 gives 2 and 3.5
    // gives 4.
    return static_cast<int64_t>(std::nearbyint(value)); // default rounding: ties to even
}
