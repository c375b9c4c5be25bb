// The fixed table of graph window channels 1..24: buttons, smoothing channels, set-up rows and axis texts.
#pragma once

#include <QString>

#include <cstdint>

constexpr int GraphChannelCount = 24;

// Window channels with special drawing.
constexpr int GraphChExtBox = 13;
constexpr int GraphChDelta = 15;
constexpr int GraphChMulti = 16;
constexpr int GraphChTorque = 18;
constexpr int GraphChSpeedRpm = 19;
constexpr int GraphChPValveRpm = 22;
constexpr int GraphChFriction = 23;
constexpr int GraphChIcr = 24;

struct GraphChannelInfo
{
    const char* Button; // the ribbon command; empty: the window is never opened
    int ViewChannel; // display channel smoothed, -1 none
    int SetupRow; // set-up row of the short name and colours, -1 none (fixed colours)
    const char* Title; // empty: the row's short name followed by " Graph"
    const char* YCaption; // a unit ("[km/h]") stays as it is; a caption with words is marked for translation
    int YDigits;
    int Icon;
    const char* YFormat; // read-out of Y
    const char* XCaptionDist; // X caption and read-out on the distance and on the time axis
    const char* XFormatDist;
    const char* XCaptionTime;
    const char* XFormatTime;
};

// The channel's entry; channel numbers outside 1..24 give an empty entry.
const GraphChannelInfo& GraphChannel(int channel);
// The window channel of a ribbon command (0 when the command opens no graph window).
int GraphChannelOfButton(const QString& button);
bool IsXYChannel(int channel);
// Fixed colours of a window without a set-up row (torque).
constexpr uint32_t GraphNoRowColour = 0xA4A0A0;
