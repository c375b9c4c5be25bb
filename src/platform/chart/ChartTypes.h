// Value types of the chart: items, ranges, scales, cross-hairs, text labels and the mouse actions.
#pragma once

#include <QColor>
#include <QFont>
#include <QString>
#include <cstdint>

// Highest layer number; layers are numbered 1..ChartMaxLayers (the multi-channel graph takes a layer for each of
// its 17 curves and one more for its split lines).
constexpr int ChartMaxLayers = 18;
// Number of text labels a chart owns, numbered 1..ChartMaxLabels.
constexpr int ChartMaxLabels = 30;
// Number of cross-hairs a chart owns, numbered 1..ChartMaxCrossHairs.
constexpr int ChartMaxCrossHairs = 4;
// Item class that matches every class in a search or removal filter.
constexpr int ChartAnyClass = 255;
// Number of mark styles MarkAt knows (8 shapes in 6 sizes and fills).
constexpr int ChartMarkStyles = 48;

enum class ChartItemKind : uint8_t { MoveTo = 1, DrawTo = 2, Mark = 4, Line = 8 };

// Kind filter of FindNearestItemScreen: a bit set of ChartItemKind values.
enum ChartKindFilter : unsigned {
    ChartKindAny = 0xF,
    ChartKindMoveTo = 1,
    ChartKindDrawTo = 2,
    ChartKindMark = 4,
    ChartKindLine = 8,
    ChartKindCurve = 3, // MoveTo and DrawTo: the points of a polyline
};

// Everything known about one item, as GetItemParams gives it.
struct ChartItemParams
{
    ChartItemKind Kind = ChartItemKind::MoveTo;
    double X = 0, Y = 0; // chart units of the item's layer
    double X2 = 0, Y2 = 0; // end point of a Line; equal to X, Y otherwise
    QColor DataColour;
    QColor FillColour;
    Qt::PenStyle PenStyle = Qt::SolidLine;
    int PenWidth = 1; // pixels
    uint32_t Tag = 0;
    int ItemClass = 0;
    int Layer = 1;
    int MarkStyle = 0; // 0..47, marks only
};

struct ChartRange
{
    double Lo = 0;
    double Hi = 1;
    bool operator==(const ChartRange&) const = default;
};

enum class ChartLabelType : uint8_t { Number, Time };

// One axis scale: the ticks and numbers at the edge of the chart area.
struct ChartScale
{
    bool Visible = true;
    QString Caption;
    QColor Colour = Qt::black; // axis line and ticks
    QColor FontColour = Qt::black; // numbers and caption
    ChartLabelType LabelType = ChartLabelType::Number;
    int Decimals = -2; // -2: as many as the tick step needs
    int MinTicks = 3;
};

enum class ChartGridStyle : uint8_t {
    None,
    HorizontalDotted, // lines at the Y ticks
    VerticalDotted, // lines at the X ticks
    BothDotted,
    HorizontalSolid,
    VerticalSolid,
    BothSolid,
};

enum class ChartCrossHairMode : uint8_t { Off, Vertical, Horizontal, Both };

struct ChartCrossHair
{
    ChartCrossHairMode Mode = ChartCrossHairMode::Off;
    QColor Colour = Qt::black;
    Qt::PenStyle PenStyle = Qt::SolidLine;
    int Layer = 1;
    double X = 0, Y = 0; // chart units of Layer
};

enum class ChartLabelMode : uint8_t { Off, Simple, Box, Underline, Shadow };
// Which coordinates of a label are chart units; the others are pixels from the control's top-left.
enum class ChartLabelAttach : uint8_t { None = 0, XOnly = 1, YOnly = 2, Both = 3 };

struct ChartTextLabel
{
    ChartLabelMode Mode = ChartLabelMode::Off;
    bool Visible = false;
    QString Caption;
    QFont Font;
    QColor FontColour = Qt::black;
    double PosX = 0, PosY = 0;
    ChartLabelAttach Attach = ChartLabelAttach::None;
    bool Transparent = true;
    Qt::Alignment Alignment = Qt::AlignLeft; // horizontal, relative to the position
    Qt::Alignment VAlignment = Qt::AlignVCenter; // vertical, relative to the position
    int Layer = 1;
    int ShadowDx = 3, ShadowDy = 3; // pixels
    QColor ColorBkg = Qt::white;
    QColor ColorBorder = Qt::black;
    QColor ColorShadow = Qt::gray;
    bool Draggable = true;
};

enum class ChartMouseAction : uint8_t {
    None,
    Pan, // left drag moves the ranges of the layers that may pan
    PanHorizontal, // as Pan, X only
    ZoomWindow, // left drag draws the rectangle that becomes the range
    ZoomDrag, // left drag zooms a window, right or middle drag pans
    DragLabel, // left drag moves a draggable text label
    DragCrossHair, // left drag moves a cross-hair
};

enum class ChartBackgroundMode : uint8_t { Tile, Stretch, Centre };
