// A data grid's table view: column set-up, focus and top row, header sorting and the header's customisation menu.
#include "platform/grid/GridView.h"
#include "model/text/Tr.h"
#include "platform/PlainText.h"

#include <QApplication>
#include <QHeaderView>
#include <QMenu>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>

#include <algorithm>
#include <set>

namespace {

// Draws picture columns: stretched over the cell, or at their own size in its middle.
class GridItemDelegate : public QStyledItemDelegate
{
public:
    // Draws picture columns for GridView, a table view that owns its GridModel and GridSortProxy
    // and shows the proxy. View rows are proxy rows and records are model rows; RecordOfRow and
    // RowOfRecord translate between them. Sorting and grouping change the columns' settings in the
    // model and then call the proxy's Resort. Header clicks sort, and the header's context menu
    // shows and hides columns and sets filters. Width changes in the header are written back to
    // the model's columns, which lets printing and BestFit read them from there.
    GridItemDelegate(const GridModel& model, QObject* parent) : QStyledItemDelegate(parent), m_Model(model) {}

    // Columns other than picture columns are drawn normally. A picture column first gets its
    // background and selection drawn with the decoration removed, then its DecorationRole pixmap
    // on top: stretched to the cell, or centred at its own size and clipped, so a large picture
    // does not spill into neighbouring cells.
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const int column = index.column();
        if (column < 0 || column >= m_Model.ColumnCount() || m_Model.Column(column).kind != GridValueKind::Image) {
            QStyledItemDelegate::paint(painter, option, index);
            return;
        }
        QStyleOptionViewItem plain = option;
        plain.icon = QIcon();
        plain.features &= ~QStyleOptionViewItem::HasDecoration;
        QStyledItemDelegate::paint(painter, plain, index);
        const QPixmap picture = index.data(Qt::DecorationRole).value<QPixmap>();
        if (picture.isNull())
            return;
        if (m_Model.Column(column).stretchImage) {
            painter->drawPixmap(option.rect, picture);
        } else {
            QRect target(QPoint(0, 0), picture.size());
            target.moveCenter(option.rect.center());
            painter->save();
            painter->setClipRect(option.rect);
            painter->drawPixmap(target, picture);
            painter->restore();
        }
    }

private:
    const GridModel& m_Model;
};

} // namespace

// m_Model is declared before m_Proxy, so it is built first and the proxy's reference to it is
// valid.
GridView::GridView(QWidget* parent) : QTableView(parent), m_Model(this), m_Proxy(m_Model, this)
{
    setModel(&m_Proxy);
    setItemDelegate(new GridItemDelegate(m_Model, this));
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setTabKeyNavigation(false);
    setSortingEnabled(false);
    verticalHeader()->hide();
    horizontalHeader()->setSectionsMovable(true);
    horizontalHeader()->setSectionsClickable(true);
    horizontalHeader()->setSortIndicatorShown(false);
    horizontalHeader()->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, &GridView::HeaderClicked);
    connect(horizontalHeader(), &QHeaderView::customContextMenuRequested, this, &GridView::HeaderMenu);
    // Widths of hidden sections are not stored, so the model keeps the last width the column had
    // while shown.
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this](int section, int, int size) {
        if (section >= 0 && section < m_Model.ColumnCount() && !horizontalHeader()->isSectionHidden(section))
            m_Model.Column(section).width = size;
    });
}

// Turning filtering off removes every active filter.
void GridView::SetColumnFiltering(bool on)
{
    m_ColumnFiltering = on;
    if (!on)
        m_Proxy.ClearFilters();
}

void GridView::SetCellAutoHeight(bool on)
{
    m_CellAutoHeight = on;
    setWordWrap(on);
    // With auto height, text wraps and rows size to their contents; otherwise row heights are left
    // to the user.
    verticalHeader()->setSectionResizeMode(on ? QHeaderView::ResizeToContents : QHeaderView::Interactive);
}

int GridView::AddColumn(const GridColumn& column)
{
    const int index = m_Model.AddColumn(column);
    horizontalHeader()->resizeSection(index, column.width);
    setColumnHidden(index, !column.visible);
    return index;
}

void GridView::ClearColumns()
{
    m_Proxy.ClearFilters();
    m_Model.ClearColumns();
}

// The width is saved in a local before hiding and resizing. Writing it back afterwards leaves the
// model with the column's own width even if those calls fire sectionResized. The rows are then
// resorted from the columns' settings.
void GridView::ApplyColumns()
{
    for (int c = 0; c < m_Model.ColumnCount(); ++c) {
        const GridColumn& column = m_Model.Column(c);
        const int width = column.width;
        setColumnHidden(c, !column.visible);
        horizontalHeader()->resizeSection(c, width);
        m_Model.Column(c).width = width;
    }
    m_Model.ColumnsChanged();
    m_Proxy.Resort();
}

