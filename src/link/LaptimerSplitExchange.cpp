// The split point wizard's exchange with the lap timer: reading its setup area and writing new split points.
#include "link/LaptimerSplitExchange.h"

#include "link/LaptimerSession.h"
#include "link/LaptimerSetupBlock.h"
#include "model/text/Tr.h"

#include <algorithm>

using Outcome = SplitReadResult::Outcome;

// The receiver shares this exchange's link and clock, so its waits and reads use the same device
// handle.
LaptimerSplitExchange::LaptimerSplitExchange(LaptimerLink& link, TransferClock& clock, ScratchStore& store,
                                             UsbTimeout& timeout, TransferStatusBar& statusBar, StatusText& status)
    : m_Link(link), m_Clock(clock), m_Store(store), m_Timeout(timeout), m_StatusBar(statusBar), m_Status(status),
      m_Receiver(link, clock)
{}

SplitReadResult LaptimerSplitExchange::FindLaptimer()
{
    // While another exchange runs, a default result is returned without touching the link or
    // m_ReadGood.
    if (m_Link.LinkBusy)
        return SplitReadResult{};
    const LaptimerBusyScope busy(m_Link);
    // Cleared before the read, so m_ReadGood ends true only when this read gives Received.
    m_ReadGood = false;
    m_CancelRequested = false;
    SplitReadResult result = Receive();
    // Stopping again here covers every way out of Receive, including the not-found return that
    // skips EndRead.
    m_Timeout.Stop();
    m_ReadGood = result.outcome == Outcome::Received;
    return result;
}

SplitReadResult LaptimerSplitExchange::Receive()
{
    SplitReadResult result;
    m_Link.LinkShowErrors = false;
    OpenLaptimer(m_Link);
    // This path bypasses EndRead: the progress item was never shown and the time-out never
    // started, so it only closes the device itself.
    if (!m_Link.LinkFound) {
        m_Status.StatusBarStatusText(Tr("No Laptimer found!"), StatusImageLaptimer, 10);
        m_StatusBar.SetByteCounterCaption(QString());
        m_Link.CloseFtDevice();
        result.outcome = Outcome::NotFound;
        return result;
    }

    m_StatusBar.ShowProgressItem();
    m_StatusBar.SetStatusProgress(0);
    m_StatusBar.SetByteCounterCaption(QString());
    // The scratch file is created before any command goes out, so a disk failure sends nothing to
    // the timer.
    if (!m_Store.Create(ReceivedSetupName)) {
        result.errorText = m_Store.ErrorString();
        return EndRead(result, Outcome::DiskError);
    }
    m_Status.StatusBarStatusText(Tr("Waiting for Data ..."), StatusImageWorking, 10);
    // Two null commands precede the setup read (command 4); none of the three writes is checked.
    LaptimerSendCommand(m_Link, LaptimerNullCommand);
    LaptimerSendCommand(m_Link, LaptimerNullCommand);
    LaptimerSendCommand(m_Link, LaptimerSetupReadCommand);
    // The time-out starts only after the commands are sent. Its flag is what ends both waits
    // below.
    m_Timeout.Start();

    // timeoutMs 0 is ignored because a flag is given, so the first wait and the waits after short
    // reads end only on the USBTimeout flag.
    const LaptimerWaitLimit untilTimeout{0, m_Timeout.Flag()};
    const auto cancelled = [this] { return m_CancelRequested; };
    switch (m_Receiver.WaitForBytes(untilTimeout, cancelled)) {
    case LaptimerWaitEnd::Data: break;
    case LaptimerWaitEnd::TimedOut: return EndRead(result, Outcome::NoResponse);
    case LaptimerWaitEnd::Stopped: return EndRead(result, Outcome::Cancelled);
    case LaptimerWaitEnd::Lost: return EndRead(result, Outcome::Lost);
    }

    // The read goes on until a read gives nothing; a stream that never ends is cut off at the overall limit.
    const int64_t readStart = m_Clock.NowMs();
    // Besides a cancel, the loop stops once SetupReadLimitMs has passed since the first bytes.
    // That stop is reported as NoResponse at the Stopped case.
    const auto stop = [this, readStart] {
        return m_CancelRequested || m_Clock.NowMs() - readStart > SetupReadLimitMs;
    };
    const LaptimerBlockLoopResult loop =
        m_Receiver.ReceiveBlocks(m_Store, MaxSetupBytes, untilTimeout, stop, [this](uint64_t total) {
            m_StatusBar.SetByteCounterCaption(QStringLiteral("%1 bytes").arg(total));
            // The percentage is total*100/512, capped at 100. For example, 256 bytes gives 50, and
            // any full 32768-byte read gives 100.
            m_StatusBar.SetStatusProgress(int(std::min<uint64_t>(total * 100 / LaptimerSetupSize, 100)));
        });
    m_Timeout.Stop();
    switch (loop.end) {
    case LaptimerBlockLoopResult::End::Quiet:
    // A stream cut at MaxSetupBytes still counts as an answer; only its first 512 bytes are used.
    case LaptimerBlockLoopResult::End::Cut: break;
    case LaptimerBlockLoopResult::End::Lost: return EndRead(result, Outcome::Lost);
    case LaptimerBlockLoopResult::End::Stopped:
        return EndRead(result, m_CancelRequested ? Outcome::Cancelled : Outcome::NoResponse);
    case LaptimerBlockLoopResult::End::StoreFailed:
        result.errorText = m_Store.ErrorString();
        return EndRead(result, Outcome::DiskError);
    }
    // The file must be closed before ReadHead reads it back by name.
    if (!m_Store.CloseFile()) {
        result.errorText = m_Store.ErrorString();
        return EndRead(result, Outcome::DiskError);
    }
    // Fewer than 512 stored bytes means an incomplete setup area, treated as no answer.
    if (loop.total < LaptimerSetupSize)
        return EndRead(result, Outcome::NoResponse);
    // The first 512 bytes are the setup area in address order, from 0x7E00.
    const QByteArray bytes = m_Store.ReadHead(ReceivedSetupName, LaptimerSetupSize);
    if (bytes.size() != qsizetype(LaptimerSetupSize)) {
        result.errorText = Tr("\"%1\" could not be read back").arg(m_Store.PathOf(ReceivedSetupName));
        return EndRead(result, Outcome::DiskError);
    }
    result.setup.assign(bytes.begin(), bytes.end());
    m_Status.StatusBarStatusText(Tr("Setup receive complete"), StatusImageInformation, 10);
    return EndRead(result, Outcome::Received);
}

