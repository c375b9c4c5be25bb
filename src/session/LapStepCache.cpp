// The distance steps of every lap a slot has drawn, kept until the slot's file or the reference length changes.
#include "session/LapStepCache.h"

LapStepCache::SlotSteps* LapStepCache::For(int slot, const LapStepInputs& inputs)
{
    if (slot < 1 || slot > 3)
        return nullptr;
    SlotSteps& s = m_Slots[std::size_t(slot)];
    // Any change in generation, g-force lap count or reference length drops every kept lap of the
    // slot. Find and Keep therefore never mix steps computed from different inputs.
    if (!(s.Inputs == inputs)) {
        Forget(slot);
        s.Inputs = inputs;
    }
    return &s;
}

const LapDistanceSteps* LapStepCache::Find(int slot, int lap, const LapStepInputs& inputs)
{
    SlotSteps* s = For(slot, inputs);
    // A lap beyond the vector, or one that was never kept (a null entry), gives none.
    if (!s || lap <= 0 || std::size_t(lap) >= s->Laps.size())
        return nullptr;
    return s->Laps[std::size_t(lap)].get();
}

const LapDistanceSteps* LapStepCache::Keep(int slot, int lap, const LapStepInputs& inputs, LapDistanceSteps&& steps)
{
    SlotSteps* s = For(slot, inputs);
    // The lap cap bounds the vector at 65536 entries.
    if (!s || lap <= 0 || lap > 0xFFFF)
        return nullptr;
    const std::size_t bytes = steps.Bytes();
    // The new steps are counted in full here, before the bytes of any steps they replace are taken
    // off.
    if (m_Bytes + bytes > ByteBudget)
        return nullptr;
    // The vector grows to lap + 1 entries; laps in between stay null.
    if (std::size_t(lap) >= s->Laps.size())
        s->Laps.resize(std::size_t(lap) + 1);
    auto& entry = s->Laps[std::size_t(lap)];
    if (entry) {
        s->Bytes -= entry->Bytes();
        m_Bytes -= entry->Bytes();
    }
    entry = std::make_unique<LapDistanceSteps>(std::move(steps));
    s->Bytes += bytes;
    m_Bytes += bytes;
    return entry.get();
}

void LapStepCache::Forget(int slot)
{
    for (int k = 1; k <= 3; ++k) {
        if (slot != 0 && k != slot)
            continue;
        SlotSteps& s = m_Slots[std::size_t(k)];
        // Slot 0 runs all three slots. shrink_to_fit also gives back the vector's own memory.
        m_Bytes -= s.Bytes;
        s.Bytes = 0;
        s.Laps.clear();
        s.Laps.shrink_to_fit();
    }
}
