// The records of a data grid (an unbound table view): columns and rows of values, shown through Qt's item model.
#pragma once

#include "platform/grid/GridColumn.h"

#include <QAbstractTableModel>
#include <QVariant>

#include <vector>

// Values are stored by record (row in the order they were added) and column index. Columns keep
// their index for life; their order on screen is the header's. Mutations between BeginUpdate and
// EndUpdate are announced once, as a reset.
class GridModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    static constexpr int SortRole = Qt::UserRole + 1; // the raw value

    explicit GridModel(QObject* parent = nullptr);

    int AddColumn(const GridColumn& column);
    // Removes every column, the last first, with their values.
    void ClearColumns();
    int ColumnCount() const { return int(m_Columns.size()); }
    GridColumn& Column(int column) { return m_Columns[size_t(column)]; }
    const GridColumn& Column(int column) const { return m_Columns[size_t(column)]; }
    // Index of the column of that component name (letter case ignored), -1 for none.
    int FindColumn(const QString& name) const;
    // Tells the views that column settings (caption, alignment, format) changed.
    void ColumnsChanged();

    void BeginUpdate();
    void EndUpdate();
    int RecordCount() const { return int(m_Records.size()); }
    // Shrinks or grows the records; new records hold no values.
    void SetRecordCount(int count);
    int AppendRecord();
    QVariant Value(int record, int column) const;
    void SetValue(int record, int column, const QVariant& value);
    // The text a cell shows.
    QString DisplayText(int record, int column) const;
    // A record that cannot be used (a damaged file's row): its cells are drawn greyed and `reason` is every cell's
    // tool tip, shown as typed. An empty reason makes the record usable again; a new record is usable.
    void SetRecordUnusable(int record, const QString& reason);
    QString UnusableReason(int record) const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    bool Updating() const { return m_UpdateLevel > 0; }

    std::vector<GridColumn> m_Columns;
    std::vector<std::vector<QVariant>> m_Records;
    std::vector<QString> m_Unusable; // by record: why it cannot be used, empty when it can
    int m_UpdateLevel = 0;
};
