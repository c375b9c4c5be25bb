// A simulated lap timer behind the USB link's device interface, for tests and benchmarks.
#include "support/SimulatedLaptimer.h"

#include <algorithm>
#include <cstring>

namespace {

// The timer's own view of the protocol, written apart from the program's frame code so
// that a misreading on one side shows up in tests.
constexpr uint8_t Preamble[8] = {0x00, 0x00, 0x00, 0x00, 0x01, 0x01, 0x00, 0x00};
// The dump commands (1, 15 and 16) act only when both the address word and the data word equal
// these two values. A frame with other arguments is recorded but not acted on.
constexpr uint16_t DumpAddress = 32646; // wheel-size address, the dump commands' address word
constexpr uint16_t DumpData = 700;
// Command 15 with this address and a data word of 0 counts as a logger clear and sends no AUX
// dump.
constexpr uint16_t ClearAddress = 9221;
// Setup-area addresses of the big-endian size words for AUX ports 1 and 2. The dump sends the word
// times 128 bytes, so a word of 3 gives 384 bytes.
constexpr uint16_t Aux1SizeAddress = 0x7FD0;
constexpr uint16_t Aux2SizeAddress = 0x7FD2;
// Command 6 sets the setup word at this address, bytes 0x7F9A and 0x7F9B, to zero.
constexpr uint16_t LastLapAddress = 0x7F9A;

} // namespace

void SimulatedLaptimer::SetImage(std::vector<uint8_t> image)
{
    m_Image = std::move(image);
    // The setup copy is filled with 0xFF first, so an image shorter than 32,768 bytes leaves the
    // whole setup area at 0xFF.
    m_Setup.fill(0xFF);
    if (m_Image.size() >= SettingsBlockSize) {
        // Example: a 65,536-byte image gives 65,536 − 32,768 + 0x7E00 = 65,024, so setup byte 0 is
        // image byte 65,024, offset 0x7E00 of the last block.
        const size_t at = m_Image.size() - SettingsBlockSize + SetupFirstAddress;
        std::copy_n(m_Image.begin() + static_cast<std::ptrdiff_t>(at), SetupSize, m_Setup.begin());
    }
}

std::vector<uint8_t> SimulatedLaptimer::CurrentImage() const
{
    // The method works on a copy, so m_Image keeps the image as given. Setup writes live only in
    // m_Setup and are laid over the copy here, at the same offset SetImage read them from.
    std::vector<uint8_t> image = m_Image;
    if (image.size() >= SettingsBlockSize) {
        const size_t at = image.size() - SettingsBlockSize + SetupFirstAddress;
        std::copy(m_Setup.begin(), m_Setup.end(), image.begin() + static_cast<std::ptrdiff_t>(at));
    }
    return image;
}

void SimulatedLaptimer::SetAuxMemory(int port, std::vector<uint8_t> memory)
{
    // Ports other than 1 and 2 are ignored.
    if (port == 1 || port == 2)
        m_Aux[port - 1] = std::move(memory);
}

uint8_t SimulatedLaptimer::SetupByte(uint16_t address) const
{
    // The index is address − 0x7E00, so addresses must stay below 0x8000 to fall inside the 512
    // bytes. Addresses below the area read as 0.
    return address >= SetupFirstAddress ? m_Setup[address - SetupFirstAddress] : 0;
}

uint16_t SimulatedLaptimer::SetupWord(uint16_t address) const
{
    // The high byte is at `address` and the low byte at address + 1, so bytes 0x01 and 0x02 give
    // 0x0102.
    return static_cast<uint16_t>((SetupByte(address) << 8) | SetupByte(static_cast<uint16_t>(address + 1)));
}

void SimulatedLaptimer::SetSetupByte(uint16_t address, uint8_t value)
{
    // Writes below the setup area are dropped.
    if (address >= SetupFirstAddress)
        m_Setup[address - SetupFirstAddress] = value;
}

