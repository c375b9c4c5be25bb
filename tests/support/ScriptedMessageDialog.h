// A message dialog that records every call and answers from a script.
#pragma once

#include "platform/MessageDialog.h"

#include <QString>

#include <deque>
#include <functional>
#include <vector>

class ScriptedMessageDialog : public MessageDialog
{
public:
    struct Call
    {
        QString caption;
        QString htmlText;
        int picture = 0;
        QString yesCaption;
        QString noCaption;
        MessageDefault defaultButton = MessageDefault::No;
    };

    // Answers in order; when the script is empty, `defaultAnswer` (7, "no", unless set).
    void QueueAnswer(int answer) { m_Answers.push_back(answer); }
    void SetDefaultAnswer(int answer) { m_DefaultAnswer = answer; }
    // Runs while the dialog is "open" (before it answers), e.g. to raise another error.
    void SetWhileOpen(std::function<void(const Call&)> whileOpen) { m_WhileOpen = std::move(whileOpen); }

    int ShowMessageDialog(const QString& caption, const QString& htmlText, int picture, const QString& yesCaption,
                          const QString& noCaption, MessageDefault defaultButton = MessageDefault::No) override
    {
        m_Calls.push_back(Call{caption, htmlText, picture, yesCaption, noCaption, defaultButton});
        if (m_WhileOpen)
            m_WhileOpen(m_Calls.back());
        if (m_Answers.empty())
            return m_DefaultAnswer;
        const int answer = m_Answers.front();
        m_Answers.pop_front();
        return answer;
    }

    const std::vector<Call>& Calls() const { return m_Calls; }
    void ClearCalls() { m_Calls.clear(); }

private:
    std::deque<int> m_Answers;
    int m_DefaultAnswer = MessageResultNo;
    std::function<void(const Call&)> m_WhileOpen;
    std::vector<Call> m_Calls;
};
