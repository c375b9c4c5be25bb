// What a statistics chart window needs from the main window: the colour scheme, command visibility, activation, closing.
#pragma once

#include "views/charts/StatisticsCharts.h"

#include <QString>

// Where a closing chart window stood, for its window record.
struct ChartWindowPlacement
{
    bool maximised = false; // when set, the geometry below is not to be kept
    int left = 0, top = 0, width = 0, height = 0; // pixels, of the window's frame
};

class ChartWindowHost
{
public:
    virtual ~ChartWindowHost() = default;
    // The main window's colour scheme name ("Blue", "Black" or "Silver").
    virtual QString ColorScheme() const = 0;
    // Whether a command of the main window is visible ("LambdaToolBtn", "PValveToolBtn": the open lap
    // files logged that channel).
    virtual bool CommandVisible(const QString& name) const = 0;
    // A chart window became active: no graph or table window is active any more, the chart of `channel`
    // is (ActiveChartChannel), the graph commands are disabled and the driver commands brought up to date.
    virtual void ChartActivated(int channel) = 0;
    // The window of `channel` is closing: its placement and options go into its chart window record, the
    // command that opened it is released and the record forgets the window.
    virtual void ChartClosed(int channel, const ChartWindowPlacement& placement, const StatChartOptions& options) = 0;
};
