// The link state and the eight wrapper routines every exchange with the lap timer goes through.
#include "link/LaptimerLink.h"

#include <algorithm>

// Both buffers are created at BufferSize bytes, zero-filled, so the read and write routines can
// use their data pointers without resizing. A null error sink is allowed; failures then reach
// nobody.
LaptimerLink::LaptimerLink(LinkDevice& device, LinkErrorSink* errorSink)
    : LinkInBuffer(BufferSize, 0), LinkOutBuffer(BufferSize, 0), m_Device(device), m_ErrorSink(errorSink)
{}

void LaptimerLink::ReportFtError(const char* label, LinkStatus status)
{
    // A successful call, or a link without a sink, ends here before any message is built.
    if (status == LinkStatus::Ok || !m_ErrorSink)
        return;
    // While errors are switched off, only an access-denied status gets through. Every other failed
    // call is dropped silently.
    if (!LinkShowErrors && status != LinkStatus::AccessDenied)
        return;
    // The message is the routine's label with LinkStatusText of the status appended.
    m_ErrorSink->ShowLinkError(QString::fromLatin1(label) + LinkStatusText(status));
}

LinkStatus LaptimerLink::GetFTDeviceCount()
{
    uint32_t count = 0;
    const LinkStatus status = m_Device.DeviceCount(count);
    // On a failed query the count is forced to 0 instead of keeping an earlier value. A caller
    // testing for a count above 0 therefore sees no device.
    LinkDeviceCount = status == LinkStatus::Ok ? count : 0;
    ReportFtError("GetFTDeviceCount", status);
    return status;
}

LinkStatus LaptimerLink::OpenFtDevice()
{
    LinkDeviceHandle handle = 0;
    const LinkStatus status = m_Device.Open(LinkDeviceIndex, handle);
    // The handle is replaced only on success; a failed open leaves the earlier handle in
    // LinkHandle.
    if (status == LinkStatus::Ok)
        LinkHandle = handle;
    ReportFtError("FT_Open", status);
    return status;
}

LinkStatus LaptimerLink::CloseFtDevice()
{
    const LinkStatus status = m_Device.Close(LinkHandle);
    // The handle is cleared only when the close succeeds; a failed close keeps it, so later calls
    // still pass it to the device.
    if (status == LinkStatus::Ok)
        LinkHandle = 0;
    ReportFtError("FT_Close", status);
    return status;
}

LinkStatus LaptimerLink::ResetFtDevice()
{
    const LinkStatus status = m_Device.Reset(LinkHandle);
    ReportFtError("FT_ResetDevice", status);
    return status;
}

LinkStatus LaptimerLink::SetFtTimeouts(uint32_t readMs, uint32_t writeMs)
{
    const LinkStatus status = m_Device.SetTimeouts(LinkHandle, readMs, writeMs);
    ReportFtError("FT_SetTimeouts", status);
    return status;
}

LinkStatus LaptimerLink::GetFtQueueStatus()
{
    uint32_t count = 0;
    const LinkStatus status = m_Device.QueueStatus(LinkHandle, count);
    // As with the device count, a failed query gives LinkRxCount 0, so a wait never mistakes a
    // failure for waiting bytes.
    LinkRxCount = status == LinkStatus::Ok ? count : 0;
    ReportFtError("FT_GetQueueStatus", status);
    return status;
}

uint32_t LaptimerLink::WriteFtBuffer(uint32_t n)
{
    uint32_t written = 0;
    // A request larger than the buffer never reaches the device. For example, n = 40000 > 32768
    // gives InvalidParameter and 0 bytes written.
    if (n > BufferSize)
        LinkIoStatus = LinkStatus::InvalidParameter;
    else
        LinkIoStatus = m_Device.Write(LinkHandle, LinkOutBuffer.data(), n, written);
    ReportFtError("FT_Write", LinkIoStatus);
    // The minimum keeps a device report above n from leaving the 0..n range the header promises.
    return std::min(written, n);
}

uint32_t LaptimerLink::ReadFtBuffer(uint32_t n)
{
    uint32_t read = 0;
    if (n > BufferSize)
        LinkIoStatus = LinkStatus::InvalidParameter;
    else
        LinkIoStatus = m_Device.Read(LinkHandle, LinkInBuffer.data(), n, read);
    ReportFtError("FT_Read", LinkIoStatus);
    // Same clamp as the write: the result never exceeds the bytes asked for.
    return std::min(read, n);
}
