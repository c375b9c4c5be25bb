// The data information window, the magnifier and the graph options in the main window: commands, hooks, settings.
#pragma once

#include "app/StartupWindows.h"
#include "views/datainfo/DataWindowHost.h"
#include "views/magnifier/MagnifierHost.h"

#include <QObject>

class Chart;
class TMainForm;
class ViewReceiver;
struct TrelvikSettings;

// "Data Info" shows and hides the data information window, "Magnify" the magnifier; "Properties" of the graph
// pop-up menu opens the graph options. The graph windows and the track map reach the two windows through the
// hooks below; the graph options' choices reach the drawing through the session and the view host.
class GraphToolWindows : public DataWindowHost, public MagnifierHost
{
public:
    explicit GraphToolWindows(TMainForm& form);
    ~GraphToolWindows() override;
    GraphToolWindows(const GraphToolWindows&) = delete;
    GraphToolWindows& operator=(const GraphToolWindows&) = delete;

    // Makers of the data information window and the magnifier for the start-up windows.
    TViewToolMakers Makers();

    // The data information window rebuilds its table (after a slot opens or closes, and on a graph click that
    // moves no cursor).
    void UpdateDataTable();
    // The data information window as a receiver of the children's messages (none before it is made).
    ViewReceiver* DataReceiver() const;
    // The magnifier follows the cursor while "Magnify" is down, and takes the chart the mouse entered.
    void MagnifyCursor(int x100, int y100);
    void MagnifyScale(Chart& chart);

    // The graph options dialog on a page, shown modally (the main window's `ShowGraphOptions`); on "Store" the
    // power-valve unit goes to the session. True when "Store" closed it.
    bool ShowGraphOptions(GraphOptionsPage page);
    // What the graph windows read of the graph options.
    int MarkSel() const;
    bool UseLines() const;

    void ApplySettings(const TrelvikSettings& settings);
    void GatherSettings(TrelvikSettings& settings) const;

    // DataWindowHost and MagnifierHost.
    QString ColorScheme() const override;
    bool CommandVisible(const QString& name) const override;
    bool DataInfoDown() const override;
    void DataWindowHidden() override;
    void MagnifierShown(bool shown) override;

private:
    TMainForm& m_Form;
    QObject m_Subscriptions; // the notifier's connections end with this object
};
