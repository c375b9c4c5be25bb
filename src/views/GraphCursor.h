// Cursor, wheel and label arithmetic of a graph window's chart, apart from the widget.
#pragma once

#include <QPoint>
#include <QPointF>
#include <Qt>

#include <cstdint>
#include <unordered_map>

class ChartModel;

// The free cursor's sample position of chart X, clamped to 0 .. sampleCount - 1 (0 without samples).
int FreeCursorPosition(double x, bool timeAxis, double distanceResolution, int sampleCount);

// The snap cursor's pick: the data point nearest on screen to a pixel (a curve's point or an X-Y plot's mark, of
// any class and layer), however far it is. Lines (split lines, the zero line, the slip reference line) are never
// picked: they hold no sample, and a split line's ends lie at -100000 and 100000. -1 when the chart has no point.
int NearestChartItem(const ChartModel& chart, QPointF pixel);

// The item carrying exactly this tag on a curve layer; -1 when this chart has none.
int FindItemByTag(const ChartModel& chart, uint32_t tag);

// One Alt-wheel step along the curve the cursor is on: the item of the same slot and lap whose sample
// is `sample` + `steps`; -1 when that curve has no such sample (the cursor stays).
int StepAlongCurve(const ChartModel& chart, uint32_t tag, int sample, int steps);

// The visible text label among 1..3 nearest to a click, compared in pixels; a pick farther than 50
// pixels across or 30 pixels up or down is none. 0 when none.
int PickTextLabel(const ChartModel& chart, QPointF pixel);

// The cursor steps of a wheel turn: delta / 120 rounded half to even.
int WheelSteps(int wheelDelta);
// A wheel event's turn: the vertical one, or the horizontal one where the desktop reports the wheel
// sideways (X11 does so while Alt is held).
int WheelDelta(QPoint angleDelta);
// Rounded half to even and kept inside the int range (0 for not-a-number).
int RoundToInt(double value);
// The tag of the first curve point drawn on a curve layer (sample 0 of that lap), 0 when none.
uint32_t FirstCurveTag(const ChartModel& chart);

enum class WheelAction { None, Zoom, PanX, PanY, CursorStep };
// What the wheel does with these modifiers; for zoom and pan the ranges of layer 1 are changed
// (one notch of 120 moves a hundredth of the range).
WheelAction ApplyWheel(ChartModel& chart, Qt::KeyboardModifiers modifiers, int wheelDelta);

// Finds a curve item by its tag quickly: the curves of a slot's lap lie one sample per item after the
// curve's first point, so the item is looked up from that point and checked; a stale or irregular
// curve falls back to the full search.
class CurveIndex
{
public:
    int Find(const ChartModel& chart, uint32_t tag);

private:
    void Rebuild(const ChartModel& chart);
    std::unordered_map<uint32_t, int> m_Start; // tag of sample 0 -> item index of the curve's first point
};
