// TDataForm: the data information window's table, the cursor's values per slot, colours, showing and hiding.
#include "views/datainfo/DataForm.h"

#include "model/channels/ViewingLap.h"
#include "model/text/Tr.h"
#include "platform/ColourScheme.h"
#include "platform/SmallImages.h"
#include "session/Session.h"
#include "views/ChannelSetup.h"
#include "views/GraphChannelTable.h"
#include "views/GraphTag.h"
#include "views/ToolWindowPlace.h"
#include "views/ViewManager.h"
#include "views/datainfo/DataWindowHost.h"

#include <QHeaderView>
#include <QHideEvent>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

const QString DeltaTimeLabel = QStringLiteral("Delta Time");

} // namespace

// The host is held by pointer so DetachHost can clear it, while the session, views and setup are
// held by reference and must outlive the window. It is a tool window that stays on top of the
// others.
TDataForm::TDataForm(Session& session, const ViewManager& views, const ChannelSetup& setup, DataWindowHost& host,
                     QWidget* owner)
    : QWidget(owner, Qt::Tool | Qt::WindowStaysOnTopHint), m_Session(session), m_Views(views), m_Setup(setup),
      m_Host(&host)
{
    setObjectName(QStringLiteral("DataForm"));
    setWindowTitle(QStringLiteral("Data Information"));
    setWindowIcon(SmallImage(SmallImageDataInfo));
    // With this attribute off, closing this window does not by itself make the application quit.
    setAttribute(Qt::WA_QuitOnClose, false);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_Grid = new QTableWidget(this);
    m_Grid->setObjectName(QStringLiteral("InfoGrid"));
    m_Grid->verticalHeader()->hide();
    // The grid only displays values: it cannot be edited, has no selection and never takes the
    // focus.
    m_Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_Grid->setSelectionMode(QAbstractItemView::NoSelection);
    m_Grid->setFocusPolicy(Qt::NoFocus);
    // Each row is the font's line height plus 6 pixels tall. showEvent sizes the window from this
    // same default section size.
    m_Grid->verticalHeader()->setDefaultSectionSize(m_Grid->fontMetrics().height() + 6);
    layout->addWidget(m_Grid);
    resize(340, 560);
    // The window starts hidden, but the header and label cells are built at once, so the table has
    // its shape before any cursor message arrives.
    hide();
    UpdateDataTable();
}

TDataForm::~TDataForm() = default;

QString TDataForm::CellText(int row, int column) const
{
    // Every row has as many cells as row 0, so checking the column against ColumnCount is enough
    // for all rows.
    if (row < 0 || row >= RowCount() || column < 0 || column >= ColumnCount())
        return QString();
    return m_Cells[size_t(row)][size_t(column)];
}

void TDataForm::UpdateDataTable()
{
    // Once the host is detached, every command counts as hidden. Only the five fixed rows and the
    // Ambient row are built then.
    m_Rows = BuildDataInfoRows([this](const QString& command) { return m_Host && m_Host->CommandVisible(command); },
                               [this](int row) { return m_Setup.GetShownShort(row); });
    // A slot being closed still counts as open until its lap file is gone: the lap file decides.
    int highest = 0;
    // At most slots 1..3 are looked at. Columns reach up to the highest slot that is open and has
    // a lap file, and lower slots keep their columns even when they are closed. Example: slot 1
    // closed and slot 2 open gives highest 2, so there are 3 columns, and column 1 shows "Driver
    // #1" with empty cells.
    for (int slot = 1; slot <= std::clamp(m_Session.OpenDriverCount(), 0, 3); ++slot)
        if (m_Session.SlotOpen(slot) && m_Session.DriverLapFile(slot))
            highest = slot;
    const int columns = highest + 1;
    // assign throws away every earlier cell, the delta row included. The value cells stay empty
    // until the next Fill.
    m_Cells.assign(size_t(m_Rows.RowCnt()), std::vector<QString>(size_t(columns)));
    for (int r = 0; r < m_Rows.RowCnt(); ++r)
        m_Cells[size_t(r)][0] = m_Rows.Labels[size_t(r)];
    for (int c = 1; c < columns; ++c)
        m_Cells[0][size_t(c)] = Tr("Driver #%1").arg(c);
    ShowCells();
    FitColumns();
}

