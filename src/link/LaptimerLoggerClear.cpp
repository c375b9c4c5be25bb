// The "Clear Quorva" command: clears the Quorva logger on the lap timer.
#include "link/LaptimerLoggerClear.h"

#include "link/LaptimerSession.h"

LoggerClearResult ClearQuorvaLogger(LaptimerLink& link)
{
    // Refused while another exchange holds the link; nothing is opened or sent.
    if (link.LinkBusy)
        return LoggerClearResult::Busy;
    // The guard clears LinkBusy on both returns below, including the early one after a failed
    // open.
    const LaptimerBusyScope busy(link);
    // With errors off, a failed open is reported only when access was denied.
    link.LinkShowErrors = false;
    link.LinkFound = false;
    // A failed first open returns here with LinkFound already false and nothing sent.
    if (OpenLaptimer(link) != LinkStatus::Ok)
        return LoggerClearResult::NoLaptimer;
    LoggerClearResult result = LoggerClearResult::NoLaptimer;
    // An open device with a count of 0 sends nothing, yet still falls through to the close.
    if (link.LinkDeviceCount > 0) {
        LaptimerSendCommand(link, LaptimerNullCommand);
        LaptimerSendCommand(link, LaptimerLoggerClearCommand);
        result = LoggerClearResult::Cleared;
    }
    // The close runs on every path past a successful open, so no handle outlives the command.
    link.CloseFtDevice();
    link.LinkFound = false;
    return result;
}