SplitReadResult LaptimerSplitExchange::EndRead(SplitReadResult result, Outcome outcome)
{
    // Every outcome of Receive except NotFound is finished here.
    result.outcome = outcome;
    m_Timeout.Stop();
    // Called on every outcome, including when the file was already closed or never created; its
    // result is ignored.
    m_Store.CloseFile();
    if (outcome == Outcome::NoResponse)
        m_Status.StatusBarStatusText(Tr("Laptimer not responding!"), StatusImageLaptimer, 10);
    if (outcome == Outcome::DiskError)
        m_Status.StatusBarStatusText(
            Tr("The Laptimer's setup could not be written to the settings folder: %1").arg(result.errorText),
            StatusImageError, 15);
    m_Clock.ServeEvents();
    m_StatusBar.SetStatusProgress(0);
    m_StatusBar.HideProgressItem();
    m_StatusBar.SetByteCounterCaption(QString());
    // On Received the device stays open with LinkFound still true, ready for WriteSplitPoints.
    if (outcome != Outcome::Received) {
        // Only a good read leads to a write: the device is not left open otherwise.
        m_Link.CloseFtDevice();
        m_Link.LinkFound = false;
    }
    return result;
}

bool LaptimerSplitExchange::WriteSplitPoints(const SplitPointSet& set)
{
    // Refused while another exchange holds the link or when CanWrite says no; nothing is sent or
    // shown.
    if (m_Link.LinkBusy || !CanWrite())
        return false;
    const LaptimerBusyScope busy(m_Link);
    m_StatusBar.ShowProgressItem();
    m_Link.LinkShowErrors = false;
    m_Status.StatusBarStatusText(Tr("Transfering Split Points ..."), StatusImageWorking, 10);
    bool sent = true;
    for (const LaptimerCommand& command : SplitPointWriteCommands(set)) {
        LaptimerSendCommand(m_Link, command);
        // LaptimerSendCommand returns nothing, so the status of the write just made is read from
        // LinkIoStatus. The first failure stops the remaining commands.
        if (m_Link.LinkIoStatus != LinkStatus::Ok) {
            sent = false;
            break;
        }
    }
    if (sent)
        m_Status.StatusBarStatusText(Tr("Split point setup complete"), StatusImageInformation, 10);
    else
        m_Status.StatusBarStatusText(
            Tr("The split points could not be sent to the Laptimer. Please check the connection and "
               "try again."),
            StatusImageError, 10);
    m_StatusBar.HideProgressItem();
    m_StatusBar.SetStatusProgress(0);
    // The device is closed and both flags are cleared whether or not every command went out,
    // leaving the same state as a failed read.
    m_Link.CloseFtDevice();
    m_Link.LinkFound = false;
    m_ReadGood = false;
    return sent;
}
