// What a lap-time table window needs from the main window: the colour scheme, activation, the lap-hiding commands, closing.
#pragma once

#include <QString>

#include <cstdint>

// Where a closing table window stood, for its window record.
struct TableWindowPlacement
{
    bool maximised = false; // when set, the geometry below is not to be kept
    int left = 0, top = 0, width = 0, height = 0; // pixels, of the window's frame
};

class TableWindowHost
{
public:
    virtual ~TableWindowHost() = default;
    // The main window's colour scheme name ("Blue", "Black" or "Silver").
    virtual QString ColorScheme() const = 0;
    // A table window became active: no graph or chart window is active any more, the table of
    // `channel` is (ActiveTableChannel), and the graph commands are disabled (GraphsClosed).
    virtual void TableActivated(int channel) = 0;
    // "Hide Selected", "Hide Slow" and "Show All" (HideLapToolBtn, HideSlowToolBtn, ShowAllToolBtn).
    virtual void SetLapHidingEnabled(bool enabled) = 0;
    // Brings the main window's commands up to date for the open slots.
    virtual void UpdateDriverCommands() = 0;
    // The window of `channel` is closing: its placement goes into the table window record, the
    // ribbon button that opened it is released and the record forgets the window.
    virtual void TableClosed(int channel, const TableWindowPlacement& placement) = 0;
};
