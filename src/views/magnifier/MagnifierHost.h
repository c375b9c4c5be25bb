// What the magnifier needs from the main window: the colour scheme and its "Magnify" command.
#pragma once

#include <QString>

class MagnifierHost
{
public:
    virtual ~MagnifierHost() = default;
    // The main window's colour scheme name ("Blue", "Black" or "Silver").
    virtual QString ColorScheme() const = 0;
    // The magnifier was shown (the "Magnify" command goes down) or hidden (it comes up).
    virtual void MagnifierShown(bool shown) = 0;
};
