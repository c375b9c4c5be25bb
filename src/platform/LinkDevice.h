// The USB link to the lap timer as eight device operations with driver-style status codes.
#pragma once

#include <QString>
#include <cstdint>

// Status of one device operation. Values 0 to 6 are the codes the lap timer link has
// always known; AccessDenied is ours, for an open that the system refused for lack of
// permission (on Linux: the udev rule is not installed).
enum class LinkStatus : uint32_t {
    Ok = 0,
    InvalidHandle = 1,
    DeviceNotFound = 2,
    DeviceNotOpened = 3,
    IoError = 4,
    InsufficientResources = 5,
    InvalidParameter = 6,
    AccessDenied = 7,
};

// Handle of an open device; 0 is no device.
using LinkDeviceHandle = uint32_t;

// The text shown after the name of a failed call, for every status, e.g.
// " - Device Not Found....". Unknown codes read " - Unknown Error (<code>)...".
QString LinkStatusText(LinkStatus status);
inline QString LinkStatusText(uint32_t status)
{
    return LinkStatusText(static_cast<LinkStatus>(status));
}

// Name of the udev rule, installed with the program, that lets a user open the timer
// without root.
inline constexpr const char* LinkUdevRuleName = "70-trelvik-laptimer.rules";

// The device side of the link: a real FTDI device (FtdiLinkDevice) or, in tests, a
// simulated timer. One handle is open at a time; every call on another handle answers
// InvalidHandle.
class LinkDevice
{
public:
    virtual ~LinkDevice() = default;

    // Number of attached devices the link can use.
    virtual LinkStatus DeviceCount(uint32_t& count) = 0;
    // Opens the device at `index` of the device list.
    virtual LinkStatus Open(uint32_t index, LinkDeviceHandle& handle) = 0;
    virtual LinkStatus Close(LinkDeviceHandle handle) = 0;
    // Resets the device and empties its queues.
    virtual LinkStatus Reset(LinkDeviceHandle handle) = 0;
    virtual LinkStatus SetTimeouts(LinkDeviceHandle handle, uint32_t readMs, uint32_t writeMs) = 0;
    // Bytes waiting to be read.
    virtual LinkStatus QueueStatus(LinkDeviceHandle handle, uint32_t& rxCount) = 0;
    // Writes `size` bytes; `written` is never more than `size`.
    virtual LinkStatus Write(LinkDeviceHandle handle, const uint8_t* data, uint32_t size, uint32_t& written) = 0;
    // Waits up to the read time-out for `size` bytes and gives what arrived; `read` is
    // never more than `size` and 0 after a time-out without data.
    virtual LinkStatus Read(LinkDeviceHandle handle, uint8_t* data, uint32_t size, uint32_t& read) = 0;
};
