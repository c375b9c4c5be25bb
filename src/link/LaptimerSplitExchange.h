// The split point wizard's exchange with the lap timer: reading its setup area and writing new split points.
#pragma once

#include "link/LaptimerCommandFrame.h"
#include "link/LaptimerLink.h"
#include "link/LaptimerReceiver.h"
#include "link/ScratchStore.h"
#include "link/SplitPointFile.h"
#include "link/TimerSplitSetup.h"
#include "link/TransferClock.h"
#include "link/TransferStatusBar.h"
#include "link/UsbTimeout.h"
#include "platform/StatusText.h"

#include <QString>

#include <cstdint>
#include <vector>

// The timer's setup area as received, in "received.set" in the settings folder.
inline const QString ReceivedSetupName = QStringLiteral("received.set");

struct SplitReadResult
{
    enum class Outcome {
        Received, // the 512 bytes of the setup area arrived
        NotFound, // no timer attached
        NoResponse, // nothing, or less than the setup area, came before USBTimeout
        Lost, // the device went away while waiting (nothing is said)
        Cancelled,
        Busy, // another exchange with the timer was running: nothing was done
        DiskError, // "received.set" could not be written or read back
    };
    Outcome outcome = Outcome::Busy;
    std::vector<uint8_t> setup; // the 512 bytes when Received
    QString errorText; // DiskError
};

class LaptimerSplitExchange
{
public:
    // Bytes of "received.set" kept at most; the setup area is the first 512.
    static constexpr uint64_t MaxSetupBytes = LaptimerReceiver::BlockSize;
    // The setup area's stream is read until a read gives nothing, but never longer than this.
    static constexpr int64_t SetupReadLimitMs = 30000;

    LaptimerSplitExchange(LaptimerLink& link, TransferClock& clock, ScratchStore& store, UsbTimeout& timeout,
                          TransferStatusBar& statusBar, StatusText& status);

    // "Find Laptimer": opens the timer, asks for its setup area (commands 0, 0 and 4), waits
    // for its first bytes until USBTimeout and receives it into "received.set" until a read
    // gives nothing; the device stays open. Only a whole setup area is a response.
    SplitReadResult FindLaptimer();
    // A good read of this timer came first and its device is still open.
    bool CanWrite() const { return m_ReadGood && m_Link.LinkFound; }
    // "Finish": sends the set's frames, then closes the device. Refused (false, nothing
    // sent) without a good read first; false also when a frame could not be sent, which is
    // said in the status bar instead of "Split point setup complete".
    bool WriteSplitPoints(const SplitPointSet& set);
    void Cancel() { m_CancelRequested = true; }

private:
    SplitReadResult Receive();
    SplitReadResult EndRead(SplitReadResult result, SplitReadResult::Outcome outcome);

    LaptimerLink& m_Link;
    TransferClock& m_Clock;
    ScratchStore& m_Store;
    UsbTimeout& m_Timeout;
    TransferStatusBar& m_StatusBar;
    StatusText& m_Status;
    LaptimerReceiver m_Receiver;
    bool m_ReadGood = false;
    bool m_CancelRequested = false;
};
