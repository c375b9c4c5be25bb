// Opening the lap timer and sending it command frames through the link.
#pragma once

#include "link/LaptimerCommandFrame.h"
#include "link/LaptimerLink.h"

// Read and write time-out of an open timer, in milliseconds.
inline constexpr uint32_t LaptimerTimeoutMs = 500;

// The open sequence run before every exchange with the timer: closes a handle an
// earlier exchange left open, opens device 0 (a failure means no timer is attached and
// ends the sequence with LinkFound false), opens it afresh, resets it, sets both
// time-outs to 500 ms and counts the devices; a count above 0 sets LinkFound. The device
// stays open. Gives the status of the first open, so a caller can tell "no timer" from
// "not allowed to open it".
LinkStatus OpenLaptimer(LaptimerLink& link);

// Fills the first 8 bytes of LinkOutBuffer with the command frame and writes them.
// Nothing is checked and nothing is awaited.
void LaptimerSendCommand(LaptimerLink& link, uint8_t cmd, uint16_t addr, uint16_t data);
void LaptimerSendCommand(LaptimerLink& link, const LaptimerCommand& command);

// Writes the download preamble (8 bytes) the same way; it goes immediately before the
// memory dump command and nowhere else.
void LaptimerSendPreamble(LaptimerLink& link);
