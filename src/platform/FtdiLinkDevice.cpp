// The lap timer link on a real FTDI USB chip through libftdi1.
#include "platform/FtdiLinkDevice.h"

#include <algorithm>
#include <chrono>
#include <climits>
#include <cstring>
#include <ftdi.h>
#include <libusb.h>
#include <thread>

namespace {

// Our own codes for what libftdi1 does not report with a number.
constexpr int NoFtdiContext = -1000; // ftdi_new failed: no USB system to talk to
constexpr int DeviceUnavailable = -666; // libftdi1's code for a transfer without an open device

// One USB bulk read waits at most this long; the link's read time-out is kept by
// FtdiLinkDevice across as many bulk reads as it takes. The chip answers every bulk
// read within its latency time (16 ms) even when it has no data.
constexpr int BulkReadTimeoutMs = 50;

// Wraps one libftdi1 context. If ftdi_new fails, m_Ftdi stays null and every call reports an error
// instead of reaching the library. m_Open records whether a device is open, so that the destructor
// closes it.
class LibFtdiTransport : public FtdiTransport
{
public:
    LibFtdiTransport() : m_Ftdi(ftdi_new()) {}
    ~LibFtdiTransport() override
    {
        if (m_Ftdi) {
            if (m_Open)
                ftdi_usb_close(m_Ftdi);
            ftdi_free(m_Ftdi);
        }
    }
    LibFtdiTransport(const LibFtdiTransport&) = delete;
    LibFtdiTransport& operator=(const LibFtdiTransport&) = delete;

    LinkStatus Count(uint32_t& count) override
    {
        // Zeroed first, so any failure reports no devices.
        count = 0;
        if (!m_Ftdi)
            return FtdiListResultToStatus(NoFtdiContext);
        ftdi_device_list* list = nullptr;
        const int found = ftdi_usb_find_all(m_Ftdi, &list, 0, 0);
        // Only the number is needed, so the list is freed at once.
        ftdi_list_free(&list);
        if (found < 0)
            return FtdiListResultToStatus(found);
        count = static_cast<uint32_t>(found);
        return LinkStatus::Ok;
    }

    LinkStatus Open(uint32_t index) override
    {
        if (!m_Ftdi)
            return FtdiListResultToStatus(NoFtdiContext);
        // A second open on the same transport is refused without touching the open device.
        if (m_Open)
            return LinkStatus::DeviceNotOpened;
        ftdi_device_list* list = nullptr;
        const int found = ftdi_usb_find_all(m_Ftdi, &list, 0, 0);
        if (found < 0) {
            ftdi_list_free(&list);
            return FtdiListResultToStatus(found);
        }
        ftdi_device_list* entry = list;
        // Walks the linked list index steps. With two devices, index 2 runs off the end and gives
        // DeviceNotFound.
        for (uint32_t i = 0; entry && i < index; ++i)
            entry = entry->next;
        if (!entry) {
            ftdi_list_free(&list);
            return LinkStatus::DeviceNotFound;
        }
        const int result = ftdi_usb_open_dev(m_Ftdi, entry->dev);
        LinkStatus status = FtdiOpenResultToStatus(result);
        // Only a refused open is probed. The list is freed after the probe, because entry->dev
        // comes from it.
        if (result == -4 && ProbeAccessDenied(entry->dev))
            status = LinkStatus::AccessDenied;
        ftdi_list_free(&list);
        if (status == LinkStatus::Ok) {
            m_Open = true;
            // Set only after a successful open, so every later bulk read is bounded by
            // BulkReadTimeoutMs.
            m_Ftdi->usb_read_timeout = BulkReadTimeoutMs;
        }
        return status;
    }

    LinkStatus Close() override
    {
        if (!m_Open)
            return LinkStatus::InvalidHandle;
        // Cleared before the close, so a failed close still counts as closed and the destructor
        // does not try it again.
        m_Open = false;
        return ftdi_usb_close(m_Ftdi) < 0 ? LinkStatus::IoError : LinkStatus::Ok;
    }

    LinkStatus Reset() override
    {
        if (!m_Open)
            return LinkStatus::InvalidHandle;
        return FtdiResetResultToStatus(ftdi_usb_reset(m_Ftdi));
    }

    // The read time-out is not passed to the chip, because FtdiLinkDevice::Read keeps it itself.
    // The write time-out is clamped to fit the int field, so 0xFFFFFFFF becomes INT_MAX.
    LinkStatus SetTimeouts(uint32_t /*readMs*/, uint32_t writeMs) override
    {
        if (!m_Open)
            return LinkStatus::InvalidHandle;
        m_Ftdi->usb_write_timeout = static_cast<int>(std::min<uint32_t>(writeMs, INT_MAX));
        return LinkStatus::Ok;
    }

    LinkStatus ReadSome(uint8_t* data, uint32_t size, uint32_t& read) override
    {
        read = 0;
        if (!m_Open)
            return LinkStatus::InvalidHandle;
        // One request asks for at most 1 << 20 bytes, so the size fits an int. The caller loops
        // for the rest.
        const int asked = static_cast<int>(std::min<uint32_t>(size, 1u << 20));
        const int result = ftdi_read_data(m_Ftdi, data, asked);
        if (result < 0)
            return FtdiTransferResultToStatus(result);
        // Clamped so that the caller never counts more bytes than it asked for.
        read = std::min<uint32_t>(static_cast<uint32_t>(result), size);
        return LinkStatus::Ok;
    }