void SimulatedLaptimer::SetSetupWord(uint16_t address, uint16_t value)
{
    // The high byte goes first and the low byte to address + 1, the order SetupWord reads them in.
    SetSetupByte(address, static_cast<uint8_t>(value >> 8));
    SetSetupByte(static_cast<uint16_t>(address + 1), static_cast<uint8_t>(value & 0xFF));
}

std::vector<SimulatedLaptimer::Frame> SimulatedLaptimer::CommandFrames() const
{
    std::vector<Frame> commands;
    for (const Frame& frame : m_Frames)
        if (frame.kind == FrameKind::Command)
            commands.push_back(frame);
    return commands;
}

size_t SimulatedLaptimer::CallCount(Op op) const
{
    // Every LinkDevice method records its call before it checks scripted failures, so failed and
    // rejected calls are counted too.
    return static_cast<size_t>(
        std::count_if(m_Calls.begin(), m_Calls.end(), [op](const Call& c) { return c.op == op; }));
}

bool SimulatedLaptimer::TakeFailure(Op op, LinkStatus& status)
{
    // Each call uses up one scripted failure, and the entry is erased once its count reaches zero.
    // For example, FailNext(Op::Read, s, 2) fails two reads and lets the third through.
    auto it = m_Failures.find(op);
    if (it == m_Failures.end() || it->second.times == 0)
        return false;
    status = it->second.status;
    if (--it->second.times == 0)
        m_Failures.erase(it);
    return true;
}

LinkStatus SimulatedLaptimer::CheckHandle(LinkDeviceHandle handle) const
{
    // Handle 0 never matches, and a handle from before a close no longer does. The unplugged state
    // is checked after the handle, so a good handle on a pulled-out timer gives IoError.
    if (handle == 0 || handle != m_Handle)
        return LinkStatus::InvalidHandle;
    if (m_Unplugged)
        return LinkStatus::IoError;
    return LinkStatus::Ok;
}

LinkStatus SimulatedLaptimer::DeviceCount(uint32_t& count)
{
    count = 0;
    m_Calls.push_back({Op::DeviceCount});
    LinkStatus failed;
    if (TakeFailure(Op::DeviceCount, failed))
        return failed;
    // The count is stored in the call record only on success.
    count = m_Unplugged ? 0 : m_DeviceCount;
    m_Calls.back().second = count;
    return LinkStatus::Ok;
}

LinkStatus SimulatedLaptimer::Open(uint32_t index, LinkDeviceHandle& handle)
{
    // The handle is cleared first, so every failure path leaves it at 0.
    handle = 0;
    m_Calls.push_back({Op::Open, index});
    LinkStatus failed;
    if (TakeFailure(Op::Open, failed))
        return failed;
    if (m_Unplugged || index >= m_DeviceCount)
        return LinkStatus::DeviceNotFound;
    // Only one device can be open; a second Open without a Close fails.
    if (m_Handle != 0)
        return LinkStatus::DeviceNotOpened; // already open
    // Handles only grow and are never reused, so a handle kept from an earlier open is rejected by
    // CheckHandle.
    m_Handle = ++m_LastHandle;
    m_OpenedIndex = index;
    // When another index is opened, frames are still parsed and recorded, but ParseInput never
    // executes them, so nothing answers.
    m_TimerOpen = index == m_TimerIndex;
    m_In.clear();
    Discard();
    handle = m_Handle;
    return LinkStatus::Ok;
}

LinkStatus SimulatedLaptimer::Close(LinkDeviceHandle handle)
{
    m_Calls.push_back({Op::Close, handle});
    LinkStatus failed;
    if (TakeFailure(Op::Close, failed))
        return failed;
    // Close checks the handle but not the unplugged state, so a pulled-out timer can still be
    // closed.
    if (handle == 0 || handle != m_Handle)
        return LinkStatus::InvalidHandle;
    m_Handle = 0;
    m_TimerOpen = false;
    m_In.clear();
    Discard();
    return LinkStatus::Ok;
}

