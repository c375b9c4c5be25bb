// Where graph windows open in the main window's child-window area.
#pragma once

#include <QRect>
#include <QSize>

#include <vector>

// The smallest size at which a graph window shows its curves, scales and captions legibly.
constexpr int GraphWindowMinWidth = 480; // px
constexpr int GraphWindowMinHeight = 260; // px

// A window that no record places: half the area each way (at least the legible size, at most the area), in
// the first cell of that size the open windows cover least (cells spread from edge to edge of the area, so
// that neighbours overlap where the area is no whole multiple of the size); when open windows cover more than
// half of every cell, a step down and to the right of the window opened last, wrapped inside the area. It
// never lands exactly on an open window.
QRect PlaceNewGraphWindow(QSize area, const std::vector<QRect>& openWindows);

// A window a record places keeps its size and is moved only as far as needed to lie inside the area (its
// top-left corner stays inside when it is larger than the area).
QRect BringIntoView(QRect window, QSize area);
