// The settable clock and its timers.
#include "support/FakeClock.h"

#include <algorithm>

FakeClock::FakeClock(QDateTime start) : m_Now(std::move(start)) {}

FakeClock::~FakeClock() = default;

void FakeClock::Register(FakeTimer* timer)
{
    m_Timers.push_back(timer);
}

void FakeClock::Unregister(FakeTimer* timer)
{
    m_Timers.erase(std::remove(m_Timers.begin(), m_Timers.end(), timer), m_Timers.end());
}

void FakeClock::Advance(qint64 ms)
{
    // A negative step counts as zero, so the clock never goes back.
    const qint64 end = m_Elapsed + std::max<qint64>(ms, 0);
    for (;;) {
        FakeTimer* next = nullptr;
        for (FakeTimer* t : m_Timers) {
            // Strict < keeps the earliest-registered timer among ties; the scan repeats after each
            // tick because a handler may enable, restart or retime timers.
            if (t->Running() && t->m_Due <= end && (!next || t->m_Due < next->m_Due))
                next = t;
        }
        if (!next)
            break;
        // Both clocks move to the due time before the tick, so a handler sees Now at its own tick.
        m_Now = m_Now.addMSecs(next->m_Due - m_Elapsed);
        m_Elapsed = next->m_Due;
        next->Tick();
    }
    // The remainder of the span passes with no timer due.
    m_Now = m_Now.addMSecs(end - m_Elapsed);
    m_Elapsed = end;
}

FakeTimer::FakeTimer(FakeClock& clock, int intervalMs) : m_Clock(clock), m_Interval(intervalMs)
{
    m_Clock.Register(this);
}

FakeTimer::~FakeTimer()
{
    m_Clock.Unregister(this);
}

void FakeTimer::Restart()
{
    // Counting from the current time, enabling or retiming starts a full interval.
    m_Due = m_Clock.m_Elapsed + m_Interval;
}

void FakeTimer::SetEnabled(bool enabled)
{
    if (enabled == m_Enabled)
        return;
    m_Enabled = enabled;
    if (Running())
        Restart();
}

void FakeTimer::SetInterval(int intervalMs)
{
    // A negative interval becomes 0, which stops the timer counting down.
    intervalMs = std::max(intervalMs, 0);
    if (intervalMs == m_Interval)
        return;
    m_Interval = intervalMs;
    if (Running())
        Restart();
}

qint64 FakeTimer::RemainingMs() const
{
    return Running() ? m_Due - m_Clock.m_Elapsed : -1;
}

void FakeTimer::Tick()
{
    // Schedule the next tick before the handler runs, so that a handler that restarts the
    // timer wins.
    Restart();
    ++m_Ticks;
    Fire();
}
