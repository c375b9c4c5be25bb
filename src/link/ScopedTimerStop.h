// Stops a timer for the lifetime of a guard and starts it again however the scope is left.
#pragma once

#include "platform/Timer.h"

// The device poll stops while a download runs and must start again on every way out of
// the download's handler: construct this guard first thing in the handler.
class ScopedTimerStop
{
public:
    explicit ScopedTimerStop(AbstractTimer& timer) : m_Timer(timer) { m_Timer.SetEnabled(false); }
    ~ScopedTimerStop() { m_Timer.SetEnabled(true); }
    ScopedTimerStop(const ScopedTimerStop&) = delete;
    ScopedTimerStop& operator=(const ScopedTimerStop&) = delete;

private:
    AbstractTimer& m_Timer;
};