LinkStatus SimulatedLaptimer::Reset(LinkDeviceHandle handle)
{
    m_Calls.push_back({Op::Reset, handle});
    LinkStatus status;
    if (TakeFailure(Op::Reset, status))
        return status;
    if ((status = CheckHandle(handle)) != LinkStatus::Ok)
        return status;
    // Reset drops half-written frame bytes and queued answers. Stalls, hold polls, drops and the
    // unplug mark stay.
    m_In.clear();
    Discard();
    return LinkStatus::Ok;
}

LinkStatus SimulatedLaptimer::SetTimeouts(LinkDeviceHandle handle, uint32_t readMs, uint32_t writeMs)
{
    m_Calls.push_back({Op::SetTimeouts, readMs, writeMs});
    LinkStatus status;
    if (TakeFailure(Op::SetTimeouts, status))
        return status;
    if ((status = CheckHandle(handle)) != LinkStatus::Ok)
        return status;
    // The read time-out bounds the waits of both read modes.
    m_ReadTimeoutMs = readMs;
    m_WriteTimeoutMs = writeMs;
    return LinkStatus::Ok;
}

bool SimulatedLaptimer::Held()
{
    // Stalls whose mark has been reached start now.
    while (!m_Stalls.empty() && m_Stalls.begin()->first <= m_Delivered) {
        // A stall joins the hold once the delivered bytes reach its mark; StallAfter(100, 3) makes
        // three polls find nothing after 100 bytes. SetAnswerDelay also feeds m_Hold, through
        // Answer.
        m_Hold += m_Stalls.begin()->second;
        m_Stalls.erase(m_Stalls.begin());
    }
    if (m_Hold == 0)
        return false;
    --m_Hold;
    return true;
}

LinkStatus SimulatedLaptimer::QueueStatus(LinkDeviceHandle handle, uint32_t& rxCount)
{
    rxCount = 0;
    m_Calls.push_back({Op::QueueStatus});
    LinkStatus status;
    if (TakeFailure(Op::QueueStatus, status))
        return status;
    if ((status = CheckHandle(handle)) != LinkStatus::Ok)
        return status;
    // Reaching the unplug mark here marks the timer unplugged, so later calls fail in CheckHandle
    // as well.
    if (m_Delivered >= m_UnplugAt) {
        m_Unplugged = true;
        return LinkStatus::IoError;
    }
    // A held poll reports zero bytes waiting and uses up one hold.
    if (Held())
        return LinkStatus::Ok;
    size_t waiting = Available();
    // The count is capped at the bytes left before the unplug mark: with the mark at 1,000, 900
    // delivered and 300 available, it reports 100.
    if (m_UnplugAt != SIZE_MAX)
        waiting = std::min(waiting, m_UnplugAt - m_Delivered);
    rxCount = static_cast<uint32_t>(waiting);
    m_Calls.back().second = rxCount;
    return LinkStatus::Ok;
}

LinkStatus SimulatedLaptimer::Write(LinkDeviceHandle handle, const uint8_t* data, uint32_t size, uint32_t& written)
{
    written = 0;
    m_Calls.push_back({Op::Write, size});
    LinkStatus status;
    if (TakeFailure(Op::Write, status))
        return status;
    if ((status = CheckHandle(handle)) != LinkStatus::Ok)
        return status;
    // Null data is accepted when the size is 0.
    if (size > 0 && !data)
        return LinkStatus::InvalidParameter;
    // A partial frame stays in m_In until the next write, so a frame split across two writes is
    // still parsed.
    m_In.insert(m_In.end(), data, data + size);
    written = size;
    m_Calls.back().second = size;
    ParseInput();
    return LinkStatus::Ok;
}

