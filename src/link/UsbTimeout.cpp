// `TimeoutTimer` (5 s) and the `USBTimeout` flag its tick sets: the deadline of the split point exchange's waits.
#include "link/UsbTimeout.h"

UsbTimeout::UsbTimeout(AbstractTimer& timeoutTimer) : m_Timer(timeoutTimer)
{
    m_Timer.SetInterval(IntervalMs);
    m_Timer.SetOnTimer([this] { TimeoutTimerTimer(); });
}

void UsbTimeout::Start()
{
    m_USBTimeout = false;
    m_Timer.SetEnabled(false);
    m_Timer.SetEnabled(true);
}

void UsbTimeout::Stop()
{
    m_Timer.SetEnabled(false);
}
