// Recording stand-ins for the main window's side of the link: the download's display, the poll's commands, a failing scratch folder.
#pragma once

#include "link/DownloadProgressSink.h"
#include "link/LaptimerDevicePoll.h"
#include "link/ScratchStore.h"

#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <cstdint>

#include <vector>

// Keeps the state the window would show, and every call in order as a short text
// ("caption 0 bytes", "status% 50", "window show", "commands 1", ...).
class RecordingProgress : public DownloadProgressSink
{
public:
    void SetByteCounterCaption(const QString& text) override
    {
        caption = text;
        Log("caption " + text);
    }
    void SetByteCounterHint(const QString& text) override
    {
        hint = text;
        Log("hint " + text);
    }
    void SetYReadoutVisible(bool visible) override
    {
        yVisible = visible;
        Log(QStringLiteral("y %1").arg(int(visible)));
    }
    void ShowProgressItem() override
    {
        itemVisible = true;
        Log(QStringLiteral("item show"));
    }
    void HideProgressItem() override
    {
        itemVisible = false;
        Log(QStringLiteral("item hide"));
    }
    void SetStatusProgress(int percent) override
    {
        statusPercent = percent;
        Log(QStringLiteral("status% %1").arg(percent));
    }
    void ShowTransferWindow() override
    {
        windowVisible = true;
        Log(QStringLiteral("window show"));
    }
    void HideTransferWindow() override
    {
        windowVisible = false;
        Log(QStringLiteral("window hide"));
    }
    void SetTransferWindowProgress(int percent) override
    {
        windowPercent = percent;
        Log(QStringLiteral("window% %1").arg(percent));
    }
    void SetTransferCommandsEnabled(bool enabled) override
    {
        commandsEnabled = enabled;
        Log(QStringLiteral("commands %1").arg(int(enabled)));
    }

    // The calls whose text starts with `prefix`, in order.
    QStringList Calls(const QString& prefix) const { return calls.filter(QRegularExpression("^" + prefix)); }

    QString caption, hint = QStringLiteral("X-axis value at cursor");
    bool yVisible = true, itemVisible = false, windowVisible = false, commandsEnabled = true;
    int statusPercent = 0, windowPercent = 0;
    QStringList calls;

private:
    void Log(const QString& call) { calls.push_back(call); }
};

class RecordingPollView : public DevicePollView
{
public:
    bool TransferCommandsEnabled() const override { return commandsEnabled; }
    void SetTransferCommandsEnabled(bool enabled) override
    {
        commandsEnabled = enabled;
        ++commandChanges;
    }
    void SetLaptimerFoundVisible(bool visible) override { foundVisible = visible; }

    bool commandsEnabled = false; // disabled at start
    bool foundVisible = false;
    int commandChanges = 0;
};

// The scratch folder with a disk that fills up: appends fail once `failAfterBytes` bytes
// have been written, and creating `failCreate` fails.
class FailingStore : public FolderScratchStore
{
public:
    using FolderScratchStore::FolderScratchStore;
    bool Create(const QString& name) override
    {
        if (name == failCreate) {
            m_Failed = true;
            return false;
        }
        return FolderScratchStore::Create(name);
    }
    bool Append(const uint8_t* data, size_t size) override
    {
        if (written + size > failAfterBytes) {
            m_Failed = true;
            return false;
        }
        written += size;
        return FolderScratchStore::Append(data, size);
    }
    QString ErrorString() const override
    {
        return m_Failed ? QStringLiteral("No space left on device") : FolderScratchStore::ErrorString();
    }

    size_t failAfterBytes = SIZE_MAX;
    QString failCreate;
    size_t written = 0;

private:
    bool m_Failed = false;
};
