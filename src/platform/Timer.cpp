// Timers on the event loop with the enable and interval rules of the program's timers.
#include "platform/Timer.h"

Timer::Timer(QObject* parent, int intervalMs) : QObject(parent), m_Interval(intervalMs)
{
    m_Timer.setTimerType(Qt::PreciseTimer);
    QObject::connect(&m_Timer, &QTimer::timeout, this, [this] { Fire(); });
}

void Timer::SetEnabled(bool enabled)
{
    if (enabled == m_Enabled)
        return; // enabling a running timer keeps its countdown
    m_Enabled = enabled;
    Update();
}

void Timer::SetInterval(int intervalMs)
{
    if (intervalMs < 0)
        intervalMs = 0;
    if (intervalMs == m_Interval)
        return;
    m_Interval = intervalMs;
    Update();
}

int Timer::RemainingTime() const
{
    return m_Timer.isActive() ? m_Timer.remainingTime() : -1;
}

void Timer::Update()
{
    m_Timer.stop();
    if (m_Enabled && m_Interval > 0)
        m_Timer.start(m_Interval);
}
