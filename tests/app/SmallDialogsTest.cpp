// Tests of the small dialogs on their own: tip of the day, options, revision notes and the label dialog.
#include "app/AddLabel.h"
#include "app/Notepad.h"
#include "app/Options.h"
#include "app/TipOfDay.h"
#include "app/TipTexts.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <climits>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Runs `whileOpen` once the dialog is the modal window, then `open` (which shows it modally).
bool WhileModal(QWidget* dialog, const std::function<void()>& whileOpen, const std::function<void()>& open)
{
    // The timer is queued before open() starts the modal loop, so it fires inside that loop, when
    // the dialog should already be the active modal widget.
    bool wasModal = false;
    QTimer::singleShot(0, dialog, [&] {
        wasModal = QApplication::activeModalWidget() == dialog;
        // whileOpen must close the dialog, or open() never returns; the references it captures
        // stay valid because open() blocks until then.
        whileOpen();
    });
    open();
    // This tells the caller whether the dialog really was the active modal window while the test
    // ran.
    return wasModal;
}

void Write(const QString& path, const QByteArray& bytes)
{
    // Truncate replaces any earlier content, so a smaller file written later leaves none of the
    // old bytes behind.
    QFile file(path);
    // If the open fails, the test is marked failed and nothing is written.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

} // namespace

TEST(TipTexts, ThirtyTwoTipsVerbatimAndNothingOutside)
{
    QSet<QString> distinct;
    for (int n = 0; n < TipCount; ++n) {
        EXPECT_FALSE(TipText(n).isEmpty()) << n;
        distinct.insert(TipText(n));
    }
    // All tips are distinct, so no two numbers share a text.
    EXPECT_EQ(distinct.size(), TipCount);
    EXPECT_EQ(TipText(5), "Always try to right click to see if you have more options!");
    EXPECT_EQ(TipText(31), "Remember you can always select more than one lap by pressing CTRL when selecting laps.");
    EXPECT_TRUE(TipText(16).startsWith("You can use the scrollwheel on your mouse in the graphs."));
    EXPECT_TRUE(TipText(16).endsWith("<b>none:   Pan up and down<br>Shift:   Pan left and right<br>Ctrl:   Zoom in and "
                                     "out<br>Alt:   Fine adjust the cursor</b>"));
    // Numbers outside 0 to 31 give an empty text, including both ends of the int range.
    for (int n : {-1, 32, INT_MIN, INT_MAX})
        EXPECT_TRUE(TipText(n).isEmpty()) << n;
}

TEST(TipTexts, EachStartStepsOnWithoutOverflow)
{
    struct Case
    {
        int stored, start;
    };
    // The stored number plus one is capped at 32, so 40 and INT_MAX both give 32 with no overflow.
    // Negatives simply step up by one, and INT_MIN becomes INT_MIN + 1.
    for (const Case c : {Case{0, 1}, Case{30, 31}, Case{31, 32}, Case{40, 32}, Case{INT_MAX, 32}, Case{-1, 0},
                         Case{-5, -4}, Case{INT_MIN, INT_MIN + 1}})
        EXPECT_EQ(StartTipNumber(c.stored), c.start) << c.stored;
}

TEST(TipForm, ShowsTheTipAndWrapsBothWaysFromAnyNumber)
{
    struct Case
    {
        int number; // the main window's tip number when the window opens
        const char* clicks; // N next, P prev
        int shown; // the tip shown at the end, and the number handed back
    };
    // Numbers of 32 and above wrap to tip 0, and negatives wrap to tip 31. Trace for INT_MIN and
    // "P": it wraps to 31, then Prev gives 30. For 30 and "NNNP": 31, 0, 1, back to 0.
    const Case cases[] = {
        {31, "N", 0},      {0, "P", 31},       {40, "", 0},  {-1, "", 31},   {INT_MAX, "", 0}, {INT_MIN, "", 31},
        {INT_MAX, "N", 1}, {INT_MIN, "P", 30}, {5, "NN", 7}, {1, "PPP", 30}, {30, "NNNP", 0},  {12, "", 12},
    };
    // One form serves every case, so each case also checks that reopening starts from the number
    // passed in and not from the last one shown.
    TTipForm tip(nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.number << " " << c.clicks);
        int number = c.number;
        bool enable = true;
        const bool wasModal = WhileModal(
            &tip,
            [&] {
                for (const char* k = c.clicks; *k; ++k)
                    QTest::mouseClick(*k == 'N' ? tip.NextBtn : tip.PrevBtn, Qt::LeftButton);
                EXPECT_EQ(tip.HTMLabel->text(), TipText(c.shown));
                QTest::mouseClick(tip.CancelBtn, Qt::LeftButton);
            },
            [&] { tip.ShowModal(number, enable, "Blue"); });
        EXPECT_TRUE(wasModal);
        EXPECT_FALSE(tip.isVisible());
        // The number handed back is the tip on screen when the form closes, not the number passed
        // in.
        EXPECT_EQ(number, c.shown);
        // Leaving the check box alone leaves the flag true.
        EXPECT_TRUE(enable);
    }
    EXPECT_EQ(tip.windowTitle(), "Tip of the Day");
    EXPECT_EQ(tip.size(), QSize(385, 230));
    EXPECT_TRUE(tip.CancelBtn->isDefault());
}

