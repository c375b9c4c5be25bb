// The status-bar items a transfer with the lap timer shows: the byte counter and the progress item.
#pragma once

#include <QString>

// The main window's status bar during a transfer. The byte counter is the item that
// otherwise shows the cursor's x value; the y item is hidden while a download runs.
class TransferStatusBar
{
public:
    virtual ~TransferStatusBar() = default;
    virtual void SetByteCounterCaption(const QString& caption) = 0;
    virtual void SetByteCounterHint(const QString& hint) = 0;
    // Shows the y read-out again, or hides it with its caption cleared.
    virtual void SetYReadoutVisible(bool visible) = 0;
    // The progress item ("Transfer progress"), 0 to 100.
    virtual void ShowProgressItem() = 0;
    virtual void HideProgressItem() = 0;
    virtual void SetStatusProgress(int percent) = 0;
};
