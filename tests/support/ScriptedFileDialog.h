// A file dialog that records every request and answers from a script.
#pragma once

#include "platform/FileDialog.h"

#include <deque>
#include <vector>

class ScriptedFileDialog : public FileDialog
{
public:
    // Answers in order; an empty script answers "" (cancelled).
    void QueueAnswer(const QString& fileName) { m_Answers.push_back(fileName); }

    QString OpenFileName(const FileDialogRequest& request) override { return Answer(request); }
    QString SaveFileName(const FileDialogRequest& request) override { return Answer(request); }

    const std::vector<FileDialogRequest>& Requests() const { return m_Requests; }

private:
    QString Answer(const FileDialogRequest& request)
    {
        m_Requests.push_back(request);
        if (m_Answers.empty())
            return {};
        const QString answer = m_Answers.front();
        m_Answers.pop_front();
        return answer;
    }

    std::deque<QString> m_Answers;
    std::vector<FileDialogRequest> m_Requests;
};
