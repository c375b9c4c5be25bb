// Opening the lap timer and sending it command frames through the link.
#include "link/LaptimerSession.h"

#include <algorithm>

LinkStatus OpenLaptimer(LaptimerLink& link)
{
    // LinkFound is cleared first, so every early return leaves it false.
    link.LinkFound = false;
    // Closes whatever handle an earlier exchange left; its status is ignored.
    link.CloseFtDevice();
    const LinkStatus opened = link.OpenFtDevice();
    // Only this first open decides success; its status is what the caller gets.
    if (opened != LinkStatus::Ok)
        return opened;
    // The statuses of the reopen, the reset, the time-outs and the count are all ignored. Only the
    // device count decides LinkFound.
    link.CloseFtDevice();
    link.OpenFtDevice();
    link.ResetFtDevice();
    link.SetFtTimeouts(LaptimerTimeoutMs, LaptimerTimeoutMs);
    link.GetFTDeviceCount();
    if (link.LinkDeviceCount > 0)
        link.LinkFound = true;
    return opened;
}

namespace {

void WriteFrame(LaptimerLink& link, const LaptimerCommandFrame& frame)
{
    // The frame overwrites only the head of LinkOutBuffer; the rest of the buffer keeps earlier
    // bytes.
    std::copy(frame.begin(), frame.end(), link.LinkOutBuffer.begin());
    // The written count is discarded. A caller that needs the result reads LinkIoStatus, as
    // WriteSplitPoints does.
    link.WriteFtBuffer(static_cast<uint32_t>(frame.size()));
}

} // namespace

void LaptimerSendCommand(LaptimerLink& link, uint8_t cmd, uint16_t addr, uint16_t data)
{
    WriteFrame(link, MakeLaptimerCommandFrame(cmd, addr, data));
}

void LaptimerSendCommand(LaptimerLink& link, const LaptimerCommand& command)
{
    WriteFrame(link, MakeLaptimerCommandFrame(command));
}

void LaptimerSendPreamble(LaptimerLink& link)
{
    WriteFrame(link, DownloadPreamble);
}
