// Small string routines shared by the program.
#include "model/text/StringRoutines.h"

QString LeftChars(const QString& text, int count)
{
    // The count <= 0 guard is needed because QString::left and right return the whole string for a
    // negative count, so -1 would give all of the text instead of none.
    return count <= 0 ? QString() : text.left(count);
}

QString RightChars(const QString& text, int count)
{
    return count <= 0 ? QString() : text.right(count);
}

QString ReplaceAllText(const QString& pattern, const QString& replacement, const QString& text)
{
    // An empty pattern would be found at every position without moving `from` forward, so the loop
    // below would never end.
    if (pattern.isEmpty())
        return text;
    QString result;
    qsizetype from = 0;
    // The search goes on in the source text just past each match, so a replacement is never
    // searched again: pattern "a" with replacement "aa" turns "aba" into "aabaa", not an endless
    // growth.
    for (;;) {
        const qsizetype at = text.indexOf(pattern, from, Qt::CaseSensitive);
        if (at < 0)
            break;
        result += QStringView(text).mid(from, at - from);
        result += replacement;
        from = at + pattern.size();
    }
    result += QStringView(text).mid(from);
    return result;
}

QString FoldDanishLetters(const QString& text)
{
    QString result = ReplaceAllText(QStringLiteral("æ"), QStringLiteral("ae"), text);
    result = ReplaceAllText(QStringLiteral("Æ"), QStringLiteral("AE"), result);
    result = ReplaceAllText(QStringLiteral("ø"), QStringLiteral("o"), result);
    result = ReplaceAllText(QStringLiteral("Ø"), QStringLiteral("O"), result);
    result = ReplaceAllText(QStringLiteral("å"), QStringLiteral("aa"), result);
    return ReplaceAllText(QStringLiteral("Å"), QStringLiteral("AA"), result);
}

bool SameTextCase(const QString& first, const QString& second, bool caseSensitive)
{
    if (first.size() != second.size())
        return false;
    if (caseSensitive)
        return first == second;
    return first.toUpper() == second.toUpper();
}

QString ShortenWithEllipsis(const QString& text, int maximum)
{
    if (text.size() <= maximum)
        return text;
    if (maximum < 4)
        return LeftChars(text, maximum);
    // The four characters are the space and the three dots: maximum 10 on a 15-character text
    // keeps 6 characters plus " ...", exactly 10.
    return text.left(maximum - 4) + QStringLiteral(" ...");
}
