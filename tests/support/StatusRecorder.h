// A status-bar stand-in that records every message and clear.
#pragma once

#include "platform/StatusText.h"

#include <QString>

#include <vector>

class StatusRecorder : public StatusText
{
public:
    struct Entry
    {
        QString text; // empty for a clear
        int image = StatusImageNone;
        int seconds = 0;
        bool cleared = false;
    };

    void StatusBarStatusText(const QString& text, int image, int seconds) override
    {
        m_Entries.push_back(Entry{text, image, seconds, false});
    }
    void ClearStatusText() override { m_Entries.push_back(Entry{QString(), StatusImageNone, 0, true}); }

    const std::vector<Entry>& Entries() const { return m_Entries; }
    // The last message shown, or an empty entry when nothing was shown.
    Entry Last() const { return m_Entries.empty() ? Entry{} : m_Entries.back(); }
    void Clear() { m_Entries.clear(); }

private:
    std::vector<Entry> m_Entries;
};
