// The display channels of the laps the graph windows draw, kept once for every window and every redraw until
// what they were computed from changes.
#pragma once

#include "platform/chart/ChartModel.h"
#include "session/LapStepCache.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>

// One lap's display channel as the graph windows draw it: its values (the chart curves of every window share
// them), its statistics and the X step of a value.
struct KeptLapChannel
{
    std::shared_ptr<const ChartCurveValues> Values;
    float Min = 0, Max = 0, Mean = 0;
    double Resolution = 1; // metres (distance axis) or seconds (time axis) between two values

    std::size_t Bytes() const { return sizeof(KeptLapChannel) + (Values ? Values->Y.size() * sizeof(float) : 0); }
};

// What a slot's channels were computed from: its steps' inputs, its companion files, the axis, the power-valve
// unit, the g-force scale and the reference track (a new revision whenever it is set, refitted or dropped).
struct LapCurveInputs
{
    LapStepInputs Steps;
    int PValveLaps = 0, LambdaLaps = 0, InfraredLaps = 0;
    bool TimeAxis = false;
    bool PValvePercent = true;
    double GForceScale = 1.0;
    std::uint64_t ReferenceRevision = 0;
    bool operator==(const LapCurveInputs&) const = default;
};

class LapCurveCache
{
public:
    // At most this many bytes are kept over all slots; channels beyond that are drawn from a fresh load each time.
    // While graph windows show the laps their curves hold the same values, so the kept channels cost nothing more.
    static constexpr std::size_t ByteBudget = std::size_t(160) << 20;

    // The kept channel of a slot's lap for these inputs; none when not kept (channels kept for other inputs are
    // dropped).
    std::shared_ptr<const KeptLapChannel> Find(int slot, int lap, int channel, const LapCurveInputs& inputs);
    // Keeps a lap's channel while the budget allows; gives it back shared either way.
    std::shared_ptr<const KeptLapChannel> Keep(int slot, int lap, int channel, const LapCurveInputs& inputs,
                                               KeptLapChannel&& kept);
    // Drops a slot's channels (slot 0: every slot's).
    void Forget(int slot);
    std::size_t Bytes() const { return m_Bytes; }

private:
    struct SlotCurves
    {
        LapCurveInputs Inputs;
        std::unordered_map<std::uint32_t, std::shared_ptr<const KeptLapChannel>> Channels; // lap * 32 + channel
        std::size_t Bytes = 0;
    };
    SlotCurves* For(int slot, const LapCurveInputs& inputs);
    static std::uint32_t Key(int lap, int channel) { return std::uint32_t(lap) * 32u + std::uint32_t(channel); }

    std::array<SlotCurves, 4> m_Slots; // index 1..3
    std::size_t m_Bytes = 0;
};
