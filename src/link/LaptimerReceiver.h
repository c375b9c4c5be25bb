// Receiving a stream from the lap timer: waiting for its first bytes and the block loop into a scratch file.
#pragma once

#include "link/LaptimerLink.h"
#include "link/ScratchStore.h"
#include "link/TransferClock.h"

#include <cstdint>
#include <functional>
#include <vector>

// Where a wait for the timer's bytes ends: `timeoutMs` after it began on the transfer clock
// or, when `flag` is given, once that flag is set (the USBTimeout of the split point
// exchange), whichever is given.
struct LaptimerWaitLimit
{
    int64_t timeoutMs = 0;
    const bool* flag = nullptr;
};

enum class LaptimerWaitEnd {
    Data, // bytes are waiting
    TimedOut, // the limit passed first
    Stopped, // the stop condition (cancel) held
    Lost, // the queue query failed: the device is gone
};

struct LaptimerBlockLoopResult
{
    enum class End {
        Quiet, // a read gave nothing (or, after a short read, no more bytes came in time)
        Cut, // the stream went past the most bytes taken; the rest was not stored
        Lost, // a read or queue query failed: the device is gone
        Stopped, // the stop condition held
        StoreFailed, // the scratch file could not be written
    };
    End end = End::Quiet;
    uint64_t total = 0; // bytes stored
    uint32_t lastBlock = 0; // size of the last block stored; 0 when none
};

class LaptimerReceiver
{
public:
    // Bytes of every read, the size of the link's receive buffer.
    static constexpr uint32_t BlockSize = LaptimerLink::BufferSize;
    // Reads shorter than this are dropped wherever they come (neither stored nor counted).
    static constexpr uint32_t ShortestBlock = 10;

    LaptimerReceiver(LaptimerLink& link, TransferClock& clock) : m_Link(link), m_Clock(clock) {}

    // Serves events and queries the queue until bytes wait, the limit passes, `stop`
    // holds or the query fails.
    LaptimerWaitEnd WaitForBytes(const LaptimerWaitLimit& limit, const std::function<bool()>& stop);

    // The block loop of every transfer, after its first bytes have arrived: reads of up to
    // 32,768 bytes appended to the open scratch file of `store` until a read gives nothing.
    // Reads of 1 to 9 bytes are dropped and followed by a wait for more (ending the loop
    // quietly when nothing comes within `moreData`). At most `maxBytes` are stored: a
    // stream that goes on past them is cut there. `stop` is checked before every read and
    // in the waits; `progress` gets the total after every read. When the last block stored
    // has exactly 32,768 bytes, `lastFullBlock` (when given) holds a copy of it.
    LaptimerBlockLoopResult ReceiveBlocks(ScratchStore& store, uint64_t maxBytes, const LaptimerWaitLimit& moreData,
                                          const std::function<bool()>& stop,
                                          const std::function<void(uint64_t total)>& progress,
                                          std::vector<uint8_t>* lastFullBlock = nullptr);

private:
    LaptimerLink& m_Link;
    TransferClock& m_Clock;
};
