// Receiving a stream from the lap timer: waiting for its first bytes and the block loop into a scratch file.
#include "link/LaptimerReceiver.h"

#include <algorithm>

LaptimerWaitEnd LaptimerReceiver::WaitForBytes(const LaptimerWaitLimit& limit, const std::function<bool()>& stop)
{
    // The deadline is fixed once at entry. For example, timeoutMs 5000 at NowMs 1000 gives 6000;
    // it is not used when a flag is given.
    const int64_t deadline = m_Clock.NowMs() + limit.timeoutMs;
    for (;;) {
        // One idle wait comes before every check, even when bytes are already waiting on entry.
        m_Clock.IdleWait();
        // Stop is tested before the queue, so a cancel wins over data that arrived in the same
        // pass.
        if (stop && stop())
            return LaptimerWaitEnd::Stopped;
        if (m_Link.GetFtQueueStatus() != LinkStatus::Ok)
            return LaptimerWaitEnd::Lost;
        if (m_Link.LinkRxCount > 0)
            return LaptimerWaitEnd::Data;
        // With a flag, timeoutMs is ignored and only the flag can end the wait as TimedOut.
        const bool expired = limit.flag ? *limit.flag : m_Clock.NowMs() >= deadline;
        if (expired)
            return LaptimerWaitEnd::TimedOut;
    }
}

LaptimerBlockLoopResult LaptimerReceiver::ReceiveBlocks(ScratchStore& store, uint64_t maxBytes,
                                                        const LaptimerWaitLimit& moreData,
                                                        const std::function<bool()>& stop,
                                                        const std::function<void(uint64_t total)>& progress,
                                                        std::vector<uint8_t>* lastFullBlock)
{
    using End = LaptimerBlockLoopResult::End;
    LaptimerBlockLoopResult result;
    for (;;) {
        // Events are served before each read, so a Cancel from the window can make `stop` true
        // before the next read.
        m_Clock.ServeEvents();
        if (stop && stop()) {
            result.end = End::Stopped;
            return result;
        }
        const uint32_t n = m_Link.ReadFtBuffer(BlockSize);
        // A failed read ends as Lost before any of its bytes are stored or reported.
        if (m_Link.LinkIoStatus != LinkStatus::Ok) {
            result.end = End::Lost;
            return result;
        }
        // The stray bytes are neither stored nor counted. After Data, `continue` reads again
        // without calling `progress`.
        if (n > 0 && n < ShortestBlock) {
            // A few stray bytes: dropped, then wait for more.
            switch (WaitForBytes(moreData, stop)) {
            case LaptimerWaitEnd::Data: continue;
            case LaptimerWaitEnd::TimedOut: result.end = End::Quiet; return result;
            case LaptimerWaitEnd::Stopped: result.end = End::Stopped; return result;
            case LaptimerWaitEnd::Lost: result.end = End::Lost; return result;
            }
        }
        // `room` is what maxBytes still allows; the minimum keeps it from wrapping below zero. For
        // example, maxBytes 2228224 with total 2228124 gives room 100. A 32768-byte read then
        // stores 100 and ends as Cut.
        const uint64_t room = maxBytes - std::min(maxBytes, result.total);
        const auto stored = static_cast<uint32_t>(std::min<uint64_t>(n, room));
        if (stored > 0) {
            if (!store.Append(m_Link.LinkInBuffer.data(), stored)) {
                result.end = End::StoreFailed;
                return result;
            }
            result.total += stored;
            result.lastBlock = stored;
            // The copy is replaced only by a full block. A shorter final block leaves the previous
            // full block in place.
            if (lastFullBlock && stored == BlockSize)
                lastFullBlock->assign(m_Link.LinkInBuffer.begin(), m_Link.LinkInBuffer.begin() + BlockSize);
        }
        // Progress runs after the empty final read too, so it always sees the final total.
        if (progress)
            progress(result.total);
        // Cut is tested before the empty read. With room 0, any further non-empty read stores 0 <
        // n and ends as Cut.
        if (stored < n) {
            result.end = End::Cut;
            return result;
        }
        // A read of 0 bytes is the normal end of a stream.
        if (n == 0) {
            result.end = End::Quiet;
            return result;
        }
    }
}
