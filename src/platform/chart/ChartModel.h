// ChartModel: the chart's items, layers, ranges, cross-hairs, labels and colours, usable without a window.
#pragma once

#include "platform/chart/ChartTypes.h"

#include <QImage>
#include <QPointF>
#include <QRectF>
#include <QSize>
#include <array>
#include <bitset>
#include <limits>
#include <memory>
#include <unordered_map>
#include <vector>

class QPainter;

// One stored item, kept small because a chart holds hundreds of thousands of them.
struct ChartStoredItem
{
    double X, Y;
    uint32_t Tag;
    uint32_t Aux; // Line: index into the line ends; Mark: the mark style
    uint16_t Style; // index into the style table
    ChartItemKind Kind;
    uint8_t Layer;
    uint8_t ItemClass;
    // A curve: the stored item stands for all the points of ChartModel::Curve(Aux) (X is its X0, Y unused).
    bool IsCurve = false;
    bool operator==(const ChartStoredItem&) const = default;
};
static_assert(sizeof(ChartStoredItem) == 32, "an item stays 32 bytes");

// The values of a curve drawn at evenly spaced X: made once, never changed, and shared by every chart and every
// redraw that shows them (a lap's channel in each graph window's redraw), so they are held once in memory.
struct ChartCurveValues
{
    std::vector<float> Y;
    // The finite extent of Y; YLo > YHi when no value is finite.
    double YLo = std::numeric_limits<double>::infinity();
    double YHi = -std::numeric_limits<double>::infinity();

    static std::shared_ptr<const ChartCurveValues> Make(std::vector<float> y);
};

// A polyline of evenly spaced points: point i lies at X = i * DX + X0 (point 0 at X0), Y = Values->Y[i], and is
// tagged TagBase | i. Its points are items as a MoveTo and the DrawTos after it would be, value for value: a
// curve added is the same as MoveTo(X0, Y[0]), DrawTo(1 * DX + X0, Y[1]), ... with those tags, in 4 bytes a point.
struct ChartCurve
{
    std::shared_ptr<const ChartCurveValues> Values;
    double X0 = 0, DX = 1;
    uint32_t TagBase = 0; // the low bits that hold the point index are 0

    size_t Count() const { return Values ? Values->Y.size() : 0; }
    double X(size_t i) const { return i == 0 ? X0 : double(i) * DX + X0; }
    double Y(size_t i) const { return Values->Y[i]; }
    uint32_t Tag(size_t i) const { return TagBase | uint32_t(i); }
};

// Pen and fill of items; items share these through a small table.
struct ChartItemStyle
{
    QColor DataColour;
    QColor FillColour;
    Qt::PenStyle PenStyle = Qt::SolidLine;
    int PenWidth = 1; // pixels
};

// The X and Y ranges of every layer, as the zoom history keeps them.
struct ChartRangeState
{
    std::array<ChartRange, ChartMaxLayers + 1> X{};
    std::array<ChartRange, ChartMaxLayers + 1> Y{};
    bool operator==(const ChartRangeState&) const = default;
};

// Chart units to pixels for one layer: px = OffsetX + ScaleX * x, py = OffsetY + ScaleY * y.
struct ChartTransform
{
    double ScaleX = 0, OffsetX = 0, ScaleY = 0, OffsetY = 0;
    QPointF Map(double x, double y) const { return {OffsetX + ScaleX * x, OffsetY + ScaleY * y}; }
};

class ChartModel
{
public:
    ChartModel();
    virtual ~ChartModel();
    ChartModel(const ChartModel&) = delete;
    ChartModel& operator=(const ChartModel&) = delete;

    // Drawing state: every new item takes these as they are when it is drawn.
    void SetDataColour(const QColor& colour);
    QColor DataColour() const { return m_DataColour; }
    void SetFillColour(const QColor& colour);
    QColor FillColour() const { return m_FillColour; }
    void SetPenStyle(Qt::PenStyle style);
    Qt::PenStyle PenStyle() const { return m_PenStyle; }
    void SetPenWidth(int pixels);
    int PenWidth() const { return m_PenWidth; }
    void SetDataTag(uint32_t tag) { m_DataTag = tag; }
    uint32_t DataTag() const { return m_DataTag; }
    // Item class of new items, 0..254 (255 is the filter that matches every class).
    void SetItemClass(int itemClass);
    int ItemClass() const { return m_ItemClass; }
    // Items of an overlay class (markers that move often, such as position dots) are painted with the overlay,
    // over the data and under the cross-hairs: adding or removing them repaints only the overlay.
    void SetOverlayClass(int itemClass, bool overlay);
    bool IsOverlayClass(int itemClass) const
    {
        return itemClass >= 0 && itemClass < ChartAnyClass && m_OverlayClasses[size_t(itemClass)];
    }
    bool HasOverlayClasses() const { return m_OverlayClasses.any(); }
    // Layer of new items; numbers outside 1..ChartMaxLayers are ignored.
    void SetActiveLayer(int layer);
    int ActiveLayer() const { return m_ActiveLayer; }

