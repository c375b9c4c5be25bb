// The link state and the eight wrapper routines every exchange with the lap timer goes through.
#pragma once

#include "link/LinkErrorSink.h"
#include "platform/LinkDevice.h"

#include <cstdint>
#include <vector>

// One link for the process, owned by the main window and shared by the device poll,
// the download, the logger clear and the split point wizard. Each routine passes the
// one device handle, returns the status of its call (the byte count for the write and
// the read) and reports a failure through ReportFtError.
class LaptimerLink
{
public:
    static constexpr uint32_t BufferSize = 32768; // bytes of each of the two buffers

    explicit LaptimerLink(LinkDevice& device, LinkErrorSink* errorSink = nullptr);
    LaptimerLink(const LaptimerLink&) = delete;
    LaptimerLink& operator=(const LaptimerLink&) = delete;

    void SetErrorSink(LinkErrorSink* errorSink) { m_ErrorSink = errorSink; }
    LinkDevice& Device() { return m_Device; }

    // Counts the attached devices into LinkDeviceCount.
    LinkStatus GetFTDeviceCount();
    // Opens device LinkDeviceIndex into LinkHandle.
    LinkStatus OpenFtDevice();
    LinkStatus CloseFtDevice();
    LinkStatus ResetFtDevice();
    LinkStatus SetFtTimeouts(uint32_t readMs, uint32_t writeMs);
    // Bytes waiting into LinkRxCount.
    LinkStatus GetFtQueueStatus();
    // Sends the first n bytes of LinkOutBuffer; gives the bytes written (never more than
    // n), the status goes to LinkIoStatus.
    uint32_t WriteFtBuffer(uint32_t n);
    // Reads up to n bytes into LinkInBuffer from its first byte; gives the bytes read
    // (0 to n), the status goes to LinkIoStatus.
    uint32_t ReadFtBuffer(uint32_t n);

    // Tells the user "<label> - <status text>" while LinkShowErrors is set; a status of
    // Ok is never reported. An open refused for lack of permission is always reported:
    // it needs the user to act, and every exchange opens with errors switched off.
    void ReportFtError(const char* label, LinkStatus status);

    // Link state.
    LinkDeviceHandle LinkHandle = 0; // the open device; 0 at start
    const uint32_t LinkDeviceIndex = 0; // the device with index 0 is taken as the timer
    bool LinkShowErrors = true; // while false, a failed call is reported to nobody
    LinkStatus LinkIoStatus = LinkStatus::Ok; // status of the last write or read
    uint32_t LinkDeviceCount = 0; // devices found by the last GetFTDeviceCount
    uint32_t LinkRxCount = 0; // bytes waiting, from the last GetFtQueueStatus
    std::vector<uint8_t> LinkInBuffer; // BufferSize bytes; every read fills it from its start
    std::vector<uint8_t> LinkOutBuffer; // BufferSize bytes; every write sends its first n bytes

    // Set by OpenLaptimer when a timer answered; the split point wizard writes only
    // while it is set.
    bool LinkFound = false;

    // Set while a download, a logger clear or a split point exchange talks to the timer.
    // Their waits serve the window's events, so a second exchange could otherwise start
    // in the middle of one; each refuses to start while it is set.
    bool LinkBusy = false;

private:
    LinkDevice& m_Device;
    LinkErrorSink* m_ErrorSink = nullptr;
};

// Marks the link busy for the lifetime of the guard, however the exchange ends.
class LaptimerBusyScope
{
public:
    explicit LaptimerBusyScope(LaptimerLink& link) : m_Link(link) { m_Link.LinkBusy = true; }
    ~LaptimerBusyScope() { m_Link.LinkBusy = false; }
    LaptimerBusyScope(const LaptimerBusyScope&) = delete;
    LaptimerBusyScope& operator=(const LaptimerBusyScope&) = delete;

private:
    LaptimerLink& m_Link;
};
