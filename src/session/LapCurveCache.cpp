// The display channels of the laps the graph windows draw, kept until what they were computed from changes.
#include "session/LapCurveCache.h"

LapCurveCache::SlotCurves* LapCurveCache::For(int slot, const LapCurveInputs& inputs)
{
    // Only slots 1 to 3 exist. m_Slots is indexed by the slot number itself.
    if (slot < 1 || slot > 3)
        return nullptr;
    SlotCurves& s = m_Slots[std::size_t(slot)];
    // Changed inputs drop every channel of that slot before the new inputs are stored, so entries
    // never outlive what they were computed from.
    if (!(s.Inputs == inputs)) {
        Forget(slot);
        s.Inputs = inputs;
    }
    return &s;
}

std::shared_ptr<const KeptLapChannel> LapCurveCache::Find(int slot, int lap, int channel,
                                                          const LapCurveInputs& inputs)
{
    SlotCurves* s = For(slot, inputs);
    // Laps start at 1, and channels are 0 to 31.
    if (!s || lap <= 0 || channel < 0 || channel >= 32)
        return nullptr;
    const auto found = s->Channels.find(Key(lap, channel));
    return found == s->Channels.end() ? nullptr : found->second;
}

std::shared_ptr<const KeptLapChannel> LapCurveCache::Keep(int slot, int lap, int channel,
                                                          const LapCurveInputs& inputs, KeptLapChannel&& kept)
{
    // The shared result is returned even when it is not kept, so the caller can always draw what
    // it computed.
    auto shared = std::make_shared<const KeptLapChannel>(std::move(kept));
    SlotCurves* s = For(slot, inputs);
    if (!s || lap <= 0 || lap > 0xFFFF || channel < 0 || channel >= 32)
        return shared;
    const std::size_t bytes = shared->Bytes();
    // This inserts an empty entry when the key is new. The entry is removed again below if the
    // budget refuses it.
    auto& entry = s->Channels[Key(lap, channel)];
    const std::size_t before = entry ? entry->Bytes() : 0;
    // A replacement counts only the size difference against the budget, which covers all slots
    // together.
    if (m_Bytes - before + bytes > ByteBudget) {
        if (!entry)
            s->Channels.erase(Key(lap, channel));
        return shared;
    }
    entry = shared;
    s->Bytes = s->Bytes - before + bytes;
    // The slot's total and the cache's total change together; Forget relies on this to subtract a
    // slot's bytes.
    m_Bytes = m_Bytes - before + bytes;
    return shared;
}

void LapCurveCache::Forget(int slot)
{
    for (int k = 1; k <= 3; ++k) {
        // Slot 0 clears all three slots.
        if (slot != 0 && k != slot)
            continue;
        SlotCurves& s = m_Slots[std::size_t(k)];
        m_Bytes -= s.Bytes;
        s.Bytes = 0;
        s.Channels = {};
    }
}
