// Version texts of four decimal fields ("2.1.4.0") as one comparable number, and the new-version rule.
#pragma once

#include <QString>

#include <array>
#include <cstdint>

// The value of a version text: "," counts as "."; the first four fields from the left, each the text up to the next
// "." read as a decimal number (0 when it is not one, and 0 for a field the text does not have), give
// field1 * 16,777,216 + field2 * 65,536 + field3 * 256 + field4 in 32 bits (a field of 256 or more carries into the
// one above).
std::uint32_t VersionValue(const QString& text);

// The first four fields of a version text: "," counts as "."; a field that is no plain decimal number (or that the text
// does not have) is 0.
using VersionFields = std::array<std::uint32_t, 4>;
VersionFields ReadVersionFields(const QString& text);

// True when the server's version is above the program's, compared field by field from the left; a program version
// whose four fields are all 0 (none or unreadable) never has a newer one.
bool IsNewerVersion(const QString& serverVersion, const QString& programVersion);
