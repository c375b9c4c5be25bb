// A simulated lap timer behind the USB link's device interface, for tests and benchmarks.
#pragma once

#include "platform/LinkDevice.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <map>
#include <vector>

// The timer's side of the link: it parses the frames written to it (checking the
// complement byte), answers the memory dump with the image it was given, the AUX port
// sensor memories by the size words of its setup area and the setup read with its 512
// setup bytes, applies setup byte writes, the end of a split point update and the logger
// clear. Reads come in scripted sizes; the timer can stall, answer late, lose bytes and
// be unplugged mid-transfer; every frame and every call is recorded.
//
// Two read modes. Immediate (the default): a read gives what is waiting now, at most the
// next scripted chunk, and a read that finds nothing returns at once, as a real read would
// after its time-out. WaitForAll: a read waits until all the bytes asked for have arrived
// or the read time-out has passed, as the USB driver's read does; it gathers the scripted
// chunks, and its waits take time on the timer's clock. With a link rate, answer bytes
// arrive over time at that rate in either mode.
class SimulatedLaptimer : public LinkDevice
{
public:
    // Where the timer's time comes from: its own virtual count by default, a fake clock
    // shared with the code under test, or the real clock in benchmarks.
    class Time
    {
    public:
        virtual ~Time() = default;
        virtual int64_t NowUs() = 0;
        // Lets time pass up to `us` (a no-op when that moment has passed).
        virtual void SleepUntilUs(int64_t us) = 0;
    };
    enum class ReadMode { Immediate, WaitForAll };

    enum class Op { DeviceCount, Open, Close, Reset, SetTimeouts, QueueStatus, Write, Read };
    struct Call
    {
        Op op;
        uint32_t first = 0; // Open: index; SetTimeouts: read ms; Write/Read: bytes asked
        uint32_t second = 0; // SetTimeouts: write ms; Write/Read: bytes done; QueueStatus: bytes waiting
    };
    enum class FrameKind { Command, Preamble, Unknown };
    struct Frame
    {
        std::array<uint8_t, 8> bytes{};
        FrameKind kind = FrameKind::Unknown;
        uint8_t cmd = 0;
        uint16_t addr = 0;
        uint16_t data = 0;
        bool complementOk = false; // byte 3 is 0xFF minus the command
        bool acted = false; // the timer did something with it
    };

    static constexpr uint16_t SetupFirstAddress = 0x7E00;
    static constexpr size_t SetupSize = 512;
    static constexpr size_t SettingsBlockSize = 32768;

    SimulatedLaptimer() = default;
    explicit SimulatedLaptimer(std::vector<uint8_t> image) { SetImage(std::move(image)); }

    // The memory image that the memory dump sends. Its last 32,768 bytes hold the setup
    // area at offsets 0x7E00..0x7FFF; the timer keeps those 512 bytes as its setup area.
    void SetImage(std::vector<uint8_t> image);
    // The image as the dump sends it now (with setup writes applied).
    std::vector<uint8_t> CurrentImage() const;
    // The memory of the sensor on AUX port 1 or 2; the dump sends size word x 128 bytes
    // of it, padded with 0xFF when it is shorter.
    void SetAuxMemory(int port, std::vector<uint8_t> memory);
    // The dump sends the stored memory as it is, whatever the size words say (a timer
    // whose size word is wrong).
    void SetAuxSentWhole(bool whole) { m_AuxSentWhole = whole; }
    const std::array<uint8_t, SetupSize>& SetupArea() const { return m_Setup; }
    uint8_t SetupByte(uint16_t address) const;
    uint16_t SetupWord(uint16_t address) const; // big-endian
    void SetSetupByte(uint16_t address, uint8_t value);
    void SetSetupWord(uint16_t address, uint16_t value);

    // Attached devices (default 1) and the index of the one that is the timer (default 0);
    // another device opened in its place swallows frames and never answers.
    void SetDeviceCount(uint32_t count) { m_DeviceCount = count; }
    void SetTimerIndex(uint32_t index) { m_TimerIndex = index; }

    void SetReadMode(ReadMode mode) { m_ReadMode = mode; }
    // The clock the timer's waits run on; nullptr for its own virtual clock.
    void SetTime(Time* time) { m_Time = time; }
    // Bytes a second at which answers arrive; 0 (the default) delivers them at once.
    void SetLinkRate(uint32_t bytesPerSecond) { m_LinkRate = bytesPerSecond; }
    int64_t NowUs() { return m_Time ? m_Time->NowUs() : m_OwnUs; }

    // Immediate mode: reads that find bytes waiting give at most the next size of this
    // script (one entry per such read); after the script they give as much as asked.
    void SetReadChunks(std::vector<uint32_t> sizes) { m_Chunks.assign(sizes.begin(), sizes.end()); }
    // Once `afterBytes` answer bytes have been delivered, the next `polls` reads and queue
    // queries find nothing.
    void StallAfter(size_t afterBytes, uint32_t polls) { m_Stalls[afterBytes] += polls; }
    // Every answer shows up only after `polls` reads or queue queries found nothing.
    void SetAnswerDelay(uint32_t polls) { m_AnswerDelay = polls; }
    // Answer bytes [offset, offset + count) of all answers together are lost on the way.
    void DropAnswerBytes(size_t offset, size_t count) { m_Drops.push_back({offset, count}); }
    // The timer is pulled out once `afterBytes` answer bytes have been delivered.
    void UnplugAfter(size_t afterBytes) { m_UnplugAt = afterBytes; }
    void Unplug() { m_Unplugged = true; }
    void PlugIn() { m_Unplugged = false; }
    // The next `times` calls of `op` fail with `status` (and do nothing else).
    void FailNext(Op op, LinkStatus status, uint32_t times = 1) { m_Failures[op] = {status, times}; }