    // Items.
    void MoveTo(double x, double y);
    void DrawTo(double x, double y);
    void MarkAt(double x, double y, int markStyle);
    void Line(double x1, double y1, double x2, double y2);
    // The points of a curve (none when it has no values), in the current style, layer and class; the data tag is
    // the curve's own.
    void AddCurve(ChartCurve curve);
    void ClearGraf();
    // Removes every item of the class (ChartAnyClass: all); later items close up. Gives the number removed.
    int RemoveItemsByClass(int itemClass);
    // Items count points: a curve counts each of its points.
    int ItemCount() const { return static_cast<int>(m_PointCount); }
    // Item `index` (0 <= index < ItemCount()) as it would be stored on its own: a curve's point as the MoveTo or
    // DrawTo it stands for.
    ChartStoredItem Item(int index) const;
    // Replaces this chart's items by a copy of another chart's (a magnifier shows another chart's data
    // in ranges of its own); the drawing state, ranges and labels stay as they are.
    void CopyItemsFrom(const ChartModel& other);
    bool GetItemParams(int index, ChartItemParams& params) const;

    // Layers and ranges. A layer joined in X (or Y) to layer 1 uses layer 1's X (or Y) range; setting or
    // auto-ranging that axis of a joined layer sets layer 1's.
    void JoinLayer(int layer, bool joinX, bool joinY);
    bool IsJoinedX(int layer) const;
    bool IsJoinedY(int layer) const;
    void SetRange(int layer, double xLo, double yLo, double xHi, double yHi);
    void SetRangeX(int layer, double lo, double hi);
    void SetRangeY(int layer, double lo, double hi);
    ChartRange RangeX(int layer) const;
    ChartRange RangeY(int layer) const;
    // Fit the range to the layer's items with a margin in percent of the span; false (range kept) without items.
    bool AutoRange(int layer, double marginPercent);
    bool AutoRangeXOnly(int layer, double marginPercent);
    bool AutoRangeYOnly(int layer, double marginPercent);
    // Whether the mouse pans and zooms a layer (all layers do at start).
    void SetMouseAffectsLayer(int layer, bool pan, bool zoom);
    bool LayerPans(int layer) const;
    bool LayerZooms(int layer) const;

    // Zoom history: the mouse records the ranges before each zoom and pan; ZoomHistory(-n) steps back n
    // entries (false when there is none), ZoomHistory(0) empties it.
    void PushZoomHistory();
    bool ZoomHistory(int step);
    int ZoomHistoryCount() const { return static_cast<int>(m_History.size()); }
    ChartRangeState SaveRanges() const;
    void RestoreRanges(const ChartRangeState& state);

    // Geometry: the control's size in pixels and the margins around the chart area.
    void SetViewSize(QSize size);
    QSize ViewSize() const { return m_ViewSize; }
    void SetMargins(int left, int top, int right, int bottom);
    int MarginLeft() const { return m_MarginLeft; }
    int MarginTop() const { return m_MarginTop; }
    int MarginRight() const { return m_MarginRight; }
    int MarginBottom() const { return m_MarginBottom; }
    QRectF ChartRect() const;
    ChartTransform Transform(int layer) const;
    // Chart units of a layer to pixels of the control, and back.
    QPointF R2M(int layer, double x, double y) const;
    QPointF M2R(int layer, double px, double py) const;

    // The item nearest on screen to a pixel position among the items that pass the filters (layer 0: any
    // layer); -1 when none passes or when farther than maxPixels (negative: no limit).
    int FindNearestItemScreen(double px, double py, unsigned kinds = ChartKindAny, int itemClass = ChartAnyClass,
                              int layer = 0, double maxPixels = -1, double* pixelDistance = nullptr) const;

    // Cross-hairs 1..ChartMaxCrossHairs.
    ChartCrossHair& CrossHair(int which);
    const ChartCrossHair& CrossHair(int which) const;
    void CrossHairSetPos(int which, double x, double y);
    // The cross-hair whose line is within maxPixels of a pixel position (0 when none).
    int CrossHairAt(QPointF pixel, double maxPixels = 5) const;

