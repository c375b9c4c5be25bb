// GraphOptionsPage: the pages of the "Graph Options" dialog, numbered in their order.
#pragma once

enum class GraphOptionsPage : int { MultiGraph = 0, XY = 1, Torque = 2, PowerValve = 3 };
