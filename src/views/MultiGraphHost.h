// What the multi-channel graph panel needs from the main window, and the graph options' page it fills.
#pragma once

#include <QString>

// The graph options' multi-channel page: filled from a grid row before the dialog shows, read back after OK.
struct MultiScalePage
{
    QString Caption; // the row's short name
    bool AutoScale = false; // "Autoscale:"
    QString MinText = QStringLiteral("0"), MaxText = QStringLiteral("0"); // "Minimum:", "Maximum:"
};

class MultiGraphHost
{
public:
    virtual ~MultiGraphHost() = default;
    // Runs the main window's graph options command (the dialog on the multi-channel page while the panel is shown);
    // on OK the command hands the page back to the panel.
    virtual void ShowGraphOptions() = 0;
};
