// Tests of the exception handler and the error log: counting, log lines, the repeated-error dialog.
#include "app/ExceptionHandler.h"
#include "app/Application.h"
#include "app/ErrorLog.h"

#include "support/FakeClock.h"
#include "support/ScriptedMessageDialog.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// Fixture that wires one handler to a log in a temporary folder, a scripted dialog and a timer
// driven by the fake clock; members are built in declaration order, so dir, clock and dialog exist
// before the constructor hands them to log, resetTimer and handler.
class ExceptionHandlerTest : public ::testing::Test
{
protected:
    ExceptionHandlerTest()
        : log(dir.filePath("ErrorLog.txt"), clock), resetTimer(clock), handler(log, dialog, resetTimer)
    {
        // Each balloon is stored as "title|text" so a test can check both parts with one string.
        handler.SetShowBalloon(
            [this](const QString& title, const QString& text) { balloons.push_back(title + "|" + text); });
        // Break only bumps a counter here, so a test can see it was asked for without anything
        // closing.
        handler.SetOnBreak([this] { ++breaks; });
    }

    QTemporaryDir dir;
    // Every log line starts "03.02.2013 kl.09:05" unless a test moves the clock.
    FakeClock clock{QDateTime(QDate(2013, 2, 3), QTime(9, 5))};
    ScriptedMessageDialog dialog;
    ErrorLog log;
    FakeTimer resetTimer;
    ExceptionHandler handler;
    std::vector<QString> balloons;
    int breaks = 0;
};

TEST_F(ExceptionHandlerTest, LogLineFormatWithTheClocksTime)
{
    handler.MyExceptionHandler("Access violation");
    EXPECT_EQ(log.Lines(), QStringList{"03.02.2013 kl.09:05, Access violation"});
    EXPECT_EQ(balloons, std::vector<QString>{"Unexpected error occurred|Access violation"});
}

TEST_F(ExceptionHandlerTest, FiveExceptionsGiveFiveLinesNewestFirstAndTheSixthTheDialog)
{
    {
        // An earlier entry written first shows that new lines go above what the file already
        // holds.
        QFile old(log.FileName());
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("01.01.2012 kl.10:00, older entry\n");
    }
    for (int i = 1; i <= 5; ++i) {
        // Minutes 06 to 10, so the newest line reads 09:10 and the oldest new one 09:06.
        clock.SetNow(QDateTime(QDate(2013, 2, 3), QTime(9, 5 + i)));
        handler.MyExceptionHandler(QStringLiteral("error %1").arg(i));
    }
    EXPECT_EQ(log.Lines(),
              (QStringList{"03.02.2013 kl.09:10, error 5", "03.02.2013 kl.09:09, error 4",
                           "03.02.2013 kl.09:08, error 3", "03.02.2013 kl.09:07, error 2",
                           "03.02.2013 kl.09:06, error 1", "01.01.2012 kl.10:00, older entry"}));
    EXPECT_EQ(balloons.size(), 5u);
    EXPECT_TRUE(dialog.Calls().empty());

    // The sixth error comes before any tick, so the counter passes 5 and the dialog is shown
    // instead of a log line; Yes is the "Continue" button.
    dialog.QueueAnswer(MessageResultYes);
    handler.MyExceptionHandler("error 6");
    ASSERT_EQ(dialog.Calls().size(), 1u);
    const auto& call = dialog.Calls()[0];
    EXPECT_EQ(call.caption, "Continuous application bug ...");
    EXPECT_EQ(call.htmlText, "ERROR: error 6");
    EXPECT_EQ(call.picture, 6);
    EXPECT_EQ(call.yesCaption, "Continue");
    EXPECT_EQ(call.noCaption, "Break");
    EXPECT_EQ(log.Lines().size(), 6); // no line for the sixth
    EXPECT_EQ(balloons.size(), 5u);
    // "Continue": the counter is 0 and the next exception is logged again.
    EXPECT_EQ(handler.ErrorCounter(), 0);
    handler.MyExceptionHandler("error 7");
    // Logged again at 09:10, the time the clock still shows.
    EXPECT_EQ(log.Lines().front(), "03.02.2013 kl.09:10, error 7");
    EXPECT_EQ(breaks, 0);
}

TEST_F(ExceptionHandlerTest, BreakClosesThroughTheCallbackAndTheDialogRepeatsUntilContinue)
{
    for (int i = 0; i < 5; ++i)
        handler.MyExceptionHandler("e");
    dialog.QueueAnswer(MessageResultNo);
    handler.MyExceptionHandler("sixth");
    EXPECT_EQ(breaks, 1);
    // Still blocked: the tick does not reset a counter above 5, so the dialog comes again.
    clock.Advance(3000);
    EXPECT_GT(handler.ErrorCounter(), 5);
    dialog.QueueAnswer(0); // closed without a button: nothing changes
    handler.MyExceptionHandler("seventh");
    EXPECT_EQ(dialog.Calls().size(), 2u);
    EXPECT_EQ(breaks, 1);
    // Only the first five are logged: neither "sixth" nor "seventh" adds a line.
    EXPECT_EQ(log.Lines().size(), 5);
}

TEST_F(ExceptionHandlerTest, CounterResetsOnEveryTickWhileFiveOrLess)
{
    for (int round = 0; round < 4; ++round) {
        for (int i = 0; i < 5; ++i)
            handler.MyExceptionHandler("e");
        EXPECT_EQ(handler.ErrorCounter(), 5);
        // Five errors are at the limit, not above it, so this tick clears them; after four rounds
        // twenty lines and no dialog.
        clock.Advance(3000);
        EXPECT_EQ(handler.ErrorCounter(), 0);
    }
    EXPECT_TRUE(dialog.Calls().empty());
    EXPECT_EQ(log.Lines().size(), 20);
    EXPECT_TRUE(resetTimer.Enabled()); // keeps running
}

