// Where the USB link reports a failed call to the user (the main window's error box).
#pragma once

#include <QString>

class LinkErrorSink
{
public:
    virtual ~LinkErrorSink() = default;
    // Shows a modal error box with one OK button holding `text` (the name of the failed
    // call followed by the status text); the exchange waits until it is closed.
    virtual void ShowLinkError(const QString& text) = 0;
};