TEST(TipForm, ClosingStoresShowAtStartupWhicheverWayItCloses)
{
    struct Case
    {
        bool enableBefore;
        bool clickCheck; // the user clicks "Show at startup" once
        const char* how; // "button", "escape", "close box"
        bool enableAfter;
    };
    // A click on the check box inverts the flag, and the result is stored however the form closes:
    // by its button, by Escape or by the close box.
    const Case cases[] = {
        {true, true, "button", false}, {true, false, "button", true},    {false, true, "button", true},
        {true, true, "escape", false}, {true, true, "close box", false}, {false, false, "close box", false},
    };
    TTipForm tip(nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.enableBefore << c.clickCheck << " " << c.how);
        int number = 3;
        bool enable = c.enableBefore;
        WhileModal(
            &tip,
            [&] {
                EXPECT_EQ(tip.ShowTipofDayCheck->isChecked(), c.enableBefore);
                if (c.clickCheck)
                    tip.ShowTipofDayCheck->click();
                const QString how = QString::fromLatin1(c.how);
                if (how == "button")
                    QTest::mouseClick(tip.CancelBtn, Qt::LeftButton);
                else if (how == "escape")
                    QTest::keyClick(&tip, Qt::Key_Escape);
                else
                    tip.close();
            },
            [&] { tip.ShowModal(number, enable, "Blue"); });
        EXPECT_FALSE(tip.isVisible());
        EXPECT_EQ(enable, c.enableAfter);
        // The tip number passed in comes back unchanged, since no Next or Prev was clicked.
        EXPECT_EQ(number, 3);
    }
}

TEST(TipForm, TheTipIsWhiteUnderTheBlackSchemeOnly)
{
    TTipForm tip(nullptr);
    for (const char* scheme : {"Black", "Blue", "Silver"}) {
        int number = 0;
        bool enable = true;
        QColor text;
        WhileModal(
            &tip,
            [&] {
                text = tip.HTMLabel->palette().color(QPalette::Text);
                tip.reject();
            },
            [&] { tip.ShowModal(number, enable, scheme); });
        // Only the Black scheme makes the tip text white; any other scheme leaves the form's own
        // window text colour.
        EXPECT_EQ(text, QString(scheme) == "Black" ? QColor(Qt::white) : tip.palette().color(QPalette::WindowText))
            << scheme;
    }
}

TEST(OptionsForm, StoreWritesTheThreeFlagsBackCancelAndCloseLeaveThem)
{
    struct Case
    {
        const char* how; // "store", "cancel", "close box"
        bool changed;
    };
    TOptionsForm options(nullptr);
    EXPECT_EQ(options.windowTitle(), "Options");
    EXPECT_EQ(options.StartupPanel->title(), "Startup");
    EXPECT_EQ(options.OkBtn->text(), "Store");
    EXPECT_TRUE(options.OkBtn->isDefault());
    EXPECT_EQ(options.CancelBtn->toolTip(), "Cancel the changes made");
    for (const Case c : {Case{"store", true}, Case{"cancel", false}, Case{"close box", false}}) {
        SCOPED_TRACE(c.how);
        // Each case starts from true, false, true, and every check box is clicked once below, so
        // storing inverts all three flags.
        bool tip = true, splash = false, update = true;
        bool answer = false;
        WhileModal(
            &options,
            [&] {
                // The check boxes show the flags as they are.
                EXPECT_TRUE(options.TipOptionCheck->isChecked());
                EXPECT_FALSE(options.ShowSplashOptionCheck->isChecked());
                EXPECT_TRUE(options.CheckUpdateOptionCheck->isChecked());
                options.TipOptionCheck->click();
                options.ShowSplashOptionCheck->click();
                options.CheckUpdateOptionCheck->click();
                const QString how = QString::fromLatin1(c.how);
                if (how == "store")
                    QTest::mouseClick(options.OkBtn, Qt::LeftButton);
                else if (how == "cancel")
                    QTest::mouseClick(options.CancelBtn, Qt::LeftButton);
                else
                    options.close();
            },
            [&] { answer = options.ShowModal(tip, splash, update, "Blue"); });
        // Only Store reports a change; Cancel and the close box leave every flag as it was.
        EXPECT_EQ(answer, c.changed);
        EXPECT_EQ(tip, !c.changed);
        EXPECT_EQ(splash, c.changed);
        EXPECT_EQ(update, !c.changed);
    }
}

