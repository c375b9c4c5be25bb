// A transfer clock on the fake clock, shared with the simulated timer, with a hook where the window would serve events.
#pragma once

#include "link/TransferClock.h"
#include "support/FakeClock.h"
#include "support/SimulatedLaptimer.h"

#include <functional>

// Time passes only in the waits: every IdleWait moves the fake clock on by `idleStepMs`
// (firing its fake timers), and the simulated timer's read time-outs move it too. The
// hook runs wherever the window's events would be served, so a test can act there as a
// user could: cancel, start a second exchange, pull the cable.
class FakeTransferClock : public TransferClock, public SimulatedLaptimer::Time
{
public:
    explicit FakeTransferClock(FakeClock& clock, int idleStepMs = 10) : m_Clock(clock), m_IdleStepMs(idleStepMs) {}

    // TransferClock
    int64_t NowMs() override { return m_Clock.ElapsedMs(); }
    void ServeEvents() override;
    void IdleWait() override;

    // SimulatedLaptimer::Time
    int64_t NowUs() override { return m_Clock.ElapsedMs() * 1000; }
    void SleepUntilUs(int64_t us) override;

    std::function<void()> onEvents; // runs each time events would be served
    int served = 0; // ServeEvents and IdleWait calls
    int idleWaits = 0;

private:
    FakeClock& m_Clock;
    int m_IdleStepMs;
};
