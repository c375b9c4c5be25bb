// The icon of a graph window: the picture of its image number in the colour of the window's channel.
#pragma once

#include <QIcon>

#include <cstdint>

// `icon` is the window's image number from the channel table: windows that share a number share the picture;
// `colour` ($BBGGRR) is the channel's curve colour.
QIcon GraphWindowIcon(int icon, uint32_t colour);
