// The table of the setup sheet's lap-timer read-outs.
#include "model/setup/LaptimerReadOuts.h"

#include <array>

namespace {

// clang-format off
constexpr std::array<LaptimerReadOut, 32> kReadOuts{{
    {"LaptimerInfoPanel",  "Laptimer Information", "SetupLaptimerModelLabel", "Model:",             1},
    {"LaptimerInfoPanel",  "Laptimer Information", "SetupSerialNoLabel",      "Serial no.:",        2},
    {"LaptimerInfoPanel",  "Laptimer Information", "SetupManuDateLabel",      "Manufactured:",      3},
    {"LaptimerInfoPanel",  "Laptimer Information", "SetupMainSWLabel",        "Main software:",     4},
    {"LaptimerInfoPanel",  "Laptimer Information", "SetupDispSWLabel",        "Display software:",  5},
    {"LaptimerInfoPanel",  "Laptimer Information", "SetupTotalLapsLabel",     "Total laps:",        6},
    {"LaptimerInfoPanel",  "Laptimer Information", "SetupTotalDistLabel",     "Total distance:",    7},
    {"LaptimerInfoPanel",  "Laptimer Information", "SetupTotalTimeLabel",     "Total time:",        8},
    {"LastLapPanel",       "Last Lap",             "SetupLapsLabel",          "Laps:",              1},
    {"LastLapPanel",       "Last Lap",             "SetupLastRPMLabel",       "Max. RPM:",          2},
    {"LastLapPanel",       "Last Lap",             "SetupLastSpeedLabel",     "Max. speed:",        3},
    {"LastLapPanel",       "Last Lap",             "SetupLastTemp1Label",     "Max. temp. 1:",      4},
    {"LastLapPanel",       "Last Lap",             "SetupLastTemp2Label",     "Max. temp. 2:",      5},
    {"LastLapPanel",       "Last Lap",             "SetupLastTemp3Label",     "Max. temp. 3:",      6},
    {"LaptimerSetupPanel", "Laptimer Setup",       "SetupWheelSizeLabel",     "Wheel size:",        1},
    {"LaptimerSetupPanel", "Laptimer Setup",       "SetupWheelMagnetsLabel",  "Wheel magnets:",     2},
    {"LaptimerSetupPanel", "Laptimer Setup",       "SetupLowDelayLabel",      "Low delay:",         3},
    {"LaptimerSetupPanel", "Laptimer Setup",       "SetupRPMShiftLabel",      "RPM shift light:",   4},
    {"LaptimerSetupPanel", "Laptimer Setup",       "SetupDeltaRPMLabel",      "Delta RPM:",         5},
    {"LaptimerSetupPanel", "Laptimer Setup",       "SetupStrokeLabel",        "Engine:",            6},
    {"LaptimerSetupPanel", "Laptimer Setup",       "SetupReceiverLabel",      "Receiver:",          7},
    {"LaptimerSetupPanel", "Laptimer Setup",       "SetupMagnetCountLabel",   "Stripes:",           8},
    {"LaptimerSetupPanel", "Laptimer Setup",       "SetupMagnetDelayLabel",   "Stripe delay:",      9},
    {"LaptimerSetupPanel", "Laptimer Setup",       "SetupSplitCountLabel",    "Split points:",     10},
    {"LaptimerSetupPanel", "Laptimer Setup",       "SetupTempInputsLabel",    "Temp. inputs:",     11},
    {"LaptimerSetupPanel", "Laptimer Setup",       "SetupTempPoint1Label",    "Temp. alarm 1:",    12},
    {"LaptimerSetupPanel", "Laptimer Setup",       "SetupTempPoint2Label",    "Temp. alarm 2:",    13},
    {"LaptimerSetupPanel", "Laptimer Setup",       "SetupTempPoint3Label",    "Temp. alarm 3:",    14},
    {"AccessoriesPanel",   "Laptimer Accessories", "SetupAUXLabel",           "AUX input:",         1},
    {"AccessoriesPanel",   "Laptimer Accessories", "lblAUXSerial",            "AUX serial number:", 2},
    {"AccessoriesPanel",   "Laptimer Accessories", "SetupRECV2Label",         "RECV2 input:",       3},
    {"AccessoriesPanel",   "Laptimer Accessories", "lblREC2VSerial",          "RECV2 serial number:", 4},
}};
// clang-format on

} // namespace

// The 32 read-outs sit in four panels: 8 for the timer's information, 6 for the last lap, 14 for
// its set-up and 4 for accessories, and within each panel the tag counts rows from 1 in list
// order. The label names are the component names LaptimerPageTextsFor gives texts to, so a
// read-out's text comes from LaptimerPageTexts::Text; the three last-lap temperatures stay empty
// there when their inputs are disabled. The captions are plain source strings and nothing here
// translates them.
std::span<const LaptimerReadOut> LaptimerReadOuts()
{
    // The span views the array, which has static storage, without copying it, so a caller may keep
    // the span for the whole run.
    return kReadOuts;
}
