// The Qt item model over a built lap-time table.
#include "views/tables/LapTableModel.h"

#include <QBrush>

// The bold setting only holds until SetFonts, which replaces both fonts.
LapTableModel::LapTableModel(QObject* parent) : QAbstractTableModel(parent)
{
    m_FixedFont.setBold(true);
}

void LapTableModel::SetTable(std::unique_ptr<LapTable> table)
{
    // The reset makes views drop every index of the old table. The cache is cleared inside it: a
    // cell cached at the same row and column would otherwise be served from the old table.
    beginResetModel();
    m_Table = std::move(table);
    m_CachedRow = m_CachedColumn = -1;
    endResetModel();
}

void LapTableModel::SetFonts(const QFont& cellFont, const QFont& fixedFont)
{
    m_CellFont = cellFont;
    m_FixedFont = fixedFont;
    // With no rows, index(0, 0) would be invalid. Only FontRole is announced, since colours and
    // texts are unchanged.
    if (rowCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1), {Qt::FontRole});
}

void LapTableModel::SelectRows(int top, int bottom)
{
    // A table answers false when the selection changed nothing of its own, for example a
    // split-times table without split points. Then no refresh is sent.
    if (!m_Table || !m_Table->SelectRows(top, bottom))
        return;
    m_CachedRow = m_CachedColumn = -1;
    // Only the last model row is refreshed, so a table's SelectRows may change nothing but its
    // last row. For example, 24 table rows give 23 model rows, and row 22 is refreshed.
    const int last = rowCount() - 1;
    if (last >= 0)
        emit dataChanged(index(last, 0), index(last, columnCount() - 1));
}

int LapTableModel::rowCount(const QModelIndex& parent) const
{
    // The caption row is left out of the count: 12 table rows give 11 model rows. The max keeps a
    // table with no rows at 0 rather than -1.
    return parent.isValid() || !m_Table ? 0 : std::max(0, m_Table->RowCount() - 1);
}

int LapTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() || !m_Table ? 0 : m_Table->ColumnCount();
}

const TableCell& LapTableModel::CellAt(int row, int column) const
{
    // This is a one-cell cache. The returned reference stays valid only until a different cell is
    // asked for, so callers must use it before the next call.
    if (row != m_CachedRow || column != m_CachedColumn) {
        m_Cached = m_Table->Cell(row, column);
        m_CachedRow = row;
        m_CachedColumn = column;
    }
    return m_Cached;
}

const TableCell& LapTableModel::CellOf(const QModelIndex& index) const
{
    // Indexes of another model, or asked without a table, get the default-built empty cell. The +
    // 1 skips the caption row held in table row 0.
    if (!m_Table || !index.isValid() || index.model() != this)
        return m_Empty;
    return CellAt(index.row() + 1, index.column());
}

QVariant LapTableModel::data(const QModelIndex& index, int role) const
{
    if (!m_Table || !index.isValid())
        return {};
    switch (role) {
    case Qt::DisplayRole: return CellAt(index.row() + 1, index.column()).text;
    case Qt::BackgroundRole: {
        const TableCell& cell = CellAt(index.row() + 1, index.column());
        // An invalid colour gives an empty QVariant, so the view keeps its own default for that
        // role.
        return cell.background.isValid() ? QVariant(QBrush(cell.background)) : QVariant();
    }
    case GradientEndRole: {
        const TableCell& cell = CellAt(index.row() + 1, index.column());
        return cell.gradientEnd.isValid() ? QVariant(cell.gradientEnd) : QVariant();
    }
    case Qt::ForegroundRole: {
        const TableCell& cell = CellAt(index.row() + 1, index.column());
        // The cell's `font` member is its text colour; it is served as the foreground brush.
        return cell.font.isValid() ? QVariant(QBrush(cell.font)) : QVariant();
    }
    case Qt::TextAlignmentRole: return QVariant::fromValue(Qt::Alignment(Qt::AlignCenter));
    // The font depends only on the column, never on the cell.
    case Qt::FontRole: return index.column() == 0 ? m_FixedFont : m_CellFont;
    default: return {};
    }
}

QVariant LapTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Only horizontal sections inside the table's columns get data; vertical headers get nothing.
    if (!m_Table || orientation != Qt::Horizontal || section < 0 || section >= m_Table->ColumnCount())
        return {};
    switch (role) {
    // Cell returns a copy, so the replace leaves the table's caption as it is. Captions keep
    // carriage returns, which the header shows as line breaks.
    case Qt::DisplayRole: return m_Table->Cell(0, section).text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    case Qt::TextAlignmentRole: return QVariant::fromValue(Qt::Alignment(Qt::AlignCenter));
    case Qt::FontRole: return m_FixedFont;
    default: return {};
    }
}

Qt::ItemFlags LapTableModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    // Column 0 can be clicked but never becomes part of a selection, so selections cover the time
    // columns only.
    return index.column() == 0 ? Qt::ItemIsEnabled : Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}
