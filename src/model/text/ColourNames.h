// Windows colour values as colour names: "clRed" for a named colour, "$" and eight hexadecimal digits otherwise.
#pragma once

#include <QString>
#include <cstdint>
#include <optional>

// The colour value's name when it has one ("clRed" for 0x000000FF, "clBtnFace" for the
// system colour 0xFF00000F), else "$" and eight upper-case hexadecimal digits ("$00FF8000").
// Colour values are 0x00BBGGRR; system colours have 0xFF in the top byte.
QString ColorToString(uint32_t color);

// The colour a name or number stands for: a colour name (letter case ignored), or a 32-bit
// integer in decimal or after "$" or "0x". None for any other text.
std::optional<uint32_t> StringToColor(const QString& text);
