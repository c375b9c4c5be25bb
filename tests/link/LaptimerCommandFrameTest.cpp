// Tests of the lap timer command frame, the preamble and the commands as they reach the wire.
#include "link/LaptimerCommandFrame.h"
#include "link/LaptimerSession.h"
#include "support/SimulatedLaptimer.h"

#include <gtest/gtest.h>

namespace {

using Bytes = std::array<uint8_t, 8>;

// One command, with a name for failure messages and the 8 bytes it must become on the wire.
struct FrameCase
{
    const char* name;
    LaptimerCommand command;
    Bytes wire;
};

// Every frame is the two bytes 0x78 0x87, then the command, its complement, and the address and
// data as big-endian words. For example, the byte write of 0xC8 at 0x7E4B gives 02 FD 7E 4B 00 C8.
// The three dump commands share address 0x7F86 and data 0x02BC, which are the 32646 and 700
// checked below.
const FrameCase FrameCases[] = {
    {"logger clear", LaptimerLoggerClearCommand, {0x78, 0x87, 0x0F, 0xF0, 0x24, 0x05, 0x00, 0x00}},
    {"byte write 0xC8 at 0x7E4B",
     LaptimerSetupByteWriteCommand(0x7E4B, 0xC8),
     {0x78, 0x87, 0x02, 0xFD, 0x7E, 0x4B, 0x00, 0xC8}},
    {"null", LaptimerNullCommand, {0x78, 0x87, 0x00, 0xFF, 0x00, 0x00, 0x00, 0x00}},
    {"memory dump", LaptimerMemoryDumpCommand, {0x78, 0x87, 0x01, 0xFE, 0x7F, 0x86, 0x02, 0xBC}},
    {"split count write", LaptimerSetupByteWriteCommand(0x7F04, 3), {0x78, 0x87, 0x02, 0xFD, 0x7F, 0x04, 0x00, 0x03}},
    {"setup read", LaptimerSetupReadCommand, {0x78, 0x87, 0x04, 0xFB, 0x00, 0x00, 0x00, 0x00}},
    {"split update end", LaptimerSplitUpdateEndCommand, {0x78, 0x87, 0x06, 0xF9, 0x00, 0x00, 0x00, 0x00}},
    {"AUX port 1 dump", LaptimerAuxPort1DumpCommand, {0x78, 0x87, 0x0F, 0xF0, 0x7F, 0x86, 0x02, 0xBC}},
    {"AUX port 2 dump", LaptimerAuxPort2DumpCommand, {0x78, 0x87, 0x10, 0xEF, 0x7F, 0x86, 0x02, 0xBC}},
};

TEST(LaptimerCommandFrame, EveryCommandHasItsWireBytes)
{
    for (const FrameCase& c : FrameCases) {
        EXPECT_EQ(MakeLaptimerCommandFrame(c.command), c.wire) << c.name;
        // The overload taking command, address and data separately must build the same frame as
        // the one taking the command.
        EXPECT_EQ(MakeLaptimerCommandFrame(c.command.Cmd, c.command.Addr, c.command.Data), c.wire) << c.name;
    }
}

TEST(LaptimerCommandFrame, ComplementByteAndBigEndianWordsForEveryCommandNumber)
{
    // Covers all 256 command numbers, with address and data bytes that all differ, so a swapped
    // byte order shows up. For example, command 0x10 must get the complement 0xEF.
    for (int cmd = 0; cmd <= 0xFF; ++cmd) {
        const LaptimerCommandFrame frame = MakeLaptimerCommandFrame(static_cast<uint8_t>(cmd), 0xA1B2, 0xC3D4);
        EXPECT_EQ(frame[0], 0x78);
        EXPECT_EQ(frame[1], 0x87);
        EXPECT_EQ(frame[2], cmd);
        EXPECT_EQ(frame[3], 0xFF - cmd) << "command " << cmd;
        EXPECT_EQ((frame[2] ^ frame[3]), 0xFF);
        EXPECT_EQ(frame[4], 0xA1);
        EXPECT_EQ(frame[5], 0xB2);
        EXPECT_EQ(frame[6], 0xC3);
        EXPECT_EQ(frame[7], 0xD4);
    }
}

TEST(LaptimerCommandFrame, FixedValuesOfTheDumpAndClearCommands)
{
    EXPECT_EQ(LaptimerDumpAddress, 32646);
    EXPECT_EQ(LaptimerDumpData, 700);
    EXPECT_EQ(LaptimerLoggerClearAddress, 9221);
}

TEST(LaptimerCommandFrame, PreambleBytes)
{
    const Bytes expected = {0x00, 0x00, 0x00, 0x00, 0x01, 0x01, 0x00, 0x00};
    EXPECT_EQ(DownloadPreamble, expected);
}

// Each command goes out as one write of exactly its 8 frame bytes, and the timer's own
// parser reads back the command, address and data.
TEST(LaptimerCommandFrame, SendCommandWritesOneFrameTheTimerUnderstands)
{
    // A zeroed 98304-byte image; its contents do not matter, since nothing is read back.
    SimulatedLaptimer timer(std::vector<uint8_t>(98304, 0));
    LaptimerLink link(timer);
    ASSERT_EQ(OpenLaptimer(link), LinkStatus::Ok);
    // Writes made while opening are left out, so only the frames sent below are counted.
    const size_t writesBefore = timer.CallCount(SimulatedLaptimer::Op::Write);

    LaptimerSendPreamble(link);
    for (const FrameCase& c : FrameCases)
        LaptimerSendCommand(link, c.command.Cmd, c.command.Addr, c.command.Data);
    LaptimerSendCommand(link, LaptimerNullCommand);

    const auto& frames = timer.Frames();
    // The preamble, one frame per table entry, and the extra null command.
    ASSERT_EQ(frames.size(), std::size(FrameCases) + 2);
    EXPECT_EQ(frames[0].kind, SimulatedLaptimer::FrameKind::Preamble);
    EXPECT_EQ(frames[0].bytes, DownloadPreamble);
    for (size_t i = 0; i < std::size(FrameCases); ++i) {
        const auto& f = frames[i + 1];
        EXPECT_EQ(f.kind, SimulatedLaptimer::FrameKind::Command) << FrameCases[i].name;
        EXPECT_TRUE(f.complementOk) << FrameCases[i].name;
        EXPECT_EQ(f.bytes, FrameCases[i].wire) << FrameCases[i].name;
        EXPECT_EQ(f.cmd, FrameCases[i].command.Cmd);
        EXPECT_EQ(f.addr, FrameCases[i].command.Addr);
        EXPECT_EQ(f.data, FrameCases[i].command.Data);
    }
    EXPECT_EQ(timer.CallCount(SimulatedLaptimer::Op::Write) - writesBefore, std::size(FrameCases) + 2);
    // Each recorded write, including any made by the open, must carry 8 bytes in `first`.
    for (const auto& call : timer.Calls()) {
        if (call.op == SimulatedLaptimer::Op::Write) {
            EXPECT_EQ(call.first, 8u);
        }
    }
}

} // namespace
