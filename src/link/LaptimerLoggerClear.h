// The "Clear Quorva" command: clears the Quorva logger on the lap timer.
#pragma once

#include "link/LaptimerLink.h"

enum class LoggerClearResult {
    Cleared, // both frames sent
    NoLaptimer, // no timer attached: nothing sent
    Busy, // another exchange with the timer was running: nothing sent
};

// Opens the timer and, with a device counted, sends command 0 and the clear command
// (15, address 0x2405, data 0), then closes the device. No question is asked, no answer
// is read and no message is shown; the device is never left open.
LoggerClearResult ClearQuorvaLogger(LaptimerLink& link);
