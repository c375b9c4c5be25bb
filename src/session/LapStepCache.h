// The distance steps of every lap a slot has drawn, kept until the slot's file or the reference length changes.
#pragma once

#include "model/track/LapDistanceSteps.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

// What the steps of a slot's laps were computed from: the slot's file set (a new generation for every open and
// close), the laps its g-force file holds and the reference length the laps are fitted to.
struct LapStepInputs
{
    std::uint64_t Generation = 0;
    int GfcLaps = 0;
    double ReferenceLength = 0; // metres; 0: each lap its own length
    bool operator==(const LapStepInputs&) const = default;
};

class LapStepCache
{
public:
    // At most this many bytes of steps are kept over all slots; later laps are computed each time.
    static constexpr std::size_t ByteBudget = std::size_t(128) << 20;

    // The kept steps of a slot's lap for these inputs; none when not kept (steps kept for other inputs are dropped).
    const LapDistanceSteps* Find(int slot, int lap, const LapStepInputs& inputs);
    // Keeps a lap's steps while the budget allows; returns the kept steps, else none.
    const LapDistanceSteps* Keep(int slot, int lap, const LapStepInputs& inputs, LapDistanceSteps&& steps);
    // Drops a slot's steps (slot 0: every slot's).
    void Forget(int slot);
    std::size_t Bytes() const { return m_Bytes; }

private:
    struct SlotSteps
    {
        LapStepInputs Inputs;
        std::vector<std::unique_ptr<LapDistanceSteps>> Laps; // index: lap number
        std::size_t Bytes = 0;
    };
    SlotSteps* For(int slot, const LapStepInputs& inputs);

    std::array<SlotSteps, 4> m_Slots; // index 1..3
    std::size_t m_Bytes = 0;
};
