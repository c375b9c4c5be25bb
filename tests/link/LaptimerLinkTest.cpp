// Tests of the link's wrapper routines, their error reports and the open sequence.
#include "link/LaptimerLink.h"
#include "link/LaptimerSession.h"
#include "support/SimulatedLaptimer.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

using Op = SimulatedLaptimer::Op;

// Keeps every text the link reports, in order, so a test can count the reports and compare each
// one whole.
class RecordingSink : public LinkErrorSink
{
public:
    void ShowLinkError(const QString& text) override { texts.push_back(text); }
    std::vector<QString> texts;
};

// Members are built in declaration order, so the simulated timer (a 98,304-byte image) and the
// sink exist before the link is given them.
struct LinkFixture : ::testing::Test
{
    SimulatedLaptimer timer{std::vector<uint8_t>(98304, 0x5A)};
    RecordingSink sink;
    LaptimerLink link{timer, &sink};
};

TEST(LinkStatusText, TextsOfEveryStatus)
{
    struct Case
    {
        uint32_t status;
        const char* text;
    };
    // Statuses 1 to 6 each have a fixed text that starts with " - ", so it can follow a routine's
    // label directly, as the failure test below joins them.
    const Case cases[] = {
        {1, " - Invalid Handle..."},   {2, " - Device Not Found...."},      {3, " - Device Not Opened..."},
        {4, " - General IO Error..."}, {5, " - Insufficient Resources..."}, {6, " - Invalid Parameter ..."},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LinkStatusText(c.status), QString::fromLatin1(c.text)) << c.status;
    // The access-denied text carries both the status and the rules file name.
    EXPECT_TRUE(LinkStatusText(LinkStatus::AccessDenied).contains(QLatin1String("70-trelvik-laptimer.rules")));
    EXPECT_TRUE(LinkStatusText(LinkStatus::AccessDenied).contains(QLatin1String("Access Denied")));
    // A status with no text of its own is shown by its number, here 18.
    EXPECT_EQ(LinkStatusText(uint32_t(18)), QStringLiteral(" - Unknown Error (18)..."));
}

// Both buffers are 32,768 bytes from construction, the most a single read or write accepts
// (NeverMoreThanAsked refuses 32,769).
TEST_F(LinkFixture, StateAtStart)
{
    EXPECT_EQ(link.LinkHandle, 0u);
    EXPECT_EQ(link.LinkDeviceIndex, 0u);
    EXPECT_TRUE(link.LinkShowErrors);
    EXPECT_FALSE(link.LinkFound);
    EXPECT_EQ(link.LinkInBuffer.size(), 32768u);
    EXPECT_EQ(link.LinkOutBuffer.size(), 32768u);
}

TEST_F(LinkFixture, OpenSequenceCallsInOrder)
{
    // Errors are turned off before the open: the sequence starts with a close on the zero handle,
    // and with errors shown that failed close would reach the sink.
    link.LinkShowErrors = false;
    EXPECT_EQ(OpenLaptimer(link), LinkStatus::Ok);
    EXPECT_TRUE(link.LinkFound);
    EXPECT_TRUE(timer.IsOpen());
    EXPECT_NE(link.LinkHandle, 0u);
    // Both time-outs are 500 ms; the wait-for-all reads in the transfer tests end at this same
    // 500,000 us.
    EXPECT_EQ(timer.ReadTimeoutMs(), 500u);
    EXPECT_EQ(timer.WriteTimeoutMs(), 500u);
    std::vector<Op> ops;
    for (const auto& call : timer.Calls())
        ops.push_back(call.op);
    // The sequence closes and opens twice before the reset and the time-outs, and counts devices
    // only at the end, with the device already open.
    const std::vector<Op> expected = {Op::Close, Op::Open,        Op::Close,      Op::Open,
                                      Op::Reset, Op::SetTimeouts, Op::DeviceCount};
    EXPECT_EQ(ops, expected);
    // The first close found no open handle; with errors off nobody heard of it.
    EXPECT_TRUE(sink.texts.empty());
}