void SimulatedLaptimer::ParseInput()
{
    size_t at = 0;
    // Only whole 8-byte frames are consumed; a remainder under 8 bytes is kept.
    while (m_In.size() - at >= 8) {
        Frame frame;
        std::copy_n(m_In.begin() + static_cast<std::ptrdiff_t>(at), 8, frame.bytes.begin());
        at += 8;
        // A command frame starts 0x78 0x87. Byte 2 is the command, byte 3 its complement, then
        // come the big-endian address and data words.
        if (frame.bytes[0] == 0x78 && frame.bytes[1] == 0x87) {
            frame.kind = FrameKind::Command;
            frame.cmd = frame.bytes[2];
            frame.complementOk = frame.bytes[3] == static_cast<uint8_t>(~frame.bytes[2]);
            frame.addr = static_cast<uint16_t>((frame.bytes[4] << 8) | frame.bytes[5]);
            frame.data = static_cast<uint16_t>((frame.bytes[6] << 8) | frame.bytes[7]);
            // Frames with a bad complement, or written to a device that is not the timer, are
            // recorded but not executed.
            if (frame.complementOk && m_TimerOpen)
                Execute(frame);
        } else if (std::memcmp(frame.bytes.data(), Preamble, 8) == 0) {
            // Anything that is neither a command nor the exact preamble keeps the Unknown kind.
            frame.kind = FrameKind::Preamble;
        }
        m_Frames.push_back(frame);
    }
    m_In.erase(m_In.begin(), m_In.begin() + static_cast<std::ptrdiff_t>(at));
}

void SimulatedLaptimer::Execute(Frame& frame)
{
    const bool dumpArgs = frame.addr == DumpAddress && frame.data == DumpData;
    switch (frame.cmd) {
    case 0:
        frame.acted = true; // stands ahead of the command proper
        break;
    case 1:
        if (dumpArgs) {
            Answer(CurrentImage());
            frame.acted = true;
        }
        break;
    case 2:
        // Only the low byte of the data word is written, and only within 0x7E00..0x7FFF. Outside
        // that range the frame is not marked as acted on.
        if (frame.addr >= SetupFirstAddress && frame.addr < SetupFirstAddress + SetupSize) {
            SetSetupByte(frame.addr, static_cast<uint8_t>(frame.data & 0xFF));
            frame.acted = true;
        }
        break;
    case 4:
        // The answer holds the current 512 setup bytes, earlier writes included.
        Answer(std::vector<uint8_t>(m_Setup.begin(), m_Setup.end()));
        frame.acted = true;
        break;
    case 6:
        // The split point update is over: the timer deletes its stored laps.
        ++m_SplitUpdatesEnded;
        SetSetupWord(LastLapAddress, 0);
        frame.acted = true;
        break;
    case 15:
    case 16:
        // The logger clear is tested first, so command 15 with clear arguments never dumps.
        if (frame.cmd == 15 && frame.addr == ClearAddress && frame.data == 0) {
            ++m_LoggerClears;
            frame.acted = true;
        } else if (dumpArgs) {
            const int port = frame.cmd == 15 ? 1 : 2;
            const std::vector<uint8_t>& stored = m_Aux[port - 1];
            // A size word of 0 gives an empty answer. Stored memory longer than the size is cut,
            // and shorter memory is padded with 0xFF.
            const size_t size =
                m_AuxSentWhole ? stored.size() : size_t(SetupWord(port == 1 ? Aux1SizeAddress : Aux2SizeAddress)) * 128;
            std::vector<uint8_t> memory(size, 0xFF);
            std::copy_n(stored.begin(), std::min(size, stored.size()), memory.begin());
            Answer(memory);
            frame.acted = true;
        }
        break;
    default: break;
    }
}