TEST_F(ExceptionHandlerTest, EnablingTheRunningResetTimerDoesNotRestartIt)
{
    handler.MyExceptionHandler("a");
    // The second error re-enables the timer 2 s in; its deadline stays 3 s after the first, so one
    // more second brings exactly one tick.
    clock.Advance(2000);
    handler.MyExceptionHandler("b");
    clock.Advance(1000); // 3 s after the first: the tick has come
    EXPECT_EQ(handler.ErrorCounter(), 0);
    EXPECT_EQ(resetTimer.Ticks(), 1);
}

TEST_F(ExceptionHandlerTest, ExceptionsMoreThanATickApartNeverReachTheDialog)
{
    for (int i = 0; i < 30; ++i) {
        handler.MyExceptionHandler("slow");
        // 3100 ms is past the 3000 ms tick, so the counter is back to 0 before each error and
        // never gets above 1.
        clock.Advance(3100);
    }
    EXPECT_TRUE(dialog.Calls().empty());
}

TEST_F(ExceptionHandlerTest, OnlyOneDialogAtATime)
{
    for (int i = 0; i < 5; ++i)
        handler.MyExceptionHandler("e");
    int nested = 0;
    // On the first open dialog a nested error arrives; nested++ limits it to one re-entry, and the
    // guard must keep it from opening a second dialog.
    dialog.SetWhileOpen([&](const ScriptedMessageDialog::Call&) {
        if (nested++ == 0)
            handler.MyExceptionHandler("while the dialog is open");
    });
    dialog.QueueAnswer(MessageResultYes);
    handler.MyExceptionHandler("sixth");
    EXPECT_EQ(dialog.Calls().size(), 1u);
    EXPECT_EQ(handler.ErrorCounter(), 0);
    EXPECT_FALSE(handler.DialogShowing());
}

TEST_F(ExceptionHandlerTest, MessagesWithLineBreaksStayOnOneLineAndHtmlIsEscapedInTheDialog)
{
    // CR LF and a lone LF each become one space.
    handler.MyExceptionHandler("first line\r\nsecond\nthird");
    EXPECT_EQ(log.Lines(), QStringList{"03.02.2013 kl.09:05, first line second third"});
    for (int i = 0; i < 4; ++i)
        handler.MyExceptionHandler("e");
    // The sixth error of the test, so it reaches the dialog, where <, > and & are escaped.
    handler.MyExceptionHandler("a <b> & c");
    EXPECT_EQ(dialog.Calls().back().htmlText, "ERROR: a &lt;b&gt; &amp; c");
}

TEST_F(ExceptionHandlerTest, AnUnwritableLogIsNoFurtherError)
{
    // A plain file named "plain" makes "plain/ErrorLog.txt" a path under a file, which cannot be
    // written.
    QFile plain(dir.filePath("plain"));
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();
    ErrorLog badLog(dir.filePath("plain/ErrorLog.txt"), clock);
    FakeTimer timer(clock);
    ExceptionHandler bad(badLog, dialog, timer);
    bad.MyExceptionHandler("cannot be logged");
    // The write failure is kept as text rather than raised, and the exception still counts as 1.
    EXPECT_FALSE(bad.LastLogError().isEmpty());
    EXPECT_EQ(bad.ErrorCounter(), 1);
}

TEST(ErrorLog, ClearDeletesTheFile)
{
    QTemporaryDir dir;
    FakeClock clock;
    ErrorLog log(dir.filePath("ErrorLog.txt"), clock);
    EXPECT_TRUE(log.Lines().isEmpty());
    EXPECT_TRUE(log.Clear()); // missing file: no error
    ASSERT_TRUE(log.AddEntry("x"));
    EXPECT_TRUE(QFile::exists(log.FileName()));
    EXPECT_TRUE(log.Clear());
    EXPECT_FALSE(QFile::exists(log.FileName()));
}

TEST(ErrorLog, EntryFormatPadsEveryField)
{
    EXPECT_EQ(ErrorLog::FormatEntry(QDateTime(QDate(2024, 11, 9), QTime(23, 7)), "m"), "09.11.2024 kl.23:07, m");
    // Year 999 is padded to four digits, and an empty message still leaves ", ".
    EXPECT_EQ(ErrorLog::FormatEntry(QDateTime(QDate(999, 1, 1), QTime(0, 0)), ""), "01.01.0999 kl.00:00, ");
}

TEST(RunGuarded, EscapingExceptionsReachTheHandler)
{
    std::vector<QString> seen;
    const std::function<void(const QString&)> handler = [&](const QString& m) { seen.push_back(m); };
    // The body's own result comes back when nothing escapes; any escaping exception gives false.
    EXPECT_TRUE(RunGuarded([] { return true; }, handler));
    EXPECT_FALSE(RunGuarded([]() -> bool { throw std::runtime_error("boom"); }, handler));
    // A thrown value that is not a std::exception reaches the handler as "Unknown exception".
    EXPECT_FALSE(RunGuarded([]() -> bool { throw 42; }, handler));
    EXPECT_EQ(seen, (std::vector<QString>{"boom", "Unknown exception"}));
    // A handler that throws itself does not take the caller down.
    const std::function<void(const QString&)> throwing = [](const QString&) { throw std::logic_error("x"); };
    EXPECT_FALSE(RunGuarded([]() -> bool { throw std::runtime_error("again"); }, throwing));
    // With an empty handler the escaping exception still gives false instead of a call.
    EXPECT_FALSE(RunGuarded([]() -> bool { throw std::runtime_error("none"); }, {}));
}

} // namespace
