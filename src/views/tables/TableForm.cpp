// TTableForm: building the slots' grids, their layout, colour scheme, activation and closing.
#include "views/tables/TableForm.h"

#include "model/lapfile/LapFile.h"
#include "views/ChannelSetup.h"
#include "views/tables/LapFigureTable.h"
#include "views/tables/SplitTimesTable.h"
#include "views/tables/TableWindowHost.h"

#include <QCloseEvent>
#include <QItemSelectionModel>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

TTableForm::TTableForm(int channel, const QString& title, TableWindowHost& host, const ChannelSetup& setup,
                       QWidget* parent)
    : QWidget(parent), m_Channel(channel), m_Host(host), m_Setup(setup)
{
    setObjectName(QStringLiteral("TableForm%1").arg(channel));
    setWindowTitle(title);
    // With no margins and no spacing, the slot grids stack edge to edge and share the form's whole
    // height.
    m_GridPanel = new QVBoxLayout(this);
    m_GridPanel->setContentsMargins(0, 0, 0, 0);
    m_GridPanel->setSpacing(0);
    for (int slot = 1; slot <= kSlots; ++slot) {
        auto* grid = new LapTableView(this);
        grid->setObjectName(QStringLiteral("TimesGrid%1").arg(slot));
        // Slot n's grid is kept at index n - 1 and is also the layout's n - 1th item, which
        // SetPanelSize relies on for its stretch factors.
        m_Grids[Index(slot)] = grid;
        m_GridPanel->addWidget(grid);
        // Each selection change passes that grid's selected table rows to its model, so the table
        // can update its read-out. An empty selection passes nothing, so the last read-out stays.
        connect(grid->selectionModel(), &QItemSelectionModel::selectionChanged, this, [grid]() {
            const auto [top, bottom] = grid->SelectedRows();
            if (top >= 0)
                grid->Model().SelectRows(top, bottom);
        });
    }
    // At construction no slot has a lap file, so only the first grid is shown, at full height.
    LayOut();
}

TTableForm::~TTableForm() = default;

size_t TTableForm::Index(int slot)
{
    // Out-of-range slots are clamped rather than rejected: 0 maps to index 0, and anything above
    // kSlots to the last index.
    return size_t(std::clamp(slot, 1, kSlots) - 1);
}

void TTableForm::SetSlotInput(int slot, const TableSlotInput& input)
{
    // Unlike the getters, which clamp, a slot out of range is ignored here.
    if (slot >= 1 && slot <= kSlots)
        m_Inputs[Index(slot)] = input;
}

const TableSlotInput& TTableForm::SlotInput(int slot) const
{
    return m_Inputs[Index(slot)];
}

int TTableForm::OpenDriverCount() const
{
    // The count is the highest slot holding a lap file, not the number of files. A file only in
    // slot 3 gives 3, so slots 1 and 2 are shown empty.
    for (int slot = kSlots; slot >= 1; --slot) {
        if (m_Inputs[Index(slot)].lapFile)
            return slot;
    }
    return 0;
}

LapTableView& TTableForm::TimesGrid(int slot)
{
    return *m_Grids[Index(slot)];
}

void TTableForm::UpdateLaptimeTable(int slot)
{
    if (slot < 1 || slot > kSlots)
        return;
    LapTableView& grid = *m_Grids[Index(slot)];
    // The layout is redone first because this slot's input may have changed how many grids are
    // shown.
    LayOut();
    const TLapFile* lapFile = m_Inputs[Index(slot)].lapFile;
    if (!lapFile) {
        grid.SetTable(nullptr);
        return;
    }
    // Fixed-column colours come from the scheme. Ordinary cells take the form's current grid
    // colours as set by SetStyleColor.
    TableStyle style = TableStyle::ForScheme(m_Scheme);
    style.grid = m_GridColor;
    style.font = m_GridFontColor;
    if (m_Channel == TableSplitTimes) {
        grid.SetTable(SplitTimesTable::Build(*lapFile, style));
    } else {
        TemperatureNames names;
        for (int k = 0; k < 3; ++k)
            names.shortNames[size_t(k)] = m_Setup.GetShownShort(2 + k);
        // Any channel other than split times and split data builds the lap-data table.
        const auto kind = m_Channel == TableSplitData ? LapFigureTable::Kind::SplitData : LapFigureTable::Kind::LapData;
        grid.SetTable(LapFigureTable::Build(kind, *lapFile, style, names));
    }
}

