// Per-scheme colours of the track map and the track colour made visible on the scheme's background.
#include "library/track/TrackMapSettings.h"

uint32_t TrackSchemeColour::For(const QString& scheme) const
{
    // Any name other than these two, including "Blue" itself, gives the Blue colour.
    if (scheme == QLatin1String("Black"))
        return Black;
    if (scheme == QLatin1String("Silver"))
        return Silver;
    return Blue;
}

void TrackSchemeColour::Set(const QString& scheme, uint32_t colour)
{
    // Unlike For, an unknown name is ignored here rather than being treated as Blue.
    if (scheme == QLatin1String("Blue"))
        Blue = colour;
    else if (scheme == QLatin1String("Black"))
        Black = colour;
    else if (scheme == QLatin1String("Silver"))
        Silver = colour;
}

uint32_t VisibleTrackColour(const QString& scheme, uint32_t colour)
{
    // Only exact white and exact black are swapped. A near-white colour on "Blue", for example, is
    // returned unchanged.
    if ((scheme == QLatin1String("Blue") || scheme == QLatin1String("Silver")) && colour == 0xFFFFFF)
        return 0;
    if (scheme == QLatin1String("Black") && colour == 0)
        return 0xFFFFFF;
    return colour;
}
