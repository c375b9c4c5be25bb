// The timer's split points in its setup area: read from a received setup area, and the frames that write them.
#include "link/TimerSplitSetup.h"

#include "link/LaptimerSetupBlock.h"

#include <algorithm>

namespace {

constexpr uint8_t MagnetSplitBit = 0x80; // of the split count byte
// The last device address of the 8 split slots is 0x7E59: writes stop below 0x7E5A.
constexpr uint16_t SplitSlotsEnd = LaptimerSplitMeterAddress + 2 * MaxSplitPoints - 1;

} // namespace

SplitPointSet TimerSplitPoints(const std::vector<uint8_t>& setup)
{
    const ByteView view(setup.data(), setup.size());
    SplitPointSet set;
    const uint8_t count = SetupBlockByte(view, LaptimerSplitCountAddress) & uint8_t(~MagnetSplitBit);
    set.count = std::min<uint8_t>(count, MaxSplitPoints);
    for (int j = 0; j < MaxSplitPoints; ++j)
        set.distances[j] = SetupBlockWord(view, uint16_t(LaptimerSplitMeterAddress + 2 * j));
    return set;
}

bool TimerSplitsAtMagnets(const std::vector<uint8_t>& setup)
{
    const ByteView view(setup.data(), setup.size());
    return (SetupBlockByte(view, LaptimerSplitCountAddress) & MagnetSplitBit) != 0;
}

std::vector<LaptimerCommand> SplitPointWriteCommands(const SplitPointSet& set)
{
    const int count = std::min<int>(set.count, MaxSplitPoints);
    std::vector<LaptimerCommand> commands = {LaptimerNullCommand, LaptimerNullCommand,
                                             LaptimerSetupByteWriteCommand(LaptimerSplitCountAddress, uint8_t(count))};
    for (int b = 0; b <= count; ++b) {
        const auto address = uint16_t(LaptimerSplitMeterAddress + 2 * b);
        if (address >= SplitSlotsEnd)
            break;
        const uint16_t slot = set.distances[size_t(b)];
        commands.push_back(LaptimerSetupByteWriteCommand(address, uint8_t(slot >> 8)));
        commands.push_back(LaptimerSetupByteWriteCommand(uint16_t(address + 1), uint8_t(slot & 0xFF)));
    }
    commands.push_back(LaptimerSplitUpdateEndCommand);
    return commands;
}