TEST_F(LinkFixture, NoDeviceLeavesLinkFoundFalseWhateverFollows)
{
    // With no device counted the first open fails and the sequence stops there: one open, and no
    // reset, time-outs or count. LinkFound is set beforehand so the test shows OpenLaptimer clears
    // it rather than leaving it.
    timer.SetDeviceCount(0);
    link.LinkShowErrors = false;
    link.LinkFound = true; // left from an earlier exchange
    EXPECT_EQ(OpenLaptimer(link), LinkStatus::DeviceNotFound);
    EXPECT_FALSE(link.LinkFound);
    EXPECT_FALSE(timer.IsOpen());
    EXPECT_EQ(timer.CallCount(Op::Open), 1u);
    EXPECT_EQ(timer.CallCount(Op::Reset), 0u);
    EXPECT_EQ(timer.CallCount(Op::SetTimeouts), 0u);
    EXPECT_EQ(timer.CallCount(Op::DeviceCount), 0u);
    EXPECT_TRUE(sink.texts.empty());
}

TEST_F(LinkFixture, FailedFirstOpenEndsTheSequenceEvenWithADeviceCounted)
{
    // Only the next open fails and one device is still counted, yet the sequence stops before it
    // counts devices.
    timer.FailNext(Op::Open, LinkStatus::DeviceNotOpened);
    link.LinkShowErrors = false;
    EXPECT_EQ(OpenLaptimer(link), LinkStatus::DeviceNotOpened);
    EXPECT_FALSE(link.LinkFound);
    EXPECT_EQ(timer.CallCount(Op::DeviceCount), 0u);
}

TEST_F(LinkFixture, TwoDevicesOpenIndexZero)
{
    // With two devices counted, every open in the sequence asks for index 0, and LinkDeviceCount
    // records 2.
    timer.SetDeviceCount(2);
    link.LinkShowErrors = false;
    EXPECT_EQ(OpenLaptimer(link), LinkStatus::Ok);
    EXPECT_TRUE(link.LinkFound);
    EXPECT_EQ(link.LinkDeviceCount, 2u);
    EXPECT_EQ(timer.OpenedIndex(), 0u);
    for (const auto& call : timer.Calls()) {
        if (call.op == Op::Open) {
            EXPECT_EQ(call.first, 0u);
        }
    }
}

// Any FTDI device counts as the timer: with the timer second in the list, device 0 is
// opened all the same, and it never answers.
TEST_F(LinkFixture, TimerSecondInTheListIsNotReached)
{
    // The timer answers only at index 1, but index 0 is opened: the setup read command goes out
    // and the read gives 0 bytes with an Ok status, a time-out rather than an error.
    timer.SetDeviceCount(2);
    timer.SetTimerIndex(1);
    link.LinkShowErrors = false;
    OpenLaptimer(link);
    EXPECT_TRUE(link.LinkFound);
    EXPECT_EQ(timer.OpenedIndex(), 0u);
    LaptimerSendCommand(link, LaptimerSetupReadCommand);
    EXPECT_EQ(link.ReadFtBuffer(32768), 0u);
    EXPECT_EQ(link.LinkIoStatus, LinkStatus::Ok);
}

TEST_F(LinkFixture, OpenLaptimerClosesAHandleLeftOpen)
{
    ASSERT_EQ(OpenLaptimer(link), LinkStatus::Ok);
    const LinkDeviceHandle first = link.LinkHandle;
    link.LinkShowErrors = false;
    // The second OpenLaptimer begins with a close while the first handle is still open, then opens
    // afresh, so the handle changes; one close afterwards leaves the timer closed and the handle
    // 0.
    ASSERT_EQ(OpenLaptimer(link), LinkStatus::Ok);
    EXPECT_NE(link.LinkHandle, first);
    EXPECT_TRUE(timer.IsOpen());
    EXPECT_EQ(link.CloseFtDevice(), LinkStatus::Ok);
    EXPECT_EQ(link.LinkHandle, 0u);
    EXPECT_FALSE(timer.IsOpen());
}

