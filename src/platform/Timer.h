// Timers with the semantics the program's timers were written for, and the clock.
#pragma once

#include <QDateTime>
#include <QObject>
#include <QTimer>

#include <functional>

// The interface of a timer, so that logic driven by timers can be tested with a fake clock.
// Semantics: while enabled and the interval is above 0, `OnTimer` runs every interval;
// enabling a timer that already runs does not restart its countdown; an interval of 0
// never fires (the timer still counts as enabled); changing the interval of a running
// timer restarts its countdown with the new interval.
class AbstractTimer
{
public:
    virtual ~AbstractTimer() = default;
    virtual void SetEnabled(bool enabled) = 0;
    virtual bool Enabled() const = 0;
    virtual void SetInterval(int intervalMs) = 0;
    virtual int Interval() const = 0; // milliseconds
    void SetOnTimer(std::function<void()> handler) { m_OnTimer = std::move(handler); }

protected:
    // Runs the handler; derived timers call it when the interval has passed.
    void Fire()
    {
        if (m_OnTimer)
            m_OnTimer();
    }

private:
    std::function<void()> m_OnTimer;
};

// The timer on the event loop.
class Timer : public QObject, public AbstractTimer
{
    Q_OBJECT
public:
    explicit Timer(QObject* parent = nullptr, int intervalMs = 1000);

    void SetEnabled(bool enabled) override;
    bool Enabled() const override { return m_Enabled; }
    void SetInterval(int intervalMs) override;
    int Interval() const override { return m_Interval; }
    // Milliseconds until the next tick; -1 when the timer is not counting down.
    int RemainingTime() const;

private:
    void Update();

    QTimer m_Timer;
    bool m_Enabled = false;
    int m_Interval = 1000; // ms
};

// Where the program reads the local date and time, so that tests can set it.
class Clock
{
public:
    virtual ~Clock() = default;
    virtual QDateTime Now() const = 0;
};

// The real local time.
class SystemClock : public Clock
{
public:
    QDateTime Now() const override { return QDateTime::currentDateTime(); }
};
