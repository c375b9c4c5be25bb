// DrawMultiGraph: one lap of one driver slot drawn into the multi-channel chart, a layer for each checked channel.
#pragma once

#include "views/ViewRecords.h"

#include <array>
#include <cstdint>

class ChartModel;
class MultiChannelTable;
class Session;
class SmoothingSpline;
class TViewingLap;

// The split lines' layer: one past the 17 curve layers, so that they never share a layer with a curve.
constexpr int MultiSplitLayer = 18;
// Item class of the cursor marks.
constexpr int MultiCursorClass = 200;
constexpr uint32_t MultiSplitLineColour = 0xC8C8C8;

// Joins the X ranges of layers 2..18 to layer 1 (one distance axis), hides their scales and sets the cursor's
// cross-hair.
void SetupMultiChart(ChartModel& chart);

// The pen of a slot's curves: slot 1 solid, 2 dotted, 3 dashed.
Qt::PenStyle MultiPenStyle(int slot);

class MultiGraphDrawer
{
public:
    // `records` are the graph windows' records, whose smoothing the rows follow.
    MultiGraphDrawer(ChartModel& chart, MultiChannelTable& rows, Session& session,
                     const std::array<TGraphWindowRec, 25>& records, SmoothingSpline& curveFit);

    // With `clear`: the slot's curves and the cursor marks go, painting stays suspended until the caller ends it.
    // With `finish`: the layers' ranges are set and the selected row's scale shown. Otherwise: lap `lap` of the
    // slot, which the caller has loaded into its viewing lap, is drawn for every checked row.
    void DrawMultiGraph(int slot, int lap, bool clear, bool finish);
    // The grid style the finishing pass sets ("Grid X": lines at the Y ticks, "Grid Y": at the X ticks).
    void SetGrid(bool gridX, bool gridY)
    {
        m_GridX = gridX;
        m_GridY = gridY;
    }
    // The highest curve layer the last drawing used (0: none).
    int LastLayer() const { return m_LastLayer; }

private:
    void Clear(int slot);
    void DrawCurves(int slot, int lap, TViewingLap& view);
    void SplitLines(int slot, int lap);
    // Whether the viewed lap of any open slot holds samples of a display channel.
    bool AnySlotHolds(int channel) const;
    void Finish();

    ChartModel& m_Chart;
    MultiChannelTable& m_Rows;
    Session& m_Session;
    const std::array<TGraphWindowRec, 25>& m_Records;
    SmoothingSpline& m_CurveFit;
    int m_LastLayer = 0;
    bool m_GridX = false, m_GridY = false;
};