// Each routine, made to fail: with errors shown the sink gets "<label><status text>"; with
// errors off it gets nothing; either way the status comes back.
TEST_F(LinkFixture, FailuresAreReportedOnlyWhileErrorsAreShown)
{
    // Each case pairs a wrapper with the simulated operation it calls, the label it reports under
    // and the status injected into that operation.
    struct Case
    {
        Op op;
        const char* label;
        LinkStatus status;
        std::function<LinkStatus(LaptimerLink&)> call;
    };
    const Case cases[] = {
        {Op::DeviceCount, "GetFTDeviceCount", LinkStatus::IoError,
         [](LaptimerLink& l) { return l.GetFTDeviceCount(); }},
        {Op::Open, "FT_Open", LinkStatus::DeviceNotFound, [](LaptimerLink& l) { return l.OpenFtDevice(); }},
        {Op::Close, "FT_Close", LinkStatus::InvalidHandle, [](LaptimerLink& l) { return l.CloseFtDevice(); }},
        {Op::Reset, "FT_ResetDevice", LinkStatus::DeviceNotOpened, [](LaptimerLink& l) { return l.ResetFtDevice(); }},
        {Op::SetTimeouts, "FT_SetTimeouts", LinkStatus::InvalidParameter,
         [](LaptimerLink& l) { return l.SetFtTimeouts(500, 500); }},
        {Op::QueueStatus, "FT_GetQueueStatus", LinkStatus::IoError,
         [](LaptimerLink& l) { return l.GetFtQueueStatus(); }},
        {Op::Write, "FT_Write", LinkStatus::InsufficientResources,
         [](LaptimerLink& l) {
             // Read and write give back a byte count, not a status, so the status is taken from
             // LinkIoStatus.
             l.WriteFtBuffer(8);
             return l.LinkIoStatus;
         }},
        {Op::Read, "FT_Read", LinkStatus::IoError,
         [](LaptimerLink& l) {
             l.ReadFtBuffer(32768);
             return l.LinkIoStatus;
         }},
    };
    for (const bool show : {true, false}) {
        for (const Case& c : cases) {
            // A fresh device, sink and link for each case keep one case's injected failure and
            // reports out of the next.
            SimulatedLaptimer device(std::vector<uint8_t>(98304, 0));
            RecordingSink errors;
            LaptimerLink l(device, &errors);
            // The open runs with errors off because its first close fails on the zero handle;
            // errors are set as the case needs only once the link is open.
            l.LinkShowErrors = false;
            ASSERT_EQ(OpenLaptimer(l), LinkStatus::Ok);
            l.LinkShowErrors = show;
            device.FailNext(c.op, c.status);
            EXPECT_EQ(c.call(l), c.status) << c.label;
            if (show) {
                ASSERT_EQ(errors.texts.size(), 1u) << c.label;
                // The report is the label followed by LinkStatusText, for example "FT_Close -
                // Invalid Handle...".
                EXPECT_EQ(errors.texts[0], QString::fromLatin1(c.label) + LinkStatusText(c.status));
            } else {
                EXPECT_TRUE(errors.texts.empty()) << c.label;
            }
        }
    }
}

TEST_F(LinkFixture, SuccessIsNeverReported)
{
    // These calls run on a link never passed through OpenLaptimer; the count and the open are
    // called directly.
    ASSERT_EQ(link.GetFTDeviceCount(), LinkStatus::Ok);
    ASSERT_EQ(link.OpenFtDevice(), LinkStatus::Ok);
    ASSERT_EQ(link.ResetFtDevice(), LinkStatus::Ok);
    ASSERT_EQ(link.GetFtQueueStatus(), LinkStatus::Ok);
    EXPECT_EQ(link.ReadFtBuffer(100), 0u); // nothing asked for, nothing waiting: a quiet time-out
    EXPECT_EQ(link.LinkIoStatus, LinkStatus::Ok);
    EXPECT_TRUE(sink.texts.empty());
}

