// libFuzzer target: arbitrary bytes as "received.set", the timer's setup area: its split points read, listed, written back and read again.
// Covers: src/link/TimerSplitSetup.cpp
// Fuzz options: -max_len=1024
#include "FuzzRequire.h"
#include "link/LaptimerSetupBlock.h"
#include "link/SplitWizardPoints.h"
#include "link/TimerSplitSetup.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace {

// The setup area after the frames of a write: each byte write stored at its address.
std::vector<uint8_t> Written(std::vector<uint8_t> setup, const std::vector<LaptimerCommand>& commands)
{
    setup.resize(LaptimerSetupSize, 0);
    for (const LaptimerCommand& command : commands) {
        if (command.Cmd != LaptimerSetupByteWriteCommand(0, 0).Cmd)
            continue;
        FuzzRequire(command.Addr >= LaptimerSetupFirstAddress, "a write stays inside the setup area");
        setup[command.Addr - LaptimerSetupFirstAddress] = uint8_t(command.Data);
    }
    return setup;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The program reads back the first 512 bytes of the file.
    const std::vector<uint8_t> setup(data, data + std::min<size_t>(size, LaptimerSetupSize));
    const SplitPointSet set = TimerSplitPoints(setup);
    FuzzRequire(set.count <= MaxSplitPoints, "the count never passes the 8 slots");
    const bool magnets = TimerSplitsAtMagnets(setup);
    if (setup.size() > 0x104)
        FuzzRequire(magnets == ((setup[0x104] & 0x80) != 0), "the magnet bit is the count byte's top bit");

    // The list of the timer's points names each point once, and no more than the slots hold.
    const QStringList lines = SplitWizardPoints::OldListTimer(set);
    FuzzRequire(lines.size() <= MaxSplitPoints + 2, "the list holds at most 8 points and its closing lines");

    // Written into a timer, the set reads back alike: its count, and every slot the write reaches.
    const std::vector<LaptimerCommand> commands = SplitPointWriteCommands(set);
    const size_t reached = std::min<size_t>(size_t(set.count) + 1, MaxSplitPoints);
    FuzzRequire(commands.size() == 2 + 1 + 2 * reached + 1, "two null frames, the count, the slots and the end");
    const SplitPointSet again = TimerSplitPoints(Written(setup, commands));
    FuzzRequire(again.count == set.count, "the count reads back");
    for (size_t j = 0; j < reached; ++j)
        FuzzRequire(again.distances[j] == set.distances[j], "each written slot reads back");
    return 0;
}
