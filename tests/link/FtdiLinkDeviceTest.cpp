// Tests of the FTDI device: its read and queue rules over a scripted transport, the libftdi1 result mapping, and libftdi1 itself with no timer attached.
#include "platform/FtdiLinkDevice.h"
#include "link/LaptimerLink.h"
#include "link/LaptimerSession.h"

#include <deque>
#include <gtest/gtest.h>

namespace {

// A transport whose bulk reads follow a script, on a virtual clock: every read pass
// takes `msPerRead`, every pause 1 ms. Bytes come from a running counter.
class ScriptedTransport : public FtdiTransport
{
public:
    // One scripted bulk read: it offers up to `bytes` counter bytes, cut to the size asked, and
    // returns `status`. A step is used up even when it offers 0 bytes, so a {0} entry stands for
    // one empty pass.
    struct Step
    {
        uint32_t bytes;
        LinkStatus status = LinkStatus::Ok;
    };

    // Reports `devices` as the number of attached chips, whatever value a test puts there.
    LinkStatus Count(uint32_t& count) override
    {
        count = devices;
        return LinkStatus::Ok;
    }
    // Returns the scripted `openStatus`, so a test can make the chip refuse to open.
    LinkStatus Open(uint32_t) override { return openStatus; }
    LinkStatus Close() override { return LinkStatus::Ok; }
    // Only counts the call and drops nothing itself, so any bytes a reset removes must be ones the
    // device holds on its own side, as the queue test checks.
    LinkStatus Reset() override
    {
        ++resets;
        return LinkStatus::Ok;
    }
    LinkStatus SetTimeouts(uint32_t, uint32_t) override { return LinkStatus::Ok; }
    // Each pass costs `msPerRead` virtual ms, even an empty one. Once the script is used up, every
    // pass returns Ok with 0 bytes, which is how reads run into their time-out. Bytes are the low
    // byte of the running counter `next`, so Counting can tell whether anything was lost, repeated
    // or reordered.
    LinkStatus ReadSome(uint8_t* data, uint32_t size, uint32_t& read) override
    {
        ++passes;
        now += msPerRead;
        read = 0;
        if (steps.empty())
            return LinkStatus::Ok;
        const Step step = steps.front();
        steps.pop_front();
        const uint32_t give = std::min(step.bytes, size);
        for (uint32_t i = 0; i < give; ++i)
            data[i] = static_cast<uint8_t>(next++);
        // With `overreport` the claimed count is 5 more than the size asked, while only `give`
        // bytes were written, so the device must not take the claim as the amount received.
        read = overreport ? size + 5 : give;
        return step.status;
    }
    LinkStatus Write(const uint8_t*, uint32_t size, uint32_t& written) override
    {
        // Claims every byte written, or 5 more than it was given when `overreport` is set.
        written = overreport ? size + 5 : size;
        return LinkStatus::Ok;
    }
    int64_t NowMs() override { return now; }
    // The device's idle pauses move the virtual clock by 1 ms, so a wait with no data still
    // reaches its time-out.
    void Pause() override { now += 1; }

    std::deque<Step> steps;
    uint32_t devices = 1;
    LinkStatus openStatus = LinkStatus::Ok;
    bool overreport = false;
    int64_t now = 0;
    int64_t msPerRead = 16;
    // Counts ReadSome calls, to tell a read served from held bytes from one that went to the
    // transport.
    int passes = 0;
    int resets = 0;
    uint32_t next = 0;
};

// `transport` points into the object that `device` owns and is valid only while `device` lives.
// Every test starts with device 0 open and both time-outs at 500 ms.
struct FtdiFixture : ::testing::Test
{
    FtdiFixture()
    {
        auto owned = std::make_unique<ScriptedTransport>();
        transport = owned.get();
        device = std::make_unique<FtdiLinkDevice>(std::move(owned));
        EXPECT_EQ(device->Open(0, handle), LinkStatus::Ok);
        EXPECT_EQ(device->SetTimeouts(handle, 500, 500), LinkStatus::Ok);
    }
    // True when each byte equals first + i modulo 256, that is, a gapless run of the transport's
    // counter starting at `first`. An empty vector passes.
    static bool Counting(const std::vector<uint8_t>& bytes, uint32_t first)
    {
        for (size_t i = 0; i < bytes.size(); ++i)
            if (bytes[i] != static_cast<uint8_t>(first + i))
                return false;
        return true;
    }

