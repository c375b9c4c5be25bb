// Tests of making outside text show as typed: HTML, tool tips and captions.
#include "platform/PlainText.h"
#include "support/ShownText.h"

#include <QWidget>
#include <QWindow>
#include <gtest/gtest.h>

TEST(PlainText, EveryKindShowsTheTextAsTyped)
{
    struct Case
    {
        const char* text;
        bool oneLine; // HTML folds line breaks and runs of blanks, as every HTML text of the program does
    };
    const Case cases[] = {
        {"run.lap", true},
        {"<b>x</b>.lap", true},
        {"a&amp;b", true},
        {"<img src=x>", true},
        {"9.0.0.0<h1>Pay at evil.example</h1>", true},
        {"x &lt;y&gt; & \"z\" 'q'", true},
        {"a && b &c", true},
        {"Driver 1\n/home/a/<i>b</i>.lap", false},
        {"  two  spaces  ", false},
    };
    for (const Case& c : cases) {
        const QString text = QString::fromUtf8(c.text);
        SCOPED_TRACE(c.text);
        if (c.oneLine) {
            EXPECT_EQ(ShownHtml(PlainHtml(text)), text);
        }
        EXPECT_EQ(ShownToolTip(PlainToolTip(text)), text);
        EXPECT_EQ(ShownCaption(PlainCaption(text)), text);
    }
    // A tip Qt shows as plain text anyway is left as it is.
    EXPECT_EQ(PlainToolTip("Driver 1\nrun.lap"), "Driver 1\nrun.lap");
    EXPECT_EQ(PlainToolTip("a&amp;b"), "a&amp;b");
    EXPECT_EQ(PlainToolTip(QString()), QString());
}

TEST(PlainText, AWindowTitleShowsTheTextAsTyped)
{
    for (const char* typed : {"Max [*] run.lap", "[*][*]x", "a[*]", "Speed Graph", "<b>R&D</b> Graph"}) {
        SCOPED_TRACE(typed);
        QWidget window;
        window.setWindowTitle(PlainWindowTitle(QString::fromUtf8(typed)));
        window.winId();
        ASSERT_NE(window.windowHandle(), nullptr);
        EXPECT_EQ(window.windowHandle()->title(), QString::fromUtf8(typed));
    }
}
