// The commands held off during a long operation, and given back afterwards.
#include "app/CommandHold.h"

#include "platform/CommandBar.h"
#include "platform/Timer.h"

// Only commands and controls found enabled here are recorded, so anything already disabled when
// the hold starts stays disabled after it ends; a name is recorded before it is switched off.
ScopedCommandHold::ScopedCommandHold(CommandBar& bar, const std::vector<QWidget*>& controls, AbstractTimer* timer)
    : m_Bar(bar), m_Timer(timer)
{
    for (const QString& name : bar.CommandNames()) {
        if (bar.IsEnabled(name)) {
            m_Commands << name;
            bar.SetEnabled(name, false);
        }
    }
    for (QWidget* control : controls) {
        if (control && control->isEnabled()) {
            // Held as a QPointer so that a control deleted during the long operation reads as null
            // and is skipped on release.
            m_Controls.emplace_back(control);
            control->setEnabled(false);
        }
    }
    if (m_Timer) {
        // The timer's state is read before it is stopped, so the destructor can tell whether to
        // restart it.
        m_TimerWasOn = m_Timer->Enabled();
        m_Timer->SetEnabled(false);
    }
}

// Undoes the constructor in the same order: recorded commands, surviving controls, then the timer
// only if it had been running.
ScopedCommandHold::~ScopedCommandHold()
{
    for (const QString& name : m_Commands)
        m_Bar.SetEnabled(name, true);
    for (const QPointer<QWidget>& control : m_Controls)
        if (control)
            control->setEnabled(true);
    if (m_Timer && m_TimerWasOn)
        m_Timer->SetEnabled(true);
}
