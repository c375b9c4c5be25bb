// The window records of the graph, table and chart windows, kept for the whole run.
#pragma once

#include "platform/chart/ChartTypes.h"

#include <cstdint>

class GraphView;
class QWidget;

// Saved window state.
constexpr uint8_t WindowStateNormal = 0;
constexpr uint8_t WindowStateMinimised = 1;
constexpr uint8_t WindowStateMaximised = 2;

// Mouse modes of a graph window.
enum GraphZoomMode : uint8_t {
    ZoomModeNone = 0,
    ZoomModeFree = 1,
    ZoomModeSnap = 2,
    ZoomModePan = 3,
    ZoomModeWindow = 4,
    ZoomModeDrag = 5,
    ZoomModeLabel = 6,
    ZoomModeMeasure = 7,
};

struct TGraphWindowRec
{
    GraphView* Form = nullptr; // the open window, none when closed
    uint8_t WindowState = WindowStateNormal;
    int SmoothFactor = 0; // 0..25000
    int Left = 0, Top = 0; // pixels
    uint16_t Width = 0, Height = 0; // pixels
    uint8_t ZoomMode = 0;
    bool XAutoScale = false, YAutoScale = false;
    bool SmoothEnable = false;
    bool Accelerating = false;
    bool Zeroline = false;
    ChartGridStyle GridStyle = ChartGridStyle::None;
};

struct TTableWindowRec
{
    QWidget* Form = nullptr;
    uint8_t WindowState = WindowStateNormal;
    int Left = 0, Top = 0;
    uint16_t Width = 0, Height = 0;
};

struct TChartWindowRec
{
    QWidget* Form = nullptr;
    uint8_t WindowState = WindowStateNormal;
    int Left = 0, Top = 0;
    uint16_t Width = 0, Height = 0;
    uint16_t Bars = 0;
    uint8_t DataType = 0, ChartType = 0;
    bool ShowValues = false, ShowLines = false, ShowAverage = false, ShowMarkers = false;
    bool Accelerating = false, AutoScale = false;
};

// A record that no layout filled (size 0 by 0, mouse mode 0) gets these settings when its window
// is first created: a usable size, the snap cursor, both axes auto-scaled, the zero line where values
// cross zero. True when it did so: the window is then placed where it can be seen (GraphPlacement.h).
bool ApplyDefaultGraphRecord(TGraphWindowRec& rec, int channel);