    LinkStatus Write(const uint8_t* data, uint32_t size, uint32_t& written) override
    {
        written = 0;
        if (!m_Open)
            return LinkStatus::InvalidHandle;
        // A write larger than INT_MAX sends only that many bytes, and written tells the caller so.
        const int asked = static_cast<int>(std::min<uint32_t>(size, INT_MAX));
        const int result = ftdi_write_data(m_Ftdi, data, asked);
        if (result < 0)
            return FtdiTransferResultToStatus(result);
        written = std::min<uint32_t>(static_cast<uint32_t>(result), size);
        return LinkStatus::Ok;
    }

    int64_t NowMs() override
    {
        using namespace std::chrono;
        // A steady clock, so read deadlines do not jump when the wall clock is changed.
        return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
    }

    // Keeps the read loop from spinning between empty bulk reads.
    void Pause() override { std::this_thread::sleep_for(std::chrono::milliseconds(1)); }

private:
    // libftdi1 reports every failed libusb_open alike; open the device once more
    // ourselves to learn whether the system refused it for lack of permission.
    static bool ProbeAccessDenied(libusb_device* device)
    {
        libusb_device_handle* handle = nullptr;
        // A successful probe closes its handle at once. Only LIBUSB_ERROR_ACCESS counts as denied.
        const int result = libusb_open(device, &handle);
        if (result == 0)
            libusb_close(handle);
        return result == LIBUSB_ERROR_ACCESS;
    }

    ftdi_context* m_Ftdi = nullptr;
    bool m_Open = false;
};

} // namespace

LinkStatus FtdiListResultToStatus(int code)
{
    if (code >= 0)
        return LinkStatus::Ok;
    switch (code) {
    case -3: // out of memory
        return LinkStatus::InsufficientResources;
    default: // -5 device list, -6 device descriptor, no USB context
        return LinkStatus::IoError;
    }
}

LinkStatus FtdiOpenResultToStatus(int code)
{
    if (code >= 0)
        return LinkStatus::Ok;
    switch (code) {
    case -4: // the system would not open the device
    case -5: // another program holds the device's interface
        return LinkStatus::DeviceNotOpened;
    case -8:
    case -11: // libftdi1 context not usable
        return LinkStatus::InsufficientResources;
    default: // -3 configuration, -6 reset, -7 baud rate, -9 descriptor, -10 close, -12 device list
        return LinkStatus::IoError;
    }
}

LinkStatus FtdiResetResultToStatus(int code)
{
    if (code >= 0)
        return LinkStatus::Ok;
    if (code == -2) // no open device
        return LinkStatus::DeviceNotOpened;
    return LinkStatus::IoError;
}

LinkStatus FtdiTransferResultToStatus(int code)
{
    if (code >= 0)
        return LinkStatus::Ok;
    switch (code) {
    case LIBUSB_ERROR_TIMEOUT: // nothing arrived in time: no failure, no bytes
        return LinkStatus::Ok;
    case LIBUSB_ERROR_NO_DEVICE: // unplugged
        return LinkStatus::DeviceNotFound;
    case DeviceUnavailable: return LinkStatus::DeviceNotOpened;
    case LIBUSB_ERROR_NO_MEM: return LinkStatus::InsufficientResources;
    case LIBUSB_ERROR_INVALID_PARAM: return LinkStatus::InvalidParameter;
    case LIBUSB_ERROR_ACCESS: return LinkStatus::AccessDenied;
    default: return LinkStatus::IoError;
    }
}

std::unique_ptr<FtdiTransport> MakeLibFtdiTransport()
{
    return std::make_unique<LibFtdiTransport>();
}

// Without a transport given, the libftdi1 one is used.
FtdiLinkDevice::FtdiLinkDevice(std::unique_ptr<FtdiTransport> transport)
    : m_Transport(transport ? std::move(transport) : MakeLibFtdiTransport())
{}

FtdiLinkDevice::~FtdiLinkDevice()
{
    // Closes only while a handle is out.
    if (m_OpenHandle != 0)
        m_Transport->Close();
}

LinkStatus FtdiLinkDevice::DeviceCount(uint32_t& count)
{
    count = 0;
    return m_Transport->Count(count);
}

LinkStatus FtdiLinkDevice::Open(uint32_t index, LinkDeviceHandle& handle)
{
    handle = 0;
    if (m_OpenHandle != 0)
        return LinkStatus::DeviceNotOpened; // one device at a time, as the chip's own driver
    const LinkStatus status = m_Transport->Open(index);
    if (status != LinkStatus::Ok)
        return status;
    // Zero means no device is open, so the counter skips it when it wraps: after the largest value
    // the next handle is 1.
    if (++m_LastHandle == 0)
        ++m_LastHandle;
    m_OpenHandle = m_LastHandle;
    // Bytes queued from an earlier device must not be read from the new one.
    m_Pending.clear();
    m_PendingStart = 0;
    handle = m_OpenHandle;
    return LinkStatus::Ok;
}

