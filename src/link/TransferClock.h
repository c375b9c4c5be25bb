// The time a transfer with the lap timer runs on, and the window's events served while it waits.
#pragma once

#include <cstdint>

// Transfers run on the user-interface thread: between blocks they let the window serve its
// pending events, and while they wait for the timer they let a little time pass as well.
// Every wait of a transfer has a deadline on this clock.
class TransferClock
{
public:
    virtual ~TransferClock() = default;
    // Monotonic milliseconds.
    virtual int64_t NowMs() = 0;
    // Serves the window's pending events (timers, input, painting) and returns.
    virtual void ServeEvents() = 0;
    // Serves pending events and lets a few milliseconds pass; the step of every wait loop.
    virtual void IdleWait() = 0;
};
