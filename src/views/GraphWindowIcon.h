// The icon of a graph window: a small curve in the colour of the window's channel.
#pragma once

#include <QIcon>

#include <cstdint>

// `icon` is the window's icon number from the channel table: windows that share a number share the shape
// (a curve, or for the X-Y windows a cloud of points); `colour` ($BBGGRR) is the channel's curve colour.
QIcon GraphWindowIcon(int icon, uint32_t colour);
