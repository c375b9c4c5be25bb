// Tests of the program's transfer clock: monotonic time, and the window's events served in the waits.
#include "link/EventLoopTransferClock.h"

#include <QTimer>

#include <gtest/gtest.h>

namespace {

TEST(EventLoopTransferClock, WaitsServeTheWindowsEventsAndLetTimePass)
{
    EventLoopTransferClock clock;
    int served = 0;
    QTimer::singleShot(0, [&] { ++served; });
    clock.ServeEvents();
    EXPECT_EQ(served, 1);

    QTimer::singleShot(0, [&] { ++served; });
    const int64_t start = clock.NowMs();
    for (int i = 0; i < 20; ++i)
        clock.IdleWait();
    EXPECT_EQ(served, 2);
    EXPECT_GE(clock.NowMs() - start, 20); // each step sleeps a millisecond at least
}

} // namespace
