// Counting, logging and stopping runs of unexpected exceptions.
#include "app/ExceptionHandler.h"

#include "app/ErrorLog.h"
#include "model/text/Tr.h"
#include "platform/MessageDialog.h"
#include "platform/Timer.h"

ExceptionHandler::ExceptionHandler(ErrorLog& log, MessageDialog& dialog, AbstractTimer& resetTimer)
    : m_Log(log), m_Dialog(dialog), m_ResetTimer(resetTimer)
{
    // The timer starts off; the first handled exception turns it on.
    m_ResetTimer.SetEnabled(false);
    m_ResetTimer.SetInterval(ResetIntervalMs);
    // The callback captures `this`, which is why the destructor stops the timer and drops the
    // callback.
    m_ResetTimer.SetOnTimer([this] { ResetTimerTick(); });
}

ExceptionHandler::~ExceptionHandler()
{
    m_ResetTimer.SetEnabled(false);
    m_ResetTimer.SetOnTimer({});
}

void ExceptionHandler::MyExceptionHandler(const QString& message) noexcept
{
    try {
        // Counts exceptions within one reset period. With MaxLoggedErrors 5, the sixth call makes
        // the counter 6, and the dialog comes up.
        ++m_ErrorCounter;
        if (m_ErrorCounter > MaxLoggedErrors) {
            // While the modal dialog is open, further exceptions only raise the counter and never
            // open a second dialog.
            if (!m_DialogShowing) {
                m_DialogShowing = true;
                int answer = 0;
                try {
                    answer = m_Dialog.ShowMessageDialog(Tr("Continuous application bug ..."),
                                                        Tr("ERROR: %1").arg(message.toHtmlEscaped()),
                                                        MessagePictureError, Tr("Continue"), Tr("Break"));
                } catch (...) {
                    // A failing dialog gives 0, which is neither answer, so nothing changes.
                    answer = 0;
                }
                m_DialogShowing = false;
                if (answer == MessageResultYes) {
                    m_ErrorCounter = 0;
                } else if (answer == MessageResultNo) {
                    if (m_OnBreak)
                        m_OnBreak();
                }
            }
        } else {
            if (m_ShowBalloon)
                m_ShowBalloon(Tr("Unexpected error occurred"), message);
            QString error;
            if (m_Log.AddEntry(message, &error))
                m_LastLogError.clear();
            else
                m_LastLogError = error;
        }
        m_ResetTimer.SetEnabled(true);
    } catch (...) {
        // Handling an error must never raise another one.
    }
}

void ExceptionHandler::ResetTimerTick()
{
    m_ResetTimer.SetEnabled(false);
    // At 6 or more, the counter stays until "Continue", so every further exception brings the
    // dialog back.
    if (m_ErrorCounter <= MaxLoggedErrors)
        m_ErrorCounter = 0;
    m_ResetTimer.SetEnabled(true);
}
