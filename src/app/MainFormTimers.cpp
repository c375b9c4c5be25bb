// The main window's five timers: start-up tick, one-second poll, status message lifetime, USB time-out, error counter.
#include "app/MainForm.h"

#include "app/LapsRollOutPanel.h"
#include "platform/Timer.h"

void TMainForm::CreateTimers()
{
    auto make = [this](const char* name, int intervalMs) {
        auto* timer = new Timer(this, intervalMs);
        timer->setObjectName(QLatin1String(name));
        return timer;
    };
    // One tick, one second after the show handler enabled it.
    m_OpstartTimer = make("OpstartTimer", 1000);
    m_OpstartTimer->SetOnTimer([this] { OpstartTimerTimer(); });
    // The one-second device poll, enabled by the start-up tick, stopped by a download while it runs.
    m_Timer1Sec = make("Timer1Sec", 1000);
    m_Timer1Sec->SetOnTimer([this] { Timer1SecTimer(); });
    // The lifetime of the status message; the status bar sets its interval per message.
    m_StatusBarTimer = make("StatusBarTimer", 1000);
    // Bounds the split point wizard's wait for the timer; the link's USBTimeout takes its tick.
    m_TimeoutTimer = make("TimeoutTimer", 5000);
    // Resets the exception handler's error counter; the handler drives it.
    m_ResetErrorCounterTimer = make("timResetErrorCounter", 3000);
}

void TMainForm::Timer1SecTimer()
{
    // Until the laps panel exists the tick does nothing.
    if (!m_LapsPanel)
        return;
    // A laps panel whose tab was hidden is shown again: the tab is the one way back to the lap lists.
    QWidget* frame = m_LapsPanel->Frame();
    LapsPanelTab* tab = m_LapsPanel->Tab(m_LapsPanel->OnLeft());
    if (frame->isHidden())
        frame->show();
    if (tab->isHidden())
        tab->show();
    if (DevicePoll)
        DevicePoll();
}
