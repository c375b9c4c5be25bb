// Locale-free number text of ".ref" track files: the fixed 23-character real form and tolerant parsing.
#pragma once

#include <QByteArray>
#include <optional>

// A real as the track file writes it: sign column (space or "-"), one digit, ".",
// 14 digits, "E", exponent sign and four exponent digits, e.g. " 2.50000000000000E+0001".
// Not-a-number and infinite values are written as zero so a file never holds them.
QByteArray FormatRefReal(double value);

// A real in decimal or scientific notation with "." or "," as decimal point, surrounded
// by optional blanks. Empty, malformed, not-a-number and infinite text gives nothing.
std::optional<double> ParseRefReal(QByteArrayView text);

// A decimal integer (optional sign) surrounded by optional blanks; malformed text or a
// value outside the 64-bit range gives nothing.
std::optional<long long> ParseRefInteger(QByteArrayView text);