void TTableForm::LayOut()
{
    const int open = OpenDriverCount();
    m_Grids[1]->setVisible(open >= 2);
    m_Grids[2]->setVisible(open >= 3);
    // Three or more open slots share the height equally. Two split it in half, and otherwise the
    // first grid takes it all.
    if (open >= 3)
        SetPanelSize(33.3333f, 33.3333f, 33.3333f);
    else if (open == 2)
        SetPanelSize(50, 50, 0);
    else
        SetPanelSize(100, 0, 0);
}

void TTableForm::SetPanelSize(float row1, float row2, float row3)
{
    m_PanelSize = {row1, row2, row3};
    for (int k = 0; k < kSlots; ++k) {
        const float share = std::max(0.0f, m_PanelSize[size_t(k)]);
        // Shares become integer stretch factors: 33.3333 gives 3333, 50 gives 5000. A negative
        // share counts as 0.
        m_GridPanel->setStretch(k, int(std::lround(share * 100.0f)));
    }
}

void TTableForm::FormActivate()
{
    // The host is told of the activation before lap hiding is switched and before the driver
    // commands are updated. Lap hiding is enabled only for the split-times window.
    m_Host.TableActivated(m_Channel);
    m_Host.SetLapHidingEnabled(m_Channel == TableSplitTimes);
    m_Host.UpdateDriverCommands();
}

void TTableForm::FormDeactivate()
{
    // Lap hiding is switched off on leaving, whatever the channel.
    m_Host.SetLapHidingEnabled(false);
}

std::vector<int> TTableForm::SelectedLaps(int slot) const
{
    std::vector<int> laps;
    const LapTableView& grid = *m_Grids[Index(slot)];
    const LapTable* table = grid.Model().Table();
    const auto [top, bottom] = grid.SelectedRows();
    if (!table || top < 0)
        return laps;
    // Only rows that carry a lap number are kept. A selection over the last lap and the summary
    // rows gives that lap alone.
    for (int row = top; row <= bottom; ++row) {
        if (const int lap = LapNumberInRow(*table, row); lap > 0)
            laps.push_back(lap);
    }
    return laps;
}

void TTableForm::ClearSelection(int slot)
{
    m_Grids[Index(slot)]->clearSelection();
}

void TTableForm::SetStyleColor()
{
    // The scheme is read from the host each time, so a scheme change shows after the next call.
    m_Scheme = m_Host.ColorScheme();
    const TableStyle style = TableStyle::ForScheme(m_Scheme);
    m_GridColor = style.grid;
    m_GridFontColor = style.font;
    // Cells already filled keep their colours until the grid is built again.
    for (LapTableView* grid : m_Grids)
        grid->SetGridColours(m_GridColor, m_GridFontColor);
}

void TTableForm::ClearAll()
{
    // Only the first grid is emptied. The other two are hidden but keep their tables, and the slot
    // inputs are untouched, so a later layout can show them again.
    m_Grids[0]->SetTable(nullptr);
    m_Grids[1]->hide();
    m_Grids[2]->hide();
}

void TTableForm::Refresh()
{
    // The bound is re-read each pass; UpdateLaptimeTable does not change the inputs, so it stays
    // the same.
    for (int slot = 1; slot <= OpenDriverCount(); ++slot)
        UpdateLaptimeTable(slot);
}

void TTableForm::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Each show picks up the host's current scheme for the grid colours; the tables are not
    // rebuilt.
    SetStyleColor();
}

void TTableForm::closeEvent(QCloseEvent* event)
{
    // The flag makes the host hear of the close only once, even when closeEvent comes again.
    if (!m_Closed) {
        m_Closed = true;
        // The placement is taken from the parent widget when there is one, otherwise from the form
        // itself.
        const QWidget* frame = parentWidget() ? parentWidget() : this;
        TableWindowPlacement placement;
        placement.maximised = frame->isMaximized();
        placement.left = frame->x();
        placement.top = frame->y();
        placement.width = frame->width();
        placement.height = frame->height();
        m_Host.TableClosed(m_Channel, placement);
    }
    // The close is always accepted.
    event->accept();
}
