// The status messages of loading and saving a track: text, picture and lifetime.
#pragma once

#include "platform/StatusText.h"
#include "model/text/Tr.h"

#include <QString>

// One status message to show through `StatusText::StatusBarStatusText`.
struct TTrackStatusNote
{
    QString text;
    int picture = StatusImageNone;
    int seconds = 0; // lifetime

    bool operator==(const TTrackStatusNote&) const = default;
};

inline TTrackStatusNote TrackLoadingNote()
{
    return {Tr("Loading reference track from disk. Please wait!"), StatusImageWorking, 60};
}

inline TTrackStatusNote TrackLoadedNote()
{
    return {Tr("Reference track is loaded"), StatusImageInformation, 3};
}

inline TTrackStatusNote TrackSavingNote()
{
    return {Tr("Saving reference track to disk. Please wait!"), StatusImageWorking, 60};
}

inline TTrackStatusNote TrackSavedNote()
{
    return {Tr("Reference track is saved"), StatusImageInformation, 3};
}

// A load or save that failed: says what happened and why, shown until the next message.
inline TTrackStatusNote TrackLoadFailedNote(const QString& why)
{
    return {Tr("The reference track was not loaded: %1").arg(why), StatusImageError, 0};
}

inline TTrackStatusNote TrackSaveFailedNote(const QString& why)
{
    return {Tr("The reference track was not saved: %1").arg(why), StatusImageError, 0};
}
