// The pictures icon labels show on a track: a fixed list of 32-pixel icons, numbered from 0, drawn by the program.
#pragma once

#include <QImage>
#include <QString>

#include <vector>

constexpr int kTrackIconSize = 32; // pixels

// The icon pictures in their order; an icon label stores its picture's number.
std::vector<QImage> MakeTrackIcons();
// What each picture shows, in the same order.
QStringList TrackIconNames();