    // Text labels 1..ChartMaxLabels. AddTextLabel takes the first label whose mode is Off and gives its number
    // (0 when all are in use); positions are chart units of layer for attached axes, pixels otherwise.
    int AddTextLabel(double x, double y, const QString& caption, ChartLabelAttach attach = ChartLabelAttach::Both,
                     int layer = 1, const QColor& colour = Qt::black);
    ChartTextLabel& TextLabel(int which);
    const ChartTextLabel& TextLabel(int which) const;
    void RemoveAllTextLabels();
    QPointF TextLabelPixelPos(int which) const;
    void SetTextLabelPixelPos(int which, QPointF pixel);
    QRectF TextLabelRect(int which) const;
    // The shown, draggable label whose box holds the pixel (the highest number wins); 0 when none.
    int TextLabelAt(QPointF pixel) const;

    // Appearance.
    void SetWindowColour(const QColor& colour);
    QColor WindowColour() const { return m_WindowColour; }
    void SetChartColour(const QColor& colour);
    QColor ChartColour() const { return m_ChartColour; }
    void SetGridColour(const QColor& colour);
    QColor GridColour() const { return m_GridColour; }
    void SetFrameColour(const QColor& colour);
    QColor FrameColour() const { return m_FrameColour; }
    void SetFontColour(const QColor& colour);
    QColor FontColour() const { return m_FontColour; }
    void SetGridStyle(ChartGridStyle style);
    ChartGridStyle GridStyle() const { return m_GridStyle; }
    void SetCaption(const QString& caption);
    QString Caption() const { return m_Caption; }
    ChartScale& ScaleX(int layer);
    const ChartScale& ScaleX(int layer) const;
    ChartScale& ScaleY(int layer);
    const ChartScale& ScaleY(int layer) const;
    // Background picture of the chart area; a file that does not load clears the picture and gives false.
    bool SetBackgroundFile(const QString& fileName);
    QString BackgroundFile() const { return m_BackgroundFile; }
    void SetBackgroundImage(const QImage& image);
    const QImage& BackgroundImage() const { return m_Background; }
    void SetBackgroundMode(ChartBackgroundMode mode);
    ChartBackgroundMode BackgroundMode() const { return m_BackgroundMode; }

    // Painting. SuppressPaint(true) and SuppressPaint(false) nest; changes made meanwhile are painted once
    // when the last suppression ends. ShowGraf asks for a paint unless painting is suppressed.
    void SuppressPaint(bool on);
    bool IsPaintSuppressed() const { return m_SuppressDepth > 0; }
    void ShowGraf();
    // Paints the whole chart into an image of the given size (the same path as the window's paint).
    QImage RenderToImage(QSize size);
    // Call after changing a label, scale or cross-hair through its reference, so that it is painted.
    void Changed();
    // A change of the cross-hairs or labels only: the rest stays as painted.
    void OverlayChanged();

    // Mouse arithmetic, used by the widget and by tests.
    // Moves the ranges of the layers that pan by a drag of (dx, dy) pixels.
    void PanByPixels(double dx, double dy, bool xOnly);
    // Makes the pixel rectangle from 'from' to 'to' the range of the layers that zoom; a rectangle drawn
    // right to left (or bottom to top) gives a reversed range, as drawn.
    void ZoomToPixelRect(QPointF from, QPointF to);

    // For the renderer: the stored items (a curve is one of them) and the curves they name.
    const std::vector<ChartStoredItem>& StoredItems() const { return m_Items; }
    const ChartCurve& Curve(uint32_t index) const { return m_Curves[index]; }
    const std::vector<QPointF>& LineEnds() const { return m_LineEnds; }
    const std::vector<ChartItemStyle>& Styles() const { return m_Styles; }

    // Counts the changes of what lies under the cross-hairs, labels and the over-the-data hook: data, ranges,
    // colours, scales, background. A widget may keep that part painted while only the rest changes.
    uint64_t BaseRevision() const { return m_BaseRevision; }
    // What the under-the-data hook paints changed without the chart model knowing.
    void InvalidateBase() { m_OtherRevision = ++m_BaseRevision; }
    // The base was painted as the chart is now: noted so that a redraw which puts back the same items in the same
    // ranges can keep that picture.
    void NoteBasePainted();
    // Whether the base painted at `revision` (the revision when NoteBasePainted was called) still shows the chart:
    // its revision is current, or since then only items and ranges changed and they are back as painted. A
    // picture found still valid counts as painted at the current revision.
    bool BaseStillAsPainted(uint64_t revision);

