// Holds the main window's commands off while a long operation lets the window's events run between its steps.
#pragma once

#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <vector>

class AbstractTimer;
class CommandBar;

// For its lifetime: every enabled command of `bar` and every enabled one of `controls` disabled, and `timer` (the
// one-second poll, whose tick changes command states) stopped. Afterwards exactly those are enabled again and the
// timer runs again if it ran before.
class ScopedCommandHold
{
public:
    ScopedCommandHold(CommandBar& bar, const std::vector<QWidget*>& controls, AbstractTimer* timer);
    ~ScopedCommandHold();
    ScopedCommandHold(const ScopedCommandHold&) = delete;
    ScopedCommandHold& operator=(const ScopedCommandHold&) = delete;

private:
    CommandBar& m_Bar;
    QStringList m_Commands; // the commands this hold disabled
    std::vector<QPointer<QWidget>> m_Controls; // the controls this hold disabled
    AbstractTimer* m_Timer;
    bool m_TimerWasOn = false;
};
