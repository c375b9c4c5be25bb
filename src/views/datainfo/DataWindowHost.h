// What the data information window needs from the main window: scheme, command visibility, the "Data Info" command.
#pragma once

#include <QString>

class DataWindowHost
{
public:
    virtual ~DataWindowHost() = default;
    // The main window's colour scheme name ("Blue", "Black" or "Silver").
    virtual QString ColorScheme() const = 0;
    // Whether a channel command of the main window is shown ("SpeedToolBtn", "Temp1ToolBtn", ...).
    virtual bool CommandVisible(const QString& name) const = 0;
    // Whether the "Data Info" command is down (the window was not shown by the I key).
    virtual bool DataInfoDown() const = 0;
    // The window was hidden: "Data Info" is released.
    virtual void DataWindowHidden() = 0;
};
