// The lap timer link on a real FTDI USB chip through libftdi1.
#pragma once

#include "platform/LinkDevice.h"

#include <cstdint>
#include <memory>
#include <vector>

// One pass of raw USB work on an FTDI chip. FtdiLinkDevice holds the link's rules
// (handles, read time-out, receive queue) on top of it; the real transport calls
// libftdi1, and tests put a scripted one in its place.
class FtdiTransport
{
public:
    virtual ~FtdiTransport() = default;

    virtual LinkStatus Count(uint32_t& count) = 0;
    virtual LinkStatus Open(uint32_t index) = 0;
    virtual LinkStatus Close() = 0;
    virtual LinkStatus Reset() = 0;
    virtual LinkStatus SetTimeouts(uint32_t readMs, uint32_t writeMs) = 0;
    // One USB read: what the chip has now (possibly nothing), at most `size` bytes.
    virtual LinkStatus ReadSome(uint8_t* data, uint32_t size, uint32_t& read) = 0;
    virtual LinkStatus Write(const uint8_t* data, uint32_t size, uint32_t& written) = 0;
    // Monotonic milliseconds, and a short wait after a read that brought nothing.
    virtual int64_t NowMs() = 0;
    virtual void Pause() = 0;
};

// libftdi1 result codes mapped to link statuses, per kind of call.
LinkStatus FtdiListResultToStatus(int code); // ftdi_usb_find_all, ftdi_new
LinkStatus FtdiOpenResultToStatus(int code); // ftdi_usb_open_dev
LinkStatus FtdiResetResultToStatus(int code); // ftdi_usb_reset, ftdi_tcioflush
LinkStatus FtdiTransferResultToStatus(int code); // ftdi_read_data, ftdi_write_data (libusb codes)

// The transport on libftdi1 (default FTDI vendor and product ids).
std::unique_ptr<FtdiTransport> MakeLibFtdiTransport();

class FtdiLinkDevice : public LinkDevice
{
public:
    // Without a transport the libftdi1 one is used.
    explicit FtdiLinkDevice(std::unique_ptr<FtdiTransport> transport = nullptr);
    ~FtdiLinkDevice() override;

    LinkStatus DeviceCount(uint32_t& count) override;
    LinkStatus Open(uint32_t index, LinkDeviceHandle& handle) override;
    LinkStatus Close(LinkDeviceHandle handle) override;
    LinkStatus Reset(LinkDeviceHandle handle) override;
    LinkStatus SetTimeouts(LinkDeviceHandle handle, uint32_t readMs, uint32_t writeMs) override;
    LinkStatus QueueStatus(LinkDeviceHandle handle, uint32_t& rxCount) override;
    LinkStatus Write(LinkDeviceHandle handle, const uint8_t* data, uint32_t size, uint32_t& written) override;
    LinkStatus Read(LinkDeviceHandle handle, uint8_t* data, uint32_t size, uint32_t& read) override;

    // Bytes the queue query may hold before the reader takes them.
    static constexpr uint32_t MaxPendingBytes = 1u << 20;

private:
    bool IsOpen(LinkDeviceHandle handle) const { return handle != 0 && handle == m_OpenHandle; }
    size_t TakePending(uint8_t* data, size_t size);

    std::unique_ptr<FtdiTransport> m_Transport;
    LinkDeviceHandle m_OpenHandle = 0; // 0 while no device is open
    LinkDeviceHandle m_LastHandle = 0; // handles are never reused, so a stale one is refused
    uint32_t m_ReadTimeoutMs = 500;
    std::vector<uint8_t> m_Pending; // bytes fetched by a queue query, not yet read
    size_t m_PendingStart = 0; // first unread byte of m_Pending
};