// Lists logical indices by visual position, hidden columns included.
std::vector<int> GridView::VisualColumnOrder() const
{
    std::vector<int> order;
    const QHeaderView* header = horizontalHeader();
    for (int visual = 0; visual < header->count(); ++visual)
        order.push_back(header->logicalIndex(visual));
    return order;
}

// Moves each listed column into the next visual slot. Indices out of range are skipped and use no
// slot, and columns not listed end up behind. Example: {2, 0} moves column 2 to position 0 and
// column 0 to position 1.
void GridView::SetVisualColumnOrder(const std::vector<int>& order)
{
    QHeaderView* header = horizontalHeader();
    int visual = 0;
    for (const int logical : order) {
        if (logical < 0 || logical >= header->count())
            continue;
        const int from = header->visualIndex(logical);
        if (from != visual)
            header->moveSection(from, visual);
        ++visual;
    }
}

int GridView::RowCount() const
{
    return m_Proxy.rowCount();
}

int GridView::RecordOfRow(int row) const
{
    if (row < 0 || row >= RowCount())
        return -1;
    // The row is mapped through its column-0 index to get the model record.
    return m_Proxy.mapToSource(m_Proxy.index(row, 0)).row();
}

int GridView::RowOfRecord(int record) const
{
    // Without columns there is no model index to map, so the result is -1.
    if (record < 0 || record >= m_Model.RecordCount() || m_Model.ColumnCount() == 0)
        return -1;
    const QModelIndex index = m_Proxy.mapFromSource(m_Model.index(record, 0));
    return index.isValid() ? index.row() : -1;
}

int GridView::FocusedRow() const
{
    const QModelIndex current = currentIndex();
    return current.isValid() ? current.row() : -1;
}

int GridView::FocusedRecord() const
{
    return RecordOfRow(FocusedRow());
}