// Only the tag reaches Fill: the slot, the lap and the sample are all read from it.
void TDataForm::SetCursor(int samplePosition, uint32_t tag)
{
    if (!isVisible()) {
        WParam = samplePosition;
        LParam = tag;
        return;
    }
    Fill(tag);
}

void TDataForm::Fill(uint32_t tag)
{
    const int slot = TagSlot(tag);
    // Slot 0 is a free cursor; a slot that is no longer open names nothing.
    if (slot == 0 || slot >= ColumnCount() || !m_Session.SlotOpen(slot) || !m_Session.DriverLapFile(slot))
        return;
    const int sample = TagSample(tag);
    FillColumn(slot, TagLap(tag), sample);
    // Each other column uses the same sample and that slot's single checked lap, with lap 0 never
    // considered. Example: if only lap 3 is checked, lap 3 is used. If laps 3 and 5 are checked,
    // CheckedLapCount is 2, lap stays 0 and the column is emptied.
    for (int k = 1; k < ColumnCount(); ++k) {
        if (k == slot)
            continue;
        const LapSelection& laps = m_Session.Laps();
        int lap = 0;
        if (m_Session.SlotOpen(k) && laps.CheckedLapCount(k) == 1)
            for (int l = 1; l < laps.LapCheckedSize(k) && lap == 0; ++l)
                if (laps.LapChecked(k, l))
                    lap = l;
        if (lap > 0)
            FillColumn(k, lap, sample);
        else
            EmptyColumn(k);
    }
    // The delta window's row is there while that window is.
    const std::optional<double> delta = DeltaAt(sample);
    const bool deltaWindow = m_Views.GraphForms[GraphChDelta].Form != nullptr;
    // A row beyond the built rows can only be the delta row. The row is appended when the delta
    // window appears and cut off when it goes.
    const bool hasRow = RowCount() > m_Rows.RowCnt();
    if (deltaWindow && !hasRow) {
        m_Cells.push_back(std::vector<QString>(size_t(ColumnCount())));
        m_Cells.back()[0] = DeltaTimeLabel;
    } else if (!deltaWindow && hasRow) {
        m_Cells.resize(size_t(m_Rows.RowCnt()));
    }
    // The delta value depends only on the sample, so every column gets the same text. It is shown
    // only where the column's lap cell was filled.
    if (deltaWindow)
        for (int c = 1; c < ColumnCount(); ++c)
            m_Cells.back()[size_t(c)] = m_Cells[DataInfoLapRow][size_t(c)].isEmpty() ? QString() : DeltaTimeText(delta);
    ShowCells();
}

void TDataForm::FillColumn(int slot, int lap, int sample)
{
    const TViewingLap* view = m_Session.DriverViewingLap(slot);
    if (!view || lap <= 0) {
        EmptyColumn(slot);
        return;
    }
    // The values are the lap's own: the slot views that lap first when it views another.
    if (view->m_LapNumber != lap)
        m_Session.LoadLap(slot, lap);
    DataColumnInput input;
    input.Lap = lap;
    input.LapFile = m_Session.DriverLapFile(slot);
    input.View = m_Session.DriverViewingLap(slot);
    input.TimeAxis = m_Session.TimeAxis();
    input.Percent = m_Session.PValvePercent();
    if (!input.View || input.View->m_LapNumber != lap) {
        EmptyColumn(slot);
        return;
    }
    const std::vector<QString> cells = DataInfoColumn(m_Rows, sample, input);
    // Starting at row 1 keeps the "Driver #n" header. The delta row lies beyond what
    // DataInfoColumn returns and is left to Fill.
    for (size_t r = 1; r < cells.size() && r < m_Cells.size(); ++r)
        m_Cells[r][size_t(slot)] = cells[r];
}

