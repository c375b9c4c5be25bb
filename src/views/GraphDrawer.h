// DrawGraph: one lap of one driver slot drawn into a graph window's chart, by window channel.
#pragma once

#include "views/GraphColours.h"

#include <QString>

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

class ChannelSetup;
class ChartModel;
class TViewingData;
class TViewingLap;
class Session;
class ViewHost;
struct KeptLapChannel;

// Chart layers of a graph window.
constexpr int GraphLayerCurves = 1;
constexpr int GraphLayerLabels = 2;
constexpr int GraphLayerSplits = 3;
constexpr int GraphLayerZero = 4;
constexpr int GraphLayerHighlight = 5;
// Chart X of cross-hair 1 while no cursor is shown: left of every curve, off the chart.
constexpr double GraphCrossHairParkedX = -10000;
// Item class of the cursor marks.
constexpr int GraphCursorClass = 200;
constexpr uint32_t GraphSplitLineColour = 0xC8C8C8;

struct DeltaLapRec
{
    int LapNo = 0;
    int Driver = 0; // driver slot
    QString Name;
};

struct TyreLegend
{
    bool Shown = false;
    QString Text;
    uint32_t Colour = 0; // $BBGGRR
};

// The drawing fields of a graph window.
struct GraphState
{
    int Channel = 0; // window channel 1..24
    int GraphData = 0; // display channel drawn last
    LapGradient Gradient; // of the slot being drawn
    int ColorIndex = 0; // laps drawn since the clear pass
    QString XStrDist, XStrTime, XStr, YStr, CaptionDist, CaptionTime;
    bool XAutoScale = true, YAutoScale = true;
    bool SmoothEnable = false;
    bool Accelerating = false;
    bool Zeroline = false;
    int SmoothFactor = 0; // 0..25000
    int ViewChannel = -1;
    uint32_t FromColor = 0, ToColor = 0; // $BBGGRR
    std::array<DeltaLapRec, 3> DeltaLap; // 1 and 2 used
    std::array<TyreLegend, 4> Legend; // FR, FL, RR, RL
    bool RangePending = false; // an auto-range waits for the end of the slot's drawing
};

// Joins the layers of a graph window's chart: 2 in X and Y to layer 1, 3 in X, 4 and 5 in Y.
void SetupGraphChart(ChartModel& chart);

class GraphDrawer
{
public:
    GraphDrawer(ChartModel& chart, GraphState& state, Session& session, ViewHost& host, const ChannelSetup& setup);

    // With `clear`: prepares the window for drawing slot `driver`. Without: draws lap `lap` of the
    // slot from its viewing lap, which the caller has loaded with that lap; `scale` re-ranges.
    void DrawGraph(int driver, int lap, bool clear, bool scale);
    // Ends the drawing of a slot: the auto-range asked for by the laps is done once, over all of them
    // (the same range as ranging after every lap, without re-reading every item per lap).
    void FinishDrawing();
    // Whether DrawGraph of lap `lap` reads the slot's viewing lap: not when the window draws one display channel,
    // unsmoothed, that the session keeps for the lap.
    bool NeedsLoadedLap(int driver, int lap);
    // Computes ahead, on every core, the window's channel of those of `laps` the session does not keep yet, and
    // keeps them: drawing the laps then finds each one kept.
    void ComputeKeptChannels(int driver, std::span<const int> laps);

private:
    // The display channel the window draws from the session's kept channels; -1 when it draws from the viewing lap
    // (the special windows, a temperature the file lacks, a window that smooths its channel).
    int KeptCurveChannel(int driver) const;
    // The window's channel of the lap: kept, else taken from the viewing lap (which holds the lap) and kept.
    std::shared_ptr<const KeptLapChannel> ChannelOf(int driver, int lap, TViewingLap& view, int channel);
    KeptLapChannel FromView(const TViewingLap& view, int channel) const;
    KeptLapChannel FromData(const TViewingData& channel, float distanceResolution) const;
    void Clear(int driver);
    uint32_t LapColour(int driver, int lap) const;
    // Returns false when the window ends early (its display channel is empty).
    bool DrawByChannel(int driver, int lap, TViewingLap& view, uint32_t tagBase, double offset);
    void PlainCurve(const KeptLapChannel& values, int channel, uint32_t tagBase, double offset);
    void SlipLine(int driver, const KeptLapChannel& slip);
    void ExtBox(int driver, int lap, TViewingLap& view, uint32_t tagBase, double offset);
    void XYPlot(const TViewingLap& view, int xCh, int yCh, int countCh, uint32_t tagBase);
    void Icr(const TViewingLap& view, uint32_t tagBase, double offset);
    void DeltaCurve();
    void ZeroLine(const TViewingLap& view, const KeptLapChannel* kept);
    void SplitLines(int lap, int driver);
    double Resolution(const TViewingLap& view, int channel) const;
    std::vector<float> Channel20Of(int slot, int lap, double& resolution);

    ChartModel& m_Chart;
    GraphState& m_State;
    Session& m_Session;
    ViewHost& m_Host;
    const ChannelSetup& m_Setup;
    std::shared_ptr<const KeptLapChannel> m_Kept; // the channel of the lap being drawn, when kept
};
