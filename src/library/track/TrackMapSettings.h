// The track map's settings: opacity, line widths, check boxes and the colours of each colour scheme.
#pragma once

#include <QString>

#include <cstdint>

// A colour that depends on the colour scheme: one Windows colour value (0x00BBGGRR) per scheme.
struct TrackSchemeColour
{
    uint32_t Blue = 0;
    uint32_t Black = 0;
    uint32_t Silver = 0;

    // The colour of "Blue", "Black" or "Silver"; Blue's for any other name.
    uint32_t For(const QString& scheme) const;
    // Stores the colour for "Blue", "Black" or "Silver"; any other name stores nothing.
    void Set(const QString& scheme, uint32_t colour);
    bool operator==(const TrackSchemeColour&) const = default;
};

struct TrackMapSettings
{
    int Alpha = 180; // "Blend": opacity 90..255 while the mouse is outside
    int TrackWidth = 10; // pixels, 1..15
    int DataWidth = 6; // pixels, 1..15
    bool ColorScale = false; // "Show Color Scale"
    bool ShowStatusbar = true;
    bool ShowData = false;
    bool AutoBlend = true;
    bool DivideTrack = false;
    bool ShowTabs = true; // the ribbon shows its groups
    TrackSchemeColour RefDriver{0x00FF00, 0x00FF00, 0x00FF00};
    TrackSchemeColour Comp1Driver{0x0000FF, 0x0000FF, 0x0000FF};
    TrackSchemeColour Comp2Driver{0xFF0000, 0xFF0000, 0xFF0000};
    TrackSchemeColour Track{0, 0, 0};
    TrackSchemeColour Strait{0x0000FF, 0x0000FF, 0x0000FF};
    TrackSchemeColour Right{0xFF0000, 0xFF0000, 0xFF0000};
    TrackSchemeColour Left{0x008000, 0x008000, 0x008000};
    bool operator==(const TrackMapSettings&) const = default;
};

// A track colour made visible against the scheme's background: white on the light schemes becomes black,
// black on "Black" becomes white; any other colour or scheme stays.
uint32_t VisibleTrackColour(const QString& scheme, uint32_t colour);
