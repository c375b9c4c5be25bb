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

// One tick of `Timer1Sec`. Any attached FTDI device counts as a timer. The commands
// follow the device count (disabled when the count cannot be read); "Your Laptimer is
// plugged in and ready to use" and "The Veltra Laptimer is now unplugged" come once for
// each change of what was last announced, so neither a failed query nor a download that
// left the commands disabled makes the poll announce a timer twice. The link's error box
// is off around the count query and on again at the end of every tick.
class LaptimerDevicePoll
{
public:
    LaptimerDevicePoll(LaptimerLink& link, DevicePollView& view, StatusText& status);

    // The main window calls this on every tick once its laps panel exists (after showing
    // the panel again when it was hidden).
    void Timer1SecTimer();
    // Whether a timer was last announced as plugged in.
    bool Announced() const { return m_Announced; }

private:
    LaptimerLink& m_Link;
    DevicePollView& m_View;
    StatusText& m_Status;
    bool m_Announced = false;
};
