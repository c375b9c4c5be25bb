// A transfer clock on the fake clock, shared with the simulated timer, with a hook where the window would serve events.
#include "support/FakeTransferClock.h"

void FakeTransferClock::ServeEvents()
{
    ++served;
    if (onEvents)
        onEvents();
}

void FakeTransferClock::IdleWait()
{
    ++served;
    ++idleWaits;
    if (onEvents)
        onEvents();
    m_Clock.Advance(m_IdleStepMs);
}

void FakeTransferClock::SleepUntilUs(int64_t us)
{
    const int64_t ms = (us - NowUs() + 999) / 1000;
    if (ms > 0)
        m_Clock.Advance(ms);
}
