// `TimeoutTimer` (5 s) and the `USBTimeout` flag its tick sets: the deadline of the split point exchange's waits.
#pragma once

#include "platform/Timer.h"

class UsbTimeout
{
public:
    static constexpr int IntervalMs = 5000;

    // Takes the main window's `TimeoutTimer`: sets its interval and makes its tick set the flag.
    explicit UsbTimeout(AbstractTimer& timeoutTimer);

    // Clears the flag and starts the countdown afresh (a timer left running by an earlier
    // exchange would otherwise end this one's wait early).
    void Start();
    void Stop();
    // The tick: sets the flag and nothing else; the timer runs on until its starter stops it.
    void TimeoutTimerTimer() { m_USBTimeout = true; }

    bool USBTimeout() const { return m_USBTimeout; }
    const bool* Flag() const { return &m_USBTimeout; }

private:
    AbstractTimer& m_Timer;
    bool m_USBTimeout = false;
};
