// The statistics charts' contents: options, series set-up, scheme colours and the timing, min/max and distribution builders.
#pragma once

#include "views/ViewRecords.h"

#include <QString>

#include <cstdint>
#include <vector>

class StatChartModel;
class TLapFile;
class TViewingLap;

// The chart windows by channel (their window record's index).
constexpr int ChartTiming = 1;
constexpr int ChartMinMax = 2;
constexpr int ChartDistribution = 3;

// The data channel of a chart: a display channel number.
constexpr uint8_t DataTypeRpm = 0;
constexpr uint8_t DataTypeSpeed = 1;
constexpr uint8_t DataTypePowerValve = 12;
constexpr uint8_t DataTypeLambda = 23;

// Chart type numbers as window records and screen layouts store them; they never change.
constexpr uint8_t ChartTypeLine = 1;
constexpr uint8_t ChartTypeArea = 2;
constexpr uint8_t ChartTypeBar = 3;
constexpr uint8_t ChartTypeCandlestick = 7;
constexpr uint8_t ChartTypePie = 20; // kept when stored, drawn as a bar
constexpr uint8_t ChartTypeBand = 24;

// The options of a chart window, kept in its window record while it is closed.
struct StatChartOptions
{
    uint16_t Bars = 500; // bin width: 250, 500 or 1000 RPM; speed bins are a hundredth of it in km/h
    uint8_t DataType = DataTypeRpm;
    uint8_t ChartType = ChartTypeBand;
    bool ShowValues = false, ShowLines = false, ShowAverage = false, ShowMarkers = false;
    bool Accelerating = false, AutoScale = false;
    bool operator==(const StatChartOptions&) const = default;
};

StatChartOptions ChartOptionsOf(const TChartWindowRec& record);
void StoreChartOptions(TChartWindowRec& record, const StatChartOptions& options);

// The options as the window's menus can show them when it is activated: a chart type the chart does not
// draw becomes its first one (band; bar), an unknown bin width 500, a data channel the chart or the open
// lap files do not offer RPM. The min/max chart offers RPM and speed only.
StatChartOptions NormalizedChartOptions(int channel, StatChartOptions options, bool lambdaOffered,
                                        bool powerValveOffered);
// Lambda or power valve asked of a lap file without that sensor falls back to RPM.
uint8_t DataTypeFor(const TLapFile& lapFile, uint8_t dataType);
// Width of one distribution bin in the binned channel's unit (km/h for speed, RPM otherwise); 0 when the
// bin width is none of 250, 500 and 1000.
double BinResolution(const StatChartOptions& options);

// The chart's series, texts and fixed colours (window channels 1..3).
void SetupStatChart(StatChartModel& chart, int channel);
// The colours of a colour scheme ("Black" dark, every other name light).
void SetStatChartScheme(StatChartModel& chart, int channel, const QString& scheme);
// Every point removed and the X range 0..1.
void ClearStatChart(StatChartModel& chart);

// One stacked bar per shown lap, a segment per sector, and the lap times as a line; empty without a lap file.
void BuildTimingChart(StatChartModel& chart, const TLapFile* lapFile);
// Minimum, maximum and average of RPM or speed per shown lap, as a band or as candles.
void BuildMinMaxChart(StatChartModel& chart, const TLapFile* lapFile, const StatChartOptions& options);

// How one lap's samples spread over bins of the binned channel (RPM, or speed).
struct Distribution
{
    std::vector<uint32_t> Counts; // samples per bin, as many bins as the highest filled one needs
    std::vector<double> Sums; // sum of the averaged channel (lambda or power valve) per bin
    uint32_t Total = 0; // samples counted
    double Resolution = 0; // width of a bin
};
// Samples 1..n-1 of the binned channel; a sample is left out when its value is negative or not a number,
// when the averaged channel has no value at that index, or (only accelerating, on a lap with speed data)
// when the brake and acceleration channel is not above 0 there.
Distribution ComputeDistribution(const TViewingLap& view, const StatChartOptions& options);
// The shares (percent) or means per bin from `first` on, and the labels of the bins' lower edges.
void BuildDistributionChart(StatChartModel& chart, const TViewingLap* view, const StatChartOptions& options);
