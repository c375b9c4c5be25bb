// The status message's lifetime rules.
#include "app/StatusMessage.h"

#include "platform/Timer.h"

StatusMessage::StatusMessage(AbstractTimer& timer) : m_Timer(timer)
{
    m_Timer.SetEnabled(false);
    m_Timer.SetOnTimer([this] { TimerTick(); });
}

StatusMessage::~StatusMessage()
{
    m_Timer.SetEnabled(false);
    m_Timer.SetOnTimer({});
}

void StatusMessage::Set(const QString& text, int image)
{
    m_Text = text;
    m_Image = image;
    if (m_OnChanged)
        m_OnChanged(m_Text, m_Image);
}

void StatusMessage::StatusBarStatusText(const QString& text, int image, int seconds)
{
    Set(text, image);
    // Stop first so that the new message gets its full lifetime even when the interval is
    // the same as before.
    m_Timer.SetEnabled(false);
    m_Timer.SetInterval(seconds > 0 ? seconds * 1000 : 0);
    m_Timer.SetEnabled(seconds > 0);
}

void StatusMessage::ClearStatusText()
{
    Set(QString(), StatusImageNone);
    m_Timer.SetEnabled(false);
}

void StatusMessage::TimerTick()
{
    Set(QString(), StatusImageNone);
    m_Timer.SetEnabled(false);
    if (m_OnExpired)
        m_OnExpired();
}
