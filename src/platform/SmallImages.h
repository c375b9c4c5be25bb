// The main window's small image list: which picture each image number of the windows and the status bar stands for.
#pragma once

#include <QColor>
#include <QIcon>
#include <QString>

#include <vector>

// The picture of image `index` ("" for a number the program does not use). Windows given the same number show the
// same picture.
QString SmallImagePicture(int index);
// Image `index` as an icon (an empty icon for an unused number); the driver-slot images carry their slot's colour.
QIcon SmallImage(int index);
// Image `index` with its accent in `accent` (a graph window in its channel's colour).
QIcon SmallImage(int index, const QColor& accent);
// Every image number that has a picture, ascending.
std::vector<int> SmallImageNumbers();

// The colour of driver slot 1 (the reference driver, green), 2 (compare driver 1, red) or 3 (compare driver 2, blue)
// in the pictures that stand for a slot.
QColor DriverSlotColour(int slot);

// Image numbers the windows use.
inline constexpr int SmallImageMagnifier = 29; // the magnifier; the tray's "Show errorlog"
inline constexpr int SmallImageCompareDrivers = 33;
inline constexpr int SmallImageSetupSheet = 65;
inline constexpr int SmallImageTrack = 118; // the track selection and the track map
inline constexpr int SmallImageSetupCompare = 151;
inline constexpr int SmallImageChannelSetup = 152;
inline constexpr int SmallImageDataInfo = 157;
inline constexpr int SmallImageChart = 10; // the three statistics chart windows
inline constexpr int SmallImageDriverSlot1 = 132; // 133 and 134 for slots 2 and 3
