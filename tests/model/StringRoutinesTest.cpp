// Tests of the shared string routines: tables of the cases callers rely on.
#include "model/text/StringRoutines.h"

#include <gtest/gtest.h>

namespace {

TEST(StringRoutines, ReplaceAllText)
{
    struct Case
    {
        const char* pattern;
        const char* replacement;
        const char* text;
        const char* expected;
    };
    // Each row is pattern, replacement, input text and expected result.
    const Case cases[] = {
        {"a", "aa", "banana", "baanaanaa"}, // the replacement is never searched again
        {"", "x", "banana", "banana"}, // empty pattern: unchanged
        {"FR", "Front Right", "FR temp", "Front Right temp"},
        {".", ",", "3.75", "3,75"},
        {"ab", "", "abababc", "c"},
        {"zz", "y", "banana", "banana"},
        {"aa", "b", "aaa", "ba"}, // left to right, no overlap
    };
    // The streamed pattern and text name the failing row. All strings go through UTF-8, so
    // non-ASCII rows can be added.
    for (const Case& c : cases) {
        EXPECT_EQ(
            ReplaceAllText(QString::fromUtf8(c.pattern), QString::fromUtf8(c.replacement), QString::fromUtf8(c.text)),
            QString::fromUtf8(c.expected))
            << c.pattern << " in " << c.text;
    }
}

TEST(StringRoutines, FoldDanishLetters)
{
    // Å becomes AA, Ø becomes O and Æ becomes AE, keeping the case of the letter.
    EXPECT_EQ(FoldDanishLetters(QStringLiteral("Århus Sø Æble")), QStringLiteral("AArhus So AEble"));
    EXPECT_EQ(FoldDanishLetters(QStringLiteral("æøå ÆØÅ")), QStringLiteral("aeoaa AEOAA"));
    EXPECT_EQ(FoldDanishLetters(QStringLiteral("plain")), QStringLiteral("plain"));
}

TEST(StringRoutines, SameTextCase)
{
    // The third argument makes the comparison case-sensitive.
    EXPECT_TRUE(SameTextCase("Abc", "aBC", false));
    EXPECT_FALSE(SameTextCase("Abc", "aBC", true));
    EXPECT_TRUE(SameTextCase("Abc", "Abc", true));
    EXPECT_FALSE(SameTextCase("Abc", "Abcd", false));
    EXPECT_FALSE(SameTextCase("Abc", "Abcd", true));
    // Case-insensitive comparison also pairs ø with Ø, not only ASCII letters.
    EXPECT_TRUE(SameTextCase(QStringLiteral("søren"), QStringLiteral("SØREN"), false));
}

TEST(StringRoutines, LeftRightAndShorten)
{
    EXPECT_EQ(LeftChars("abcdef", 2), "ab");
    EXPECT_EQ(LeftChars("ab", 5), "ab");
    // A negative count gives an empty string.
    EXPECT_EQ(LeftChars("ab", -1), "");
    EXPECT_EQ(RightChars("abcdef", 2), "ef");
    EXPECT_EQ(RightChars("ab", 5), "ab");
    EXPECT_EQ(RightChars("ab", 0), "");

    const QString forty = QString(40, QLatin1Char('x'));
    // Forty characters cut to 30 keep 26 characters plus the four-character " ..." ending.
    const QString shortened = ShortenWithEllipsis(forty, 30);
    EXPECT_EQ(shortened.size(), 30);
    EXPECT_EQ(shortened, QString(26, QLatin1Char('x')) + " ...");
    const QString thirty = QString(30, QLatin1Char('y'));
    EXPECT_EQ(ShortenWithEllipsis(thirty, 30), thirty);
    // A maximum of 4 leaves room only for the ellipsis. A maximum of 2, below its length, keeps
    // the first characters instead.
    EXPECT_EQ(ShortenWithEllipsis("abcdef", 4), " ...");
    EXPECT_EQ(ShortenWithEllipsis("abcdef", 2), "ab"); // never longer than the maximum
    EXPECT_EQ(ShortenWithEllipsis("abcdef", -3), "");
}

} // namespace
