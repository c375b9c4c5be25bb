// The handler of unexpected exceptions: counts them, logs them and stops a run of them.
#pragma once

#include <QString>

#include <functional>

class AbstractTimer;
class ErrorLog;
class MessageDialog;

// Up to five exceptions within one reset period each show a balloon "Unexpected error
// occurred" and add a line to the error log; the sixth and later show the dialog
// "Continuous application bug ..." (no balloon, no log line), one at a time. "Continue"
// resets the counter; "Break" asks the program to close through its normal close (so the
// settings are written and modified slots are offered for saving); closing the dialog any
// other way changes nothing. The reset timer (3 s) sets the counter back to 0 on each tick
// while it is 5 or less, and keeps running.
class ExceptionHandler
{
public:
    static constexpr int MaxLoggedErrors = 5;
    static constexpr int ResetIntervalMs = 3000;

    ExceptionHandler(ErrorLog& log, MessageDialog& dialog, AbstractTimer& resetTimer);
    ~ExceptionHandler();
    ExceptionHandler(const ExceptionHandler&) = delete;
    ExceptionHandler& operator=(const ExceptionHandler&) = delete;

    // Shows the balloon (the tray icon's, or the status bar where there is no tray).
    void SetShowBalloon(std::function<void(const QString& title, const QString& text)> show)
    {
        m_ShowBalloon = std::move(show);
    }
    // Closes the program through its normal close.
    void SetOnBreak(std::function<void()> onBreak) { m_OnBreak = std::move(onBreak); }

    // Handles one exception with the given message. Never throws.
    void MyExceptionHandler(const QString& message) noexcept;
    // The reset timer's tick.
    void ResetTimerTick();

    int ErrorCounter() const { return m_ErrorCounter; }
    bool DialogShowing() const { return m_DialogShowing; }
    // Why the last log write failed; empty after a successful one.
    const QString& LastLogError() const { return m_LastLogError; }

private:
    ErrorLog& m_Log;
    MessageDialog& m_Dialog;
    AbstractTimer& m_ResetTimer;
    std::function<void(const QString&, const QString&)> m_ShowBalloon;
    std::function<void()> m_OnBreak;
    int m_ErrorCounter = 0;
    bool m_DialogShowing = false;
    QString m_LastLogError;
};
