// Small string routines shared by the program: left/right parts, replace-all, Danish letter folding, compare, shorten.
#pragma once

#include <QString>

// The first `count` characters of `text` (all of it when shorter; none for count <= 0).
QString LeftChars(const QString& text, int count);
// The last `count` characters of `text` (all of it when shorter; none for count <= 0).
QString RightChars(const QString& text, int count);
// `text` with every occurrence of `pattern` replaced by `replacement`, left to right; the
// inserted replacement is never searched again. An empty pattern leaves the text as it is.
QString ReplaceAllText(const QString& pattern, const QString& replacement, const QString& text);
// æ→ae, Æ→AE, ø→o, Ø→O, å→aa, Å→AA.
QString FoldDanishLetters(const QString& text);
// Equality; without `caseSensitive` both are upper-cased first. Different lengths are unequal.
bool SameTextCase(const QString& first, const QString& second, bool caseSensitive);
// `text` cut to `maximum` characters ending with " ..." when it is longer than `maximum`.
// The result is never longer than `maximum`: below 4 characters no ellipsis fits, and the
// text is only cut.
QString ShortenWithEllipsis(const QString& text, int maximum);