// The focus goes to the row's first visible column in screen order, or column 0 when every column
// is hidden. ClearAndSelect together with Rows selects only that whole row.
void GridView::FocusRow(int row)
{
    if (row < 0 || row >= RowCount() || m_Model.ColumnCount() == 0)
        return;
    int column = 0;
    const QHeaderView* header = horizontalHeader();
    for (int visual = 0; visual < header->count(); ++visual) {
        if (!header->isSectionHidden(header->logicalIndex(visual))) {
            column = header->logicalIndex(visual);
            break;
        }
    }
    const QModelIndex index = m_Proxy.index(row, column);
    selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

int GridView::TopRowIndex() const
{
    if (RowCount() == 0)
        return -1;
    // rowAt(0) is the row under the viewport's top pixel; when it gives -1, the scroll bar value
    // is used instead.
    const int row = rowAt(0);
    return row >= 0 ? row : verticalScrollBar()->value();
}

void GridView::SetTopRowIndex(int row)
{
    if (RowCount() == 0)
        return;
    row = std::clamp(row, 0, RowCount() - 1);
    // In per-item mode the scroll value counts rows. In per-pixel mode the row's viewport offset
    // plus the current value gives its absolute pixel position.
    if (verticalScrollMode() == QAbstractItemView::ScrollPerItem)
        verticalScrollBar()->setValue(row);
    else
        verticalScrollBar()->setValue(rowViewportPosition(row) + verticalScrollBar()->value());
}

// Only visible columns store their fitted width, so hidden columns keep their old one.
void GridView::BestFit()
{
    resizeColumnsToContents();
    for (int c = 0; c < m_Model.ColumnCount(); ++c) {
        if (!isColumnHidden(c))
            m_Model.Column(c).width = columnWidth(c);
    }
}

// Without `add`, every other column's sort is cleared and the target gets index 0. With `add`, a
// column not yet sorted goes one past the highest index in use, and a column already sorted keeps
// its place and only changes direction. Example: A at 0 and B at 1; Shift-clicking C gives C index
// 2. Order None always clears the index.
void GridView::SortByColumn(int column, GridSortOrder order, bool add)
{
    if (column < 0 || column >= m_Model.ColumnCount())
        return;
    int next = 0;
    for (int c = 0; c < m_Model.ColumnCount(); ++c) {
        GridColumn& other = m_Model.Column(c);
        if (c == column)
            continue;
        if (!add) {
            other.sortOrder = GridSortOrder::None;
            other.sortIndex = -1;
        } else if (other.sortOrder != GridSortOrder::None) {
            next = std::max(next, other.sortIndex + 1);
        }
    }
    GridColumn& target = m_Model.Column(column);
    if (target.sortOrder == GridSortOrder::None || !add)
        target.sortIndex = order == GridSortOrder::None ? -1 : next;
    target.sortOrder = order;
    if (order == GridSortOrder::None)
        target.sortIndex = -1;
    m_Proxy.Resort();
}

// Only one column groups at a time, at rank 0, and -1 matches no column, which ungroups every
// column.
void GridView::GroupByColumn(int column)
{
    for (int c = 0; c < m_Model.ColumnCount(); ++c)
        m_Model.Column(c).groupIndex = c == column ? 0 : -1;
    m_Proxy.Resort();
}

// The column with the lowest groupIndex wins; on equal ranks the first column is kept.
int GridView::GroupingColumn() const
{
    int found = -1, rank = 0;
    for (int c = 0; c < m_Model.ColumnCount(); ++c) {
        const int g = m_Model.Column(c).groupIndex;
        if (g >= 0 && (found < 0 || g < rank)) {
            found = c;
            rank = g;
        }
    }
    return found;
}

void GridView::showEvent(QShowEvent* event)
{
    QTableView::showEvent(event);
    // Auto row heights are fitted once the view is shown.
    if (m_CellAutoHeight)
        resizeRowsToContents();
}

void GridView::HeaderClicked(int section)
{
    if (section < 0 || section >= m_Model.ColumnCount())
        return;
    // Holding Shift adds the column to the sort. An ascending column turns descending, and any
    // other turns ascending.
    const bool add = QApplication::keyboardModifiers() & Qt::ShiftModifier;
    const GridSortOrder now = m_Model.Column(section).sortOrder;
    SortByColumn(section, now == GridSortOrder::Ascending ? GridSortOrder::Descending : GridSortOrder::Ascending, add);
}

void GridView::HeaderMenu(const QPoint& pos)
{
    QMenu menu(this);
    const int clicked = horizontalHeader()->logicalIndexAt(pos);
    // The filter submenu appears only while filtering is on and the click landed on a section.
    if (m_ColumnFiltering && clicked >= 0) {
        QMenu* filter = menu.addMenu(Tr("Filter"));
        FillFilterMenu(*filter, clicked);
        menu.addSeparator();
    }
    // Quick customisation: a check mark per column shows or hides it.
    QMenu* columns = &menu;
    int listed = 0;
    // After m_CustomizeDropDownRows entries, the next entries go into a "More" submenu, and each
    // further batch nests one level deeper. Example: with 25 columns and a limit of 10, there are
    // 10 on top, 10 under More, and 5 under More inside More. A limit of 0 or below never nests.
    for (const int c : VisualColumnOrder()) {
        if (listed == m_CustomizeDropDownRows && m_CustomizeDropDownRows > 0)
            columns = columns->addMenu(Tr("More"));
        QAction* action = columns->addAction(PlainCaption(m_Model.Column(c).caption));
        action->setCheckable(true);
        action->setChecked(m_Model.Column(c).visible);
        // A column that is shown again gets its stored width, but at least 20 px, so it does not
        // come back zero-wide.
        connect(action, &QAction::toggled, this, [this, c](bool on) {
            m_Model.Column(c).visible = on;
            setColumnHidden(c, !on);
            if (on)
                horizontalHeader()->resizeSection(c, std::max(m_Model.Column(c).width, 20));
        });
        ++listed;
    }
    menu.exec(horizontalHeader()->mapToGlobal(pos));
}

// Values come from every record, including rows the filters hide, and std::set sorts them and
// drops duplicates. Choosing a value replaces the column's filter with that single value. An empty
// text is listed as "(Blanks)" and filters on the empty string.
void GridView::FillFilterMenu(QMenu& menu, int column)
{
    QAction* all = menu.addAction(Tr("(All)"));
    connect(all, &QAction::triggered, this, [this, column]() { m_Proxy.ClearColumnFilter(column); });
    std::set<QString> values;
    for (int r = 0; r < m_Model.RecordCount(); ++r)
        values.insert(m_Model.DisplayText(r, column));
    for (const QString& value : values) {
        QAction* action = menu.addAction(value.isEmpty() ? Tr("(Blanks)") : PlainCaption(value));
        connect(action, &QAction::triggered, this,
                [this, column, value]() { m_Proxy.SetColumnFilter(column, std::set<QString>{value}); });
    }
}
