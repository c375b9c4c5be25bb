// The tips of the day: their texts (numbered 0 to 31) and the tip number's steps.
#pragma once

#include <QString>

inline constexpr int TipCount = 32;

// Tip `number` as rich text (HTML); empty for a number outside 0..31.
QString TipText(int number);

// The tip number a start shows: the stored number plus one. Any stored number from the last tip up gives one past
// it (which wraps to the first tip), so a number stored at the top of the integer range does not overflow.
int StartTipNumber(int stored);
