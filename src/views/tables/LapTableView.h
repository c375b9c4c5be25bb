// The grid widget of one driver slot in a lap-time table window: a read-only table view that fits its columns.
#pragma once

#include "views/tables/LapTableModel.h"

#include <QTableView>

// Caption row 32 pixels high, other rows 21; Tahoma 11 px (bold for the captions and column 0);
// cells centred; range selection of cells; no editing; both scroll bars. The columns are fitted
// after every new table and whenever the grid is resized.
class LapTableView : public QTableView
{
    Q_OBJECT
public:
    explicit LapTableView(QWidget* parent = nullptr);

    LapTableModel& Model() { return m_Model; }
    const LapTableModel& Model() const { return m_Model; }
    // Shows a newly built table (none empties the grid) and fits the columns.
    void SetTable(std::unique_ptr<LapTable> table);
    // Grid colours: background and text of the empty area and of cells without colours of their own.
    void SetGridColours(const QColor& background, const QColor& text);
    // The selected table rows (top and bottom), or {-1, -1} without a selection.
    std::pair<int, int> SelectedRows() const;
    // Stretches the measured columns over the grid's width.
    void FitColumns();
    // Scrolls the grid so that the first row of lap `lap` is in view (the lap's only row in the
    // split-times and lap-data tables, its whole-lap row in the split-data table). A lap without a
    // row (hidden, or beyond the file) scrolls nothing.
    void ScrollToLap(int lap);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    LapTableModel m_Model;
    std::vector<int> m_NaturalWidths; // of the table shown, measured once per table
};
