// The transfer clock of the running program: a monotonic timer and the Qt event loop.
#pragma once

#include "link/TransferClock.h"

#include <QElapsedTimer>

class EventLoopTransferClock : public TransferClock
{
public:
    EventLoopTransferClock();

    int64_t NowMs() override;
    void ServeEvents() override;
    // Serves events for up to 5 ms and sleeps 1 ms, so a wait loop never spins a core.
    void IdleWait() override;

private:
    QElapsedTimer m_Elapsed;
};