    // Records.
    const std::vector<Frame>& Frames() const { return m_Frames; }
    std::vector<Frame> CommandFrames() const;
    const std::vector<Call>& Calls() const { return m_Calls; }
    size_t CallCount(Op op) const;
    bool IsOpen() const { return m_Handle != 0; }
    bool IsUnplugged() const { return m_Unplugged; }
    uint32_t OpenedIndex() const { return m_OpenedIndex; }
    uint32_t ReadTimeoutMs() const { return m_ReadTimeoutMs; }
    uint32_t WriteTimeoutMs() const { return m_WriteTimeoutMs; }
    size_t BytesDelivered() const { return m_Delivered; }
    size_t BytesWaiting() const { return m_Out.size(); }
    int LoggerClears() const { return m_LoggerClears; }
    int SplitUpdatesEnded() const { return m_SplitUpdatesEnded; }

    // LinkDevice
    LinkStatus DeviceCount(uint32_t& count) override;
    LinkStatus Open(uint32_t index, LinkDeviceHandle& handle) override;
    LinkStatus Close(LinkDeviceHandle handle) override;
    LinkStatus Reset(LinkDeviceHandle handle) override;
    LinkStatus SetTimeouts(LinkDeviceHandle handle, uint32_t readMs, uint32_t writeMs) override;
    LinkStatus QueueStatus(LinkDeviceHandle handle, uint32_t& rxCount) override;
    LinkStatus Write(LinkDeviceHandle handle, const uint8_t* data, uint32_t size, uint32_t& written) override;
    LinkStatus Read(LinkDeviceHandle handle, uint8_t* data, uint32_t size, uint32_t& read) override;

private:
    struct Failure
    {
        LinkStatus status = LinkStatus::Ok;
        uint32_t times = 0;
    };
    struct Drop
    {
        size_t offset;
        size_t count;
    };

    bool TakeFailure(Op op, LinkStatus& status);
    LinkStatus CheckHandle(LinkDeviceHandle handle) const;
    void ParseInput();
    void Execute(Frame& frame);
    void Answer(const std::vector<uint8_t>& bytes);
    bool Held(); // a poll that finds nothing because of a stall or a late answer
    void Deliver(size_t count);
    void Discard(); // empties the answer queue (open, close, reset)
    size_t Available(); // answer bytes that have arrived and may be read now
    size_t DeliverableNow(size_t wanted); // Available, bounded by stall and unplug marks
    int64_t ArrivalUs(size_t bytes); // when `bytes` more answer bytes will have arrived
    void SleepUntilUs(int64_t us);
    LinkStatus ReadImmediate(uint8_t* data, uint32_t size, uint32_t& read);
    LinkStatus ReadWaitForAll(uint8_t* data, uint32_t size, uint32_t& read);

    std::vector<uint8_t> m_Image;
    std::array<uint8_t, SetupSize> m_Setup{};
    std::vector<uint8_t> m_Aux[2];
    bool m_AuxSentWhole = false;
    uint32_t m_DeviceCount = 1;
    uint32_t m_TimerIndex = 0;

    LinkDeviceHandle m_Handle = 0; // 0 while closed
    LinkDeviceHandle m_LastHandle = 0;
    uint32_t m_OpenedIndex = UINT32_MAX;
    bool m_TimerOpen = false; // the open device is the timer
    bool m_Unplugged = false;
    uint32_t m_ReadTimeoutMs = 0;
    uint32_t m_WriteTimeoutMs = 0;

    std::vector<uint8_t> m_In; // written bytes not yet parsed into frames
    std::deque<uint8_t> m_Out; // answer bytes waiting to be read
    size_t m_Pushed = 0; // answer bytes ever put into m_Out
    size_t m_Popped = 0; // answer bytes ever taken out of m_Out (read or discarded)
    size_t m_SegmentBase = 0; // m_Pushed when the present arrival at the link rate began
    int64_t m_SegmentStartUs = 0; // when it began
    ReadMode m_ReadMode = ReadMode::Immediate;
    Time* m_Time = nullptr;
    int64_t m_OwnUs = 0; // the timer's own clock while no Time is set
    uint32_t m_LinkRate = 0; // bytes a second; 0 = at once
    size_t m_Produced = 0; // answer bytes produced (lost ones included)
    size_t m_Delivered = 0; // answer bytes handed to reads
    std::deque<uint32_t> m_Chunks;
    std::map<size_t, uint32_t> m_Stalls; // delivered-byte mark -> polls to stall
    uint32_t m_Hold = 0; // polls still to find nothing
    uint32_t m_AnswerDelay = 0;
    std::vector<Drop> m_Drops;
    size_t m_UnplugAt = SIZE_MAX;
    std::map<Op, Failure> m_Failures;

    std::vector<Frame> m_Frames;
    std::vector<Call> m_Calls;
    int m_LoggerClears = 0;
    int m_SplitUpdatesEnded = 0;
};
