// Seeded mutations of "received.set", the timer's setup area: its split points always fit the 8 slots and write back alike.
#include "link/LaptimerSetupBlock.h"
#include "link/SplitWizardPoints.h"
#include "link/TimerSplitSetup.h"

#include <gtest/gtest.h>

#include <random>

namespace {

// A setup area with three points at 100, 250 and 400 m, the other slots erased.
std::vector<uint8_t> ThreePointSetup()
{
    std::vector<uint8_t> setup(LaptimerSetupSize, 0xFF);
    setup[0x104] = 3;
    const uint16_t points[] = {100, 250, 400};
    for (size_t j = 0; j < 3; ++j) {
        setup[0x4A + 2 * j] = uint8_t(points[j] >> 8);
        setup[0x4B + 2 * j] = uint8_t(points[j] & 0xFF);
    }
    return setup;
}

// Truncations, random bytes anywhere and in the split fields, boundary sizes: the count never passes the
// 8 slots, the list never holds more than 8 points, a short area reads its missing bytes as 0, and the set
// written into a timer's setup area by its frames reads back alike.
TEST(TimerSplitSetupMutation, AnyReceivedAreaGivesAtMostEightPointsThatWriteBackAlike)
{
    const std::vector<uint8_t> base = ThreePointSetup();
    const size_t boundaries[] = {0, 1, 0x4A, 0x4B, 0x5A, 0x104, 0x105, 511, 512, 513, 1024};
    for (unsigned seed = 1; seed <= 4; ++seed) {
        std::mt19937 random(seed);
        for (int round = 0; round < 400; ++round) {
            SCOPED_TRACE(testing::Message() << "seed " << seed << " round " << round);
            std::vector<uint8_t> setup = base;
            switch (random() % 4) {
            case 0: setup.resize(random() % 513); break;
            case 1: setup.resize(boundaries[random() % std::size(boundaries)], uint8_t(random())); break;
            case 2:
                for (int i = int(random() % 20); i >= 0; --i)
                    setup[random() % setup.size()] = uint8_t(random());
                break;
            default: // the count byte and the slots
                setup[0x104] = uint8_t(random());
                for (size_t k = 0x4A; k < 0x5A; ++k)
                    if (random() % 3 == 0)
                        setup[k] = uint8_t(random());
                break;
            }
            const SplitPointSet set = TimerSplitPoints(setup);
            ASSERT_LE(set.count, MaxSplitPoints);
            const uint8_t countByte = setup.size() > 0x104 ? setup[0x104] : 0;
            EXPECT_EQ(set.count, std::min<int>(countByte & 0x7F, MaxSplitPoints));
            EXPECT_EQ(TimerSplitsAtMagnets(setup), (countByte & 0x80) != 0);
            for (size_t j = 0; j < 8; ++j) {
                const size_t at = 0x4A + 2 * j;
                const uint16_t word =
                    uint16_t((at < setup.size() ? setup[at] << 8 : 0) | (at + 1 < setup.size() ? setup[at + 1] : 0));
                EXPECT_EQ(set.distances[j], word);
            }
            EXPECT_LE(SplitWizardPoints::OldListTimer(set).size(), MaxSplitPoints + 2);

            std::vector<uint8_t> written(LaptimerSetupSize, 0);
            std::copy_n(setup.begin(), std::min(setup.size(), written.size()), written.begin());
            for (const LaptimerCommand& c : SplitPointWriteCommands(set)) {
                if (c.Cmd != 2)
                    continue;
                ASSERT_TRUE(c.Addr == LaptimerSplitCountAddress || (c.Addr >= 0x7E4A && c.Addr <= 0x7E59));
                written[c.Addr - LaptimerSetupFirstAddress] = uint8_t(c.Data);
            }
            const SplitPointSet again = TimerSplitPoints(written);
            EXPECT_EQ(again.count, set.count);
            EXPECT_FALSE(TimerSplitsAtMagnets(written)); // the write clears the magnet-split bit
            for (size_t j = 0; j < std::min<size_t>(set.count + 1u, 8); ++j)
                EXPECT_EQ(again.distances[j], set.distances[j]);
        }
    }
}

} // namespace