TEST_F(LinkFixture, RefusedPermissionIsReportedEvenWithErrorsOff)
{
    // Access denied on the open is reported once even with errors off, as "FT_Open" followed by
    // the status text that names the rules file.
    timer.FailNext(Op::Open, LinkStatus::AccessDenied);
    link.LinkShowErrors = false;
    EXPECT_EQ(OpenLaptimer(link), LinkStatus::AccessDenied);
    EXPECT_FALSE(link.LinkFound);
    ASSERT_EQ(sink.texts.size(), 1u);
    EXPECT_TRUE(sink.texts[0].startsWith(QLatin1String("FT_Open - Access Denied")));
    EXPECT_TRUE(sink.texts[0].contains(QLatin1String(LinkUdevRuleName)));
}

TEST_F(LinkFixture, WithoutASinkFailuresAreOnlyReturned)
{
    // A link built without a sink: both calls on the zero handle fail with InvalidHandle, and the
    // returned status is the only sign of it.
    LaptimerLink quiet(timer);
    EXPECT_EQ(quiet.CloseFtDevice(), LinkStatus::InvalidHandle);
    EXPECT_EQ(quiet.ResetFtDevice(), LinkStatus::InvalidHandle);
}

// A device that claims more bytes than it was asked for.
class BoastingDevice : public LinkDevice
{
public:
    // Every count it hands back is 100 beyond the size asked, and every transfer fails with
    // IoError, so the test sees only the link's own limit on counts.
    LinkStatus DeviceCount(uint32_t& count) override
    {
        count = 1;
        return LinkStatus::Ok;
    }
    LinkStatus Open(uint32_t, LinkDeviceHandle& handle) override
    {
        handle = 1;
        return LinkStatus::Ok;
    }
    LinkStatus Close(LinkDeviceHandle) override { return LinkStatus::Ok; }
    LinkStatus Reset(LinkDeviceHandle) override { return LinkStatus::Ok; }
    LinkStatus SetTimeouts(LinkDeviceHandle, uint32_t, uint32_t) override { return LinkStatus::Ok; }
    LinkStatus QueueStatus(LinkDeviceHandle, uint32_t& rx) override
    {
        rx = 0;
        return LinkStatus::Ok;
    }
    LinkStatus Write(LinkDeviceHandle, const uint8_t*, uint32_t size, uint32_t& written) override
    {
        written = size + 100;
        return LinkStatus::IoError;
    }
    LinkStatus Read(LinkDeviceHandle, uint8_t*, uint32_t size, uint32_t& read) override
    {
        read = size + 100;
        return LinkStatus::IoError;
    }
};

TEST(LaptimerLinkCounts, NeverMoreThanAsked)
{
    BoastingDevice device;
    LaptimerLink link(device);
    link.OpenFtDevice();
    // The device claims 110 bytes for a read of 10, and the link gives back 10; the write of 8
    // likewise gives 8.
    EXPECT_EQ(link.ReadFtBuffer(10), 10u);
    EXPECT_EQ(link.WriteFtBuffer(8), 8u);
    // A count beyond the buffers is refused before the device sees it.
    EXPECT_EQ(link.ReadFtBuffer(32769), 0u);
    // 32,769 is one past the 32,768-byte buffer: 0 bytes come back and the status is
    // InvalidParameter, and 40,000 for a write is refused the same way.
    EXPECT_EQ(link.LinkIoStatus, LinkStatus::InvalidParameter);
    EXPECT_EQ(link.WriteFtBuffer(40000), 0u);
    EXPECT_EQ(link.LinkIoStatus, LinkStatus::InvalidParameter);
}

} // namespace
