// TDataForm: the "Data Information" window, every channel's value at the graph cursor, one column per open slot.
#pragma once

#include "views/ViewReceiver.h"
#include "views/datainfo/DataInfoTable.h"

#include <QWidget>

#include <vector>

class ChannelSetup;
class DataWindowHost;
class QTableWidget;
class Session;
class ViewManager;

class TDataForm : public QWidget, public ViewReceiver
{
    Q_OBJECT
public:
    TDataForm(Session& session, const ViewManager& views, const ChannelSetup& setup, DataWindowHost& host,
              QWidget* owner);
    ~TDataForm() override;

    // Rebuilds the rows (by the visible channel commands) and the columns (one per open slot); every value
    // cell empty.
    void UpdateDataTable();
    // The rows of the last rebuild.
    const DataInfoRows& Rows() const { return m_Rows; }
    // The table's text: row 0 the header, column 0 the labels; empty outside the table.
    QString CellText(int row, int column) const;
    int RowCount() const { return int(m_Cells.size()); }
    int ColumnCount() const { return m_Cells.empty() ? 0 : int(m_Cells[0].size()); }
    QTableWidget* InfoGrid() const { return m_Grid; }
    // The main window is going away: the window asks nothing more of it.
    void DetachHost() { m_Host = nullptr; }
    // A place was given (a screen layout): the first showing keeps it instead of choosing its own.
    void KeepPlace() { m_Placed = true; }

    // The cursor message's parameters last kept while the window was hidden.
    int WParam = 0;
    uint32_t LParam = 0;

    // ViewReceiver. A cursor message while the window is hidden is only kept (WParam, LParam); shown, it
    // fills the cursor slot's column for the tagged lap and sample, and every other open slot's column at
    // the same sample for its one checked lap (emptied when it has none or several).
    void SetCursor(int samplePosition, uint32_t tag) override;
    void SetStyleColor() override;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void Fill(uint32_t tag);
    void FillColumn(int slot, int lap, int sample);
    void EmptyColumn(int slot);
    // The delta window's value at the sample, when that window is open.
    std::optional<double> DeltaAt(int sample) const;
    void ShowCells();
    void FitColumns();

    Session& m_Session;
    const ViewManager& m_Views;
    const ChannelSetup& m_Setup;
    DataWindowHost* m_Host;
    QTableWidget* m_Grid = nullptr;
    DataInfoRows m_Rows;
    std::vector<std::vector<QString>> m_Cells; // [row][column], row 0 the header
    bool m_Placed = false; // shown once: the user's place is kept from then on
};
