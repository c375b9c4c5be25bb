// What the track windows (track map, track editor, track selection) ask of the main window.
#pragma once

#include <QString>

#include <cstdint>
#include <utility>

class Chart;
class FileDialog;
class MessageDialog;
class StatusText;

class TrackWindowsHost
{
public:
    virtual ~TrackWindowsHost() = default;

    virtual StatusText& Status() = 0;
    virtual MessageDialog& Dialog() = 0;
    virtual FileDialog& Files() = 0;
    // The main window's colour scheme ("Blue", "Black" or "Silver").
    virtual QString ColorScheme() const = 0;
    // The folders the tracks live in and the settings folder (each ending with "/").
    virtual QString TracksFolder() const = 0;
    virtual QString SettingsFolder() const = 0;
    // "Sorry. This feature is not yet implemented in Trelvik."
    virtual void NotImplemented() = 0;

    // A point picked on the map becomes the cursor of every view (and of the magnifier, in hundredths
    // of the map's units, while its command is down).
    virtual void SendCursorToViews(int point) = 0;
    virtual void MagnifyCursor(int x100, int y100) = 0;
    // The mouse entered the map's chart: the magnifier shows it from now on.
    virtual void MagnifyScale(Chart& chart) = 0;
    // The main window's laps panel is sliding over the windows (the mouse crossing them then means nothing).
    virtual bool LapsPanelSliding() const = 0;
    // The magnifier drawn opaque (while the track selection is open), or see-through again as its transparency
    // slider says.
    virtual void MagnifierOpaque(bool opaque) = 0;
    // The main window's track selection command and the track editor, shown modally.
    virtual void ShowTrackSelection() = 0;
    virtual void ShowTrackManager() = 0;
    // The map was shown or hidden: the main window's "Track Map" command follows.
    virtual void TrackMapShown(bool shown) = 0;
    // The channel set-up's colours of the data colouring ("Track Data": from and to, 0x00BBGGRR).
    virtual std::pair<uint32_t, uint32_t> TrackDataColours() const = 0;
};
