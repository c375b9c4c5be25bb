// The lap-time table windows in the main window: their commands, window records, activation and the session they follow.
#pragma once

#include "views/tables/TableWindowHost.h"

#include <QObject>
#include <QPointer>

class QMdiSubWindow;
class TMainForm;
class TTableForm;

// The three table windows ("Split Times", "Lap Data", "Split Data") live in the main window's
// child-window area, each at most once, opened and closed by their ribbon commands. Every open table
// shows every open driver slot and is rebuilt whenever a slot opens or closes.
class TableWindows : public TableWindowHost
{
public:
    explicit TableWindows(TMainForm& form);
    ~TableWindows() override;
    TableWindows(const TableWindows&) = delete;
    TableWindows& operator=(const TableWindows&) = delete;

    // The command of table `channel` (TableSplitTimes, TableLapData, TableSplitData) went down (its
    // window opens, or stays, and shows every open slot) or up (its window closes).
    void TableButton(int channel, bool down);
    // The open window of a table channel; none while it is closed.
    TTableForm* Table(int channel) const;
    // Every open table window rebuilds the grid of every slot from the session's lap files (an empty
    // slot's grid is emptied and the grids share the window by the open slots).
    void UpdateLaptimeTables();
    // Every open table window scrolls the slot's grid to the lap's row.
    void ScrollTablesToLap(int slot, int lap);

    // TableWindowHost.
    QString ColorScheme() const override;
    void TableActivated(int channel) override;
    void SetLapHidingEnabled(bool enabled) override;
    void UpdateDriverCommands() override;
    void TableClosed(int channel, const TableWindowPlacement& placement) override;

private:
    TTableForm* CreateTableForm(int channel);
    void Fill(TTableForm& table);
    void SubWindowActivated(QMdiSubWindow* sub);

    TMainForm& m_Form;
    QPointer<TTableForm> m_Active; // the table window that is the active child window, none otherwise
    QObject m_Subscriptions; // connections to the session and the child-window area end with this object
};