TEST(NotepadForm, ShowsVersionTxtInEitherEncodingAndKeepsItsTextWhenTheFileIsGone)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString help = dir.path() + "/";
    TNotepadForm notes(nullptr);
    EXPECT_EQ(notes.windowTitle(), "Trelvik Revision History");
    EXPECT_EQ(notes.CancelBtn->toolTip(), "Close the window");
    auto show = [&](const char* scheme) {
        QString text;
        QPalette palette;
        WhileModal(
            &notes,
            [&] {
                text = notes.AdvMemo->toPlainText();
                palette = notes.AdvMemo->palette();
                QTest::mouseClick(notes.CancelBtn, Qt::LeftButton);
            },
            [&] { notes.ShowModal(help, scheme); });
        return std::make_pair(text, palette);
    };

    // With no version.txt the memo is empty.
    EXPECT_TRUE(show("Blue").first.isEmpty()); // no file yet: empty
    // The CRLF line ends are expected to come out as single newlines. The two high bytes are not
    // valid UTF-8, so the form must read the file in its other encoding to give the expected text.
    Write(help + "version.txt", "2.0.0\r\n- F\xF8rste udgave \x80\r\n");
    const auto [text, palette] = show("Black");
    EXPECT_EQ(text, QString::fromUtf8("2.0.0\n- Første udgave €"));
    // The Black scheme gives white text on a black base, while Blue gives the reverse below.
    EXPECT_EQ(palette.color(QPalette::Base), QColor(Qt::black));
    EXPECT_EQ(palette.color(QPalette::Text), QColor(Qt::white));
    const auto blue = show("Blue");
    EXPECT_EQ(blue.second.color(QPalette::Base), QColor(Qt::white));
    EXPECT_EQ(blue.second.color(QPalette::Text), QColor(Qt::black));

    QFile::remove(help + "version.txt");
    // Once the file is gone, the form keeps the text it loaded last instead of going empty.
    EXPECT_EQ(show("Blue").first, QString::fromUtf8("2.0.0\n- Første udgave €")); // kept

    // A 2 MiB file is too big, so the memo shows a size message instead of its contents.
    Write(help + "version.txt", QByteArray(2 * 1024 * 1024, 'x'));
    EXPECT_TRUE(show("Blue").first.contains("larger than 1 MB"));
}

TEST(AddLabelForm, AddGivesTheEditedTextCancelAndCloseKeepTheCaption)
{
    TAddLabelForm dialog(nullptr);
    EXPECT_EQ(dialog.windowTitle(), "Add Label...");
    EXPECT_TRUE(dialog.windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(dialog.size(), QSize(299, 122));
    EXPECT_EQ(dialog.OkBtn->text(), "Add");
    EXPECT_TRUE(dialog.OkBtn->isDefault());
    EXPECT_EQ(dialog.MidBtn->text(), "Cancel");
    struct Case
    {
        const char* start;
        const char* how; // "add", "enter", "cancel", "close box"
        bool answer;
        const char* after;
    };
    // The edit is set to Apex in every case. The caption takes the new text only when Add is
    // clicked or Enter is pressed, since Add is the default button; Cancel and the close box
    // return false and keep the starting caption.
    for (const Case c : {Case{"", "add", true, "Apex"}, Case{"Turn 3", "enter", true, "Apex"},
                         Case{"Turn 3", "cancel", false, "Turn 3"}, Case{"", "close box", false, ""}}) {
        SCOPED_TRACE(c.how);
        QString caption = QString::fromLatin1(c.start);
        // The answer starts as the opposite of the expected one, so the check below only passes if
        // ShowModal really set it.
        bool answer = !c.answer;
        WhileModal(
            &dialog,
            [&] {
                EXPECT_EQ(dialog.LabelEdit->text(), c.start);
                dialog.LabelEdit->setText("Apex");
                const QString how = QString::fromLatin1(c.how);
                if (how == "add")
                    QTest::mouseClick(dialog.OkBtn, Qt::LeftButton);
                else if (how == "enter")
                    QTest::keyClick(dialog.LabelEdit, Qt::Key_Return);
                else if (how == "cancel")
                    QTest::mouseClick(dialog.MidBtn, Qt::LeftButton);
                else
                    dialog.close();
            },
            [&] { answer = dialog.ShowModal(caption, "Blue"); });
        EXPECT_EQ(answer, c.answer);
        EXPECT_EQ(caption, c.after);
    }
}