LinkStatus FtdiLinkDevice::Close(LinkDeviceHandle handle)
{
    if (!IsOpen(handle))
        return LinkStatus::InvalidHandle;
    // The handle and queue are dropped before the transport closes, so even a failed close leaves
    // the link closed.
    m_OpenHandle = 0;
    m_Pending.clear();
    m_PendingStart = 0;
    return m_Transport->Close();
}

LinkStatus FtdiLinkDevice::Reset(LinkDeviceHandle handle)
{
    if (!IsOpen(handle))
        return LinkStatus::InvalidHandle;
    // Bytes queued before a reset are discarded with it.
    m_Pending.clear();
    m_PendingStart = 0;
    return m_Transport->Reset();
}

LinkStatus FtdiLinkDevice::SetTimeouts(LinkDeviceHandle handle, uint32_t readMs, uint32_t writeMs)
{
    if (!IsOpen(handle))
        return LinkStatus::InvalidHandle;
    const LinkStatus status = m_Transport->SetTimeouts(readMs, writeMs);
    // The read time-out changes only when the transport accepted the new values.
    if (status == LinkStatus::Ok)
        m_ReadTimeoutMs = readMs;
    return status;
}

LinkStatus FtdiLinkDevice::QueueStatus(LinkDeviceHandle handle, uint32_t& rxCount)
{
    rxCount = 0;
    if (!IsOpen(handle))
        return LinkStatus::InvalidHandle;
    // The chip has no queue query of its own: fetch what it has into our queue.
    LinkStatus status = LinkStatus::Ok;
    // Fetches at most one 4096-byte chunk per call, and none once MaxPendingBytes are held. The
    // queue can therefore pass that limit by less than one chunk.
    const size_t held = m_Pending.size() - m_PendingStart;
    if (held < MaxPendingBytes) {
        uint8_t chunk[4096];
        uint32_t got = 0;
        status = m_Transport->ReadSome(chunk, sizeof chunk, got);
        // Guards against a transport that reports more bytes than the chunk holds.
        got = std::min<uint32_t>(got, sizeof chunk);
        m_Pending.insert(m_Pending.end(), chunk, chunk + got);
    }
    // The count includes bytes queued by earlier calls. A bulk read that timed out counts as Ok
    // with no new bytes.
    rxCount = static_cast<uint32_t>(m_Pending.size() - m_PendingStart);
    return status;
}

size_t FtdiLinkDevice::TakePending(uint8_t* data, size_t size)
{
    // Taking bytes advances m_PendingStart instead of erasing from the front. With 10 queued,
    // taking 4 leaves the start at 4, and taking 6 more clears the vector.
    const size_t count = std::min(size, m_Pending.size() - m_PendingStart);
    if (count > 0)
        std::memcpy(data, m_Pending.data() + m_PendingStart, count);
    m_PendingStart += count;
    if (m_PendingStart == m_Pending.size()) {
        m_Pending.clear();
        m_PendingStart = 0;
    }
    return count;
}

LinkStatus FtdiLinkDevice::Write(LinkDeviceHandle handle, const uint8_t* data, uint32_t size, uint32_t& written)
{
    written = 0;
    if (!IsOpen(handle))
        return LinkStatus::InvalidHandle;
    // A zero-length write succeeds even with null data, because size is checked first.
    if (size == 0)
        return LinkStatus::Ok;
    if (!data)
        return LinkStatus::InvalidParameter;
    uint32_t sent = 0;
    const LinkStatus status = m_Transport->Write(data, size, sent);
    written = std::min(sent, size);
    return status;
}

LinkStatus FtdiLinkDevice::Read(LinkDeviceHandle handle, uint8_t* data, uint32_t size, uint32_t& read)
{
    read = 0;
    if (!IsOpen(handle))
        return LinkStatus::InvalidHandle;
    if (size == 0)
        return LinkStatus::Ok;
    if (!data)
        return LinkStatus::InvalidParameter;
    // Queued bytes are handed out before the device is read.
    uint32_t got = static_cast<uint32_t>(TakePending(data, size));
    // One deadline spans every bulk read. With a 200 ms time-out, several reads of up to 50 ms
    // each can happen before it passes.
    const int64_t deadline = m_Transport->NowMs() + m_ReadTimeoutMs;
    while (got < size) {
        uint32_t some = 0;
        const LinkStatus status = m_Transport->ReadSome(data + got, size - got, some);
        got += std::min(some, size - got);
        // A failed read still reports the bytes gathered before it.
        if (status != LinkStatus::Ok) {
            read = got;
            return status;
        }
        // The deadline is checked after a read, so a read time-out of 0 still tries the device
        // once when the queue fell short.
        if (got >= size || m_Transport->NowMs() >= deadline)
            break;
        // Pauses only after a read that brought nothing.
        if (some == 0)
            m_Transport->Pause();
    }
    read = got;
    // Running out of time is no failure: read may be less than size while the status is Ok.
    return LinkStatus::Ok;
}