void SimulatedLaptimer::Answer(const std::vector<uint8_t>& bytes)
{
    // Each answer adds the answer delay to the hold, so two answers in quick succession add it
    // twice.
    m_Hold += m_AnswerDelay;
    // An answer that follows a finished one starts arriving now; one that is queued
    // behind bytes still on their way arrives after them.
    if (ArrivalUs(m_Pushed - m_Popped) <= NowUs()) {
        m_SegmentBase = m_Pushed;
        m_SegmentStartUs = NowUs();
    }
    for (uint8_t byte : bytes) {
        // m_Produced counts lost bytes too, so drop offsets index the answers as sent.
        // DropAnswerBytes(10, 2) over two 8-byte answers loses bytes 2 and 3 of the second.
        const size_t index = m_Produced++;
        const bool lost = std::any_of(m_Drops.begin(), m_Drops.end(), [index](const Drop& d) {
            return index >= d.offset && index - d.offset < d.count;
        });
        // Lost bytes never reach m_Out or m_Pushed, so arrival timing counts only the kept bytes.
        if (!lost) {
            m_Out.push_back(byte);
            ++m_Pushed;
        }
    }
}

void SimulatedLaptimer::Deliver(size_t count)
{
    // The caller must bound count by m_Out.size(). Only this method moves m_Delivered, so
    // discarded bytes never count toward stall or unplug marks.
    m_Out.erase(m_Out.begin(), m_Out.begin() + static_cast<std::ptrdiff_t>(count));
    m_Popped += count;
    m_Delivered += count;
    if (m_Delivered >= m_UnplugAt)
        m_Unplugged = true;
}

void SimulatedLaptimer::Discard()
{
    // Discarded bytes count as popped, which keeps m_Pushed − m_Popped equal to m_Out's size. The
    // segment restarts, so later answers are timed from now.
    m_Popped += m_Out.size();
    m_Out.clear();
    m_SegmentBase = m_Pushed;
    m_SegmentStartUs = NowUs();
}

int64_t SimulatedLaptimer::ArrivalUs(size_t bytes)
{
    // With no link rate every arrival counts as already past.
    if (m_LinkRate == 0)
        return INT64_MIN;
    const size_t last = m_Popped + bytes; // answer byte index that must have arrived
    // Bytes covered by the segment base had arrived by the segment's start.
    if (last <= m_SegmentBase)
        return m_SegmentStartUs;
    const auto span = static_cast<int64_t>(last - m_SegmentBase);
    // The division rounds up: at 3 bytes a second, one byte after the base takes (1,000,000 + 2) /
    // 3 = 333,334 µs.
    return m_SegmentStartUs + (span * 1000000 + m_LinkRate - 1) / m_LinkRate;
}

size_t SimulatedLaptimer::Available()
{
    if (m_LinkRate == 0)
        return m_Out.size();
    const int64_t elapsed = std::max<int64_t>(NowUs() - m_SegmentStartUs, 0);
    // Example: a base of 0, a rate of 1,000 and 2,500 µs elapsed give 2 arrived bytes. The result
    // is capped by m_Out, so it never exceeds what is queued.
    const size_t arrived = m_SegmentBase + static_cast<size_t>(elapsed * m_LinkRate / 1000000);
    return arrived <= m_Popped ? 0 : std::min(m_Out.size(), arrived - m_Popped);
}

size_t SimulatedLaptimer::DeliverableNow(size_t wanted)
{
    size_t count = std::min(wanted, Available());
    // Reads stop exactly at the next stall mark: with the mark at 100 and 90 delivered, at most 10
    // bytes. Past the mark the limit is 0 until Held takes that stall.
    if (!m_Stalls.empty())
        count = std::min(count, m_Stalls.begin()->first - std::min(m_Delivered, m_Stalls.begin()->first));
    if (m_UnplugAt != SIZE_MAX)
        count = std::min(count, m_UnplugAt - m_Delivered);
    return count;
}

void SimulatedLaptimer::SleepUntilUs(int64_t us)
{
    // With a shared clock, sleeping passes that clock's time. The timer's own clock only moves
    // forward.
    if (m_Time)
        m_Time->SleepUntilUs(us);
    else
        m_OwnUs = std::max(m_OwnUs, us);
}

