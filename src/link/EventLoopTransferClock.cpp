// The transfer clock of the running program: a monotonic timer and the Qt event loop.
#include "link/EventLoopTransferClock.h"

#include <QCoreApplication>
#include <QThread>

EventLoopTransferClock::EventLoopTransferClock()
{
    m_Elapsed.start();
}

int64_t EventLoopTransferClock::NowMs()
{
    return m_Elapsed.elapsed();
}

void EventLoopTransferClock::ServeEvents()
{
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

void EventLoopTransferClock::IdleWait()
{
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    QThread::msleep(1);
}
