// The nine camber pictures of the setup sheet: a wheel seen from the front, tilted one step further each.
#pragma once

#include <QPixmap>

constexpr int kCamberPictureSize = 24; // px, square

// Picture `index` (0..8): the wheel's top leans from 4 steps out (0) through upright (4) to 4 steps in (8).
// An index outside 0..8 gives picture 0.
QPixmap CamberPicture(int index);