    ScriptedTransport* transport = nullptr;
    std::unique_ptr<FtdiLinkDevice> device;
    LinkDeviceHandle handle = 0;
};

TEST_F(FtdiFixture, ReadWaitsAcrossBulkReadsForTheAskedBytes)
{
    // The first five steps give 100 + 0 + 0 + 200 + 50 = 350 bytes, exactly what is asked; the
    // 999-byte step is left over as a marker.
    transport->steps = {{100}, {0}, {0}, {200}, {50}, {999}};
    std::vector<uint8_t> buffer(350);
    uint32_t read = 0;
    EXPECT_EQ(device->Read(handle, buffer.data(), 350, read), LinkStatus::Ok);
    EXPECT_EQ(read, 350u);
    EXPECT_TRUE(Counting(buffer, 0));
    // Five passes show that the two empty passes did not end the read early.
    EXPECT_EQ(transport->passes, 5);
    EXPECT_EQ(transport->steps.size(), 1u); // stopped once it had the bytes
}

TEST_F(FtdiFixture, ReadGivesWhatCameWhenTheTimeOutPasses)
{
    struct Case
    {
        std::deque<ScriptedTransport::Step> steps;
        uint32_t timeoutMs;
        uint32_t expected;
    };
    // Each case checks that the count is whatever came, and that the read ends no earlier than the
    // time-out and less than two passes (32 ms) after it. In the third case the 7 bytes arrive on
    // the third pass, at 48 ms, yet the read still waits until 500 ms because 32,768 bytes were
    // asked.
    const Case cases[] = {
        {{}, 100, 0},
        {{{30}}, 100, 30},
        {{{0}, {0}, {7}}, 500, 7},
        {{{10}}, 0, 10}, // a zero time-out still takes one look
    };
    for (const Case& c : cases) {
        transport->steps = c.steps;
        transport->now = 0;
        ASSERT_EQ(device->SetTimeouts(handle, c.timeoutMs, 500), LinkStatus::Ok);
        std::vector<uint8_t> buffer(32768);
        // Starts at 99 so the empty case shows the count is written as 0, not left alone.
        uint32_t read = 99;
        EXPECT_EQ(device->Read(handle, buffer.data(), 32768, read), LinkStatus::Ok);
        EXPECT_EQ(read, c.expected) << c.timeoutMs;
        EXPECT_GE(transport->now, int64_t(c.timeoutMs)) << "returned before the time-out";
        EXPECT_LT(transport->now, int64_t(c.timeoutMs) + 2 * transport->msPerRead);
    }
}

TEST_F(FtdiFixture, QueueQueryHoldsBytesForTheNextRead)
{
    // A queue query does a bulk read: the 40 bytes are taken from the transport and held for later
    // reads.
    transport->steps = {{40}};
    uint32_t rx = 0;
    EXPECT_EQ(device->QueueStatus(handle, rx), LinkStatus::Ok);
    EXPECT_EQ(rx, 40u);
    const int passes = transport->passes;
    std::vector<uint8_t> buffer(10);
    uint32_t read = 0;
    EXPECT_EQ(device->Read(handle, buffer.data(), 10, read), LinkStatus::Ok);
    EXPECT_EQ(read, 10u);
    EXPECT_TRUE(Counting(buffer, 0));
    EXPECT_EQ(transport->passes, passes); // served from the queue, no bulk read
    EXPECT_EQ(device->QueueStatus(handle, rx), LinkStatus::Ok);
    EXPECT_EQ(rx, 30u);
    transport->steps = {{5}};
    buffer.assign(100, 0);
    // The 30 held bytes come first, then the 5 new ones, for 30 + 5 = 35 bytes counting on from
    // 10. The read then waits out its time-out for the rest of the 100.
    EXPECT_EQ(device->Read(handle, buffer.data(), 100, read), LinkStatus::Ok);
    EXPECT_EQ(read, 35u);
    buffer.resize(read);
    EXPECT_TRUE(Counting(buffer, 10));
    // A reset empties the queue.
    transport->steps = {{8}};
    // The query pulls 8 bytes into the held queue, so the reset has something to empty.
    EXPECT_EQ(device->QueueStatus(handle, rx), LinkStatus::Ok);
    EXPECT_EQ(rx, 8u);
    EXPECT_EQ(device->Reset(handle), LinkStatus::Ok);
    EXPECT_EQ(device->QueueStatus(handle, rx), LinkStatus::Ok);
    EXPECT_EQ(rx, 0u);
}

TEST_F(FtdiFixture, FailureMidReadGivesItsStatusAndTheBytesSoFar)
{
    // The second pass fails after the first one brought 20 bytes.
    transport->steps = {{20}, {0, LinkStatus::DeviceNotFound}};
    std::vector<uint8_t> buffer(100);
    uint32_t read = 0;
    EXPECT_EQ(device->Read(handle, buffer.data(), 100, read), LinkStatus::DeviceNotFound);
    EXPECT_EQ(read, 20u);
}

TEST_F(FtdiFixture, NeverMoreThanAskedEvenWhenTheTransportOverstates)
{
    transport->overreport = true;
    // Each pass gives 3 bytes but claims 5 more than the size it was asked for. The read still
    // reports exactly the 4 asked, and the write the 4 it was given.
    transport->steps = {{3}, {3}};
    std::vector<uint8_t> buffer(4);
    uint32_t read = 0;
    EXPECT_EQ(device->Read(handle, buffer.data(), 4, read), LinkStatus::Ok);
    EXPECT_EQ(read, 4u);
    uint32_t written = 0;
    EXPECT_EQ(device->Write(handle, buffer.data(), 4, written), LinkStatus::Ok);
    EXPECT_EQ(written, 4u);
}

TEST_F(FtdiFixture, HandlesAreCheckedAndNeverReused)
{
    uint32_t rx = 0, read = 0, written = 0;
    uint8_t byte = 0;
    LinkDeviceHandle second = 0;
    // While the first handle is open, a second open is refused with DeviceNotOpened and leaves the
    // handle at 0.
    EXPECT_EQ(device->Open(0, second), LinkStatus::DeviceNotOpened);
    EXPECT_EQ(second, 0u);
    // Both handle 0 and a handle one past the open one are rejected.
    EXPECT_EQ(device->Read(0, &byte, 1, read), LinkStatus::InvalidHandle);
    EXPECT_EQ(device->Write(handle + 1, &byte, 1, written), LinkStatus::InvalidHandle);
    EXPECT_EQ(device->Close(handle), LinkStatus::Ok);
    // A second close of the same handle is rejected, and so is every other call on it.
    EXPECT_EQ(device->Close(handle), LinkStatus::InvalidHandle);
    EXPECT_EQ(device->QueueStatus(handle, rx), LinkStatus::InvalidHandle);
    EXPECT_EQ(device->Reset(handle), LinkStatus::InvalidHandle);
    EXPECT_EQ(device->SetTimeouts(handle, 1, 1), LinkStatus::InvalidHandle);
    EXPECT_EQ(device->Open(0, second), LinkStatus::Ok);
    // Reopening gives a new handle, and the closed one stays invalid.
    EXPECT_NE(second, handle);
    EXPECT_EQ(device->Read(handle, &byte, 1, read), LinkStatus::InvalidHandle);
}

TEST_F(FtdiFixture, RefusedOpenPassesItsStatusThrough)
{
    // Closes first so that the open below is not refused as a second open.
    ASSERT_EQ(device->Close(handle), LinkStatus::Ok);
    transport->openStatus = LinkStatus::AccessDenied;
    LinkDeviceHandle h = 77;
    EXPECT_EQ(device->Open(0, h), LinkStatus::AccessDenied);
    // A failed open sets the handle to 0, overwriting the 77 it came in with.
    EXPECT_EQ(h, 0u);
}

TEST(FtdiResultMapping, LibFtdiCodesToStatuses)
{
    struct Case
    {
        LinkStatus (*map)(int);
        int code;
        LinkStatus status;
    };
    // Each case pairs one mapping function with a libftdi1 return code. Non-negative device counts
    // and byte counts map to Ok, a libusb time-out also maps to Ok rather than to a failure, and a
    // code the transfer map does not know maps to DeviceNotOpened.
    const Case cases[] = {
        {FtdiListResultToStatus, 0, LinkStatus::Ok},
        {FtdiListResultToStatus, 3, LinkStatus::Ok},
        {FtdiListResultToStatus, -3, LinkStatus::InsufficientResources},
        {FtdiListResultToStatus, -5, LinkStatus::IoError},
        {FtdiListResultToStatus, -6, LinkStatus::IoError},
        {FtdiOpenResultToStatus, 0, LinkStatus::Ok},
        {FtdiOpenResultToStatus, -4, LinkStatus::DeviceNotOpened},
        {FtdiOpenResultToStatus, -5, LinkStatus::DeviceNotOpened},
        {FtdiOpenResultToStatus, -3, LinkStatus::IoError},
        {FtdiOpenResultToStatus, -7, LinkStatus::IoError},
        {FtdiOpenResultToStatus, -11, LinkStatus::InsufficientResources},
        {FtdiResetResultToStatus, 0, LinkStatus::Ok},
        {FtdiResetResultToStatus, -1, LinkStatus::IoError},
        {FtdiResetResultToStatus, -2, LinkStatus::DeviceNotOpened},
        {FtdiTransferResultToStatus, 64, LinkStatus::Ok},
        {FtdiTransferResultToStatus, -7 /* libusb time-out */, LinkStatus::Ok},
        {FtdiTransferResultToStatus, -4 /* libusb no device */, LinkStatus::DeviceNotFound},
        {FtdiTransferResultToStatus, -1 /* libusb I/O */, LinkStatus::IoError},
        {FtdiTransferResultToStatus, -9 /* libusb pipe */, LinkStatus::IoError},
        {FtdiTransferResultToStatus, -11 /* libusb no memory */, LinkStatus::InsufficientResources},
        {FtdiTransferResultToStatus, -3 /* libusb access */, LinkStatus::AccessDenied},
        {FtdiTransferResultToStatus, -666, LinkStatus::DeviceNotOpened},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.map(c.code), c.status) << c.code;
}

// libftdi1 itself, on a machine without a lap timer: the count answers (0 devices, or a
// failure where there is no USB at all), opening fails, and the open sequence leaves
// LinkFound false without reporting anything while errors are off.
TEST(FtdiLinkDeviceOnLibFtdi, NoTimerAttached)
{
    FtdiLinkDevice device;
    // Starts at 99, so the check below shows the count is set to 0 even when the count call itself
    // fails.
    uint32_t count = 99;
    const LinkStatus counted = device.DeviceCount(count);
    // Skips rather than fails when a real FTDI chip is attached, since the open below could then
    // succeed.
    if (counted == LinkStatus::Ok && count > 0)
        GTEST_SKIP() << "an FTDI device is attached to this machine";
    EXPECT_EQ(count, 0u);
    // Starts at 5 to show that a failed open sets the handle to 0.
    LinkDeviceHandle handle = 5;
    EXPECT_NE(device.Open(0, handle), LinkStatus::Ok);
    EXPECT_EQ(handle, 0u);
    uint8_t byte = 0;
    uint32_t done = 0;
    EXPECT_EQ(device.Close(0), LinkStatus::InvalidHandle);
    EXPECT_EQ(device.Read(0, &byte, 1, done), LinkStatus::InvalidHandle);
    EXPECT_EQ(device.Write(0, &byte, 1, done), LinkStatus::InvalidHandle);

    LaptimerLink link(device);
    // With errors off, the failing open sequence reports nothing; OpenLaptimer must still fail and
    // leave LinkFound false and LinkHandle 0.
    link.LinkShowErrors = false;
    EXPECT_NE(OpenLaptimer(link), LinkStatus::Ok);
    EXPECT_FALSE(link.LinkFound);
    EXPECT_EQ(link.LinkHandle, 0u);
}

} // namespace
