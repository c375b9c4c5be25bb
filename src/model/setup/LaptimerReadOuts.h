// The setup sheet's lap-timer read-outs: panel, label, caption and row of each, as the sheet and the comparison show them.
#pragma once

#include <span>

struct LaptimerReadOut
{
    const char* panel; // the panel's component name
    const char* panelCaption;
    const char* label; // the read-out label's component name
    const char* caption; // the caption label beside it
    int tag; // the row of the panel the read-out stands in, from 1
};

// The read-outs in the order the "Laptimer" page lists them: information, last lap, the timer's set-up,
// accessories. Every caption has a row of its own, the accessory serial numbers included.
std::span<const LaptimerReadOut> LaptimerReadOuts();
