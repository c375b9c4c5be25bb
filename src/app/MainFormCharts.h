// The statistics chart windows in the main window: their commands, window records, activation and the session they follow.
#pragma once

#include "views/charts/ChartWindowHost.h"

#include <QImage>
#include <QObject>
#include <QPointer>

class QMdiSubWindow;
class TAdvChartForm;
class TMainForm;

// The three chart windows ("Timing Chart", "Min/Max Chart", "Distribution Chart") live in the main window's
// child-window area, each at most once, opened and closed by their commands. Every open chart shows the
// selected slot and is rebuilt when a slot opens or closes and when another slot is selected; the distribution
// also when the selected slot's checked laps or the X axis change.
class ChartWindows : public ChartWindowHost
{
public:
    explicit ChartWindows(TMainForm& form);
    ~ChartWindows() override;
    ChartWindows(const ChartWindows&) = delete;
    ChartWindows& operator=(const ChartWindows&) = delete;

    // The command of chart `channel` (ChartTiming, ChartMinMax, ChartDistribution) went down (its window opens,
    // or stays, and is rebuilt) or up (its window closes).
    void ChartButton(int channel, bool down);
    // The open window of a chart channel; none while it is closed.
    TAdvChartForm* Chart(int channel) const;
    // Every open chart window rebuilt from the selected slot's lap file (after laps are hidden or shown, too).
    void UpdateCharts();
    // A lap list's choice in the selected slot: its one checked lap `lap` is viewed and the distribution
    // rebuilt; 0 (no single checked lap) empties the distribution.
    void DistributionChartLap(int slot, int lap);
    // The open chart window of `channel` drawn at `size` (empty: the chart's own size), in the "Silver" print
    // colours when `printColours`, else in the window's scheme; a null image while that window is closed.
    QImage ChartPicture(int channel, QSize size, bool printColours) const;

    // ChartWindowHost.
    QString ColorScheme() const override;
    bool CommandVisible(const QString& name) const override;
    void ChartActivated(int channel) override;
    void ChartClosed(int channel, const ChartWindowPlacement& placement, const StatChartOptions& options) override;

private:
    TAdvChartForm* CreateChartForm(int channel);
    void SubWindowActivated(QMdiSubWindow* sub);
    void UpdateDistribution();

    TMainForm& m_Form;
    QPointer<TAdvChartForm> m_Active; // the chart window that is the active child window, none otherwise
    QObject m_Subscriptions; // connections to the session and the child-window area end with this object
};
