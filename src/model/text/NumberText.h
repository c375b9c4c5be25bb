// Number text that never depends on the locale: "." written, "." or "," read, and the program's real forms.
#pragma once

#include <QString>
#include <cstdint>

// The general real form: the shortest text with at most `precision` significant digits
// (1..18), fixed notation while the value has at most `precision` digits before the point
// and is at least 0.0001 in size, otherwise scientific with "E" and a sign only when the
// exponent is negative ("1E20", "1.5E-7"). Trailing zeros are dropped; the decimal
// separator is always ".". 2.5 gives "2.5", 100 gives "100", 1e-5 gives "1E-5".
// Not-a-number gives "NAN", infinities "INF" and "-INF".
QString FloatToStrGeneral(double value, int precision = 15);

// The fixed 23-character scientific form of ".ref" files: a space or "-", one digit, ".",
// 14 digits, "E", the exponent's sign and four exponent digits.
// 25 gives " 2.50000000000000E+0001".
QString FloatToRefText(double value);

// Reads a real written with "." or "," as decimal separator: when the text holds a point,
// the point is the separator (and a comma is an error), otherwise a comma is. Blanks around
// the number, a sign and an exponent are accepted; thousands separators, "inf", "nan" and
// out-of-range values are not. Gives 0 and `*ok` false for anything else.
double StrToFloatAnySep(const QString& text, bool* ok = nullptr);

// Reads a 32-bit integer as the program's file readers always have: leading blanks, a sign,
// decimal digits, or hexadecimal after "$" or "0x" (up to 8 digits, taken as 32 bits).
// Anything else (trailing text, "12.5", overflow) gives false and leaves `*value` alone.
bool TryStrToInt(const QString& text, int32_t* value);
// The same with a default for text that is no integer.
int32_t StrToIntDef(const QString& text, int32_t defaultValue);

// Rounds to the nearest integer, ties to the even one (2.5 gives 2, 3.5 gives 4).
// Not-a-number gives 0; values beyond the 64-bit range give its nearest end.
int64_t RoundHalfEven(double value);
