// The narrow interface through which every part of the program shows a status message.
#pragma once

#include <QString>

// Pictures of status messages, as the program uses them.
constexpr int StatusImageNone = -1;
constexpr int StatusImageInformation = 63;
constexpr int StatusImageError = 72;
constexpr int StatusImageWorking = 73;
constexpr int StatusImageFinished = 74;
constexpr int StatusImageLaptimer = 76;
constexpr int StatusImageExport = 95;
constexpr int StatusImageKeyPrompt = 106;
constexpr int StatusImageDriverSlotBase = 131; // plus the driver slot 1..3

// Shows `text` with picture `image` in the status bar for `seconds`; a new message replaces
// the one shown and restarts the full lifetime; 0 seconds keeps it until the next message.
class StatusText
{
public:
    virtual ~StatusText() = default;
    virtual void StatusBarStatusText(const QString& text, int image, int seconds) = 0;
    virtual void ClearStatusText() = 0;
};
