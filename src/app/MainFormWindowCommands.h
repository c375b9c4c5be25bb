// Names and helpers the main window's "Window" tab commands share between its files.
#pragma once

#include <QLatin1StringView>

class CommandBar;

// The smoothing controls of the "Window" tab (a check box, a track bar and a spin edit).
inline constexpr QLatin1StringView SmoothEnableCheck{"SmoothEnableCheck"};
inline constexpr QLatin1StringView SmoothFactorBar{"SmoothFactorBar"};
inline constexpr QLatin1StringView SmoothFactorSpin{"SmoothFactorSpin"};
inline constexpr QLatin1StringView SmoothingControls[] = {SmoothEnableCheck, SmoothFactorBar, SmoothFactorSpin};
// The edits of the "Change X-axis" and "Change Y-axis" menus.
inline constexpr QLatin1StringView XMinToolBtn{"XMinToolBtn"};
inline constexpr QLatin1StringView XMaxToolBtn{"XMaxToolBtn"};
inline constexpr QLatin1StringView YMinToolBtn{"YMinToolBtn"};
inline constexpr QLatin1StringView YMaxToolBtn{"YMaxToolBtn"};
// "Close All", cascade and tile: offered only while a child window is open.
extern const QLatin1StringView WindowArrangeCommands[4];

// The smoothing controls show a window's values; set by code, they redraw nothing.
void ShowSmoothing(CommandBar& ribbon, int factor, bool enable);