    // Hooks of the render path: under the data, and over it (painter origin at the chart area's top-left).
    virtual void BeforeRenderData(QPainter& painter, int top, int left);
    virtual void DataRendered(QPainter& painter, int top, int left);

protected:
    // Asked whenever something visible changed while painting is not suppressed.
    virtual void RequestRepaint() {}

private:
    struct Layer
    {
        ChartRange X, Y;
        bool JoinX = false, JoinY = false;
        bool Pans = true, Zooms = true;
        ChartScale ScaleX, ScaleY;
    };
    static bool Valid(int layer) { return layer >= 1 && layer <= ChartMaxLayers; }
    static int Fix(int layer) { return Valid(layer) ? layer : 1; }
    ChartRange& OwnX(int layer);
    ChartRange& OwnY(int layer);
    uint16_t CurrentStyle();
    void AddItem(ChartItemKind kind, double x, double y, uint32_t aux);
    bool Extent(int layer, bool wantX, double& lo, double& hi) const;
    // Finite extent of the items of one layer and class, kept up to date as items are added, so that
    // auto-ranging never walks the items; dropped with the class's items.
    struct Bounds
    {
        double XLo, XHi, YLo, YHi;
    };
    static int BoundsKey(int layer, int itemClass) { return layer * 256 + itemClass; }
    Bounds& CurrentBounds();

    std::unordered_map<int, Bounds> m_Bounds; // BoundsKey -> extent
    Bounds* m_CurrentBounds = nullptr; // entry of the active layer and class; none: look up

    // Where item `index` is stored: the stored item and the point within it (0 but for curves).
    std::pair<size_t, size_t> Locate(size_t index) const;
    size_t PointsOf(const ChartStoredItem& item) const { return item.IsCurve ? m_Curves[item.Aux].Count() : 1; }
    void RenumberCurves();

    std::vector<ChartStoredItem> m_Items;
    std::vector<ChartCurve> m_Curves; // in the order of their items
    size_t m_PointCount = 0; // items as counted by ItemCount
    mutable std::vector<size_t> m_FirstPoint; // the first point of each stored item, made when asked
    mutable bool m_FirstPointValid = false;
    std::vector<QPointF> m_LineEnds;
    std::vector<uint32_t> m_LineItems; // the item of each line end
    std::array<uint32_t, 256> m_ClassCount{}; // items of each class
    std::array<size_t, 256> m_ClassFrom{}; // no item of the class lies before this index
    std::vector<ChartItemStyle> m_Styles;
    std::unordered_map<uint64_t, std::vector<uint16_t>> m_StyleIndex; // hash of a style -> its entries
    int m_CurrentStyle = -1; // -1: look up on the next item

    QColor m_DataColour = Qt::black;
    QColor m_FillColour = Qt::white;
    Qt::PenStyle m_PenStyle = Qt::SolidLine;
    int m_PenWidth = 1;
    uint32_t m_DataTag = 0;
    int m_ItemClass = 0;
    std::bitset<256> m_OverlayClasses;
    int m_ActiveLayer = 1;

    std::array<Layer, ChartMaxLayers + 1> m_Layers{};
    std::vector<ChartRangeState> m_History;
    std::array<ChartCrossHair, ChartMaxCrossHairs + 1> m_CrossHairs{};
    std::array<ChartTextLabel, ChartMaxLabels + 1> m_Labels{};

    QSize m_ViewSize{640, 480};
    int m_MarginLeft = 60, m_MarginTop = 20, m_MarginRight = 20, m_MarginBottom = 40;

    QColor m_WindowColour{0xE9, 0xEA, 0xEE};
    QColor m_ChartColour = Qt::white;
    QColor m_GridColour{0xE0, 0xE0, 0xE0};
    QColor m_FrameColour = Qt::black;
    QColor m_FontColour = Qt::black;
    ChartGridStyle m_GridStyle = ChartGridStyle::None;
    QString m_Caption;
    QImage m_Background;
    QString m_BackgroundFile;
    ChartBackgroundMode m_BackgroundMode = ChartBackgroundMode::Tile;

    int m_SuppressDepth = 0;
    bool m_PendingPaint = false;
    uint64_t m_BaseRevision = 0;
    uint64_t m_OtherRevision = 0; // the last change of anything but the items and ranges
    // Items, curves, line ends, styles and ranges as the base was last painted.
    struct PaintedBase
    {
        bool Noted = false;
        uint64_t Revision = 0;
        std::vector<ChartStoredItem> Items;
        std::vector<ChartCurve> Curves;
        std::vector<QPointF> LineEnds;
        std::vector<ChartItemStyle> Styles;
        ChartRangeState Ranges;
    };
    PaintedBase m_Painted;
    // Items or ranges changed: repainted, but a redraw that puts them back as painted keeps the painted picture.
    void DataChanged();
};