LinkStatus SimulatedLaptimer::Read(LinkDeviceHandle handle, uint8_t* data, uint32_t size, uint32_t& read)
{
    read = 0;
    m_Calls.push_back({Op::Read, size});
    LinkStatus status;
    if (TakeFailure(Op::Read, status))
        return status;
    if ((status = CheckHandle(handle)) != LinkStatus::Ok)
        return status;
    // A zero-size read succeeds without touching the hold, the stalls or the unplug mark.
    if (size == 0)
        return LinkStatus::Ok;
    if (!data)
        return LinkStatus::InvalidParameter;
    if (m_Delivered >= m_UnplugAt) {
        m_Unplugged = true;
        return LinkStatus::IoError;
    }
    status = m_ReadMode == ReadMode::Immediate ? ReadImmediate(data, size, read) : ReadWaitForAll(data, size, read);
    m_Calls.back().second = read;
    return status;
}

LinkStatus SimulatedLaptimer::ReadImmediate(uint8_t* data, uint32_t size, uint32_t& read)
{
    // A held poll returns at once with 0 bytes, standing for an expired read; the clock does not
    // move.
    if (Held())
        return LinkStatus::Ok; // the read time-out passed without data
    // Bytes on their way: the read waits for the first of them, at most its time-out.
    if (Available() == 0 && !m_Out.empty())
        SleepUntilUs(std::min(ArrivalUs(1), NowUs() + int64_t(m_ReadTimeoutMs) * 1000));
    size_t count = std::min<size_t>(size, Available());
    // Only reads that find bytes use up a chunk entry.
    if (count > 0 && !m_Chunks.empty()) {
        count = std::min<size_t>(count, m_Chunks.front());
        m_Chunks.pop_front();
    }
    // DeliverableNow runs after the chunk, so stall and unplug marks can shorten a chunk; the
    // chunk entry is used up even so.
    count = DeliverableNow(count);
    std::copy_n(m_Out.begin(), count, data);
    Deliver(count);
    read = static_cast<uint32_t>(count);
    return LinkStatus::Ok;
}

LinkStatus SimulatedLaptimer::ReadWaitForAll(uint8_t* data, uint32_t size, uint32_t& read)
{
    // The deadline is fixed once, so all waits of this read share one time-out.
    const int64_t deadline = NowUs() + int64_t(m_ReadTimeoutMs) * 1000;
    size_t got = 0;
    for (;;) {
        if (m_Delivered >= m_UnplugAt) {
            // Pulled out in the middle of the read: the driver reports the failure.
            m_Unplugged = true;
            read = static_cast<uint32_t>(got);
            return LinkStatus::IoError;
        }
        // A stall or a late answer makes the whole read time out with what it has gathered.
        if (Held()) {
            SleepUntilUs(deadline); // nothing comes until the time-out
            break;
        }
        const size_t count = DeliverableNow(size - got);
        std::copy_n(m_Out.begin(), count, data + got);
        Deliver(count);
        got += count;
        if (got == size)
            break;
        // At a stall or unplug mark the loop goes round again, so the unplug check or Held handles
        // the mark before any wait.
        const bool atMark = (!m_Stalls.empty() && m_Stalls.begin()->first <= m_Delivered) || m_Delivered >= m_UnplugAt;
        if (atMark)
            continue;
        if (m_Out.empty() || NowUs() >= deadline) {
            SleepUntilUs(deadline); // nothing more on its way: the read waits out its time-out
            break;
        }
        // More bytes are on their way: wait for the rest asked for, or for the time-out.
        SleepUntilUs(std::min(deadline, ArrivalUs(std::min(size - got, m_Out.size()))));
    }
    read = static_cast<uint32_t>(got);
    return LinkStatus::Ok;
}
