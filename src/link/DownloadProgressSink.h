// What the main window shows of a download: the status-bar items, the transfer window and the transfer commands.
#pragma once

#include "link/TransferStatusBar.h"

class DownloadProgressSink : public TransferStatusBar
{
public:
    // The "Data Transfer" window (not modal) and its progress bar, 0 to 100.
    virtual void ShowTransferWindow() = 0;
    virtual void HideTransferWindow() = 0;
    virtual void SetTransferWindowProgress(int percent) = 0;
    // The "Laptimer" and "Clear Quorva" commands together.
    virtual void SetTransferCommandsEnabled(bool enabled) = 0;
};
