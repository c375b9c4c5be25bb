// Tests of the device poll on the one-second timer and of the "Clear Quorva" command against the simulated timer.
#include "link/LaptimerDevicePoll.h"
#include "LinkTestDoubles.h"
#include "link/LaptimerLoggerClear.h"
#include "support/FakeClock.h"
#include "support/SimulatedLaptimer.h"
#include "support/StatusRecorder.h"

#include <gtest/gtest.h>

namespace {

const QString PluggedText = QStringLiteral("Your Laptimer is plugged in and ready to use");
const QString UnpluggedText = QStringLiteral("The Veltra Laptimer is now unplugged");

class RecordingSink : public LinkErrorSink
{
public:
    void ShowLinkError(const QString& text) override { texts.push_back(text); }
    std::vector<QString> texts;
};

struct PollFixture : ::testing::Test
{
    PollFixture()
    {
        timer1Sec.SetOnTimer([this] { poll.Timer1SecTimer(); });
        timer1Sec.SetEnabled(true);
    }
    void Ticks(int n) { clock.Advance(1000 * n); }
    QStringList Texts() const
    {
        QStringList texts;
        for (const auto& e : status.Entries())
            texts << e.text;
        return texts;
    }

    SimulatedLaptimer device;
    RecordingSink errors;
    LaptimerLink link{device, &errors};
    RecordingPollView view;
    StatusRecorder status;
    LaptimerDevicePoll poll{link, view, status};
    FakeClock clock;
    FakeTimer timer1Sec{clock, 1000};
};

TEST_F(PollFixture, PlugAndUnplugAreAnnouncedOncePerChange)
{
    device.Unplug();
    Ticks(2);
    EXPECT_TRUE(status.Entries().empty());
    EXPECT_FALSE(view.commandsEnabled);

    device.PlugIn();
    Ticks(3);
    EXPECT_EQ(Texts(), QStringList{PluggedText});
    EXPECT_EQ(status.Last().image, 63);
    EXPECT_EQ(status.Last().seconds, 4);
    EXPECT_TRUE(view.commandsEnabled);
    EXPECT_TRUE(view.foundVisible);

    device.Unplug();
    Ticks(3);
    EXPECT_EQ(Texts(), (QStringList{PluggedText, UnpluggedText}));
    EXPECT_EQ(status.Last().image, 76);
    EXPECT_EQ(status.Last().seconds, 3);
    EXPECT_FALSE(view.commandsEnabled);
    EXPECT_FALSE(view.foundVisible);

    device.PlugIn();
    Ticks(1);
    EXPECT_EQ(Texts(), (QStringList{PluggedText, UnpluggedText, PluggedText}));
    EXPECT_EQ(view.commandChanges, 3);
}

// The error box is off around the count query (a failure shows nothing) and on again at the
// end of every tick; a failed query disables the commands without a message, and the next
// good tick finds the timer again and announces it.
TEST_F(PollFixture, FailedCountQueryIsSilentAndDisablesTheCommands)
{
    Ticks(1);
    ASSERT_EQ(Texts(), QStringList{PluggedText});
    link.LinkShowErrors = false;
    device.FailNext(SimulatedLaptimer::Op::DeviceCount, LinkStatus::IoError);
    Ticks(1);
    EXPECT_TRUE(errors.texts.empty());
    EXPECT_TRUE(link.LinkShowErrors);
    EXPECT_FALSE(view.commandsEnabled);
    EXPECT_FALSE(view.foundVisible);
    EXPECT_EQ(Texts(), QStringList{PluggedText});
    Ticks(1);
    EXPECT_TRUE(view.commandsEnabled);
    EXPECT_TRUE(view.foundVisible);
    EXPECT_EQ(Texts(), (QStringList{PluggedText, PluggedText}));
}

// A download that lost its timer leaves the commands disabled: the poll finds the timer again,
// enables them and announces it; pulled out while they are disabled, nothing is announced.
TEST_F(PollFixture, CommandsLeftDisabledByADownloadFollowTheDevice)
{
    Ticks(1);
    view.commandsEnabled = false; // as a lost download leaves them
    view.foundVisible = true;
    Ticks(1);
    EXPECT_TRUE(view.commandsEnabled);
    EXPECT_EQ(Texts(), (QStringList{PluggedText, PluggedText}));

    view.commandsEnabled = false;
    device.Unplug();
    Ticks(2);
    EXPECT_FALSE(view.commandsEnabled);
    EXPECT_EQ(Texts(), (QStringList{PluggedText, PluggedText}));
}

TEST(LoggerClear, SendsExactlyItsTwoFramesAndClosesTheDevice)
{
    SimulatedLaptimer device;
    LaptimerLink link(device);
    EXPECT_EQ(ClearQuorvaLogger(link), LoggerClearResult::Cleared);
    ASSERT_EQ(device.Frames().size(), 2u);
    EXPECT_EQ(device.Frames()[0].bytes, (std::array<uint8_t, 8>{0x78, 0x87, 0x00, 0xFF, 0x00, 0x00, 0x00, 0x00}));
    EXPECT_EQ(device.Frames()[1].bytes, (std::array<uint8_t, 8>{0x78, 0x87, 0x0F, 0xF0, 0x24, 0x05, 0x00, 0x00}));
    EXPECT_EQ(device.LoggerClears(), 1);
    EXPECT_EQ(device.CallCount(SimulatedLaptimer::Op::Read), 0u);
    EXPECT_FALSE(device.IsOpen());
    EXPECT_FALSE(link.LinkFound);
    EXPECT_FALSE(link.LinkShowErrors);
    EXPECT_FALSE(link.LinkBusy);
}

TEST(LoggerClear, WithoutATimerNothingIsSentAndNothingStaysOpen)
{
    struct Case
    {
        const char* what;
        uint32_t devices;
        bool countFails;
    };
    for (const Case& c : {Case{"no device", 0, false}, Case{"the device count fails after the open", 1, true}}) {
        SCOPED_TRACE(c.what);
        SimulatedLaptimer device;
        device.SetDeviceCount(c.devices);
        if (c.countFails)
            device.FailNext(SimulatedLaptimer::Op::DeviceCount, LinkStatus::IoError);
        LaptimerLink link(device);
        EXPECT_EQ(ClearQuorvaLogger(link), LoggerClearResult::NoLaptimer);
        EXPECT_TRUE(device.Frames().empty());
        EXPECT_FALSE(device.IsOpen());
    }
}

} // namespace
