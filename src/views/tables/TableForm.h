// TTableForm: a lap-time table window, one grid per open driver slot stacked in the window.
#pragma once

#include "views/ViewReceiver.h"
#include "views/tables/LapTableView.h"

#include <QColor>
#include <QWidget>

#include <array>
#include <vector>

class ChannelSetup;
class QVBoxLayout;
class TableWindowHost;
class TLapFile;

// What the window shows of one driver slot. The lap file carries the hidden laps (a lap is shown
// while its whole-lap record is enabled) and its statistics as CalcMinMax left them.
struct TableSlotInput
{
    const TLapFile* lapFile = nullptr; // none while the slot is closed
};

class TTableForm : public QWidget, public ViewReceiver
{
    Q_OBJECT
public:
    static constexpr int kSlots = 3;

    // `channel`: TableSplitTimes, TableLapData or TableSplitData; `title` the window caption.
    TTableForm(int channel, const QString& title, TableWindowHost& host, const ChannelSetup& setup,
               QWidget* parent = nullptr);
    ~TTableForm() override;

    int Channel() const { return m_Channel; }

    // The slot's data (slots 1..3). Takes effect at the next UpdateLaptimeTable of the slot; the lap
    // file is read only during that call.
    void SetSlotInput(int slot, const TableSlotInput& input);
    const TableSlotInput& SlotInput(int slot) const;
    // The highest slot with a lap file (0..3).
    int OpenDriverCount() const;
    // Rebuilds the grid of the slot from its input and lays the grids out by the open slots:
    // one grid fills the window, two share it 50/50, three a third each.
    void UpdateLaptimeTable(int slot);
    // Percentages of the window's height for the three grids.
    void SetPanelSize(float row1, float row2, float row3);
    std::array<float, kSlots> PanelSize() const { return m_PanelSize; }

    // Activation and deactivation of the window (the child-window area reports them).
    void FormActivate();
    void FormDeactivate();

    // The lap numbers of the selected rows of a slot's grid (rows that hold no lap are left out),
    // for "Hide Selected"; and clearing that selection.
    std::vector<int> SelectedLaps(int slot) const;
    void ClearSelection(int slot);

    LapTableView& TimesGrid(int slot);
    const QColor& GridColor() const { return m_GridColor; }
    const QColor& GridFontColor() const { return m_GridFontColor; }

    // ViewReceiver.
    void SetStyleColor() override;
    void ClearAll() override;
    void Refresh() override;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    static size_t Index(int slot);
    void LayOut();

    const int m_Channel;
    TableWindowHost& m_Host;
    const ChannelSetup& m_Setup;
    QVBoxLayout* m_GridPanel = nullptr;
    std::array<LapTableView*, kSlots> m_Grids{};
    std::array<TableSlotInput, kSlots> m_Inputs{};
    std::array<float, kSlots> m_PanelSize{100.0f, 0.0f, 0.0f};
    QColor m_GridColor = Qt::white;
    QColor m_GridFontColor = Qt::black;
    QString m_Scheme;
    bool m_Closed = false;
};
