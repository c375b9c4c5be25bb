// The status message of the status bar: text, picture and lifetime, apart from the widget.
#pragma once

#include "platform/StatusText.h"

#include <functional>

class AbstractTimer;

// One message at a time, no queue: a new message replaces the shown one and restarts the
// full lifetime; a lifetime of 0 keeps the message until the next one or a clear. When the
// lifetime runs out the message is cleared and the expiry callback runs (it ends the
// "press 0..9" layout prompt); `ClearStatusText` clears without that callback.
class StatusMessage : public StatusText
{
public:
    explicit StatusMessage(AbstractTimer& timer);
    ~StatusMessage() override;
    StatusMessage(const StatusMessage&) = delete;
    StatusMessage& operator=(const StatusMessage&) = delete;

    void StatusBarStatusText(const QString& text, int image, int seconds) override;
    void ClearStatusText() override;

    const QString& Text() const { return m_Text; }
    int Image() const { return m_Image; }

    // Runs whenever text or picture change (to repaint the panel).
    void SetOnChanged(std::function<void(const QString& text, int image)> handler) { m_OnChanged = std::move(handler); }
    // Runs when a message's lifetime ran out.
    void SetOnExpired(std::function<void()> handler) { m_OnExpired = std::move(handler); }

private:
    void Set(const QString& text, int image);
    void TimerTick();

    AbstractTimer& m_Timer;
    QString m_Text;
    int m_Image = StatusImageNone;
    std::function<void(const QString&, int)> m_OnChanged;
    std::function<void()> m_OnExpired;
};
