// The Qt item model over a built lap-time table: captions in the horizontal header, one model row per table row below them.
#pragma once

#include "views/tables/LapTable.h"

#include <QAbstractTableModel>
#include <QFont>

#include <memory>

// Model row r is table row r + 1 (table row 0 holds the captions, shown in the header with the
// carriage returns as line breaks). Column 0 is the fixed column: shown bold and not selectable.
// Cells are asked of the table when drawn; the last one asked is kept, as a view asks the same cell
// for several roles in a row.
class LapTableModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    // The colour a cell's background runs to, from top to bottom; no value for a plain background.
    static constexpr int GradientEndRole = Qt::UserRole + 1;

    explicit LapTableModel(QObject* parent = nullptr);

    // Takes a newly built table (none empties the grid).
    void SetTable(std::unique_ptr<LapTable> table);
    const LapTable* Table() const { return m_Table.get(); }
    void SetFonts(const QFont& cellFont, const QFont& fixedFont);

    // The table cell a model index shows (an empty cell without a table).
    const TableCell& CellOf(const QModelIndex& index) const;
    const QFont& CellFont() const { return m_CellFont; }
    const QFont& FixedFont() const { return m_FixedFont; }

    // The grid's selection now spans table rows `top` to `bottom`; refreshes what the table changed.
    void SelectRows(int top, int bottom);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    const TableCell& CellAt(int row, int column) const;

    std::unique_ptr<LapTable> m_Table;
    QFont m_CellFont, m_FixedFont;
    mutable int m_CachedRow = -1, m_CachedColumn = -1;
    mutable TableCell m_Cached;
    TableCell m_Empty;
};
