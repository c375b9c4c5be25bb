// Tests of the event-loop timer: enabling a running timer keeps its countdown, interval 0 never fires.
#include "platform/Timer.h"

#include <QElapsedTimer>
#include <QTest>
#include <gtest/gtest.h>

namespace {

TEST(Timer, FiresRepeatedlyWhileEnabled)
{
    // The timer has no parent and a 20 ms interval. It starts disabled, so it fires nothing until
    // SetEnabled(true).
    Timer timer(nullptr, 20);
    int ticks = 0;
    timer.SetOnTimer([&] { ++ticks; });
    timer.SetEnabled(true);
    EXPECT_TRUE(QTest::qWaitFor([&] { return ticks >= 3; }, 5000));
    // Disabling must stop it at once: over the next 80 ms, four intervals, the tick count must not
    // move.
    timer.SetEnabled(false);
    const int stopped = ticks;
    QTest::qWait(80);
    EXPECT_EQ(ticks, stopped);
}

TEST(Timer, EnablingARunningTimerDoesNotRestartIt)
{
    Timer timer(nullptr, 10000);
    timer.SetEnabled(true);
    QTest::qWait(300);
    const int before = timer.RemainingTime();
    // Enabling a running timer a second time must keep its countdown. After 300 ms of 10000 the
    // remaining time must be below 9800; a restart would put it back near 10000.
    timer.SetEnabled(true);
    EXPECT_LE(timer.RemainingTime(), before);
    EXPECT_LT(timer.RemainingTime(), 9800);
}

TEST(Timer, ChangingTheIntervalRestartsTheCountdown)
{
    Timer timer(nullptr, 10000);
    timer.SetEnabled(true);
    QTest::qWait(300);
    // Changing the interval of a running timer starts a new countdown from the new value. That
    // gives more than 19500, not the 19700 the old countdown would leave.
    timer.SetInterval(20000);
    EXPECT_GT(timer.RemainingTime(), 19500);
}

TEST(Timer, IntervalZeroNeverFiresButStaysEnabled)
{
    Timer timer(nullptr, 0);
    int ticks = 0;
    timer.SetOnTimer([&] { ++ticks; });
    timer.SetEnabled(true);
    EXPECT_TRUE(timer.Enabled());
    // An interval of 0 leaves the timer enabled but with no countdown, which RemainingTime reports
    // as -1.
    EXPECT_EQ(timer.RemainingTime(), -1);
    QTest::qWait(50);
    EXPECT_EQ(ticks, 0);
    // Giving it an interval later starts it.
    timer.SetInterval(10);
    EXPECT_TRUE(QTest::qWaitFor([&] { return ticks > 0; }, 5000));
}

TEST(Timer, DisabledTimerDoesNotCount)
{
    Timer timer(nullptr, 10);
    int ticks = 0;
    timer.SetOnTimer([&] { ++ticks; });
    // Changing the interval of a disabled timer must not start it.
    timer.SetInterval(15);
    QTest::qWait(60);
    EXPECT_EQ(ticks, 0);
    EXPECT_FALSE(timer.Enabled());
}

} // namespace