void TDataForm::EmptyColumn(int slot)
{
    // Row 0 keeps the header. The size check lets a slot beyond the built columns pass without
    // effect.
    for (size_t r = 1; r < m_Cells.size(); ++r)
        if (size_t(slot) < m_Cells[r].size())
            m_Cells[r][size_t(slot)].clear();
}

std::optional<double> TDataForm::DeltaAt(int sample) const
{
    const GraphView* delta = m_Views.GraphForms[GraphChDelta].Form;
    return delta ? delta->DataPointY(sample) : std::nullopt;
}

void TDataForm::ShowCells()
{
    const int columns = ColumnCount();
    // Row 0 of the cells goes into the horizontal header, so the grid has one row fewer than the
    // cells.
    const int rows = std::max(0, RowCount() - 1);
    // Repainting is held off while every item is set, then the grid is redrawn once.
    m_Grid->setUpdatesEnabled(false);
    m_Grid->setColumnCount(columns);
    m_Grid->setRowCount(rows);
    for (int c = 0; c < columns; ++c) {
        auto* header = new QTableWidgetItem(CellText(0, c));
        m_Grid->setHorizontalHeaderItem(c, header);
    }
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c) {
            // Existing items are reused. Only newly made items get the centred alignment.
            QTableWidgetItem* item = m_Grid->item(r, c);
            if (!item) {
                item = new QTableWidgetItem;
                item->setTextAlignment(Qt::AlignCenter);
                m_Grid->setItem(r, c, item);
            }
            item->setText(CellText(r + 1, c));
        }
    m_Grid->setUpdatesEnabled(true);
}

void TDataForm::FitColumns()
{
    // Each column as wide as its contents with 5 pixels to spare, then all of them widened to fill the grid.
    m_Grid->resizeColumnsToContents();
    int total = 0;
    for (int c = 0; c < m_Grid->columnCount(); ++c) {
        m_Grid->setColumnWidth(c, m_Grid->columnWidth(c) + 5);
        total += m_Grid->columnWidth(c);
    }
    const int room = m_Grid->viewport()->width();
    // If the columns already fill the viewport or overflow it, they keep their content width plus
    // 5 and the grid scrolls.
    if (total <= 0 || room <= total)
        return;
    for (int c = 0; c < m_Grid->columnCount(); ++c)
        m_Grid->setColumnWidth(c, m_Grid->columnWidth(c) * room / total);
}

void TDataForm::SetStyleColor()
{
    // A detached host, or any scheme other than black, gives black text on white.
    const bool black = m_Host && m_Host->ColorScheme() == SchemeBlack;
    QPalette p = m_Grid->palette();
    p.setColor(QPalette::Base, black ? Qt::black : Qt::white);
    p.setColor(QPalette::Text, black ? Qt::white : Qt::black);
    m_Grid->setPalette(p);
}

void TDataForm::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    SetStyleColor();
    // The rebuild empties every value cell. They are refilled below or by the next cursor message.
    UpdateDataTable();
    // The first showing places it at the top right corner of the main window's work area.
    if (!m_Placed && parentWidget()) {
        m_Placed = true;
        // As tall as its rows and one more for the delta row.
        const QMargins margins = layout() ? layout()->contentsMargins() : QMargins();
        // The delta row is counted whether or not it is shown.
        const int rows = m_Grid->rowCount() + 1;
        resize(width(),
               margins.top() + margins.bottom() + 2 * m_Grid->frameWidth()
                   + m_Grid->horizontalHeader()->sizeHint().height()
                   + rows * m_Grid->verticalHeader()->defaultSectionSize());
        const QRect area = OwnerWorkArea(*parentWidget());
        move(area.right() - frameGeometry().width() - 24, area.top() + 8);
    }
    // Shown by the I key, the window takes the cursor it missed while hidden.
    if (m_Host && !m_Host->DataInfoDown())
        Fill(LParam);
}

void TDataForm::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    // A hide that comes from the window system, such as minimising, does not release the host's
    // command.
    if (m_Host && !event->spontaneous())
        m_Host->DataWindowHidden();
}

void TDataForm::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Each resize spreads the columns over the new width again.
    FitColumns();
}
