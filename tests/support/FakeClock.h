// A settable clock that also drives fake timers, for tests of time-dependent logic.
#pragma once

#include "platform/Timer.h"

#include <QDateTime>

#include <vector>

class FakeTimer;

// Time stands still until a test moves it with `Advance` or `SetNow`. Timers made on this
// clock fire as the time passes, in time order, each as often as its interval fits.
class FakeClock : public Clock
{
public:
    explicit FakeClock(QDateTime start = QDateTime(QDate(2013, 2, 3), QTime(9, 5)));
    ~FakeClock() override;

    QDateTime Now() const override { return m_Now; }
    // Sets the date and time without firing timers.
    void SetNow(const QDateTime& now) { m_Now = now; }
    // Moves the time on by `ms`, firing every timer that falls due on the way.
    void Advance(qint64 ms);
    qint64 ElapsedMs() const { return m_Elapsed; }

private:
    friend class FakeTimer;
    void Register(FakeTimer* timer);
    void Unregister(FakeTimer* timer);

    QDateTime m_Now;
    qint64 m_Elapsed = 0; // ms since the clock was made
    std::vector<FakeTimer*> m_Timers;
};

// A timer with the program's timer rules on a fake clock.
class FakeTimer : public AbstractTimer
{
public:
    explicit FakeTimer(FakeClock& clock, int intervalMs = 1000);
    ~FakeTimer() override;

    void SetEnabled(bool enabled) override;
    bool Enabled() const override { return m_Enabled; }
    void SetInterval(int intervalMs) override;
    int Interval() const override { return m_Interval; }

    // Milliseconds until the next tick; -1 when not counting down.
    qint64 RemainingMs() const;
    int Ticks() const { return m_Ticks; }

private:
    friend class FakeClock;
    bool Running() const { return m_Enabled && m_Interval > 0; }
    void Restart();
    void Tick();

    FakeClock& m_Clock;
    bool m_Enabled = false;
    int m_Interval = 1000; // ms
    qint64 m_Due = 0; // clock time of the next tick, ms
    int m_Ticks = 0;
};
