// The one-second device poll: notices a lap timer plugged in or pulled out and enables the transfer commands.
#pragma once

#include "link/LaptimerLink.h"
#include "platform/StatusText.h"

// What the poll changes in the main window.
class DevicePollView
{
public:
    virtual ~DevicePollView() = default;
    // The "Laptimer" command's state (the "Clear Quorva" command follows it).
    virtual bool TransferCommandsEnabled() const = 0;
    // Enables or disables "Laptimer" and "Clear Quorva" together.
    virtual void SetTransferCommandsEnabled(bool enabled) = 0;
    // The status bar's "Laptimer found" item.
    virtual void SetLaptimerFoundVisible(bool visible) = 0;
};

// One tick of `Timer1Sec`. Any attached FTDI device counts as a timer. The commands'
// state tells what was last found: a timer counted while they are disabled enables them
// and is announced ("Your Laptimer is plugged in and ready to use"), also after a failed
// query or a lost download disabled them; no timer while they are enabled disables them
// with "The Veltra Laptimer is now unplugged". A failed count query disables them
// silently. The link's error box is off around the count query and on again at the end
// of every tick.
class LaptimerDevicePoll
{
public:
    LaptimerDevicePoll(LaptimerLink& link, DevicePollView& view, StatusText& status);

    // The main window calls this on every tick once its laps panel exists (after showing
    // the panel again when it was hidden).
    void Timer1SecTimer();

private:
    LaptimerLink& m_Link;
    DevicePollView& m_View;
    StatusText& m_Status;
};
